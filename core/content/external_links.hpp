// Help and academy content links to pages of the service's web site, not
// of this program's own page server: its site-relative links made absolute
// on the web site and opened outside the window.
#pragma once

#include <string>
#include <string_view>

namespace tovrin::core::content {

// Every `href="/...` (exactly so written) gets the base (trailing "/"
// removed, "&" and '"' escaped) in front and target="_blank" with
// rel="noopener noreferrer" after it; `href="//...` and every other link
// stay as they are.
std::string external_links(std::string_view html, std::string_view base);

}  // namespace tovrin::core::content
