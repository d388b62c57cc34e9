// The showcase service: its render switch kept in "settings.json", the
// states call around the answering, clearing and size, and the answering
// of each ask against the documents, the index, the folder and the queue.
#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/runtime.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase {
namespace {

// Gives only a render version, the 8 that appears as `r8` in keys and entry folders. `start`
// returns null, so no picture is ever rendered here; tests put the files in place themselves.
class VersionedHelper final : public ports::RenderHelper {
 public:
  std::optional<std::uint32_t> render_version() const override { return 8; }
  std::shared_ptr<ports::HelperProcess> start() override { return nullptr; }
};

// Each call builds a new `Showcase`. Calling it twice on one folder therefore shows what was
// really written to disk, not what the first one holds in memory.
std::shared_ptr<Showcase> over(const std::optional<std::filesystem::path>& data) {
  return Showcase::create(std::make_shared<VersionedHelper>(), std::make_shared<ports::NoGameWatch>(), data);
}

TEST(ShowcaseRender, the_switch_is_written_and_read_back_and_off_stops_the_pictures) {
  fakes::files::TempDir data;
  const auto folder = data.path() / "showcase";
  auto first = over(data.path());
  EXPECT_TRUE(first->render());
  EXPECT_TRUE(first->can_render());
  ASSERT_TRUE(first->set_render(false));
  EXPECT_EQ(fakes::files::read_text(folder / "settings.json"), R"({"render":false})");
  EXPECT_FALSE(first->can_render());
  EXPECT_FALSE(over(data.path())->render());
  ASSERT_TRUE(first->set_render(true));
  EXPECT_EQ(fakes::files::read_text(folder / "settings.json"), R"({"render":true})");
  EXPECT_TRUE(over(data.path())->can_render());

  // What does not read as the switch leaves it on.
  for (std::string_view text : {"", "{", R"({"render":"false"})", R"([false])", R"({"other":false})"}) {
    fakes::files::write_text(folder / "settings.json", std::string(text));
    EXPECT_TRUE(over(data.path())->render()) << text;
  }
  // Without a folder the switch is kept in memory only.
  auto bare = over(std::nullopt);
  ASSERT_TRUE(bare->set_render(false));
  EXPECT_FALSE(bare->render());
}


namespace fs = std::filesystem;
using fakes::files::read_text;
using fakes::files::write_text;
using state::ShowcaseState;
using state::Status;

// Whether the game runs, as the test sets it.
class Watch final : public ports::GameWatch {
 public:
  std::optional<bool> running() const override { return running_; }
  // Starts as not running; tests change it between answers to see the status follow.
  std::optional<bool> running_ = false;
};

Account account_of(const std::string& token) {
  contract::RequestContext context;
  context.token = token;
  return Account(context, token);
}

class ShowcaseService : public ::testing::Test {
 protected:
  // Goes through the public call on the runtime, unlike `answer` below. The facts are captured by
  // value, so the callback does not depend on this function's parameter.
  std::vector<ShowcaseState> states(std::vector<Ask> asks, GameFacts facts) {
    Services services{api, std::make_shared<ports::SystemClock>(), [facts] { return facts; }};
    return runtime.run(showcase->states(services, player, std::move(asks), true));
  }
  Inner& inner() { return *showcase->inner(); }
  const cache::Layout& layout() { return *inner().layout; }
  Context context() { return {"14050", data / "cs2", std::chrono::steady_clock::now(), 8}; }
  // Calls the inner step directly. Documents it wants are returned as a list instead of being
  // fetched, so tests can compare that list.
  std::pair<std::vector<ShowcaseState>, std::vector<WantedDocument>> answer(std::vector<Ask> asks) {
    return inner().answer(context(), player.digest, asks);
  }
  // A stored document and a complete entry of the arena at the revision.
  void ready(const std::string& arena, std::int32_t revision) {
    write_text(layout().document(arena, revision), "{}");
    const auto folder = layout().entry_dir("14050", 8, arena, revision, std::nullopt);
    write_text(folder / "plan.json", R"({"stills":[{"id":"start","kind":"start"}],"poster":"start"})");
    write_text(folder / "start.jpg", "j");
    write_text(folder / "start.thumb.jpg", "j");
  }

