// The desktop's default handler for an address (the system browser for web
// addresses, the Steam client for steam:// links), through GIO.
#pragma once

#include <expected>
#include <string>

namespace tovrin::desktop::shell {

// Hands the address unchanged to the handler of its scheme; the error is
// the system's text.
std::expected<void, std::string> open_default(const std::string& address);

}  // namespace tovrin::desktop::shell
