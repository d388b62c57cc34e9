/*
 * Checks how the game's display mode is read from its video settings. The first test gives mode_of
 * single texts and compares the mode found. The second builds Steam folders in a temporary home
 * and lets detect_in choose among the files by their time of change. Where the settings are
 * missing or malformed, the answer is Unknown rather than a guess.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "desktop/game/display.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop::game::display {
namespace {

namespace fs = std::filesystem;

TEST(DisplayMode, reads_the_two_settings_of_the_video_text) {
  // Fullscreen "1" counts as Windowed when the focus-loss setting is "0". Keys match in any case,
  // and only the exact values 0 and 1 are accepted, so "10" is Unknown.
  const std::pair<std::string, DisplayMode> rows[] = {
      {"\"setting.fullscreen\" \"1\"\n", DisplayMode::Fullscreen},
      {"\"setting.fullscreen\"\t\t\"0\"\r\n", DisplayMode::Windowed},
      {"  \"setting.fullscreen\" \"1\" // comment\n", DisplayMode::Fullscreen},
      {"\"setting.fullscreen\" \"1\"\n\"setting.fullscreen_min_on_focus_loss\" \"0\"\n", DisplayMode::Windowed},
      {"\"setting.fullscreen\" \"1\"\n\"setting.fullscreen_min_on_focus_loss\" \"1\"\n", DisplayMode::Fullscreen},
      {"\"SETTING.FULLSCREEN\" \"0\"\n", DisplayMode::Windowed},
      {"\"setting.fullscreen\" \"10\"\n", DisplayMode::Unknown},
      {"\"setting.fullscreen\" \"\"\n", DisplayMode::Unknown},
      {"\"setting.fullscreen\" \"2\"\n", DisplayMode::Unknown},
      {"\"setting.fullscreen\" \"0\" \"\"\n", DisplayMode::Unknown},     // a fifth quote
      {"x \"setting.fullscreen\" \"0\"\n", DisplayMode::Unknown},        // text before the key
      {"\"setting.fullscreen\" \"0\" trailing\n", DisplayMode::Unknown},  // text after the value
      {"\"setting.fullscreen\" \"0\"\n\"setting.fullscreen\" \"1\"\n", DisplayMode::Fullscreen},  // last wins
      {"", DisplayMode::Unknown},
  };
  for (const auto& [text, mode] : rows) EXPECT_EQ(debug_name(mode_of(text)), debug_name(mode)) << text;
}

// The time is set after the writing, which would otherwise replace it. The stream is a temporary
// and closes at the end of its statement, before that.
void write(const fs::path& file, const std::string& text, fs::file_time_type time) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
  fs::last_write_time(file, time);
}

TEST(DisplayMode, the_newest_video_file_of_any_account_and_root_decides) {
  const fakes::files::TempDir dir;
  const fs::path home = dir / "home";
  EXPECT_EQ(detect_in(home), DisplayMode::Unknown);
  EXPECT_EQ(detect_in(std::nullopt), DisplayMode::Unknown);
  const auto now = fs::file_time_type::clock::now();
  const auto tail = "730/local/cfg/cs2_video.txt";
  // Explicit times an hour apart keep the order independent of how fast the files are written:
  // account 222 is newer, so its "0" decides.
  write(home / ".local/share/Steam/userdata/111" / tail, "\"setting.fullscreen\" \"1\"\n", now - std::chrono::hours(2));
  write(home / ".local/share/Steam/userdata/222" / tail, "\"setting.fullscreen\" \"0\"\n", now - std::chrono::hours(1));
  EXPECT_EQ(detect_in(home), DisplayMode::Windowed);
  // The same files met twice through a linked root give the same answer.
  fs::create_directories(home / ".steam");
  fs::create_directory_symlink(home / ".local/share/Steam", home / ".steam/steam");
  EXPECT_EQ(detect_in(home), DisplayMode::Windowed);
  // Only the time of account 111 changes, and with it the answer turns to Fullscreen.
  write(home / ".local/share/Steam/userdata/111" / tail, "\"setting.fullscreen\" \"1\"\n", now);
  EXPECT_EQ(detect_in(home), DisplayMode::Fullscreen);
}

}  // namespace
}  // namespace tovrin::desktop::game::display
