#include "common/log.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Log, capture_sees_events_below_the_level_with_their_fields) {
  common::log::set_level(common::log::Level::Info);
  common::log::Capture capture;
  common::log::debug("core::bridge", "request started", {{"path", "/"}, {"method", "GET"}});
  auto events = capture.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(common::log::format_line(events[0]), "DEBUG core::bridge: request started path=/ method=GET");
}

TEST(Log, parses_level_names) {
  using common::log::Level;
  EXPECT_EQ(common::log::parse_level("debug", Level::Warn), Level::Debug);
  EXPECT_EQ(common::log::parse_level("DEBUG", Level::Warn), Level::Warn);
  EXPECT_EQ(common::log::parse_level("", Level::Info), Level::Info);
}

}  // namespace
