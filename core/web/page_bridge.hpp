// The page bridge's message form: what page scripts send to the webview
// shell of the program's windows, and how the shell reads it. The scripts
// (js/titlebar.js, js/overlay.js) write these messages; the desktop shell
// reads them here.
//
// A page inside a program window finds the bridge as the WebKit script
// message handler `window.webkit.messageHandlers.tovrin`; a plain browser has
// none. A message is one JSON object posted to it, and the posted promise
// resolves with the reply:
//
//   {"command": "minimize"}                        reply null
//   {"command": "toggle_maximize"}                 reply null
//   {"command": "close"}                           reply null
//   {"command": "is_maximized"}                    reply true or false
//   {"command": "start_dragging"}                  reply null; the window
//                                                  follows the pressed pointer
//   {"command": "emit", "event": "overlay:hide"}   reply null; the event's
//   {"command": "emit", "event": "overlay:show-main"}   payload is empty
//
// The window commands act on the window that holds the page. Any other
// command, event or member, or a member of another type, is refused, and so
// is a command the window does not take: the main window takes the window
// commands only, the overlay window "emit" only.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace tovrin::core::web::page_bridge {

// The script message handler's name.
inline constexpr std::string_view kHandlerName = "tovrin";

enum class Command { Minimize, ToggleMaximize, Close, IsMaximized, Emit, StartDragging };

enum class Event { OverlayShowMain, OverlayHide };

struct Message {
  Command command = Command::Minimize;
  Event event = Event::OverlayHide;  // for Command::Emit only

  friend bool operator==(const Message&, const Message&) = default;
};

enum class Window { Main, Overlay };

// Whether a page in that window may send the command.
bool allowed(Window window, Command command);

// The wire names: "minimize", ..., "overlay:hide".
std::string_view command_name(Command command);
std::string_view event_name(Event event);

// Reads one posted message (its JSON text); the error says what is wrong.
std::expected<Message, std::string> parse_message(std::string_view json);

// The JSON text of a message, as the scripts write it.
std::string message_json(const Message& message);

}  // namespace tovrin::core::web::page_bridge
