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

// True for the code points of Unicode's White_Space property.
bool is_white_space(char32_t c);

// The text without Unicode White_Space at either end.
std::string_view trim_white_space(std::string_view text);

}  // namespace tovrin::content::markdown
