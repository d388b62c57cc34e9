#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/log.hpp"
#include "core/game_art/game_art.hpp"
#include "core/runtime/runtime.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::game_art {
namespace {

namespace fs = std::filesystem;
using fakes::files::TempDir;

// A game whose build and pictures a test sets; every question is counted,
// and a radar read can be made slow or made to throw.
class Game final : public ports::GameArtSource {
 public:
  std::optional<std::string> build() const override { return version; }
  // Only de_dust2 has map art and only de_nuke has a radar, so other sound names exercise the
  // absent answer.
  std::optional<std::string> map_art(const std::string& map) const override {
    ++map_asks;
    if (map == "de_dust2") return std::string("dust2-png");
    return std::nullopt;
  }
  std::optional<ports::RadarImage> radar(const std::string& map) const override {
    // Counted before the delay and the throw, so a failed read is counted as well.
    ++radar_asks;
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (broken) throw std::runtime_error("the radar's texture is torn");
    if (map != "de_nuke") return std::nullopt;
    auto info = ports::RadarInfo::one_level(1024, 1024, {-3453, 2887}, 7);
    info.levels = levels;
    return ports::RadarImage{"nuke-png", info};
  }
  // Answers for whatever level is asked, so an absent level in a test must have been decided by
  // the cache.
  std::optional<std::string> radar_level(const std::string& map, const std::string& level) const override {
    ++level_asks;
    return map + "." + level + "-png";
  }
  std::optional<fs::path> install_root() const override { return std::nullopt; }

  std::optional<std::string> version = "1.40.3.2";
  std::vector<ports::RadarLevel> levels{{"default", -16384, 16384}, {"lower", -16384, -495}};
  bool slow = false;
  bool broken = false;
  // Mutable because the const methods count in them, and atomic because reads may run on the
  // runtime's threads.
  mutable std::atomic<int> map_asks{0}, radar_asks{0}, level_asks{0};
};

class GameArtTest : public ::testing::Test {
 protected:
  template <class T>
  T run(Task<T> task) {
    // Blocks the test's thread until the task is done, so counters and files can be checked
    // straight after.
    return runtime.run(std::move(task));
  }
  Picture art(GameArt& cache, std::string map) { return run(cache.map_art(std::move(map))); }

