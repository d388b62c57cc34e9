// The choosers of the pages' file fields: WebKit's own chooser for an
// <input type="file"> is English and stands where GTK puts it, so every web
// view the shell makes answers its requests with the shell's file dialog
// (dialog.cpp), over the view's window, in the texts given. Main thread.
#pragma once

#include <webkit2/webkit2.h>

#include "desktop/shell/dialog.hpp"

namespace tovrin::desktop::shell {

void answer_file_fields(WebKitWebView* view, FieldTexts texts);

}  // namespace tovrin::desktop::shell
