#include "i18n/currency.hpp"

#include <array>
#include <utility>

namespace tovrin::i18n::currency {

std::string symbol(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kSymbols{{
      {"PLN", "zł"},
      {"EUR", "€"},
      {"USD", "$"},
      {"GBP", "£"},
      {"CZK", "Kč"},
      {"SEK", "kr"},
      {"UAH", "₴"},
  }};
  for (const auto& [known, sign] : kSymbols) {
    if (code == known) return std::string(sign);
  }
  return std::string(code);
}

}  // namespace tovrin::i18n::currency
