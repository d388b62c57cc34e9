// The probe's answer lines ("rbf2 ok <name> ..." or "rbf2 error ..."),
// which tell a server that knows no plugin command from one without RCON.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-server-link/rcon.hpp"

namespace cs2_server_link::link {

// The answer split at line feeds, a carriage return before one dropped,
// each line trimmed of white space.
std::vector<std::string_view> answer_lines(std::string_view answer);

// The text after "rbf2 ok <name>", leading white space removed.
std::expected<std::string, LinkError> parse_reply(std::string_view answer, std::string_view name);

}  // namespace cs2_server_link::link
