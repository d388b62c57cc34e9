// Arguments of the plugin's console commands: base64url without "=".
#pragma once

#include <string>
#include <string_view>

namespace cs2_server_link::word {

std::string encode_bytes(std::string_view bytes);

}  // namespace cs2_server_link::word
