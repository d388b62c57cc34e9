// The game server's errors as logs and pages name them, and the one step
// that runs a blocking port call off the page's thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/log.hpp"
#include "core/ports/server_records.hpp"
#include "core/runtime/runtime.hpp"
#include "core/server/off_runtime.hpp"
#include "core/tests/english.hpp"

namespace tovrin::core::server {
namespace {

// Codes are written with underscores and text keys with dashes: TargetNoMap has the code
// "target_no_map", LayerNoDrive the key "server-error-layer-no-drive".
TEST(ServerErrors, each_has_its_code_and_a_text_key_every_catalogue_carries) {
  EXPECT_EQ(code(ServerError::BadAddress), "bad_address");
  EXPECT_EQ(text_key(ServerError::BadAddress), "server-error-bad-address");
  EXPECT_EQ(text_key(ServerError::SteamclientMissing), "server-error-steamclient-missing");
  EXPECT_EQ(text_key(ServerError::LayerNoDrive), "server-error-layer-no-drive");
  EXPECT_EQ(code(ServerError::Offline), "offline");
  EXPECT_EQ(code(ServerError::TargetNoMap), "target_no_map");
  const auto& english = testing::english();
  EXPECT_EQ(english.t(text_key(ServerError::BadAddress)), "This is not an address or a host name.");
  EXPECT_EQ(english.t(text_key(ServerError::Exited)), "The server ended while starting. The last lines of its log:");
  // The cast bound makes TargetNoMap the last error looked at, so an enumerator placed after it
  // needs a new bound here, and the values must run from 0 without gaps.
  for (int n = 0; n <= static_cast<int>(ServerError::TargetNoMap); ++n) {
    const auto error = static_cast<ServerError>(n);
    const std::string key = text_key(error);
    EXPECT_TRUE(key.starts_with("server-error-")) << key;
    EXPECT_EQ(key.find('_'), std::string::npos) << key;
    // The check relies on t() answering the key itself when the catalogue has no text for it.
    EXPECT_NE(english.t(key), key) << "no text for " << key;
  }
}

TEST(OffRuntime, a_job_gives_its_answer_and_one_that_throws_is_logged_as_a_failure) {
  Runtime runtime{Runtime::Options{.workers = 1, .blocking_threads = 2}};
  auto answer = [&]() -> Task<int> {
    auto job = [] { return 7; };
    auto got = co_await off_runtime(std::move(job));
    // -1 marks a failed job, so it can't be mistaken for the 7 the job returns.
    co_return got ? *got : -1;
  };
  EXPECT_EQ(runtime.run(answer()), 7);

  // Capture starts after the first run, so the single event counted below belongs to the throwing
  // job.
  common::log::Capture log;
  auto thrown = [&]() -> Task<std::string> {
    // The job returns nothing, so the exception's text can reach the caller only through
    // got.error().
    auto job = [] { throw std::runtime_error("the port broke"); };
    auto got = co_await off_runtime(std::move(job));
    co_return got ? std::string("no failure") : got.error().error;
  };
  EXPECT_EQ(runtime.run(thrown()), "the port broke");
  const auto events = log.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].level, common::log::Level::Error);
  EXPECT_EQ(events[0].target, "tovrin_launcher_core::server");
  EXPECT_EQ(events[0].message, "a blocking task of a port failed");
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(events[0].fields, (decltype(events[0].fields){{"error", "the port broke"}}));
}

}  // namespace
}  // namespace tovrin::core::server
