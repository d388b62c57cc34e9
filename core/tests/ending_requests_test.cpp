// The core's work that asks the service in the background: the language
// registry's refresh, the ticket badge's refresh after a sign-in, and a
// page's call. Each asks at once; a request the service takes and never
// answers ends with the runtime's end, which waits out nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/api/ask.hpp"
#include "core/app/state.hpp"
#include "core/config/launcher_config.hpp"
#include "core/i18n/catalog.hpp"
#include "core/i18n/refresh.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/signed_out/auth.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"
#include "i18n/registry_client.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::core {
namespace {

using namespace std::chrono_literals;
using fakes::FakeResponse;

// What the runtime's end says of blocking work it waited out past its bound,
// and what the registry's refresh says of a request that met its limit.
constexpr std::string_view kOverdue = "blocking work did not end in time after the end was asked for";
// Both texts are only checked to be absent from the log, so a change to either wording must be
// made here too, or the checks below can no longer fail.
constexpr std::string_view kRegistryFailed = "reading the language registry failed";

Runtime::Options options() { return {.workers = 2, .blocking_threads = 2, .drain = 100ms}; }

class EndingRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
    auto made = app::create_state(config, std::make_shared<session::FileVault>("test", folder.path()),
                                  std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null state.
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
  }
  // Gives copies, in the order the fake lists them, and leaves out requests to other paths that
  // the same work may send.
  std::vector<fakes::RecordedRequest> sent_to(std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  // Members are destroyed in reverse order, so the state goes first, while the service it was
  // pointed at and its folder still exist.
  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::unique_ptr<AppState> state;
};

TEST_F(EndingRequests, the_registry_is_asked_at_once_and_then_each_period) {
  auto texts = std::make_shared<i18n::Texts>(catalog());
  std::atomic<int> calls{0};
  {
    // The inner block ends the runtime before the count is read; calls lives outside it because
    // the fetch holds a reference to it.
    Runtime runtime(options());
    keep_fresh(
        runtime, texts,
        [&calls](std::stop_token) {
          ++calls;
          return std::expected<std::string, i18n::Error>(
              R"([{"code":"en","native_name":"English","format_locale":"en","status":"public","sort_order":1}])");
        },
        5ms);
    ASSERT_TRUE(fakes::eventually([&] { return calls >= 3; })) << calls << " attempts";
  }
  // Read after the runtime is gone. The sleep below spans six periods of 5ms, enough for a refresh
  // still running to raise the count.
  const int after_end = calls;
  EXPECT_EQ(texts->current()->localizer("en")->code(), "en");
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(calls, after_end) << "the refresh went on after the runtime's end";
}

// Each row starts one kind of request; the service holds every answer.
TEST_F(EndingRequests, a_request_the_service_holds_ends_with_the_runtimes_end) {
  FakeResponse held;
  held.cut = FakeResponse::Cut::Stall;
  fake.set_handler([held](const fakes::RecordedRequest&) { return held; });
  struct Row {
    const char* name;
    const char* path;
    std::function<void(Runtime&, const AppState&)> start;
  };
  const Row rows[] = {
      {"the language registry's refresh", "/v1/i18n/locales",
       [](Runtime& runtime, const AppState& state) {
         keep_fresh(runtime, state.texts, i18n::registry_fetch(*state.api));
       }},
      {"the ticket badge's refresh after a sign-in", "/v1/me/support/tickets",
       [](Runtime& runtime, const AppState& state) {
         routes::signed_out::auth::finish_sign_in(runtime, state, {.token = "tok-1"});
       }},
      {"a page's call of the service", "/v1/me",
       [](Runtime& runtime, const AppState& state) {
         contract::RequestContext ctx;
         ctx.token = "tok-1";
         // The lambda captures nothing and takes its values as parameters, since a coroutine keeps
         // its parameters in its frame, while captures would die with this temporary lambda. The
         // state goes by reference and outlives the runtime.
         runtime.spawn([](const AppState& state, contract::RequestContext ctx) -> Task<void> {
           co_await api::ask(*state.api, &contract::ApiClient::me, std::move(ctx));
         }(state, std::move(ctx)));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one fake, so the list is emptied to let sent_to find only this row's
    // requests.
    fake.clear_requests();
    // Declared outside the runtime's block, so it also catches what is logged while the runtime
    // ends.
    common::log::Capture log;
    {
      Runtime runtime(options());
      row.start(runtime, *state);
      // The runtime may end only once the request has arrived; otherwise the row could pass with
      // nothing held.
      ASSERT_TRUE(fakes::eventually([&] { return !sent_to(row.path).empty(); })) << row.path << " was never asked";
    }
    EXPECT_FALSE(log.contains(kOverdue)) << "the end waited out the held request";
    EXPECT_FALSE(log.contains(kRegistryFailed)) << "the registry's request met its time limit";
    // The fake may notice the closed connection a little later, so the record is fetched anew on
    // each try. Index 0 exists because the wait above saw a request.
    EXPECT_TRUE(fakes::eventually([&] { return sent_to(row.path).at(0).peer_closed.has_value(); }))
        << "the held connection was not shut";
  }
}

}  // namespace
}  // namespace tovrin::core
