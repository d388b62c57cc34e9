/*
 * Checks the two ways a demo file reaches the match library, a scan of the game's replays folder
 * and a drop on the window, and then the texts the file dialog is asked with. The fixture signs a
 * player in and puts a library into the state whose one install is a folder in the test's
 * temporary directory. Scans and drops finish after the call that starts them returns, so the
 * tests poll for a result, or wait a fixed time where nothing is expected to happen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/app/state.hpp"
#include "core/routes/matches/background.hpp"
#include "core/state/flash.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "desktop/matches.hpp"
#include "tests/fakes/testdata.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::desktop::matches {
namespace {

namespace fs = std::filesystem;
const fs::path kDemos = fs::path(TOVRIN_TESTDATA_DIR) / "demo" / "cs2";

using tovrin::fakes::eventually;

// The scans run for the program's whole life: their runtime is never ended.
core::Runtime& lasting() {
  // Allocated once and not deleted, so no destructor runs at exit while a scan is still using it.
  // The drops below use the fixture's own runtime instead.
  static auto* runtime = new core::Runtime(core::Runtime::Options{.workers = 1, .blocking_threads = 2});
  return *runtime;
}

// Whether the library has read all it holds (nothing left in flight).
bool all_read(core::matches::Matches& library) {
  // An empty library counts as read, since the loop finds nothing queued or reading. Callers
  // therefore check that entries have arrived before they wait on this.
  for (const auto& entry : library.entries())
    if (entry.state == core::matches::index::State::queued || entry.state == core::matches::index::State::reading)
      return false;
  return true;
}

// A signed-in state whose match library watches a synthetic install.
class Intake : public core::test_pages::SignedInPages {
 protected:
  void SetUp() override {
    SignedInPages::SetUp();
    // A skip in SetUp also skips the test body, so without the test data no test runs against a
    // state that lacks its library.
    if (!fs::exists(kDemos / "14065.dem")) GTEST_SKIP() << fakes::files::testdata_absent(kDemos / "14065.dem");
    install = folder.path() / "cs2";
    fs::create_directories(install / "game" / "csgo" / "replays");
    auto folders = std::make_shared<SystemFolders>(
        [root = install] { return std::vector<cs2_assets::Install>{cs2_assets::Install{root}}; },
        [] { return std::optional<fs::path>{}; });
    *state = std::move(*state).with_matches(
        core::app::open_matches(std::make_shared<DemoReader>(), folders, folder.path() / "data"));
  }
  fs::path install;
};

TEST_F(Intake, the_replays_folder_is_scanned_at_start_and_its_rested_demo_reaches_the_library) {
  // A copy aged past the settling time: the test data's own age is that of
  // the machine's copy of it, minutes on a fresh machine.
  const fs::path demo = install / "game/csgo/replays/14065.dem";
  fs::copy_file(kDemos / "14065.dem", demo);
  // copy_file carries over the permission bits, so a copy of read-only test data would be
  // read-only too; owner write is added before the time is changed.
  fs::permissions(demo, fs::perms::owner_write, fs::perm_options::add);
  fs::last_write_time(demo, fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_TRUE(state->matches->entries().empty());
  core::routes::matches::keep_scanning(lasting(), *state);
  ASSERT_TRUE(eventually([&] { return !state->matches->entries().empty(); }));
  auto entries = state->matches->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].name.find("14065"), std::string::npos) << entries[0].name;
  EXPECT_TRUE(eventually([&] { return all_read(*state->matches); }));
  SystemFolders folders([root = install] { return std::vector<cs2_assets::Install>{cs2_assets::Install{root}}; },
                        [] { return std::optional<fs::path>{}; });
  EXPECT_EQ(folders.replays(), std::vector<fs::path>{install / "game" / "csgo" / "replays"});
}

TEST_F(Intake, a_drop_waits_for_the_first_page_takes_the_demos_flashes_the_refusal_and_shows_the_matches) {
  const fs::path drops = folder.path() / "drops";
  fs::create_directories(drops);
  fs::create_symlink(kDemos / "14065.dem", drops / "a.dem");
  fs::create_symlink(kDemos / "14155.dem", drops / "b.dem");
  fakes::files::write_text(drops / "notes.txt", "not a demo");
  std::mutex mutex;
  std::vector<std::string> shown;
  auto ready = std::make_shared<ReadyFlag>();
  DropTarget target{&runtime, *state, "http://127.0.0.1:1", ready, [&](const std::string& url) {
                      // The callback can run on another thread while the test polls, so the push
                      // and the poll both take this lock.
                      std::lock_guard lock(mutex);
                      shown.push_back(url);
                      return std::expected<void, std::string>{};
                    }};
  take_drop(target, {drops / "a.dem", drops / "notes.txt", drops / "b.dem"});
  // A fixed wait, because nothing signals that a drop is holding back; one that ignored the flag
  // would have 300 ms to add entries.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(state->matches->entries().empty());  // not before the first page
  ready->set();
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(mutex);
    return !shown.empty();
  }));
  EXPECT_EQ(shown, std::vector<std::string>{"http://127.0.0.1:1/dashboard/matches"});
  // Three paths were dropped: the two demos become entries, and notes.txt becomes the flash read
  // below.
  EXPECT_EQ(state->matches->entries().size(), 2u);
  auto flash = state->take_flash();
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->key, "flash-error-matches-not-a-demo");
  EXPECT_TRUE(eventually([&] { return all_read(*state->matches); }));
}

TEST_F(Intake, without_a_signed_in_player_a_drop_takes_nothing_and_keeps_the_page) {
  // SetUp signs a player in, so the session is cleared here. The flag is set before the drop so
  // that the missing player, not a page still to come, is what stops it.
  state->session->clear();
  const fs::path demo = folder.path() / "a.dem";
  fs::create_symlink(kDemos / "14065.dem", demo);
  auto ready = std::make_shared<ReadyFlag>();
  ready->set();
  std::atomic<int> shown{0};
  take_drop({&runtime, *state, "http://127.0.0.1:1", ready,
             [&](const std::string&) {
               ++shown;
               return std::expected<void, std::string>{};
             }},
            {demo});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(shown.load(), 0);
  EXPECT_TRUE(state->matches->entries().empty());
}

TEST(DialogPicker, speaks_the_pages_texts_or_names_its_filter_cs2_before_the_pages_run) {
  std::vector<std::string> asked;
  auto dialog = [&](const core::ports::DialogTexts& texts, const std::string& filter,
                    const std::vector<std::string>& patterns) {
    // Joins all the texts, so an empty one still leaves its bar: four empty texts, the filter CS2
    // and four patterns give "||||CS2|4".
    asked.push_back(texts.title + "|" + texts.accept + "|" + texts.cancel + "|" + texts.language + "|" + filter + "|" +
                    std::to_string(patterns.size()));
    return std::vector<fs::path>{};
  };
  DialogPicker early(dialog, [] { return std::optional<PickerTexts>{}; });
  EXPECT_TRUE(early.pick().empty());
  DialogPicker later(dialog, [] { return std::optional{PickerTexts{{"Demo öffnen", "Öffnen", "Abbrechen", "de"}, "Demos"}}; });
  later.pick();
  EXPECT_EQ(asked, (std::vector<std::string>{"||||CS2|4", "Demo öffnen|Öffnen|Abbrechen|de|Demos|4"}));
}

}  // namespace
}  // namespace tovrin::desktop::matches
