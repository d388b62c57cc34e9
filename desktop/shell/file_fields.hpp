// The choosers of the pages' file fields: WebKit's own chooser for an
// <input type="file"> is English, stands where GTK puts it and filters by
// the field's MIME types alone, so every web view the shell makes answers
// its requests with the shell's file dialog (dialog.cpp), over the view's
// window, in the texts given, filtered by all the field's accept attribute
// takes. Main thread.
#pragma once

#include <webkit2/webkit2.h>

#include "desktop/shell/dialog.hpp"

namespace tovrin::desktop::shell {

void answer_file_fields(WebKitWebView* view, FieldTexts texts);

// The chooser's filter of the files the field takes (floating), or null
// when it takes any file.
GtkFileFilter* field_filter(const FileField& field);

}  // namespace tovrin::desktop::shell
