#!/usr/bin/env python3
"""Reads and drives a GTK file chooser of the running launcher through the
accessibility bus (AT-SPI), as a screen reader does: no key is typed, so
none can be lost, and what the chooser holds can be read back.

    chooser.py choose <title> <accept button> <path>
    chooser.py state <title>
    chooser.py rows <title>
    chooser.py recent <file>...

choose opens the chooser's location field, puts the path in it, waits until
the field holds it whole, and presses the accept button; it exits 0 once
pressed. state prints what the location field holds and which part of the
chooser has the focus; rows prints the names the file list shows, one a
line. Each exits 1 with what it last saw when the chooser is not there.
recent names the files in GTK's list of recently used files, as a program
that opened them would, before the launcher starts (a chooser's first view
lists them).
Needs the system's Python with PyGObject and the AT-SPI typelib."""
import datetime
import sys
import time
import warnings
from xml.sax.saxutils import quoteattr

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Its action names' getter stands deprecated for one that PyGObject cannot
# reach (an accessible's own name has the name).
warnings.simplefilter("ignore", DeprecationWarning)
APPLICATION = "net.tovrin.launcher"
# Each call waits for the program's main thread, which a loaded machine
# running the sanitizer build may keep busy for seconds.
Atspi.set_timeout(60000, 60000)


def fail(message):
    print(message)
    sys.exit(1)


def has(accessible, state):
    return accessible.get_state_set().contains(state)


