/*
 * Checks what the opener hands to the system, which links it refuses, and when a Steam connect
 * link goes to wine in a CrossOver bottle instead. A recorder stands in for the system's open
 * call, keeping the address or failing on request, while a small shell script stands in for wine
 * and writes down its arguments. The opener takes the route of a connect link from a shared layer
 * answer; for a bottle that answer is empty until it is refreshed, so the tests refresh it before
 * they open anything.
 */
#include "desktop/opener.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop {
namespace {

// The opener's function points back at this recorder, so the recorder must outlive it and stay
// where it is. The layer is passed on when opener() is called: a test that replaces it does so
// first.
struct Recorder {
  std::vector<std::string> opened;
  std::optional<std::string> failure;
  std::shared_ptr<LayerAnswer> layer = LayerAnswer::for_this_computer(nullptr);
  ShellOpener opener() {
    return ShellOpener(
        [this](const std::string& a) -> std::expected<void, std::string> {
          // A failure returns before the address is stored, so opened holds just the addresses
          // handed over successfully.
          if (failure) return std::unexpected(*failure);
          opened.push_back(a);
          return {};
        },
        layer);
  }
};

TEST(ShellOpener, opens_web_addresses_unchanged_and_refuses_other_schemes) {
  struct Row {
    const char* address;
    const char* error;  // empty: handed over
  };
  const Row rows[] = {
      {"https://example.test/a?b=c", ""},
      {"HTTPS://example.test/", ""},
      {"http://127.0.0.1:9/x", ""},
      {"mailto:a@example.test", "refusing to open a mailto: address"},
      {"file:///etc/passwd", "refusing to open a file: address"},
      {"steam://install/730", "refusing to open a steam: address"},
      {"/relative/path", "not an address: "},
  };
  for (const auto& row : rows) {
    Recorder r;
    auto opener = r.opener();
    auto result = opener.open(row.address);
    if (*row.error == '\0') {
      EXPECT_TRUE(result.has_value()) << row.address;
      ASSERT_EQ(r.opened.size(), 1u);
      EXPECT_EQ(r.opened[0], row.address);
    } else {
      ASSERT_FALSE(result.has_value()) << row.address;
      EXPECT_TRUE(result.error().starts_with(row.error)) << result.error();
      EXPECT_TRUE(r.opened.empty());
    }
  }
  Recorder broken;
  broken.failure = "no handler";
  EXPECT_EQ(broken.opener().open("https://x.test/").error(), "the system browser did not start: no handler");
  EXPECT_EQ(broken.opener().open_steam_install().error(), "Steam did not open: no handler");
}

TEST(ShellOpener, builds_steam_links) {
  struct Row {
    const char* host;
    std::uint16_t port;
    // No password and an empty one differ: nullopt leaves the link ending at the port, while "" is
    // refused, like one with a space, slash, percent sign or non-ASCII letter.
    std::optional<std::string> password;
    const char* result;  // the link, or the error
    bool ok;
  };
  // Spaces around the host are dropped: " play.example.test " with port 27016 gives
  // play.example.test:27016 in the link. An empty host, an empty label as in a..b, and port 0 are
  // refused.
  const Row rows[] = {
      {"203.0.113.5", 27015, std::nullopt, "steam://connect/203.0.113.5:27015", true},
      {" play.example.test ", 27016, "Ab-_9", "steam://connect/play.example.test:27016/Ab-_9", true},
      {"play.example.test", 27015, "", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "a b", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "a/b", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "a%b", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "\xc3\xa9", "the password does not fit a Steam address", false},
      {"", 27015, std::nullopt, "not an address Steam can connect to", false},
      {"a..b", 27015, std::nullopt, "not an address Steam can connect to", false},
      {"host", 0, std::nullopt, "not an address Steam can connect to", false},
  };
  for (const auto& row : rows) {
    Recorder r;
    auto result = r.opener().open_steam_connect(row.host, row.port, row.password);
    if (row.ok) {
      ASSERT_TRUE(result.has_value()) << row.host;
      ASSERT_EQ(r.opened.size(), 1u);
      EXPECT_EQ(r.opened[0], row.result);
    } else {
      ASSERT_FALSE(result.has_value()) << row.host;
      EXPECT_EQ(result.error(), row.result);
      EXPECT_TRUE(r.opened.empty());
    }
  }
  Recorder r;
  ASSERT_TRUE(r.opener().open_steam_install().has_value());
  EXPECT_EQ(r.opened, std::vector<std::string>{"steam://install/730"});
}

// A CrossOver application in a temporary folder whose wine writes the
// arguments it was started with, one a line.
struct Bottle {
  fakes::files::TempDir dir;
  cs2_server_link::Layer layer{dir / "CrossOver.app", "Steam", dir / "bottles/Steam"};
  Bottle() {
    auto wine = layer.command();
    // The script writes to args.tmp and renames it once done, so a reader that finds args finds it
    // complete.
    fakes::files::write_text(wine, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir / "args.tmp").string() +
                                       "\"\nmv \"" + (dir / "args.tmp").string() + "\" \"" +
                                       (dir / "args").string() + "\"\n");
    std::filesystem::permissions(wine, std::filesystem::perms::owner_all);
  }
  std::string arguments() const {
    // The script runs as its own process, so its file may appear after the open call returns; this
    // polls every 10 ms for up to about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fakes::files::read_text(dir / "args");
  }
};

