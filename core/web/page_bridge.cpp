/*
 * Converts bridge messages between JSON text and Message, and tells which window may send which
 * command. Reading and writing share the two name tables, so a new command or event needs a row
 * there to work in both directions. parse_message checks the form alone and knows nothing of the
 * window; a caller has to ask `allowed` separately.
 */
#include "core/web/page_bridge.hpp"

#include <array>
#include <utility>

#include "common/json.hpp"

namespace tovrin::core::web::page_bridge {
namespace {

// The size must match the rows: a spare slot would be zero-filled, pairing Command::Minimize with
// an empty name that parse_message would then accept.
constexpr std::array<std::pair<Command, std::string_view>, 6> kCommands{{
    {Command::Minimize, "minimize"},
    {Command::ToggleMaximize, "toggle_maximize"},
    {Command::Close, "close"},
    {Command::IsMaximized, "is_maximized"},
    {Command::Emit, "emit"},
    {Command::StartDragging, "start_dragging"},
}};

constexpr std::array<std::pair<Event, std::string_view>, 2> kEvents{{
    {Event::OverlayShowMain, "overlay:show-main"},
    {Event::OverlayHide, "overlay:hide"},
}};

}  // namespace

bool allowed(Window window, Command command) {
  // True when both sides agree: Emit from Overlay is true == true, Close from Main is false ==
  // false, but Close from Overlay is false == true and refused.
  return (command == Command::Emit) == (window == Window::Overlay);
}

std::string_view command_name(Command command) {
  for (const auto& [c, name] : kCommands) {
    if (c == command) return name;
  }
  return {};
}

std::string_view event_name(Event event) {
  for (const auto& [e, name] : kEvents) {
    if (e == event) return name;
  }
  return {};
}

std::expected<Message, std::string> parse_message(std::string_view json) {
  // Repeated names are refused here because the loop below would keep just the last member it met
  // under a name.
  auto value = common::json::parse(json, {.repeats = common::json::Repeats::Refuse});
  if (!value) return std::unexpected("not a JSON text");
  if (!value->is_object()) return std::unexpected("not an object");
  const common::json::Value* command = nullptr;
  const common::json::Value* event = nullptr;
  for (const auto& member : value->members) {
    if (member.name == "command") {
      command = &member.value;
    } else if (member.name == "event") {
      event = &member.value;
    } else {
      return std::unexpected("unknown member \"" + member.name + "\"");
    }
  }
  if (!command || command->kind != common::json::Kind::String) return std::unexpected("no command");
  Message message;
  bool known = false;
  for (const auto& [c, name] : kCommands) {
    if (command->text == name) {
      message.command = c;
      known = true;
    }
  }
  if (!known) return std::unexpected("unknown command \"" + command->text + "\"");
  if (message.command != Command::Emit) {
    // The member's presence is what counts, so even a null event is refused beside a window
    // command.
    if (event) return std::unexpected("an event belongs to \"emit\" only");
    return message;
  }
  if (!event || event->kind != common::json::Kind::String) return std::unexpected("no event");
  for (const auto& [e, name] : kEvents) {
    if (event->text == name) {
      message.event = e;
      return message;
    }
  }
  return std::unexpected("unknown event \"" + event->text + "\"");
}

std::string message_json(const Message& message) {
  std::string out = "{\"command\":\"";
  // Names go in without JSON escaping, so those in the tables must stay free of quotes and
  // backslashes.
  out += command_name(message.command);
  out += '"';
  if (message.command == Command::Emit) {
    out += ",\"event\":\"";
    out += event_name(message.event);
    out += '"';
  }
  out += '}';
  return out;
}

}  // namespace tovrin::core::web::page_bridge
