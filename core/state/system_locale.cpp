#include "core/state/system_locale.hpp"

#include <array>
#include <cstdlib>

namespace tovrin::core::state {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view cut_at_charset(std::string_view text) { return text.substr(0, text.find_first_of(".@")); }

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string_view(value);
}

}  // namespace

std::optional<std::string> system_locale() {
  std::optional<std::string_view> found;
  if (auto language = variable("LANGUAGE")) {
    auto first = language->substr(0, language->find(':'));
    if (!first.empty()) found = first;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (found) break;
    found = variable(name);
  }
  if (!found) return std::nullopt;
  std::string locale(cut_at_charset(*found));
  for (char& c : locale)
    if (c == '_') c = '-';
  return locale;
}

std::string initial_locale(std::optional<std::string_view> locale) {
  static constexpr std::array<std::string_view, 10> kOffered{"cs", "de", "en", "es", "fr",
                                                              "it", "ru", "sk", "sv", "uk"};
  if (!locale) return "pl";
  std::string_view language = locale->substr(0, locale->find_first_of("-._"));
  if (language.size() != 2) return "pl";
  const std::string code{to_lower(language[0]), to_lower(language[1])};
  for (auto offered : kOffered)
    if (code == offered) return code;
  return "pl";
}

std::optional<std::string> country_of(std::string_view locale) {
  std::string_view text = cut_at_charset(locale);
  auto at = text.find_first_of("-_");
  if (at == std::string_view::npos) return std::nullopt;
  text.remove_prefix(at + 1);
  while (true) {
    auto end = text.find_first_of("-_");
    std::string_view segment = text.substr(0, end);
    if (segment.size() <= 1) return std::nullopt;
    if (segment.size() == 2) {
      if (!is_ascii_letter(segment[0]) || !is_ascii_letter(segment[1])) return std::nullopt;
      std::string region{to_upper(segment[0]), to_upper(segment[1])};
      if (region == "XX" || region == "ZZ") return std::nullopt;
      return region;
    }
    if (end == std::string_view::npos) return std::nullopt;
    text.remove_prefix(end + 1);
  }
}

}  // namespace tovrin::core::state
