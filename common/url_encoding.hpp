// Percent and form encoding of text, as paths, HTML forms and query strings
// carry it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// Appends one byte as %XX (upper-case hex).
void append_percent_escape(std::string& out, unsigned char byte);

// Every byte that keep refuses as %XX (upper-case hex), the rest as it is.
std::string percent_encode(std::string_view text, bool (*keep)(unsigned char));

// Letters, digits and "-._~": what a URL path segment carries unescaped.
constexpr bool is_url_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The application/x-www-form-urlencoded byte serializer: letters, digits and
// "*-._" as they are, space as "+", every other byte as %XX (upper case).
std::string form_encode(std::string_view text);

// The byte of the %XX escape (either case) at text[at], or -1 where none
// starts there.
int percent_escape_at(std::string_view text, std::size_t at);

// Bytes of %XX escapes (either case); a malformed escape is kept as written,
// as browsers do.
std::string percent_decode(std::string_view text);

// One name or value of form data: "+" is a space, escapes as percent_decode,
// and bytes that are not UTF-8 become U+FFFD.
std::string form_decode(std::string_view text);

}  // namespace common
