/*
 * Checks the card builders and the greeting as plain functions, without a server. Inputs are
 * either the mock subscriptions, whose order and contents the expectations rely on, or small
 * records made in place for the edge cases. Expected texts are English because texts() supplies
 * the English localizer to each call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/overlay/mock.hpp"
#include "core/overlay/overlay.hpp"
#include "core/routes/overlay/cards.hpp"
#include "core/tests/english.hpp"

namespace tovrin::core::routes::overlay {
namespace {

namespace o = core::overlay;
const i18n::Localizer& texts() { return core::testing::english(); }

TEST(OverlayCards, the_art_word_comes_from_the_id_bytes_summed_with_wrap_around) {
  // The single byte 0x01 sums to 1 and gives the second word; 257 of them wrap to 1 and give the
  // same.
  const std::vector<std::pair<std::string, std::string_view>> cases = {
      {"", "lime"},
      {"spray-control", "dots"},
      {"aim-warmup-15", "hatch"},
      {"mirage-a-execs", "lime"},
      {"ancient-nades", "lines"},
      {"\x01", "dots"},
      {std::string(256, '\x01'), "lime"},  // 256 wraps to 0
      {std::string(257, '\x01'), "dots"},
      {"\xff\xff", "lines"},  // 510 wraps to 254
  };
  // Prints the length, as some ids hold unprintable bytes.
  for (const auto& [id, word] : cases) EXPECT_EQ(art(id), word) << id.size();
}

TEST(OverlayCards, routine_cards_are_numbered_and_name_their_maps) {
  const auto subscriptions = o::mock::subscriptions();
  std::vector<std::string> numbers;
  // Positions start at 0 and the numbers at 1, so the four mock routines run from "01" to "04".
  for (std::size_t i = 0; i < subscriptions.routines.size(); ++i)
    numbers.push_back(routine_card(texts(), i, subscriptions.routines[i]).number);
  EXPECT_EQ(numbers, (std::vector<std::string>{"01", "02", "03", "04"}));

  auto spray = routine_card(texts(), 2, subscriptions.routines[2]);
  EXPECT_EQ(spray.href, "/overlay/play/routine/spray-control");
  EXPECT_EQ(spray.author, "by qorva");
  EXPECT_EQ(spray.map, "Aim Botz");
  EXPECT_EQ(spray.maps, (std::vector<std::string>{"Aim Botz", "Dust2"}));
  EXPECT_EQ(spray.minutes, "20 min");
  EXPECT_EQ(spray.drills, "5 drills");
  EXPECT_EQ(spray.art, "dots");
  // Position 10 becomes 11, which needs no padding. The 1 among the arguments is the drill count,
  // read back as the singular "1 drill" below.
  EXPECT_EQ(routine_card(texts(), 10, o::mock::routine("x", "X", "a", {}, 1, 5)).number, "11");
  auto bare = routine_card(texts(), 0, o::mock::routine("x", "X", "a", {}, 1, 5));
  EXPECT_FALSE(bare.map);
  EXPECT_EQ(bare.drills, "1 drill");
}

TEST(OverlayCards, the_bootcamp_day_is_kept_within_its_days) {
  struct Case {
    unsigned day, days;
    std::string shown, of;
    std::vector<std::string_view> segments;
    bool final;
  };
  // Day 0 is raised to 1 and day 9 of 2 lowered to 2, which also makes it final. With 0 days
  // nothing is shown as reached, whatever the day says, and the card is not final.
  const std::vector<Case> cases = {
      {5, 5, "05", "05", {"done", "done", "done", "done", "today"}, true},
      {4, 7, "04", "07", {"done", "done", "done", "today", "ahead", "ahead", "ahead"}, false},
      {0, 3, "01", "03", {"today", "ahead", "ahead"}, false},
      {9, 2, "02", "02", {"done", "today"}, true},
      {0, 0, "00", "00", {}, false},
      {3, 0, "00", "00", {}, false},
  };
  for (const auto& c : cases) {
    // The day and the number of days follow today's routine, narrowed to the bytes that the record
    // holds.
    o::Bootcamp camp{"b", "B", "a", o::mock::routine("r", "R", "a", {}, 3, 10), static_cast<std::uint8_t>(c.day),
                     static_cast<std::uint8_t>(c.days)};
    auto card = bootcamp_card(texts(), camp);
    EXPECT_EQ(card.day, c.shown) << c.day << "/" << c.days;
    EXPECT_EQ(card.days, c.of) << c.day << "/" << c.days;
    EXPECT_EQ(card.segments, c.segments) << c.day << "/" << c.days;
    EXPECT_EQ(card.final, c.final) << c.day << "/" << c.days;
  }
  auto entry = bootcamp_card(texts(), o::mock::subscriptions().bootcamps[1]);
  EXPECT_EQ(entry.href, "/overlay/play/bootcamp/entry-week");
  EXPECT_EQ(entry.day_label, "Day 5 of 5");
  EXPECT_EQ(entry.today_title, "Mirage: wejścia na A");
  EXPECT_EQ(entry.today_meta, "25 min · 9 drills");
  // The art follows the id of today's routine, not the bootcamp's own id.
  EXPECT_EQ(entry.art, art("mirage-a-execs"));
}

TEST(OverlayCards, the_greeting_skips_blank_names_and_the_steam_placeholder) {
  struct Case {
    std::string display, nickname, expected;
  };
  // Names are trimmed before they are judged and shown. The placeholder counts only with this
  // player's own id, and "Ready?" appears when both names fail.
  const std::vector<Case> cases = {
      {"Ola", "ola", "Ready, Ola?"},
      {"  Ola \t", "ola", "Ready, Ola?"},
      {"", "nick", "Ready, nick?"},
      {"   ", " nick ", "Ready, nick?"},
      {"Steam 76561198000000000", "nick", "Ready, nick?"},
      {"Steam 76561198000000000", "  ", "Ready?"},
      {" Steam 76561198000000000 ", "Steam 76561198000000000", "Ready?"},
      {"Steam 1", "", "Ready, Steam 1?"},  // another id's placeholder is a name
  };
  for (const auto& c : cases) {
    contract::me::Me me;
    me.display_name = c.display;
    me.steam.steam_id64 = "76561198000000000";
    me.steam.nickname = c.nickname;
    EXPECT_EQ(greeting(texts(), me), c.expected) << "'" << c.display << "' '" << c.nickname << "'";
  }
}

TEST(OverlayCards, bootcamp_segments_cover_every_day) {
  o::Bootcamp camp;
  camp.days = 3;
  EXPECT_EQ(camp.segments(2), (std::vector<o::DayState>{o::DayState::Done, o::DayState::Today, o::DayState::Ahead}));
  // Day 0 marks no day as today, which is why bootcamp_card raises it to 1 before it asks for the
  // segments.
  EXPECT_EQ(camp.segments(0), (std::vector<o::DayState>(3, o::DayState::Ahead)));
  camp.days = 0;
  EXPECT_TRUE(camp.segments(1).empty());
}

}  // namespace
}  // namespace tovrin::core::routes::overlay
