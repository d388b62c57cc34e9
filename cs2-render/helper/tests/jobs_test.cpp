// The job loop of a helper without a graphics device: its hello, and every
// answer a job gets before a map would be opened, in the order of its checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/log.hpp"
#include "cs2-render/helper/tests/served.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_render::helper {
namespace {

namespace fs = std::filesystem;
using tovrin::fakes::files::TempDir;
using tovrin::fakes::files::write_text;

// The kind and text are captured by copy because the returned function outlives this call and runs
// on the helper's thread. Each call builds a new error, so the device can be asked for more than
// once with the same result.
OpenDevice no_device(gpu::NoDevice::Kind kind, std::string text) {
  return [kind, text] { return std::expected<gpu::Gpu, gpu::NoDevice>(std::unexpected(gpu::NoDevice{kind, text})); };
}

// The map name is spliced into the JSON unescaped, and more lands after the Player object, so a
// non-empty value must start with its own comma. The single spawn at the origin keeps the document
// from having no place to stand.
std::string arena(const std::string& map, const std::string& more = "") {
  return R"({"Format": 2, "Id": "a", "Map": ")" + map + R"(", "Name": "A",
      "Player": {"Spawns": [{"Id": "S", "Pos": {"X": 0, "Y": 0, "Z": 0}}]})" + more + "}";
}

// lineup is raw JSON, not a name: a caller passes "l1" with its quotes, and the default is the
// bare word null. The paths go in unescaped too, so a quote or backslash in the temporary
// directory's path would break the line.
std::string job_line(std::uint64_t job, const fs::path& install, const fs::path& document,
                     const std::string& lineup = "null") {
  return R"({"job":)" + std::to_string(job) + R"(,"install":")" + install.string() + R"(","document":")" +
         document.string() + R"(","lineup":)" + lineup + R"(,"part":"all","out":"/nowhere/out","scratch":"/nowhere/s","texture":1024})";
}

