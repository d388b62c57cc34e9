// Arena documents for the showcase, fetched from the fake web service for a
// player: revision tags, refusals, the held and stored copies, and the
// background fetches' bookkeeping.
#include <gtest/gtest.h>

#include <thread>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/runtime.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase {
namespace {

namespace fs = std::filesystem;
using documents::DocumentError;
using fakes::FakeResponse;

// The token serves as the player's identity in these tests: "t1" and "t2" are two different
// players.
Account account_of(const std::string& token) {
  contract::RequestContext context;
  context.token = token;
  return Account(context, token);
}

// Reports renderer version 8 but hands out no process, so the showcase has a version to work with
// while no picture can be drawn.
class Versioned final : public ports::RenderHelper {
 public:
  std::optional<std::uint32_t> render_version() const override { return 8; }
  std::shared_ptr<ports::HelperProcess> start() override { return nullptr; }
};

// `extra` is spliced in before the closing brace, so it must begin with a comma. Nothing is
// escaped; ids have to be plain text.
std::string arena(const std::string& id, const std::string& extra = "") {
  return R"({"Id":")" + id + R"(","Map":"de_mirage","Name":"x","Format":2)" + extra + "}";
}

FakeResponse tagged(const std::string& body, const std::string& etag) {
  return FakeResponse::json(200, body).with_header("ETag", etag);
}

class ShowcaseDocuments : public ::testing::Test {
 protected:
  using Read = std::expected<std::shared_ptr<const documents::ArenaDocument>, DocumentError>;

