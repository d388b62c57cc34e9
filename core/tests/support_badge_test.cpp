// The unread-ticket badge's refresh loop against the fake web service: a
// sign-in, however its token came, is counted at once, not at the loop's
// next pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/support/badge.hpp"
#include "core/support/badge_refresh.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::core {
namespace {

using namespace std::chrono_literals;
namespace fakes = tovrin::fakes;

TEST(TicketBadgeLoop, counts_a_sign_in_at_once_whatever_the_wait) {
  fakes::FakeWebService fake;
  fake.set("GET", "/v1/me/support/tickets", fakes::FakeResponse::json(200, R"({"tickets":[],"unread_count":2})"));
  fakes::files::TempDir dir;
  auto session = std::make_shared<session::Session>(std::make_shared<session::FileVault>("dev", dir / "qorva"), 1s);
  auto api = contract::client::ApiClient::public_client(fake.base_url(), "0.2.0");
  ASSERT_TRUE(api) << api.error().display();
  auto badge = std::make_shared<support::TicketBadge>();
  // The bearer tokens of the counts the service was asked for.
  auto asked = [&] {
    std::vector<std::string> tokens;
    for (const auto& request : fake.requests())
      if (request.path == "/v1/me/support/tickets") tokens.push_back(request.header("authorization").value_or(""));
    return tokens;
  };
  auto counted = [&](std::size_t n) { return fakes::eventually([&] { return asked().size() >= n; }); };
  Runtime runtime{Runtime::Options{.workers = 1, .blocking_threads = 2, .drain = 250ms}};
  runtime.spawn(support::keep_fresh(badge, std::make_shared<const contract::client::ApiClient>(std::move(*api)),
                                    session, [] { return std::string("pl"); }, std::nullopt, 600s));

  // Signed out at first: nothing is asked, until the player signs in.
  session->store("token-a");
  ASSERT_TRUE(counted(1)) << "after the first sign-in: " << ::testing::PrintToString(asked());
  ASSERT_TRUE(fakes::eventually([&] { return badge->value().shown; }));
  EXPECT_EQ(badge->value().count, 2u);
  // Counted: the loop's next pass is ten minutes away. Another player
  // signs in (the badge cleared first, as sign-in does), and then the
  // first again after signing out.
  badge->clear();
  session->store("token-b");
  ASSERT_TRUE(counted(2)) << "after the second sign-in: " << ::testing::PrintToString(asked());
  session->clear();
  session->store("token-c");
  ASSERT_TRUE(counted(3)) << "after signing out and in: " << ::testing::PrintToString(asked());
  EXPECT_EQ(asked(), (std::vector<std::string>{"Bearer token-a", "Bearer token-b", "Bearer token-c"}));
  // The service has the request; its answer reaches the badge after.
  EXPECT_TRUE(fakes::eventually([&] { return badge->value().shown; })) << "the badge after the last sign-in's count";
}

}  // namespace
}  // namespace tovrin::core
