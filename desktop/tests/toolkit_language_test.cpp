// GTK's words follow a dialog's language while its guard is open, and the
// process's LANGUAGE and the thread's locale come back as they were however
// the guards of overlapping dialogs end. Each case runs in a process of its
// own, as the guards change the environment and the locale.
#include <gtest/gtest.h>

#include <libintl.h>
#include <locale.h>
#include <stdlib.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "desktop/shell/toolkit_language.hpp"

namespace tovrin::desktop::shell {
namespace {

std::string language() {
  const char* value = getenv("LANGUAGE");
  return value ? value : "(unset)";
}

// GTK's word for its cancel button, as gettext gives it now (GTK asks for
// its texts in UTF-8 too).
std::string cancel() {
  bind_textdomain_codeset("gtk30", "UTF-8");
  return dgettext("gtk30", "_Cancel");
}

const char* kBefore = "en_GB";

class ToolkitLanguageCase : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LANGUAGE", kBefore, 1);
    ASSERT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
    ASSERT_EQ(cancel(), "_Cancel") << "gettext keeps the original texts under the C locale";
  }
};

using ToolkitLanguage = ToolkitLanguageCase;

TEST_F(ToolkitLanguage, holds_while_open_and_gives_back_what_was_there) {
  {
    shell::ToolkitLanguage german("de");
    EXPECT_EQ(language(), "de");
    EXPECT_EQ(cancel(), "_Abbrechen");
    // An empty language changes nothing.
    shell::ToolkitLanguage none("");
    EXPECT_EQ(language(), "de");
  }
  EXPECT_EQ(language(), kBefore);
  EXPECT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
  EXPECT_EQ(cancel(), "_Cancel");
}

TEST_F(ToolkitLanguage, overlapping_guards_end_in_any_order) {
  struct Row {
    std::vector<std::string> begun;
    std::vector<std::size_t> ends;  // which guard ends, in turn
    std::vector<std::string> after;  // LANGUAGE after each end
    std::vector<std::string> word;  // GTK's word then
  };
  const std::vector<Row> rows = {
      {{"de", "pl"}, {1, 0}, {"de", kBefore}, {"_Abbrechen", "_Cancel"}},
      // The first to begin ends first: the other's language holds.
      {{"de", "pl"}, {0, 1}, {"pl", kBefore}, {"_Anuluj", "_Cancel"}},
      {{"de", "pl", "ru"}, {1, 0, 2}, {"ru", "ru", kBefore}, {"_Отмена", "_Отмена", "_Cancel"}},
      {{"de", "pl", "ru"}, {2, 0, 1}, {"pl", "pl", kBefore}, {"_Anuluj", "_Anuluj", "_Cancel"}},
      {{"de", "", "pl"}, {2, 1, 0}, {"de", "de", kBefore}, {"_Abbrechen", "_Abbrechen", "_Cancel"}},
  };
  for (const auto& row : rows) {
    std::string seen = "begun";
    for (const auto& lang : row.begun) seen += " '" + lang + "'";
    SCOPED_TRACE(seen);
    std::vector<std::unique_ptr<shell::ToolkitLanguage>> guards;
    for (const auto& lang : row.begun) guards.push_back(std::make_unique<shell::ToolkitLanguage>(lang));
    EXPECT_EQ(language(), row.begun.back());
    for (std::size_t i = 0; i < row.ends.size(); ++i) {
      guards[row.ends[i]].reset();
      SCOPED_TRACE("after the end of guard " + std::to_string(row.ends[i]));
      EXPECT_EQ(language(), row.after[i]);
      // A thread locale another guard freed would be read here.
      if (i + 1 == row.ends.size()) ASSERT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
      EXPECT_EQ(cancel(), row.word[i]);
    }
  }
}

// Under a messages locale other than C gettext heeds LANGUAGE as it is: the
// thread keeps the process's locale.
TEST_F(ToolkitLanguage, leaves_the_thread_locale_under_a_locale_of_messages) {
  ASSERT_NE(setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);
  {
    shell::ToolkitLanguage polish("pl");
    EXPECT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
    EXPECT_EQ(cancel(), "_Anuluj");
  }
  EXPECT_EQ(language(), kBefore);
  setlocale(LC_MESSAGES, "C");
}

}  // namespace
}  // namespace tovrin::desktop::shell
