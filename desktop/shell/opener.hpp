// The desktop's default handler for an address (the system browser for web
// addresses, the Steam client for steam:// links), through GIO.
#pragma once

#include <expected>
#include <string>

namespace tovrin::desktop::shell {

// Hands the address unchanged to the handler of its scheme; a web address
// that GIO knows no handler for goes to xdg-open. The error is GIO's text.
std::expected<void, std::string> open_default(const std::string& address);

}  // namespace tovrin::desktop::shell
