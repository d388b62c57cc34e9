// GTK's own words in a dialog (its places, its columns, its buttons) in the
// language of the page that opened it, for as long as the dialog is open:
// the shell's file dialogs (dialog.cpp) hold one each. Main thread only,
// which alone runs GTK.
#pragma once

#include <string>

namespace tovrin::desktop::shell {

// Sets the process's LANGUAGE to the language given (empty: changes
// nothing) and the main thread's messages locale to one under which gettext
// heeds it. Guards may overlap and end in any order: the language of the
// last one begun that is still open holds, and the end of the last open one
// puts back what was there before the first began.
class ToolkitLanguage {
 public:
  explicit ToolkitLanguage(std::string language);
  ~ToolkitLanguage();
  ToolkitLanguage(const ToolkitLanguage&) = delete;
  ToolkitLanguage& operator=(const ToolkitLanguage&) = delete;

 private:
  std::string language_;
};

}  // namespace tovrin::desktop::shell
