// The main window's web view, for the shell's other windows: a view built
// beside it shares its cookies (the page server's launch cookie) and web
// process. Main thread only; null once the window is gone.
#pragma once

#include <webkit2/webkit2.h>

namespace tovrin::desktop::shell {

WebKitWebView* main_web_view();

}  // namespace tovrin::desktop::shell
