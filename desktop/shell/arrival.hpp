// The main window's way onto the screen, which never shows a bare frame:
// the window stays off the screen until its first page has loaded, then
// comes up covered by a picture of that page, which the engine paints
// without the screen, until the view has drawn the page itself. Shown
// before, the window is one bare colour while the web process starts and
// the page comes in; shown at the load, it is bare until the view's first
// frame, as the view draws nothing while its window is off the screen.
// Main thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace tovrin::desktop::shell {

// The window's content: the view under its cover. The window comes up once
// the view's first page has loaded, or after `seconds` whatever it shows.
GtkWidget* arrive_with_first_page(GtkWindow* window, WebKitWebView* view, guint seconds);

// Shows the window now and brings it forward, whether its page has come.
void bring_up(GtkWindow* window);

}  // namespace tovrin::desktop::shell
