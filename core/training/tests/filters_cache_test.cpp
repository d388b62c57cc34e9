/*
 * Runs the filters cache against a fake web service through a real API client, to check when it
 * sends a stored entity tag and when it falls back on its copy. Each test sets the service's next
 * answer, reads by language, then looks at the result and at the tags the service received. An
 * answer stays in place until another is set, so several reads can share one.
 */
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/runtime/runtime.hpp"
#include "core/state/app_state.hpp"
#include "core/training/filters_cache.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::training {
namespace {

class FiltersCacheTest : public ::testing::Test {
 protected:
  FiltersCacheTest() {
    state_.api = std::make_shared<const contract::ApiClient>(
        contract::ApiClient::public_client(fake_.base_url(), "1.0.0").value());
  }

  Filters get(std::optional<std::string> language) {
    contract::RequestContext ctx;
    ctx.accept_language = std::move(language);
    return runtime_.run(cache_.get(state_, ctx));
  }

  void answer(fakes::FakeResponse response) { fake_.set("GET", "/v1/training/filters", std::move(response)); }

  // One element for each request in order, with nullopt for a request that carried no tag, so the
  // result checks the number of requests too.
  std::vector<std::optional<std::string>> tags_sent() const {
    std::vector<std::optional<std::string>> tags;
    for (const auto& r : fake_.requests()) tags.push_back(r.header("if-none-match"));
    return tags;
  }

  // Declared first, so it is destroyed last and outlives the runtime and the client that use its
  // address.
  fakes::FakeWebService fake_;
  Runtime runtime_{Runtime::Options{.workers = 2, .blocking_threads = 2}};
  AppState state_;
  FiltersCache cache_;
};

TEST_F(FiltersCacheTest, revalidates_with_the_stored_tag_and_keeps_its_copy_on_304) {
  auto filters = fakes::samples::filters();
  answer(fakes::record_response(filters).with_header("ETag", "\"v1\""));
  auto first = get("en");
  ASSERT_TRUE(first);
  answer(fakes::FakeResponse::empty(304));
  auto second = get("en");
  EXPECT_EQ(second, first);  // the same shared dictionaries
  // The first read has no tag to send; the second sends the stored one with its quotes, as it
  // came.
  EXPECT_EQ(tags_sent(), (std::vector<std::optional<std::string>>{std::nullopt, "\"v1\""}));
  ASSERT_TRUE(cache_.copy("en"));
  EXPECT_EQ(cache_.copy("en")->tag, "\"v1\"");

  // Another language is another entry: no tag of its own yet, and a 304 with
  // nothing stored gives none.
  fake_.clear_requests();
  EXPECT_EQ(get("de"), nullptr);
  EXPECT_EQ(get(std::nullopt), nullptr);
  EXPECT_EQ(tags_sent(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

TEST_F(FiltersCacheTest, answers_without_a_usable_tag_store_none_and_failures_keep_the_stale_copy) {
  // The tag holds bytes outside ASCII. The filters are still kept, but the next read goes out
  // without a tag.
  answer(fakes::record_response(fakes::samples::filters()).with_header("ETag", "\"caf\xC3\xA9\""));
  auto first = get("en");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache_.copy("en")->tag, "");
  fake_.clear_requests();

  common::log::Capture logs;
  answer(fakes::FakeResponse::problem(503, "service.unavailable"));
  EXPECT_EQ(get("en"), first);
  EXPECT_EQ(tags_sent(), std::vector<std::optional<std::string>>{std::nullopt});
  EXPECT_TRUE(logs.contains("the training filters could not be read"));

  answer(fakes::FakeResponse::json(200, R"({"maps":[]})"));  // does not read: no replacement
  EXPECT_EQ(get("en"), first);
  // French was not read before, so the same unreadable answer leaves nothing to fall back on.
  EXPECT_EQ(get("fr"), nullptr);
}

}  // namespace
}  // namespace tovrin::core::training
