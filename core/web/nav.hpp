// Whether an address belongs to the local page server: the test by which the
// desktop shell lets a window's navigation stay inside its webview.
#pragma once

#include <string_view>

namespace tovrin::core::nav {

// True when `url` is "http" on host 127.0.0.1 at the port of `base` (both
// absent or equal, a default 80 counting as absent), with no user name or
// password; path, query and fragment are not looked at. Text that does not
// parse as a URL is not internal.
bool is_internal(std::string_view url, std::string_view base);

}  // namespace tovrin::core::nav
