/*
 * Checks how Request::of turns a PlayRequest into the server's own request: which arena and lineup
 * ids it takes, and how it writes a set's id.
 */
#include "desktop/local/request.hpp"

#include <gtest/gtest.h>

namespace tovrin::desktop::server {
namespace {

namespace play = cs2_local_server::play;
using core::ports::PlayArena;
using core::ports::PlayRequest;

TEST(PlayRequestOf, arena_and_lineup_ids_keep_to_their_rule) {
  struct Case {
    std::string arena;
    std::optional<std::string> lineup;
    bool taken;
  };
  // The rows of 64 and 65 characters pin the length limit from both sides. A missing lineup is
  // taken but an empty one is refused, so nullopt and "" must stay distinct.
  const std::vector<Case> cases = {
      {"arena-1_B", std::nullopt, true},
      {std::string(64, 'a'), std::string(64, 'Z'), true},
      {std::string(65, 'a'), std::nullopt, false},
      {"", std::nullopt, false},
      {"arena 1", std::nullopt, false},
      {"arena;quit", std::nullopt, false},
      {"ar\xc3\xa9na", std::nullopt, false},
      {"arena-1", std::string(65, 'l'), false},
      {"arena-1", std::string(""), false},
      {"arena-1", std::string("x\"y"), false},
  };
  for (const auto& c : cases) {
    auto r = Request::of(PlayRequest{42, {PlayArena{c.arena, c.lineup}}, true});
    ASSERT_EQ(r.has_value(), c.taken) << c.arena << " / " << c.lineup.value_or("-");
    if (!r) {
      // A refused request holds no value, so the loop goes on before the checks that read through
      // r.
      EXPECT_EQ(r.error(), core::server::ServerError::TargetNotFound);
      continue;
    }
    EXPECT_EQ(r->steam_id, 42u);
    EXPECT_TRUE(r->launch);
    const auto& arena = std::get<play::ArenaRequest>(*r->target);
    EXPECT_EQ(arena.arena, c.arena);
    EXPECT_EQ(arena.lineup, c.lineup);
  }
}

TEST(PlayRequestOf, a_set_goes_by_its_id_in_lower_case) {
  // Given in upper case, so that the expected text below proves the change of case.
  auto id = common::Uuid::parse_any("0F8FAD5B-D9CB-469F-A165-70867728950E");
  ASSERT_TRUE(id);
  auto r = Request::of(PlayRequest{std::nullopt, {core::ports::PlaySet{*id}}, false});
  ASSERT_TRUE(r);
  EXPECT_EQ(std::get<play::SetRequest>(*r->target).data, "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_FALSE(r->launch);
}

}  // namespace
}  // namespace tovrin::desktop::server
