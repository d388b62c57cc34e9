// The page bridge's message form: every message the page scripts send (the
// list the browser tests hold them to) reads back, and nothing else does.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "common/json.hpp"
#include "core/web/page_bridge.hpp"

namespace tovrin::core::web::page_bridge {
namespace {

TEST(PageBridge, reads_every_message_the_scripts_send_and_writes_it_back) {
  std::ifstream in(std::string(TOVRIN_SOURCE_DIR) + "/tests/e2e/browser/bridge_messages.json");
  std::stringstream text;
  text << in.rdbuf();
  auto list = common::json::parse(text.str());
  ASSERT_TRUE(list && list->is_array());
  ASSERT_EQ(list->items.size(), 6u);
  for (const auto& item : list->items) {
    std::string json = common::json::write(item);
    auto message = parse_message(json);
    ASSERT_TRUE(message) << json << ": " << message.error();
    EXPECT_EQ(message_json(*message), json);
  }
}

TEST(PageBridge, reads_the_window_commands_and_events) {
  struct Case {
    const char* json;
    Message message;
  } cases[] = {
      {R"({"command":"minimize"})", {Command::Minimize}},
      {R"({"command":"toggle_maximize"})", {Command::ToggleMaximize}},
      {R"({"command":"close"})", {Command::Close}},
      {R"( {"command" : "is_maximized"} )", {Command::IsMaximized}},
      {R"({"event":"overlay:show-main","command":"emit"})", {Command::Emit, Event::OverlayShowMain}},
      {R"({"command":"emit","event":"overlay:hide"})", {Command::Emit, Event::OverlayHide}},
      {R"({"command":"start_dragging"})", {Command::StartDragging}},
  };
  for (const auto& c : cases) {
    auto message = parse_message(c.json);
    ASSERT_TRUE(message) << c.json << ": " << message.error();
    EXPECT_EQ(*message, c.message) << c.json;
  }
}

TEST(PageBridge, refuses_any_other_message) {
  const char* refused[] = {
      "",
      "[]",
      R"("minimize")",
      R"({})",
      R"({"command":"maximize"})",
      R"({"command":"Minimize"})",
      R"({"command":1})",
      R"({"command":"minimize","event":"overlay:hide"})",
      R"({"command":"minimize","extra":true})",
      R"({"command":"minimize","command":"close"})",
      R"({"command":"emit"})",
      R"({"command":"emit","event":"overlay:show"})",
      R"({"command":"emit","event":null})",
      R"({"command":"close"} x)",
  };
  for (const char* json : refused) EXPECT_FALSE(parse_message(json)) << json;
}

TEST(PageBridge, each_window_takes_only_its_own_commands) {
  for (Command command : {Command::Minimize, Command::ToggleMaximize, Command::Close, Command::IsMaximized,
                          Command::StartDragging}) {
    EXPECT_TRUE(allowed(Window::Main, command)) << command_name(command);
    EXPECT_FALSE(allowed(Window::Overlay, command)) << command_name(command);
  }
  EXPECT_FALSE(allowed(Window::Main, Command::Emit));
  EXPECT_TRUE(allowed(Window::Overlay, Command::Emit));
}

}  // namespace
}  // namespace tovrin::core::web::page_bridge
