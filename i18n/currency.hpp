// Currency symbols written by prices.
#pragma once

#include <string>
#include <string_view>

namespace tovrin::i18n::currency {

// The symbol of an exact three-letter code, or the code itself.
std::string symbol(std::string_view code);

}  // namespace tovrin::i18n::currency