  // Blocks until the fetch has finished, so a test can check files and bookkeeping straight after
  // it. The services are built anew on each call, while `showcase` carries the held copies from
  // one call to the next.
  Read document(const std::string& id, const Account& who) {
    auto services = Services{api, std::make_shared<ports::SystemClock>(), nullptr};
    return runtime.run(showcase->document(services, who, id));
  }
  Read document(const std::string& id) { return document(id, player); }
  // Keeps the order of arrival, so back() is the latest request for the path.
  std::vector<fakes::RecordedRequest> asked(const std::string& path) {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  Inner& inner() { return *showcase->inner(); }

  // The order of these members matters: the client needs the fake's address and the showcase needs
  // the data folder, so both must be built first. Destruction runs the other way, and the fixture
  // lets go of the showcase before the runtime.
  fakes::FakeWebService fake;
  fakes::files::TempDir data;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  std::shared_ptr<const contract::ApiClient> api =
      std::make_shared<const contract::ApiClient>(contract::ApiClient::public_client(fake.base_url(), "1.0.0").value());
  std::shared_ptr<Showcase> showcase =
      Showcase::create(std::make_shared<Versioned>(), std::make_shared<ports::NoGameWatch>(), data.path());
  Account player = account_of("t1");
  // Points at the folder the showcase itself writes to, so tests can look for stored documents or
  // spoil them.
  cache::Layout layout{data / "showcase"};
};

TEST_F(ShowcaseDocuments, revisions_come_from_the_etag_and_documents_are_checked) {
  struct Case {
    std::string etag;
    std::string body;
    std::optional<std::int32_t> revision;  // none: Unusable
  };
  // The first three tags show that a weak tag, a quoted one and a bare number are all read,
  // negative numbers included. In the last three cases the tag is good and the document is at
  // fault.
  const std::vector<Case> cases{
      {"W/\"12\"", arena("A"), 12},  {"\"12\"", arena("A"), 12},  {"-4", arena("A"), -4},
      {"\"x\"", arena("A"), std::nullopt}, {"", arena("A"), std::nullopt},
      {"\"1\"", arena("a"), std::nullopt},  // the id differs in letter case
      {"\"1\"", R"({"Id":"A","Map":"de_mirage","Name":"x","Format":1})", std::nullopt},
      {"\"1\"", "[]", std::nullopt},
  };
  for (const auto& c : cases) {
    // An empty etag here means a response with no ETag header, not one with an empty value.
    fake.set("GET", "/v1/arenas/A", c.etag.empty() ? FakeResponse::json(200, c.body) : tagged(c.body, c.etag));
    fake.clear_requests();
    // 12 and -4 are the revisions the good cases leave held; dropping them keeps one case from
    // affecting the next.
    inner().forget_held("A", 12);
    inner().forget_held("A", -4);
    auto read = document("A");
    if (c.revision) {
      ASSERT_TRUE(read) << c.etag;
      EXPECT_EQ((*read)->revision, *c.revision);
      EXPECT_EQ((*read)->rules_revision.size(), 64u);
    } else {
      EXPECT_EQ(read, Read(std::unexpected(DocumentError::Unusable))) << c.etag << " " << c.body;
    }
  }
  // Once the revision is known, a bad document is noted under its id and revision.
  EXPECT_TRUE(inner().access()->unusable.contains({"A", 1}));
  EXPECT_EQ(asked("/v1/arenas/A").back().header("authorization"), "Bearer t1");
}

TEST_F(ShowcaseDocuments, refusals_of_the_service_are_told_apart) {
  common::log::Capture logs;
  fake.set("GET", "/v1/arenas/A", FakeResponse::problem(404, "arena.not_found"));
  EXPECT_EQ(document("A"), Read(std::unexpected(DocumentError::NotFound)));
  // Keyed by player and arena, since one player's 404 says nothing about another's access.
  EXPECT_TRUE(inner().access()->not_found.contains({player.digest, "A"}));
  fake.set("GET", "/v1/arenas/A", FakeResponse::problem(401, "auth.invalid"));
  EXPECT_EQ(document("A"), Read(std::unexpected(DocumentError::SessionRefused)));
  EXPECT_TRUE(showcase->session_refused(player));
  // Text that is not JSON counts as Unavailable, whereas valid JSON of the wrong shape, such as
  // "[]" in the test above, is Unusable.
  fake.set("GET", "/v1/arenas/A", FakeResponse{200, {{"ETag", "\"1\""}}, "not json"});
  EXPECT_EQ(document("A"), Read(std::unexpected(DocumentError::Unavailable)));
  EXPECT_TRUE(logs.contains("an arena's document could not be read for the showcase"));
  // A good answer takes the player out of `refused` and `not_found`.
  fake.set("GET", "/v1/arenas/A", tagged(arena("A"), "\"1\""));
  EXPECT_TRUE(document("A"));
  EXPECT_FALSE(showcase->session_refused(player));
  EXPECT_FALSE(inner().access()->not_found.contains({player.digest, "A"}));
  // An id that makes no path never reaches the service.
  fake.clear_requests();
  // As a path segment ".." would climb and an empty id would name no arena, so both are answered
  // as not found without a request.
  EXPECT_EQ(document(".."), Read(std::unexpected(DocumentError::NotFound)));
  EXPECT_EQ(document(""), Read(std::unexpected(DocumentError::NotFound)));
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ShowcaseDocuments, stored_copies_revalidate_and_serve_this_player_when_offline) {
  fake.set("GET", "/v1/arenas/A", tagged(arena("A"), "\"5\""));
  ASSERT_TRUE(document("A"));
  EXPECT_TRUE(fs::exists(layout.document("A", 5)));
  fake.set("GET", "/v1/arenas/A", tagged(arena("A"), "\"7\""));
  ASSERT_TRUE(document("A"));
  EXPECT_FALSE(fs::exists(layout.document("A", 5))) << "older revisions go once 7 is stored";
  // The request that brought revision 7 still carried the tag of the copy stored then, revision 5.
  EXPECT_EQ(asked("/v1/arenas/A").back().header("if-none-match"), "\"5\"");

  // 304: the held copy, no body read.
  fake.set("GET", "/v1/arenas/A", FakeResponse::empty(304));
  auto same = document("A");
  ASSERT_TRUE(same);
  EXPECT_EQ((*same)->revision, 7);
  // 304 while the stored copy does not read and nothing is held: forgotten,
  // then a plain GET.
  fakes::files::write_text(layout.document("A", 7), "not json");
  // With the held copy gone, the document can only come from the spoiled file on disk.
  inner().access()->held.clear();
  fake.clear_requests();
  auto again = document("A");
  EXPECT_EQ(again, Read(std::unexpected(DocumentError::Unusable)));  // the fake answers 304 to that one too
  auto gets = asked("/v1/arenas/A");
  // The first GET offers tag 7 and gets a 304 that no readable copy can satisfy. The second must
  // go without a tag, or the service could keep answering 304 and the arena would never load
  // again.
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].header("if-none-match"), "\"7\"");
  EXPECT_EQ(gets[1].header("if-none-match"), std::nullopt);
  EXPECT_FALSE(fs::exists(layout.document("A", 7)));

  // Offline: the newest stored copy for a player who was served the arena,
  // none for another.
  fake.set("GET", "/v1/arenas/A", tagged(arena("A"), "\"8\""));
  // Puts a readable revision 8 in place before the service starts failing.
  ASSERT_TRUE(document("A"));
  fake.set("GET", "/v1/arenas/A", FakeResponse::problem(503, "service.unavailable"));
  auto offline = document("A");
  ASSERT_TRUE(offline);
  EXPECT_EQ((*offline)->revision, 8);
  Account other = account_of("t2");
  // Revision 8 is on disk, but this player was never served the arena, so a stored copy must not
  // reveal it.
  EXPECT_EQ(document("A", other), Read(std::unexpected(DocumentError::Unavailable)));
}

