#include "desktop/shell/toolkit_language.hpp"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <algorithm>
#include <utility>
#include <vector>

// glibc's count of catalogue changes: raised, gettext forgets the
// translations it looked up, which it keeps by locale and not by LANGUAGE.
extern "C" int _nl_msg_cat_cntr;

namespace tovrin::desktop::shell {
namespace {

// The open guards in the order they began, and what the first found. Only
// the first to begin changes the thread's locale and only the last to end
// puts it back, so that no guard hands the thread a locale another has
// freed.
struct OpenLanguage {
  const ToolkitLanguage* guard;
  std::string language;
};
std::vector<OpenLanguage> g_languages;
std::string g_language_before;
locale_t g_thread_before = nullptr, g_messages = nullptr;

// gettext follows LANGUAGE over the locale whatever locales the system has,
// unless the messages locale is C, for which it keeps the original texts;
// C.UTF-8 is always there and lets LANGUAGE hold.
void take_messages_locale() {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages && std::strcmp(messages, "C") != 0 && std::strcmp(messages, "POSIX") != 0) return;
  locale_t base = duplocale(LC_GLOBAL_LOCALE);
  if (!base) return;
  locale_t utf8 = newlocale(LC_MESSAGES_MASK, "C.UTF-8", base);
  if (!utf8) {
    freelocale(base);
    return;
  }
  g_messages = utf8;  // newlocale took base
  g_thread_before = uselocale(utf8);
}

void give_back_messages_locale() {
  if (!g_messages) return;
  uselocale(g_thread_before);
  freelocale(g_messages);
  g_messages = g_thread_before = nullptr;
}

// Set, never unset: the entry stays where prepare_dialogs put it, so that
// other threads' reads of the environment meet no list that moved.
void set_language(const std::string& language) {
  ::setenv("LANGUAGE", language.c_str(), 1);
  ++_nl_msg_cat_cntr;
}

}  // namespace

ToolkitLanguage::ToolkitLanguage(std::string language) : language_(std::move(language)) {
  if (language_.empty()) return;
  if (g_languages.empty()) {
    const char* before = std::getenv("LANGUAGE");
    g_language_before = before ? before : "";
    take_messages_locale();
  }
  g_languages.push_back(OpenLanguage{this, language_});
  set_language(language_);
}

ToolkitLanguage::~ToolkitLanguage() {
  if (language_.empty()) return;
  std::erase_if(g_languages, [this](const OpenLanguage& open) { return open.guard == this; });
  if (!g_languages.empty()) {
    set_language(g_languages.back().language);
    return;
  }
  give_back_messages_locale();
  set_language(g_language_before);
}

}  // namespace tovrin::desktop::shell
