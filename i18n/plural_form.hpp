// A message written once for each CLDR plural category of its language, for
// a page script that counts and picks the form by the same rules. Made by
// the localizer, carried by the page models that show a live count.
#pragma once

#include <string>

namespace tovrin::i18n {

// A message's text for one plural category ("one", "few", ...).
struct PluralForm {
  std::string category;
  std::string text;
};

}  // namespace tovrin::i18n