  // Must stay the first member: the showcase and the install path below are built from it. Members
  // are destroyed in reverse order, so the showcase and the runtime go before the folder does.
  fakes::files::TempDir data;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  std::shared_ptr<const contract::ApiClient> api = std::make_shared<const contract::ApiClient>(
      contract::ApiClient::public_client("http://127.0.0.1:9/", "1.0.0").value());
  std::shared_ptr<Watch> watch = std::make_shared<Watch>();
  std::shared_ptr<Showcase> showcase = Showcase::create(std::make_shared<VersionedHelper>(), watch, data.path());
  Account player = account_of("t1");
  GameFacts installed{"14050", data / "cs2", true};
};

TEST_F(ShowcaseService, answers_off_or_no_install_before_it_looks_at_anything) {
  const std::vector<Ask> asks{{"A", std::nullopt, std::nullopt, Part::poster}};
  // Without a data folder the answer is `off` even though the game facts are complete.
  auto bare = Showcase::create(std::make_shared<VersionedHelper>(), watch, std::nullopt);
  Services services{api, std::make_shared<ports::SystemClock>(), [this] { return installed; }};
  EXPECT_EQ(runtime.run(bare->states(services, player, asks, true)),
            std::vector{ShowcaseState::bare("A", std::nullopt, Status::off)});
  // Each set of facts spoils one thing: no version, no install path, the flag false, or a version
  // with a space in it. All give the same reason.
  for (const GameFacts& missing : {GameFacts{std::nullopt, data / "cs2", true}, GameFacts{"14050", std::nullopt, true},
                                   GameFacts{"14050", data / "cs2", false}, GameFacts{"a b", data / "cs2", true}})
    EXPECT_EQ(states(asks, missing),
              std::vector{ShowcaseState::bare("A", std::nullopt, Status::unavailable, Reason::NoInstall)});
  EXPECT_FALSE(inner().work()->started) << "no worker without a game to render from";

  // An empty list still prepares the folder and starts the worker.
  EXPECT_TRUE(states({}, installed).empty());
  EXPECT_TRUE(inner().work()->started);
  EXPECT_TRUE(fs::is_directory(data / "showcase" / "scratch"));
  EXPECT_EQ(read_text(data / "showcase" / "index.json"), R"({"entries":{},"failed":{},"seq":0})");

  // The install is still good here, so the `off` below comes from the switch alone.
  ASSERT_TRUE(showcase->set_render(false));
  EXPECT_EQ(read_text(data / "showcase" / "settings.json"), R"({"render":false})");
  EXPECT_EQ(states(asks, installed), std::vector{ShowcaseState::bare("A", std::nullopt, Status::off)});
}

TEST_F(ShowcaseService, each_ask_is_answered_from_documents_index_folder_and_queue) {
  // Not yet given this arena: preparing, and a fetch, though pictures exist.
  ready("A", 6);
  auto [first, fetches] = answer({{"A", std::nullopt, 5, Part::poster}});
  EXPECT_EQ(first[0].status, Status::preparing);
  EXPECT_EQ(fetches, (std::vector<WantedDocument>{{"A", 5}}));

  // Records that this player may see the arena. The stored document and pictures now answer, and
  // nothing is left to fetch.
  inner().mark_shown(player.digest, "A");
  auto [answered, none] = answer({{"A", std::nullopt, 5, Part::poster}});
  EXPECT_EQ(answered[0].status, Status::ready);
  EXPECT_EQ(answered[0].key, "14050-r8-6") << "a newer stored revision answers";
  EXPECT_TRUE(none.empty());
  const auto name = layout().relative(layout().entry_dir("14050", 8, "A", 6, std::nullopt));
  // The count is 1, not 2: the `preparing` answer above did not touch the entry, only the `ready`
  // one did.
  EXPECT_EQ(inner().index()->entries.at(name).shown, 1u);
  EXPECT_FALSE(inner().work()->wanted.contains(name)) << "a poster ask is not wanted";
  // A lead ask, unlike a poster ask, puts the entry in the wanted set. It also touches the entry
  // again, taking `shown` to 2.
  answer({{"A", std::nullopt, 5, Part::lead}});
  EXPECT_TRUE(inner().work()->wanted.contains(name));
  EXPECT_EQ(inner().index()->entries.at(name).shown, 2u);

  // One fetch per arena, of the highest revision asked.
  inner().mark_shown(player.digest, "B");
  // Three asks for one arena fold into one fetch. The ask without a revision does not lower the 7.
  auto [many, one] = answer({{"B", std::nullopt, 5, Part::poster},
                             {"B", std::nullopt, std::nullopt, Part::poster},
                             {"B", std::nullopt, 7, Part::poster}});
  EXPECT_EQ(one, (std::vector<WantedDocument>{{"B", 7}}));

  // A tried revision whose text was refused.
  inner().access()->tried.insert({"B", 5});
  inner().access()->unusable.insert({"B", 5});
  EXPECT_EQ(answer({{"B", std::nullopt, 5, Part::poster}}).first[0].reason, Reason::Refused);
  // The refusal now concerns revision 4 only, while 5 stays marked as tried. An older refusal must
  // not answer for a newer revision, so the status goes back to `preparing`.
  inner().access()->unusable = {{"B", 4}};
  EXPECT_EQ(answer({{"B", std::nullopt, 5, Part::poster}}).first[0].status, Status::preparing);

  // Not found for this player; failed in the index.
  inner().access()->not_found.insert({player.digest, "C"});
  EXPECT_EQ(answer({{"C", std::nullopt, std::nullopt, Part::poster}}).first[0].reason, Reason::NotFound);
  inner().mark_shown(player.digest, "D");
  write_text(layout().document("D", 1), "{}");
  // The document is there and the pictures are not, which would normally queue a job. The recorded
  // failure answers first, with its reason and key, and the queue stays empty.
  inner().index()->failed[layout().relative(layout().entry_dir("14050", 8, "D", 1, std::nullopt))] = Reason::NoMap;
  auto failed = answer({{"D", std::nullopt, 1, Part::all}}).first[0];
  EXPECT_EQ(failed.status, Status::unavailable);
  EXPECT_EQ(failed.reason, Reason::NoMap);
  EXPECT_EQ(failed.key, "14050-r8-1");
  EXPECT_TRUE(inner().work()->queue.jobs().empty());
}

TEST_F(ShowcaseService, missing_pictures_are_queued_once_and_paused_while_the_game_runs) {
  inner().mark_shown(player.digest, "E");
  // Only the document is stored, so the answer has to come from the queue.
  write_text(layout().document("E", 2), "{}");
  watch->running_ = true;
  auto paused = answer({{"E", std::nullopt, 2, Part::lead}}).first[0];
  EXPECT_EQ(paused.status, Status::paused);
  // A running game changes the status but does not keep the job out of the queue.
  ASSERT_EQ(inner().work()->queue.jobs().size(), 1u);
  const auto& queued = inner().work()->queue.jobs()[0];
  EXPECT_EQ(queued.document, layout().document("E", 2));
  EXPECT_EQ(queued.install, data / "cs2");
  watch->running_ = false;
  EXPECT_EQ(answer({{"E", std::nullopt, 2, Part::poster}}).first[0].status, Status::preparing);
  EXPECT_EQ(inner().work()->queue.jobs().size(), 1u) << "lead covers poster";
  // Set by hand to play a worker busy with this entry. The lead part being rendered includes the
  // poster, so a poster ask reports `rendering`.
  inner().work()->current = std::pair{EntryId{"E", std::nullopt, 2}, Part::lead};
  EXPECT_EQ(answer({{"E", std::nullopt, 2, Part::poster}}).first[0].status, Status::rendering);
  // `all` asks for more than the queued `lead`. The queued job is widened to `all`; no second job
  // is added for the same entry.
  answer({{"E", std::nullopt, 2, Part::all}});
  EXPECT_EQ(inner().work()->queue.jobs().size(), 1u);
  EXPECT_EQ(inner().work()->queue.jobs()[0].part, Part::all);
}

TEST_F(ShowcaseService, clearing_leaves_the_settings_and_an_empty_index) {
  // An ask with an empty list is enough to set up the folder and the index before the test fills
  // it.
  EXPECT_TRUE(states({}, installed).empty());
  ready("A", 1);
  // Replaces the index on disk with a bare object, so the full empty form checked below can only
  // have been written again later.
  write_text(data / "showcase" / "index.json", "{}");
  // Writes `settings.json`, so there is a settings file for the clear to leave behind.
  ASSERT_TRUE(showcase->set_render(true));
  inner().mark_shown(player.digest, "A");
  EXPECT_GT(runtime.run(showcase->size()).value_or(0), 0u) << "the stored document counts";
  runtime.run(showcase->clear());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data / "showcase")) left.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"index.json", "settings.json"}));
  EXPECT_EQ(read_text(data / "showcase" / "index.json"), R"({"entries":{},"failed":{},"seq":0})");
  EXPECT_TRUE(inner().shown(player.digest, "A")) << "who may see what survives a clear";
  // The index and settings files are still there, yet the size is 0: these two are not counted.
  // Without a folder the size is `nullopt`, not 0.
  EXPECT_EQ(runtime.run(showcase->size()), 0u);
  auto bare = Showcase::create(std::make_shared<VersionedHelper>(), watch, std::nullopt);
  EXPECT_EQ(runtime.run(bare->size()), std::nullopt);
}

}  // namespace
}  // namespace tovrin::core::showcase
