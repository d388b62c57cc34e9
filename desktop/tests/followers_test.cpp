/*
 * Checks how long the badge refresh waits after each outcome, and that a session tag depends on
 * its token alone.
 */
#include <gtest/gtest.h>

#include "core/server/session_tag.hpp"
#include "core/support/badge_refresh.hpp"

namespace tovrin::core {
namespace {

using std::chrono::seconds;

TEST(TicketBadgeWait, backs_off_from_30_seconds_up_to_the_period) {
  const seconds period{600};
  const support::Refreshed failed = support::Failed{};
  // The wait doubles from 30 seconds: five failures give 480, and six would give 960 but are held
  // to the period of 600. A count of 0 waits like 1, and the huge counts show that the doubling
  // does not overflow.
  const std::pair<std::uint32_t, seconds> rows[] = {{0, seconds{30}},  {1, seconds{30}},  {2, seconds{60}},
                                                    {3, seconds{120}}, {4, seconds{240}}, {5, seconds{480}},
                                                    {6, seconds{600}}, {40, seconds{600}}, {UINT32_MAX, seconds{600}}};
  for (const auto& [failures, wait] : rows) EXPECT_EQ(support::badge::next_wait(failed, failures, period), wait) << failures;
  EXPECT_EQ(support::badge::next_wait(support::Done{}, 0, period), period);
  EXPECT_EQ(support::badge::next_wait(support::Skipped{}, 0, period), seconds{30});
  // A period shorter than the 30 seconds wins.
  EXPECT_EQ(support::badge::next_wait(support::Skipped{}, 0, seconds{10}), seconds{10});
}

TEST(SessionTag, tells_tokens_apart_and_stays_the_same_for_one) {
  EXPECT_EQ(server::session_tag("token-a"), server::session_tag("token-a"));
  EXPECT_NE(server::session_tag("token-a"), server::session_tag("token-b"));
  EXPECT_NE(server::session_tag(""), server::session_tag("\xff"));
  // Tokens longer than one block take the same path.
  EXPECT_NE(server::session_tag(std::string(64, 'x')), server::session_tag(std::string(65, 'x')));
}

}  // namespace
}  // namespace tovrin::core