def children(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child


# GTK builds parts of the chooser anew as it changes (its location field as
# it is shown): a part read meanwhile may be gone, which the bus answers with
# an error. The walks pass over such a part, and the waits ask again.
def find(accessible, match):
    """The first accessible under this one (itself first) that matches,
    looked for among the parts on the screen only."""
    try:
        if not has(accessible, Atspi.StateType.SHOWING):
            return None
        if match(accessible):
            return accessible
        for child in children(accessible):
            found = find(child, match)
            if found is not None:
                return found
    except GLib.Error:
        pass
    return None


def every(accessible, match, found=None):
    found = [] if found is None else found
    try:
        if has(accessible, Atspi.StateType.SHOWING):
            if match(accessible):
                found.append(accessible)
            for child in children(accessible):
                every(child, match, found)
    except GLib.Error:
        pass
    return found


def does(accessible, interface):
    """Whether it answers to the interface ("Text", "Action", ...), whose
    calls are then the accessible's own methods."""
    return interface in accessible.get_interfaces()


def text_of(accessible):
    return accessible.get_text(0, accessible.get_character_count()) if does(accessible, "Text") else None


def describe(accessible):
    return f"{accessible.get_role_name()} '{accessible.get_name()}'"


def the_chooser(title, seen):
    """The dialog of that title of the launcher; what was seen instead goes
    to seen."""
    seen.clear()
    for app in children(Atspi.get_desktop(0)):
        # Read anew: the chooser changes while it is looked at.
        app.clear_cache()
        if app.get_name() != APPLICATION:
            seen.append(f"application '{app.get_name()}'")
            continue
        for window in children(app):
            try:
                seen.append(describe(window))
                if window.get_name() == title and has(window, Atspi.StateType.SHOWING):
                    return window
            except GLib.Error:
                pass
    return None


def chooser_or_fail(title):
    # The launcher puts a window on the bus a moment after it shows it.
    seen = []
    window = wait(lambda: the_chooser(title, seen), 30)
    if window is None:
        fail(f"no chooser titled '{title}' on the accessibility bus; it shows: {', '.join(seen) or 'nothing'}")
    return window


def location_field(window):
    window.clear_cache()
    return find(window, lambda a: a.get_role() == Atspi.Role.TEXT and has(a, Atspi.StateType.EDITABLE))


def state(window):
    field = location_field(window)
    held = f"the location field holds '{text_of(field)}'" if field is not None else "no location field is shown"
    focused = find(window, lambda a: has(a, Atspi.StateType.FOCUSED))
    focus = describe(focused) if focused is not None else "nothing in the chooser"
    active = "is" if has(window, Atspi.StateType.ACTIVE) else "is not"
    buttons = ", ".join(f"'{b.get_name()}' {'enabled' if has(b, Atspi.StateType.SENSITIVE) else 'disabled'}"
                        for b in every(window, lambda a: a.get_role() == Atspi.Role.PUSH_BUTTON and a.get_name()))
    app = window.get_parent()
    shown = ", ".join(describe(w) for w in children(app) if has(w, Atspi.StateType.SHOWING)) if app else "nothing"
    return (f"{held}; the focus is on {focus}; the chooser {active} the active window; its buttons: {buttons};"
            f" the launcher shows {shown}")


def wait(condition, seconds=60):
    end = time.monotonic() + seconds
    while True:
        try:
            found = condition()
        except GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > end:
            return None
        time.sleep(0.2)


def action(accessible, name):
    if not does(accessible, "Action"):
        return False
    for i in range(accessible.get_n_actions()):
        if accessible.get_action_name(i) == name:
            return accessible.do_action(i)
    return False


def choose(title, accept, path):
    window = chooser_or_fail(title)
    # The chooser's own action for the location field, as Ctrl+L would.
    widget = wait(lambda: find(window, lambda a: a.get_role() == Atspi.Role.FILE_CHOOSER and does(a, "Action")), 30)
    if widget is None:
        fail(f"the chooser has no file chooser part that acts: {state(window)}")
    if location_field(window) is None:
        action(widget, "show_location")
    if not wait(lambda: location_field(window)):
        fail(f"the chooser showed no location field: {state(window)}")

    # Given the path until it holds it whole (the field found anew each time).
    def holds_path():
        field = location_field(window)
        if field is None or text_of(field) == path:
            return field is not None
        field.set_text_contents(path)
        return False

    if not wait(holds_path, 30):
        fail(f"the location field does not hold '{path}': {state(window)}")
    # GTK enables the button once it has read the field, a moment after the
    # field changed; pressed before, the button does nothing.
    def enabled_button():
        window.clear_cache()
        button = find(window, lambda a: a.get_role() == Atspi.Role.PUSH_BUTTON and a.get_name() == accept)
        return button if button is not None and has(button, Atspi.StateType.SENSITIVE) else None

    button = wait(enabled_button)
    if button is None:
        fail(f"no button '{accept}' enabled in the chooser: {state(window)}")
    if not action(button, "click"):
        fail(f"the button '{accept}' could not be pressed: {state(window)}")
    print(f"pressed '{accept}' with '{path}' in the location field")


def rows(window):
    table = find(window, lambda a: a.get_role() == Atspi.Role.TABLE)
    if table is None:
        fail(f"the chooser shows no file list: {state(window)}")
    names = []
    for row in range(table.get_n_rows()):
        # The name column's cell holds the icon's and the name's.
        cell = table.get_accessible_at(row, 0)
        parts = [cell, *children(cell)] if cell is not None else []
        names.append(next((part.get_name() for part in parts if part.get_name()), ""))
    return names


def recent(files):
    """GTK's list of recently used files (XBEL, as GLib's bookmark files
    write it), holding these files, each opened once by a program "test"
    now (GTK drops what is older than a month as it writes the list)."""
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%fZ")
    items = []
    for file in files:
        uri = quoteattr(GLib.filename_to_uri(file, None))
        kind = quoteattr(Gio.content_type_get_mime_type(Gio.content_type_guess(file, None)[0]))
        items.append(f"""  <bookmark href={uri} added="{when}" modified="{when}" visited="{when}">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type={kind}/>
      <bookmark:applications><bookmark:application name="test" exec="&apos;test %u&apos;" modified="{when}" count="1"/></bookmark:applications>
    </metadata></info>
  </bookmark>
""")
    with open(f"{GLib.get_user_data_dir()}/recently-used.xbel", "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"'
                  ' xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">\n'
                  + "".join(items) + "</xbel>\n")


def main(argv):
    if len(argv) > 2 and argv[1] == "recent":
        recent(argv[2:])
        return
    if len(argv) < 3 or argv[1] not in ("choose", "state", "rows") or (argv[1] == "choose") != (len(argv) == 5):
        fail(__doc__)
    command, title = argv[1], argv[2]
    try:
        if command == "choose":
            choose(title, argv[3], argv[4])
        elif command == "state":
            print(state(chooser_or_fail(title)))
        else:
            for name in rows(chooser_or_fail(title)):
                print(name)
    except GLib.Error as error:
        fail(f"the chooser changed while it was read: {error.message}")


if __name__ == "__main__":
    main(sys.argv)
