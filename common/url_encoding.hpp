// Form encoding of text, as HTML forms and query strings carry it.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The application/x-www-form-urlencoded byte serializer: letters, digits and
// "*-._" as they are, space as "+", every other byte as %XX (upper case).
std::string form_encode(std::string_view text);

}  // namespace common