TEST_F(ShowcaseDocuments, nothing_is_stored_while_rendering_is_off_but_the_copy_is_held) {
  // Has to come before the fetch, because the setting decides whether that fetch writes a file.
  ASSERT_TRUE(showcase->set_render(false));
  fake.set("GET", "/v1/arenas/A", tagged(arena("A"), "\"3\""));
  ASSERT_TRUE(document("A"));
  EXPECT_FALSE(fs::exists(layout.document("A", 3)));
  auto held = runtime.run(showcase->held_document("A", 3));
  ASSERT_NE(held, nullptr);
  // A held copy answers only for its exact revision; asking for 4 does not yield 3.
  EXPECT_EQ(runtime.run(showcase->held_document("A", 4)), nullptr);
}

TEST_F(ShowcaseDocuments, sixteen_arenas_are_held_and_a_seventeenth_starts_afresh) {
  auto doc = [](const std::string& id, std::int32_t revision) {
    auto value = common::json::parse(arena(id)).value();
    return std::make_shared<const documents::ArenaDocument>(documents::ArenaDocument::parse(id, revision, value).value());
  };
  // Fills the limit exactly, with a0 to a15 at revision 1.
  for (int i = 0; i < 16; ++i) inner().keep("a" + std::to_string(i), doc("a" + std::to_string(i), 1));
  inner().keep("a0", doc("a0", 0));
  EXPECT_EQ(inner().access()->held.at("a0")->revision, 1) << "a lower revision changes nothing";
  EXPECT_EQ(inner().access()->held.size(), 16u);
  inner().keep("b", doc("b", 1));
  // The seventeenth id does not push out a single old one: all sixteen go and only "b" remains.
  EXPECT_EQ(inner().access()->held.size(), 1u);
}

TEST_F(ShowcaseDocuments, background_fetches_run_once_per_player_and_arena_and_wait_after_a_failure) {
  FakeResponse slow = tagged(arena("A"), "\"2\"");
  // The delay keeps the first fetch under way while the second call arrives, so the second finds
  // it in `fetching` and adds no request.
  slow.delay = std::chrono::milliseconds(300);
  fake.set("GET", "/v1/arenas/A", slow);
  // The time is passed in, so the wait after a failure can be tested without sleeping through it.
  const auto now = std::chrono::steady_clock::now();
  showcase->fetch_later(runtime, api, player, "A", 2, now);
  showcase->fetch_later(runtime, api, player, "A", 2, now);
  auto settled = [&] { return inner().access()->fetching.empty(); };
  // The fetch runs in the background, so this polls for up to 100 times 20 ms, about 2 seconds,
  // before giving up.
  for (int i = 0; i < 100 && !settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(settled());
  EXPECT_EQ(asked("/v1/arenas/A").size(), 1u);
  EXPECT_TRUE(inner().access()->tried.contains({"A", 2}));
  EXPECT_TRUE(inner().shown(player.digest, "A"));

  fake.set("GET", "/v1/arenas/B", FakeResponse::problem(503, "service.unavailable"));
  showcase->fetch_later(runtime, api, player, "B", std::nullopt, now);
  for (int i = 0; i < 100 && !settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Account other = account_of("t2");
  fake.clear_requests();
  // 29 and 31 seconds lie on either side of the 30 second wait. The other player shows that the
  // wait belongs to the arena, not to whoever met the failure.
  showcase->fetch_later(runtime, api, other, "B", std::nullopt, now + std::chrono::seconds(29));
  EXPECT_TRUE(settled()) << "within 30 s of a failure nothing is fetched, for any player";
  showcase->fetch_later(runtime, api, other, "B", std::nullopt, now + std::chrono::seconds(31));
  for (int i = 0; i < 100 && !settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The requests were cleared after the failure, so the single one counted is from the call at 31
  // seconds.
  EXPECT_EQ(asked("/v1/arenas/B").size(), 1u);
}

TEST(ShowcaseDocument, finds_enabled_lineups_and_runs_of_its_rules) {
  // The first "l" is disabled and the second leaves Enabled out, which counts as enabled. Finding
  // the flashbang below proves that the search passes over the disabled entry instead of stopping
  // at the first matching id.
  auto value = common::json::parse(
                   arena("A", R"(,"Lineups":[{"Id":"l","Enabled":false},{"Id":"l","Grenade":"weapon_flashbang"},{"Id":"m"}],)"
                              R"("Solutions":[{"Id":"s","Seed":1,"Spawn":"a","Difficulty":"Easy","RulesRevision":"old",)"
                              R"("Seconds":1,"Recording":{"Rate":32,"Frames":[]},"Kills":[]}])"))
                   .value();
  auto document = documents::ArenaDocument::parse("A", 1, value);
  ASSERT_TRUE(document);
  ASSERT_NE(document->lineup("l"), nullptr);
  EXPECT_EQ(document->lineup("l")->grenade, "weapon_flashbang");
  EXPECT_NE(document->lineup("m"), nullptr);
  EXPECT_EQ(document->lineup("n"), nullptr);
  // The only run carries the rules revision "old", which is not the document's own, so it is not
  // offered.
  EXPECT_EQ(document->usable_solution(), nullptr);
}

}  // namespace
}  // namespace tovrin::core::showcase
