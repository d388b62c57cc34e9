// Percent and form encoding of text, as paths, HTML forms and query strings
// carry it.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The application/x-www-form-urlencoded byte serializer: letters, digits and
// "*-._" as they are, space as "+", every other byte as %XX (upper case).
std::string form_encode(std::string_view text);

// Bytes of %XX escapes (either case); a malformed escape is kept as written,
// as browsers do.
std::string percent_decode(std::string_view text);

// One name or value of form data: "+" is a space, escapes as percent_decode,
// and bytes that are not UTF-8 become U+FFFD.
std::string form_decode(std::string_view text);

}  // namespace common
