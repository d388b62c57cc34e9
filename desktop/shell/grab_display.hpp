// The X server the overlay shortcut's grab (key_grab.hpp) is made on: the
// main window's. GTK's types, so only the shell's windows include it.
#pragma once

#include <gtk/gtk.h>

namespace tovrin::desktop::shell {

// The window whose X server the shortcut is grabbed on, once it is shown:
// the grab's own connection opens that display by its name and must find
// the mark set on the window here, so that a name that has come to lead to
// another server (its socket file replaced) refuses the grab instead of
// holding the keys there. A window on another kind of display (Wayland)
// leaves the grab to $DISPLAY, where the game's X windows are. On the main
// thread.
void grab_on_display_of(GtkWidget* window);

}  // namespace tovrin::desktop::shell
