// The editors' Markdown of content blocks as a restricted HTML fragment: raw
// HTML shows as text, pictures as their description, headings as bold
// paragraphs, and links that fail `safe_url` point nowhere.
#pragma once

#include <string>
#include <string_view>

namespace tovrin::content::markdown {

std::string to_html(std::string_view source);

// Whether an address may be a link target: http(s), mailto, a fragment or a
// path on the same host; never another scheme or a protocol-relative address.
bool safe_url(std::string_view address);

}  // namespace tovrin::content::markdown
