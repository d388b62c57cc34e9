// The first page language and the visitor country, both from the player's
// preferred language as the environment gives it; read once at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::core::state {

// The first entry of LANGUAGE, else LC_ALL, else LC_MESSAGES, else LANG
// (unset or empty ones passed over), cut at "." or "@", with "_" as "-":
// de_DE.UTF-8 gives "de-DE". None when none is set.
std::optional<std::string> system_locale();

// One of the program's languages, "pl" when the locale names none of them.
std::string initial_locale(std::optional<std::string_view> locale);

// The two-letter region, upper case; none for "XX", "ZZ" or no region.
std::optional<std::string> country_of(std::string_view locale);

}  // namespace tovrin::core::state