TEST(ShellOpener, connects_through_the_bottle_that_holds_the_game) {
  Bottle bottle;
  Recorder r;
  r.layer = std::make_shared<LayerAnswer>([&] { return std::optional(bottle.layer); },
                                          cs2_local_server::ServerPlatform::Crossover);
  ASSERT_TRUE(r.layer->refresh());
  ASSERT_TRUE(r.opener().open_steam_connect("203.0.113.5", 27015, "Ab-9").has_value());
  EXPECT_EQ(bottle.arguments(), "--bottle\nSteam\n--start\nsteam://connect/203.0.113.5:27015/Ab-9\n");
  EXPECT_TRUE(r.opened.empty());
  // Only connect links go through the bottle.
  ASSERT_TRUE(r.opener().open_steam_install().has_value());
  EXPECT_EQ(r.opened, std::vector<std::string>{"steam://install/730"});
  // The address is checked before anything starts.
  EXPECT_EQ(r.opener().open_steam_connect("", 27015, std::nullopt).error(), "not an address Steam can connect to");
}

TEST(ShellOpener, refuses_connect_links_when_the_bottle_is_missing_or_its_wine_does_not_start) {
  Bottle bottle;
  std::optional<cs2_server_link::Layer> found;
  Recorder r;
  r.layer = std::make_shared<LayerAnswer>([&] { return found; }, cs2_local_server::ServerPlatform::Crossover);
  // A search that finds nothing makes refresh return false, and the connect link is then refused,
  // not handed to the system's open call.
  EXPECT_FALSE(r.layer->refresh());
  EXPECT_EQ(r.opener().open_steam_connect("203.0.113.5", 27015, std::nullopt).error(),
            "no CrossOver bottle holds the game");

  found = bottle.layer;
  // refresh reports just that a layer was found, so it succeeds even with an application path that
  // does not exist; the failure appears when wine is started.
  found->app = bottle.dir / "elsewhere";
  EXPECT_TRUE(r.layer->refresh());
  EXPECT_EQ(r.opener().open_steam_connect("203.0.113.5", 27015, std::nullopt).error(),
            "Steam did not open in the bottle: No such file or directory");
  EXPECT_TRUE(r.opened.empty());
}

TEST(LayerAnswer, searches_only_where_the_game_runs_in_a_bottle_and_keeps_the_last_answer) {
  Bottle bottle;
  bool searched = false;
  std::optional<cs2_server_link::Layer> found = bottle.layer;
  auto finder = [&] {
    searched = true;
    return found;
  };
  // On Linux refresh succeeds without calling the finder, so the bottle it would return does not
  // become the layer.
  LayerAnswer native(finder, cs2_local_server::ServerPlatform::Linux);
  EXPECT_TRUE(native.refresh());
  EXPECT_FALSE(searched);
  EXPECT_FALSE(native.layer().has_value());
  EXPECT_FALSE(native.bottle_only());

  LayerAnswer crossover(finder, cs2_local_server::ServerPlatform::Crossover);
  EXPECT_FALSE(crossover.layer().has_value());  // nothing until a refresh
  EXPECT_TRUE(crossover.refresh());
  EXPECT_EQ(crossover.layer(), bottle.layer);
  // The finder now returns nothing. The stored layer stays until the next refresh, which replaces
  // it with the empty result and returns false.
  found.reset();
  EXPECT_EQ(crossover.layer(), bottle.layer);  // kept between refreshes
  EXPECT_FALSE(crossover.refresh());
  EXPECT_FALSE(crossover.layer().has_value());

  // This computer runs the game natively, whatever the set-up holds.
  auto store = std::make_shared<core::ports::MemorySetupStore>();
  auto here = LayerAnswer::for_this_computer(store);
  EXPECT_TRUE(here->refresh());
  EXPECT_FALSE(here->layer().has_value());
  EXPECT_FALSE(here->bottle_only());
}

}  // namespace
}  // namespace tovrin::desktop