TEST(helper_jobs, a_helper_without_a_device_greets_and_answers_each_check_in_order) {
  TempDir dir;
  const fs::path install = dir / "cs2";
  fs::create_directories(install / "game/csgo/maps");
  // An empty file is enough, since the dust2 jobs that get this far end at the missing device. No
  // file is written for de_mirage, which is what makes job 11 answer no_map.
  write_text(install / "game/csgo/maps/de_dust2.vpk", "");
  const std::string lineups = R"(, "Lineups": [{"Id": "l1", "Grenade": "weapon_smokegrenade"}])";
  write_text(dir / "dust2.json", arena("de_dust2", lineups));
  write_text(dir / "mirage.json", arena("de_mirage"));
  write_text(dir / "nametag.json", arena("ui/nametag"));
  // Offset 30 is the colon after the "Map" key. The byte 0xff occurs in no UTF-8 text, and the
  // swap also breaks the JSON, so the answer to job 3 shows that the encoding is reported rather
  // than the syntax.
  write_text(dir / "bytes.json", arena("de_dust2").replace(30, 1, "\xff"));

  // The capture is set up before the helper's thread starts, so no warning can be missed, and it
  // is destroyed after the helper has been joined.
  common::log::Capture log;
  testing::Served helper(no_device(gpu::NoDevice::Kind::Software, "llvmpipe (LLVM 15)"));
  // The hello is written without any input. It has to be taken here, or every answer below would
  // be compared with the line before it.
  EXPECT_EQ(helper.next(), R"j({"hello":{"protocol":1,"renderer":8,"error":"no_device","detail":"Software(\"llvmpipe (LLVM 15)\")"}})j");
  struct Case {
    std::string line;
    std::string answer;  // empty: none
  };
  const std::string missing = (dir / "none.json").string();
  // The order matters, because a cancel stays in its slot until a job starts. Cancel 5 stops job
  // 5; cancel 99 is dropped when job 13 starts, so job 99 runs on to no_device. From job 3 on, the
  // cases get steadily further: document text, map name, lineup, install, map file, device. Job 9
  // cannot be read but still names its number, so it is answered, while "not json" names none and
  // is only logged.
  const Case cases[] = {
      {R"({"job":9,"install":"x","document":"x","lineup":null,"part":"x","out":"x","scratch":"x","texture":1024})",
       R"({"job":9,"failed":"failed","detail":"unreadable job: data did not match any variant of untagged enum Input"})"},
      {"   ", ""},
      {"not json", ""},
      {R"({"cancel":5})", ""},
      {job_line(5, install, dir / "dust2.json"), R"({"job":5,"cancelled":true})"},
      {job_line(6, install, dir / "none.json"),
       R"({"job":6,"failed":"failed","detail":"reading )" + missing + R"(: No such file or directory"})"},
      {job_line(3, install, dir / "bytes.json"), R"({"job":3,"failed":"refused","detail":"the document is not UTF-8 text"})"},
      {job_line(7, install, dir / "nametag.json"),
       R"({"job":7,"failed":"refused","detail":"Map \"ui/nametag\" is not a name the game has"})"},
      {job_line(8, install, dir / "dust2.json", R"("l9")"),
       R"({"job":8,"failed":"failed","detail":"the arena has no lineup l9 to draw"})"},
      {job_line(8, install, dir / "dust2.json", R"("l1")"),
       R"({"job":8,"failed":"failed","detail":"the lineup l1 has no StandPos"})"},
      {job_line(10, dir / "nothing", dir / "dust2.json"),
       R"({"job":10,"failed":"failed","detail":"no CS2 install at )" + (dir / "nothing").string() + "\"}"},
      {job_line(11, install, dir / "mirage.json"), R"({"job":11,"failed":"no_map","detail":"de_mirage"})"},
      {job_line(12, install, dir / "dust2.json"), R"({"job":12,"failed":"failed","detail":"no_device"})"},
      // A cancel of another job is lost when the next job starts.
      {R"({"cancel":99})", ""},
      {job_line(13, install, dir / "dust2.json"), R"({"job":13,"failed":"failed","detail":"no_device"})"},
      {job_line(99, install, dir / "dust2.json"), R"({"job":99,"failed":"failed","detail":"no_device"})"},
  };
  // Each answer is awaited before the next line: the line reader takes a
  // cancel at once, so a later cancel sent ahead would replace an earlier one.
  for (const Case& c : cases) {
    helper.send(c.line);
    // A line with no answer is not waited for. If the helper wrote one anyway, the next case would
    // take it as its own answer and fail.
    if (!c.answer.empty()) {
      EXPECT_EQ(helper.next(), c.answer) << c.line;
    }
  }
  // Finishing closes the queue and joins the thread, so nothing more is written or logged after
  // it. The two checks below rely on that.
  EXPECT_EQ(helper.finish(), 0);
  EXPECT_TRUE(helper.collected.rest().empty());
  bool warned = false;
  for (const auto& e : log.events())
    if (e.level == common::log::Level::Warn && e.target == "cs2_render::helper" &&
        e.message == "render helper: a line it cannot read (expected value at line 1 column 1): not json")
      warned = true;
  EXPECT_TRUE(warned);
}

TEST(helper_jobs, the_log_level_is_error_info_or_debug_when_named_exactly_and_warn_otherwise) {
  using common::log::Level;
  EXPECT_EQ(log_level(nullptr), Level::Warn);
  EXPECT_EQ(log_level("error"), Level::Error);
  EXPECT_EQ(log_level("info"), Level::Info);
  EXPECT_EQ(log_level("debug"), Level::Debug);
  // Matching is exact, with no trimming or case folding: "debug " with its trailing space and
  // "INFO" both fall back to Warn, as does the unsupported name "trace".
  for (const char* other : {"Debug", "warn", "trace", "INFO", "", "debug "}) EXPECT_EQ(log_level(other), Level::Warn) << other;
}

}  // namespace
}  // namespace cs2_render::helper