  std::shared_ptr<Game> game = std::make_shared<Game>();
  TempDir data;
  // Declared last and so destroyed first, while the game and the data folder still exist.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
};

TEST(GameArtNames, folder_form_sound_names_and_sound_levels) {
  // Dots, hyphens, digits and letters stay. The space, the slash and the é each become one
  // underscore, so é counts as one character although it is two bytes.
  EXPECT_EQ(folder_of("1.40.3.2-17 x/\u00e9"), "1.40.3.2-17_x__");
  for (std::string_view bad : {"", "de-dust2", "De_Dust2", "de.dust2", "de/dust2"}) EXPECT_FALSE(is_sound_name(bad));
  EXPECT_FALSE(is_sound_name(std::string(65, 'a')));
  EXPECT_TRUE(is_sound_name(std::string(64, 'a')));
  EXPECT_TRUE(is_sound_name("de_dust2"));

  // Neither level name is sound here, because of a capital and a hyphen. With none left, one
  // default level over the full height takes their place; when some are sound, only the others are
  // dropped and the order stays.
  ports::RadarImage odd{"png", ports::RadarInfo::one_level(1, 1, {0, 0}, 1)};
  odd.info.levels = {{"Upper", 0, 1}, {"b-1", 1, 2}};
  EXPECT_EQ(with_sound_levels(odd).info.levels, (std::vector<ports::RadarLevel>{{"default", -16384, 16384}}));
  odd.info.levels = {{"default", 0, 1}, {"Upper", 1, 2}, {"lower", 2, 3}};
  EXPECT_EQ(with_sound_levels(odd).info.levels, (std::vector<ports::RadarLevel>{{"default", 0, 1}, {"lower", 2, 3}}));
}

TEST(GameArtNames, radar_info_is_compact_json_in_its_order_and_reads_back) {
  auto info = ports::RadarInfo::one_level(1024, 512, {-3453.5, 2887}, 7.25);
  // Compared as text, which pins the order of the members and the form of the numbers: 2887 has no
  // decimal point, and 7.25 keeps its fraction.
  const std::string json = info.json();
  EXPECT_EQ(json,
            R"({"width":1024,"height":512,"origin":[-3453.5,2887],"scale":7.25,"levels":[{"name":"default","min_z":-16384,"max_z":16384}]})");
  EXPECT_EQ(ports::RadarInfo::from_json(json), info);
  for (std::string_view bad : {"", "[]", R"({"width":1})", R"({"width":-1,"height":1,"origin":[0,0],"scale":1,"levels":[]})",
                               R"({"width":1,"height":1,"origin":[0],"scale":1,"levels":[]})"})
    EXPECT_FALSE(ports::RadarInfo::from_json(bad)) << bad;
}

TEST_F(GameArtTest, names_and_builds_decide_before_the_game_is_asked) {
  GameArt cache(game, data.path());
  for (std::string name : {std::string(), std::string(65, 'a'), std::string("de-dust2"), std::string("De_Dust2")}) {
    EXPECT_FALSE(art(cache, name));
    EXPECT_FALSE(run(cache.radar(name)));
  }
  // Four names went to both kinds of picture and the game was asked for neither.
  EXPECT_EQ(game->map_asks + game->radar_asks, 0);
  EXPECT_EQ(cache.radar_url("de_nuke"), "/game/maps/de_nuke/radar.png?b=1.40.3.2");
  EXPECT_EQ(cache.radar_info_url("de_nuke"), "/game/maps/de_nuke/radar.json?b=1.40.3.2");
  // The default level is the radar's own picture, so it shares that address and carries no level
  // parameter.
  EXPECT_EQ(cache.radar_level_url("de_nuke", "default"), cache.radar_url("de_nuke"));
  EXPECT_EQ(cache.radar_level_url("de_nuke", "lower"), "/game/maps/de_nuke/radar.png?level=lower&b=1.40.3.2");
  // A level's name from the game's files stays one value of the query.
  EXPECT_EQ(cache.radar_level_url("de_nuke", "a&b=x y#"),
            "/game/maps/de_nuke/radar.png?level=a%26b%3Dx+y%23&b=1.40.3.2");
  EXPECT_EQ(cache.map_art_url("de_dust2"), "/game/maps/de_dust2/art.png?b=1.40.3.2");

  // Without a build there is nothing to file an answer under: no address is made, and even a sound
  // name does not reach the game.
  game->version.reset();
  EXPECT_FALSE(art(cache, "de_dust2"));
  EXPECT_FALSE(cache.radar_url("de_nuke") || cache.radar_info_url("de_nuke") || cache.radar_level_url("de_nuke", "x") ||
               cache.map_art_url("de_dust2"));
  EXPECT_EQ(game->map_asks, 0);
}

TEST_F(GameArtTest, answers_are_read_once_per_build_and_kept_on_disk_for_the_next_run) {
  // Folders of two other builds, which must be gone once the cache has worked with the current
  // one.
  fs::create_directories(data.path() / "game-cache" / "111");
  fs::create_directories(data.path() / "game-cache" / "222");
  {
    GameArt cache(game, data.path());
    EXPECT_EQ(*art(cache, "de_dust2"), "dust2-png");
    EXPECT_FALSE(art(cache, "de_mirage"));
    EXPECT_EQ(*art(cache, "de_dust2"), "dust2-png");
    // Three requests but two questions: one for each map, with the repeat of de_dust2 answered
    // from memory.
    EXPECT_EQ(game->map_asks, 2);
    // The outer optional tells whether an answer is known, the picture inside whether there is
    // one. A null picture means the game was asked and has none; de_inferno was never asked.
    EXPECT_EQ(cache.known("1.40.3.2", "de_mirage"), std::optional<Picture>(nullptr));
    EXPECT_FALSE(cache.known("1.40.3.2", "de_inferno"));
  }
  const fs::path build = data.path() / "game-cache" / "1.40.3.2";
  EXPECT_FALSE(fs::exists(data.path() / "game-cache" / "111"));
  EXPECT_FALSE(fs::exists(data.path() / "game-cache" / "222"));
  EXPECT_EQ(fakes::files::read_text(build / "maps" / "de_dust2.png"), "dust2-png");
  // The empty answer leaves a marker file of its own, so that a later run need not ask again.
  EXPECT_TRUE(fs::exists(build / "maps" / "de_mirage.none"));

  // Each call makes a cache of its own and drops it, so what the next cache knows can only come
  // from disk.
  auto radar = [&] {
    GameArt cache(game, data.path());
    return run(cache.radar("de_nuke"));
  };
  auto first = radar();
  ASSERT_TRUE(first);
  EXPECT_EQ(fakes::files::read_text(build / "radar" / "de_nuke.json"), first->info.json());
  // A new run reads the disk, not the game.
  GameArt later(game, data.path());
  EXPECT_EQ(*art(later, "de_dust2"), "dust2-png");
  EXPECT_FALSE(art(later, "de_mirage"));
  EXPECT_EQ(run(later.radar("de_nuke"))->info, first->info);
  // Still the counts of the first run: the picture, the absent de_mirage and the radar were all
  // found on disk.
  EXPECT_EQ(game->map_asks, 2);
  EXPECT_EQ(game->radar_asks, 1);
  // Nothing torn is ever left under the final name.
  for (const auto& entry : fs::recursive_directory_iterator(build))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(GameArtTest, radar_levels_come_from_the_radar_first_and_a_level_the_radar_lacks_is_none) {
  GameArt cache(game, std::nullopt);
  EXPECT_EQ(*run(cache.radar_level("de_nuke", "default")), "nuke-png");
  EXPECT_EQ(game->level_asks, 0);
  EXPECT_EQ(*run(cache.radar_level("de_nuke", "lower")), "de_nuke.lower-png");
  // The radar lists only default and lower, so upper is refused without a question to the game.
  EXPECT_FALSE(run(cache.radar_level("de_nuke", "upper")));
  EXPECT_EQ(*run(cache.radar_level("de_nuke", "lower")), "de_nuke.lower-png");
  // Both requests for lower together cost one question, since memory serves even without a data
  // folder.
  EXPECT_EQ(game->level_asks, 1);
  // Without a data folder every miss asks the game, and nothing is written.
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST_F(GameArtTest, concurrent_reads_of_one_radar_ask_the_game_once) {
  // The 200ms read is still open when the second request comes, which must then join it and not
  // start its own.
  game->slow = true;
  GameArt cache(game, data.path());
  // These lambdas capture, and their coroutines reach the captures through the lambda objects, so
  // both are named locals that live until run returns.
  auto a = [&]() -> Task<Radar> { co_return co_await cache.radar("de_nuke"); };
  auto both = [&]() -> Task<bool> {
    auto [x, y] = co_await when_all(a(), a());
    co_return x && x == y;
  };
  EXPECT_TRUE(run(both()));
  EXPECT_EQ(game->radar_asks, 1);
}

TEST_F(GameArtTest, a_read_that_throws_is_logged_and_none_for_the_rest_of_the_run) {
  game->broken = true;
  common::log::Capture log;
  GameArt cache(game, data.path());
  EXPECT_FALSE(run(cache.radar("de_nuke")));
  EXPECT_TRUE(log.contains("reading a radar panicked"));
  EXPECT_FALSE(run(cache.radar("de_nuke")));
  // The failure is remembered as an absent answer, so the second request did not reach the game.
  EXPECT_EQ(game->radar_asks, 1);
}

TEST_F(GameArtTest, a_build_named_like_a_step_of_a_path_keeps_nothing_on_disk) {
  for (std::string build : {std::string("."), std::string("..")}) {
    game->version = build;
    GameArt cache(game, data.path());
    EXPECT_EQ(*art(cache, "de_dust2"), "dust2-png");
  }
  // Used as folder names, "." would put the pictures in game-cache/maps and ".." in maps beside
  // it; both places must stay empty although the picture itself is still served.
  EXPECT_FALSE(fs::exists(data.path() / "game-cache" / "maps"));
  EXPECT_FALSE(fs::exists(data.path() / "maps"));
}

}  // namespace
}  // namespace tovrin::core::game_art
