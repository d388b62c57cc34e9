// The caches of what the service answered: the training filters per
// language and the player's unread notices; and the bell's lines.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/caches/notice_cache.hpp"
#include "core/runtime/runtime.hpp"
#include "core/tests/english.hpp"
#include "core/web/notices.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::caches {
namespace {

// Runs the cache against a fake service over real requests, and blocks until each coroutine has
// finished. GoogleTest builds a new fixture for each test, so no entry or recorded request carries
// over.
class FiltersCacheTest : public ::testing::Test {
 protected:
  Filters get(std::optional<std::string> language) {
    contract::RequestContext ctx;
    ctx.accept_language = std::move(language);
    return runtime_.run(cache_.get(api_, ctx));
  }

  void answer(fakes::FakeResponse response) { fake_.set("GET", "/v1/training/filters", std::move(response)); }

  // One element for each recorded request, in order. An empty optional means that the request
  // carried no If-None-Match header.
  std::vector<std::optional<std::string>> tags_sent() const {
    std::vector<std::optional<std::string>> tags;
    for (const auto& r : fake_.requests()) tags.push_back(r.header("if-none-match"));
    return tags;
  }

  // Must be declared before the client, whose initializer reads its base address. Members are
  // destroyed in reverse order, so the service also outlives the client and the runtime.
  fakes::FakeWebService fake_;
  Runtime runtime_{Runtime::Options{.workers = 2, .blocking_threads = 2}};
  const contract::ApiClient api_ = contract::ApiClient::public_client(fake_.base_url(), "1.0.0").value();
  FiltersCache cache_;
};

TEST_F(FiltersCacheTest, revalidates_with_the_stored_tag_and_keeps_its_copy_on_304) {
  auto filters = fakes::samples::filters();
  answer(fakes::record_response(filters).with_header("ETag", "\"v1\""));
  auto first = get("en");
  ASSERT_TRUE(first);
  // A 304 brings no body, so the second result can only come from the stored copy.
  answer(fakes::FakeResponse::empty(304));
  auto second = get("en");
  EXPECT_EQ(second, first);  // the same shared dictionaries
  EXPECT_EQ(tags_sent(), (std::vector<std::optional<std::string>>{std::nullopt, "\"v1\""}));
  ASSERT_TRUE(cache_.copy("en"));
  EXPECT_EQ(cache_.copy("en")->tag, "\"v1\"");

  // Another language is another entry: no tag of its own yet, and a 304 with
  // nothing stored gives none.
  fake_.clear_requests();
  // The fake still answers 304 here, although these requests carried no tag to compare with.
  EXPECT_EQ(get("de"), nullptr);
  EXPECT_EQ(get(std::nullopt), nullptr);
  EXPECT_EQ(tags_sent(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

TEST_F(FiltersCacheTest, answers_without_a_usable_tag_store_none_and_failures_keep_the_stale_copy) {
  // The tag holds the two UTF-8 bytes of an accented letter, so it is not plain ASCII. The filters
  // are kept all the same, with an empty tag.
  answer(fakes::record_response(fakes::samples::filters()).with_header("ETag", "\"caf\xC3\xA9\""));
  auto first = get("en");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache_.copy("en")->tag, "");
  fake_.clear_requests();

  // The capture has to exist before the failing request, or the logged line would be missed.
  common::log::Capture logs;
  answer(fakes::FakeResponse::problem(503, "service.unavailable"));
  EXPECT_EQ(get("en"), first);
  // An empty stored tag is left out of the request altogether, not sent as an empty header.
  EXPECT_EQ(tags_sent(), std::vector<std::optional<std::string>>{std::nullopt});
  EXPECT_TRUE(logs.contains("the training filters could not be read"));

  answer(fakes::FakeResponse::json(200, R"({"maps":[]})"));  // does not read: no replacement
  EXPECT_EQ(get("en"), first);
  // No French copy was ever stored, so the same unreadable answer that left English with its old
  // copy leaves this language with nothing.
  EXPECT_EQ(get("fr"), nullptr);
}

// Reuses the fake service, the runtime and the client of the base fixture, and adds the cache
// under test.
class NoticeCacheTest : public FiltersCacheTest {
 protected:
  Notices notices(std::string token, std::optional<std::string> language = std::nullopt) {
    contract::RequestContext ctx;
    ctx.token = std::move(token);
    ctx.accept_language = std::move(language);
    return runtime_.run(notice_cache_.get(api_, ctx));
  }
  // Counts the requests that reached the fake service. A call that leaves the number unchanged was
  // answered from the cache.
  std::size_t asked() const { return fake_.requests().size(); }

  NoticeCache notice_cache_;
};

TEST_F(NoticeCacheTest, keeps_the_unread_notices_of_one_session_for_a_minute) {
  auto unread = fakes::samples::notice();
  unread.read = false;
  auto read = unread;
  read.read = true;
  // The read notice gets another name, so that the check below can tell which of the two was kept.
  read.subject_name = "old";
  contract::training::OwnerNoticeListResponse list{{read, unread}, 1, 20, 2};
  fake_.set("GET", "/v1/me/training/notices", fakes::record_response(list));

  auto first = notices("token-a");
  ASSERT_TRUE(first);
  // The service sent two notices and the cache dropped the read one.
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ(first->front().subject_name, unread.subject_name);
  EXPECT_EQ(fake_.requests().front().query, "page=1");
  // Equal to the first result without another request, so the count stays at one.
  EXPECT_EQ(notices("token-a"), first);
  EXPECT_EQ(asked(), 1u);
  notices("token-b");  // another session replaces the entry
  EXPECT_EQ(asked(), 2u);

  // A failure is kept like an answer, until forgotten.
  fake_.set("GET", "/v1/me/training/notices", fakes::FakeResponse::problem(500, "internal"));
  // Without this the good list just stored for token-b would be served, and the failing answer
  // would never be asked for.
  notice_cache_.forget();
  EXPECT_EQ(notices("token-b"), nullptr);
  EXPECT_EQ(notices("token-b"), nullptr);
  // Two requests before, and one for the pair of failed calls: the second null came from the
  // cache, so a failing service is not asked again on each page.
  EXPECT_EQ(asked(), 3u);
  notice_cache_.forget();
  notices("token-b");
  EXPECT_EQ(asked(), 4u);
}

TEST_F(NoticeCacheTest, keeps_a_sessions_notices_apart_by_language) {
  // The service words a reason in the request's language: after a switch
  // the page shows the reason in the new one, not the minute-old copy.
  auto notice = fakes::samples::notice();
  notice.read = false;
  // Changes the reason and registers the answer anew, because the fake keeps the response it was
  // given last.
  auto worded = [&](std::string reason) {
    notice.reason = std::move(reason);
    fake_.set("GET", "/v1/me/training/notices",
              fakes::record_response(contract::training::OwnerNoticeListResponse{{notice}, 1, 20, 1}));
  };
  // A null list, or one that does not hold exactly one notice, gives an empty optional, so it
  // shows as a mismatch and not as a crash.
  auto reason = [](const Notices& list) { return list && list->size() == 1 ? list->front().reason : std::nullopt; };
  worded("Zestaw zawiera arenę, która została usunięta.");
  EXPECT_EQ(reason(notices("token-a", "pl")), "Zestaw zawiera arenę, która została usunięta.");
  worded("Das Set enthält eine Arena, die entfernt wurde.");
  EXPECT_EQ(reason(notices("token-a", "de")), "Das Set enthält eine Arena, die entfernt wurde.");
  EXPECT_EQ(reason(notices("token-a", "de")), "Das Set enthält eine Arena, die entfernt wurde.");
  // Three reads but two requests: the repeated German read was served from the cache.
  EXPECT_EQ(asked(), 2u);
  worded("Zestaw zawiera arenę, która została usunięta.");
  EXPECT_EQ(reason(notices("token-a", "pl")), "Zestaw zawiera arenę, która została usunięta.");
  // Going back to Polish asks a third time, because the German answer had taken the place of the
  // Polish one.
  EXPECT_EQ(asked(), 3u);
  std::vector<std::optional<std::string>> languages;
  for (const auto& r : fake_.requests()) languages.push_back(r.header("accept-language"));
  EXPECT_EQ(languages, (std::vector<std::optional<std::string>>{"pl", "de", "pl"}));
}

TEST(NoticeView, words_each_notice_by_kind_and_action) {
  using web::NoticeView;
  namespace notices = web::notices;
  using contract::training::NoticeAction;
  using contract::training::SubjectKind;
  // The last two columns say what the view offers: a link for an unpublished set alone, the arena
  // hint for an unpublished arena alone, and neither after a deletion.
  struct Case {
    SubjectKind kind;
    NoticeAction action;
    std::string_view key;
    bool link, hint;
  } cases[] = {
      {SubjectKind::set, NoticeAction::unpublished, "notice-unpublished-set", true, false},
      {SubjectKind::set, NoticeAction::deleted, "notice-deleted-set", false, false},
      {SubjectKind::arena, NoticeAction::unpublished, "notice-unpublished-arena", false, true},
      {SubjectKind::arena, NoticeAction::deleted, "notice-deleted-arena", false, false},
  };
  const auto& en = core::testing::english();
  for (const auto& c : cases) {
    auto notice = fakes::samples::notice();
    notice.kind = c.kind;
    notice.action = c.action;
    notice.subject_id = "s1";
    // A reason of nothing but spaces counts as none, which the check of view.reason below relies
    // on.
    notice.reason = "  ";
    auto view = NoticeView::make(en, notice);
    // The expected text comes from the same English catalogue, so rewording a message does not
    // break the test, while choosing the wrong key does.
    EXPECT_EQ(view.message, en.ts(c.key, {{"name", notice.subject_name}})) << c.key;
    EXPECT_EQ(view.link.has_value(), c.link) << c.key;
    EXPECT_EQ(view.arena_hint, c.hint) << c.key;
    EXPECT_EQ(view.reason, std::nullopt);
    if (c.link) {
      EXPECT_EQ(view.link, "/dashboard/my-sets/s1");
    }
  }
  auto notice = fakes::samples::notice();
  // The spaces around a real reason are trimmed before the label is put in front, so " late "
  // reads "Reason: late".
  notice.reason = " late ";
  EXPECT_EQ(NoticeView::make(en, notice).reason, "Reason: late");
  EXPECT_EQ(notices::badge(0), "0");
  EXPECT_EQ(notices::badge(9), "9");
  // Nine is the last count shown exactly; from ten on the text stays at "9+".
  EXPECT_EQ(notices::badge(10), "9+");
  EXPECT_EQ(notices::badge(250), "9+");
}

}  // namespace
}  // namespace tovrin::core::caches
