/*
 * Checks the log through three outlets: a Capture in memory, the daily file on disk and the
 * limiter for causes that repeat. format_line turns a captured event into the text compared here.
 * The level belongs to the whole process, so the tests that depend on it set it first. The limiter
 * test sleeps past a real period, so its durations must stay well apart.
 */
#include "common/log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/private_file.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

// The text with every digit written as 9, to compare a line's shape.
std::string shape(std::string text) {
  // Lengths and separators stay, so a time or a counter compares by its form: n=0 becomes n=9.
  for (char& c : text)
    if (c >= '0' && c <= '9') c = '9';
  return text;
}

TEST(Log, capture_sees_events_below_the_level_with_their_fields) {
  common::log::set_level(common::log::Level::Info);
  common::log::Capture capture;
  common::log::debug("core::bridge", "request started", {{"path", "/"}, {"method", "GET"}});
  auto events = capture.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(common::log::format_line(events[0]), "DEBUG core::bridge: request started path=/ method=GET");
}

TEST(Log, parses_level_names) {
  using common::log::Level;
  EXPECT_EQ(common::log::parse_level("debug", Level::Warn), Level::Debug);
  // Names are matched with their case: DEBUG is not known, so the fallback comes back.
  EXPECT_EQ(common::log::parse_level("DEBUG", Level::Warn), Level::Warn);
  EXPECT_EQ(common::log::parse_level("", Level::Info), Level::Info);
}

TEST(Log, file_lines_carry_the_time_and_the_file_is_not_inherited) {
  const tovrin::fakes::files::TempDir dir;
  const std::filesystem::path& folder = dir.path();
  ASSERT_TRUE(common::log::add_daily_file(folder.string(), "launcher", 7));
  common::log::set_level(common::log::Level::Info);
  // Enough lines to pass the file's buffer, so the first ones reach the disk.
  for (int i = 0; i < 200; ++i)
    common::log::info("tovrin_launcher", "a line of some length to fill the buffer", {{"n", std::to_string(i)}});

  std::filesystem::path file;
  // Keeps the last entry seen, which is the log file, as the folder was made for this test.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) file = entry.path();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(shape(file.filename().string()), "launcher.9999-99-99.log");
  auto text = common::read_file(file);
  ASSERT_TRUE(text);
  std::string first = text->substr(0, text->find('\n'));
  EXPECT_EQ(shape(first), "9999-99-99T99:99:99.999999Z INFO tovrin_launcher: a line of some length to fill the buffer n=9");

  int open_here = 0;
  // Each entry here is a link to what a descriptor has open; those that lead outside the log
  // folder, or cannot be read, are passed over.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    auto target = std::filesystem::read_symlink(entry.path(), ec);
    if (ec || target.parent_path() != folder) continue;
    ++open_here;
    int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
  }
  // Without this count the loop could match nothing and still pass.
  EXPECT_EQ(open_here, 1);
}

TEST(Log, a_cause_that_repeats_writes_its_first_line_then_a_count_each_period) {
  common::log::Capture log;
  common::log::Limited flooding(std::chrono::minutes(1));
  // The loop has to end within the one-minute period for a single event to be right; the one kept
  // is the first, n=0.
  for (int i = 0; i < 100000; ++i) flooding.warn("tests", "service out of reach", {{"n", std::to_string(i)}});
  auto events = log.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(common::log::format_line(events[0]), "WARN tests: service out of reach n=0");

  // Past the period the next line says how many were left out.
  common::log::Limited brief(std::chrono::milliseconds(200));
  // The first call writes and the other two are counted. After 300 ms, past the 200 ms period, the
  // fourth goes out with repeated=2.
  for (int i = 0; i < 3; ++i) brief.error("tests", "page failed");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  brief.error("tests", "page failed", {{"status", "503"}});
  events = log.events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(common::log::format_line(events[1]), "ERROR tests: page failed");
  EXPECT_EQ(common::log::format_line(events[2]), "ERROR tests: page failed status=503 repeated=2");

  // Each cause has its own count, and a new capture starts them afresh.
  common::log::Capture again;
  // The one-minute period of this limiter is still running, so with its old count it would stay
  // silent here.
  flooding.warn("tests", "service out of reach");
  brief.error("tests", "page failed");
  EXPECT_EQ(again.events().size(), 2u);
}

}  // namespace
