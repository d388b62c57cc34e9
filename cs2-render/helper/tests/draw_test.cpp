// The render helper drawing real game maps on the software device: a job
// served on the point-template map with its plan, stills and clip frames,
// run again to draw nothing; and the textured map's floor drawn through one
// job's drawing on a scene opened for it. The pictures are kept in
// <build>/cs2-render/helper-artefacts/.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "arena-format/arena/arena.hpp"
#include "arena-format/records/json_binding.hpp"
#include "arena-format/write/revision.hpp"
#include "common/json.hpp"
#include "cs2-render/helper/render.hpp"
#include "cs2-render/helper/tests/served.hpp"
#include "cs2-render/scene/pictures.hpp"
#include "cs2-render/tests/fake_install.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"
#include "cs2-render/tests/jpeg_reader.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/testdata.hpp"

namespace cs2_render::helper {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using tovrin::fakes::files::read_text;
using tovrin::fakes::files::TempDir;
using tovrin::fakes::files::write_text;

class helper_drawing : public gpu::testing::GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (!fs::is_directory(gpu::testing::testdata()))
      GTEST_SKIP() << tovrin::fakes::files::testdata_absent(gpu::testing::testdata());
  }
};

// The helper's opener of the test's device, which is the software one.
OpenDevice accepting(const gpu::Gpu& device) {
  return [device] { return std::expected<gpu::Gpu, gpu::NoDevice>(device); };
}

// A copy of the out folder among the build's artefacts.
void keep(const fs::path& out, const std::string& name) {
  const fs::path to = fs::path(TOVRIN_BINARY_DIR) / "cs2-render" / "helper-artefacts" / name;
  fs::remove_all(to);
  fs::create_directories(to.parent_path());
  fs::copy(out, to, fs::copy_options::recursive);
}

struct Picture {
  std::uint32_t width = 0, height = 0;
  std::size_t colours = 0;  // distinct colours at 5 bits a channel
  std::vector<std::uint8_t> rgb;
  // The mean colour of a square of pixels around (x, y).
  std::array<int, 3> at(std::uint32_t x, std::uint32_t y) const {
    std::array<int, 3> sum{};
    int n = 0;
    for (std::uint32_t j = y - 4; j <= y + 4; ++j)
      for (std::uint32_t i = x - 4; i <= x + 4; ++i, ++n)
        for (int k = 0; k < 3; ++k) sum[k] += rgb[(std::size_t{j} * width + i) * 3 + k];
    for (int& c : sum) c /= n;
    return sum;
  }
};

Picture picture(const fs::path& path) {
  auto h = cs2_render::testing::decode(read_text(path));
  Picture p{h.width, h.height, 0, std::move(h.pixels)};
  std::vector<bool> seen(1 << 15);
  for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
    const std::size_t key = (p.rgb[i] >> 3) << 10 | (p.rgb[i + 1] >> 3) << 5 | (p.rgb[i + 2] >> 3);
    if (!seen[key]) {
      seen[key] = true;
      ++p.colours;
    }
  }
  return p;
}

// The floor's colour texture is green: sampled, it tints the lit floor; a
// texture that did not load would leave it white.
bool green(const std::array<int, 3>& c) { return c[1] - c[0] >= 20 && c[1] - c[2] >= 40; }
bool grey(const std::array<int, 3>& c) { return std::abs(c[0] - c[1]) < 12 && std::abs(c[1] - c[2]) < 12; }

// An arena document with a fresh reference run of `seconds`: the recorded
// player stands at the spawn and looks along +x at a fail wall.
std::string arena_text(const std::string& map, double seconds) {
  const std::string head = R"({"Format": 2, "Id": "a", "Map": ")" + map + R"(", "Name": "A",
      "Player": {"Spawns": [{"Id": "S", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Yaw": 0}]},
      "Rules": {"Win": {"When": "Survive", "N": 1000}},
      "Walls": [{"Id": "w", "From": {"X": 300, "Y": -200, "Z": 0}, "To": {"X": 300, "Y": 200, "Z": 0}, "Height": 160},
                {"Id": "v", "From": {"X": 120, "Y": -260, "Z": 0}, "To": {"X": 260, "Y": -120, "Z": 0}, "Height": 90}])";
  auto plain = arena_format::read_json<arena_format::arena::Arena>(Json::parse(head + "}"));
  EXPECT_TRUE(plain);
  std::string frames;
  for (int i = 0; i < 40; ++i)
    frames += std::string(i ? "," : "") + R"({"x": 0, "y": 0, "z": 0, "p": 0, "w": )" + std::to_string(i) + "}";
  return head + R"(, "Solutions": [{"Id": "s1", "Spawn": "S", "Difficulty": "Easy", "Seed": 1, "RulesRevision": ")" +
         *arena_format::revision::compute(*plain) + R"(", "Seconds": )" + std::to_string(seconds) +
         R"(, "Kills": [], "Recording": {"Rate": 32, "Frames": [)" + frames + "]}}]}";
}

std::string job_line(std::uint64_t job, const fs::path& install, const fs::path& document, const fs::path& out,
                     const fs::path& scratch) {
  return R"({"job":)" + std::to_string(job) + R"(,"install":")" + install.string() + R"(","document":")" +
         document.string() + R"(","lineup":null,"part":"all","out":")" + out.string() + R"(","scratch":")" +
         scratch.string() + R"(","texture":1024})";
}

// The job's lines up to its final one.
std::vector<common::json::Value> lines_of(testing::Served& helper, std::uint64_t job) {
  std::vector<common::json::Value> out;
  for (;;) {
    const std::string line = helper.next();
    if (line == "<none>") {
      ADD_FAILURE() << "the job ended without a final line";
      return out;
    }
    auto v = common::json::parse(line);
    EXPECT_TRUE(v) << line;
    if (!v) continue;
    EXPECT_EQ(common::json::write(*v->find("job")), std::to_string(job)) << line;
    out.push_back(*v);
    if (v->find("done") || v->find("failed") || v->find("cancelled")) return out;
  }
}

std::string kind_of(const common::json::Value& line) {
  for (const char* k : {"stage", "plan", "still", "frames", "done", "failed", "cancelled"})
    if (line.find(k)) return k;
  return "?";
}

TEST_F(helper_drawing, a_job_on_a_real_map_sends_its_plan_then_its_stills_and_clip_frames_and_resumes_with_nothing_to_draw) {
  const std::vector<std::pair<std::string, std::string>> maps{{"point_template_test", "vpk/cs2_map/point_template_test.vpk"}};
  cs2_render::testing::FakeInstall install(maps);
  TempDir work;
  write_text(work / "arena.json", arena_text("point_template_test", 0.5));
  const fs::path out = work / "entry";
  testing::Served helper(accepting(*gpu));
  auto hello = common::json::parse(helper.next());
  ASSERT_TRUE(hello && hello->find("hello"));
  EXPECT_TRUE(hello->find("hello")->find("adapter"));
  EXPECT_FALSE(hello->find("hello")->find("error"));

  const std::string job = job_line(1, install.root, work / "arena.json", out, work / "scratch");
  helper.send(job);
  const auto first = lines_of(helper, 1);
  // Stages first (the map's), then between the others the drawing's; the
  // plan before any still, the stills before the frames, done last.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front().find("stage")->text, "map");
  std::vector<std::string> order;
  for (const auto& l : first)
    if (const std::string k = kind_of(l); k != "stage" && (order.empty() || order.back() != k)) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"plan", "still", "frames", "done"}));
  const common::json::Value* plan = nullptr;
  std::vector<std::string> stills;
  std::vector<std::string> frames;
  for (const auto& l : first) {
    if (l.find("plan")) plan = l.find("plan");
    if (l.find("still")) stills.push_back(l.find("still")->text);
    if (l.find("frames")) frames.push_back(l.find("frames")->text);
  }
  ASSERT_TRUE(plan);
  EXPECT_EQ(common::json::write(*plan),
            R"({"stills":[{"id":"start","kind":"start"},{"id":"overview","kind":"overview"}],"poster":"start",)"
            R"("gameplay":{"frames":15,"fps":30,"seconds":0.5,"cut":{"first":0,"frames":15},"marks":[],"difficulty":"Easy","kills":0}})");
  EXPECT_EQ(stills, (std::vector<std::string>{"start", "overview"}));
  EXPECT_EQ(frames, (std::vector<std::string>{"15", "15"}));  // after 15 drawn, and at the end

  for (const char* id : {"start", "overview"}) {
    const Picture still = picture(out / (std::string(id) + ".jpg"));
    EXPECT_EQ(still.width, 1280u) << id;
    EXPECT_EQ(still.height, 720u) << id;
    const Picture thumb = picture(out / (std::string(id) + ".thumb.jpg"));
    EXPECT_EQ(thumb.width, 320u) << id;
    EXPECT_EQ(thumb.height, 180u) << id;
    // The map has no drawn triangles: the arena's walls stand against the sky.
    EXPECT_GT(still.colours, 20u) << id;
  }
  for (std::uint32_t n = 0; n < 15; ++n) {
    const Picture frame = picture(scene::frame_path(out, n));
    EXPECT_EQ(frame.width, 960u) << n;
    EXPECT_EQ(frame.height, 540u) << n;
  }
  EXPECT_FALSE(fs::exists(scene::frame_path(out, 15)));
  for (const auto& e : fs::recursive_directory_iterator(out)) EXPECT_NE(e.path().extension(), ".part") << e.path();
  keep(out, "point_template_test");

  // The same job again: the map stays open, nothing is drawn again.
  bool simulated = false;
  for (const auto& l : first) simulated = simulated || (l.find("stage") && l.find("stage")->text == "simulate");
  EXPECT_TRUE(simulated);
  const auto written = fs::last_write_time(out / "start.jpg");
  helper.send(job_line(2, install.root, work / "arena.json", out, work / "scratch"));
  const auto second = lines_of(helper, 2);
  std::vector<std::string> again;
  for (const auto& l : second) {
    // The clip planned for this document text is kept: no map, no simulation.
    EXPECT_FALSE(l.find("stage") && l.find("stage")->text != "models") << common::json::write(l);
    if (!l.find("stage")) again.push_back(kind_of(l) + (l.find("frames") ? " " + l.find("frames")->text : ""));
  }
  EXPECT_EQ(again, (std::vector<std::string>{"plan", "still", "still", "frames 15", "done"}));
  EXPECT_EQ(fs::last_write_time(out / "start.jpg"), written);
  EXPECT_EQ(helper.finish(), 0);
}

TEST_F(helper_drawing, a_cancel_during_the_clip_ends_the_job_after_a_count_of_the_frames_on_disk) {
  const std::vector<std::pair<std::string, std::string>> maps{{"point_template_test", "vpk/cs2_map/point_template_test.vpk"}};
  cs2_render::testing::FakeInstall install(maps);
  TempDir work;
  write_text(work / "arena.json", arena_text("point_template_test", 4));
  const fs::path out = work / "entry";
  testing::Served helper(accepting(*gpu));
  helper.next();
  helper.send(job_line(5, install.root, work / "arena.json", out, work / "scratch"));
  std::vector<std::string> after;
  for (std::string line = helper.next(); line != "<none>"; line = helper.next()) {
    if (line == R"({"job":5,"still":"overview"})") helper.send(R"({"cancel":5})");
    if (line.find("\"stage\"") == std::string::npos) after.push_back(line);
    if (line.find("cancelled") != std::string::npos || line.find("done") != std::string::npos) break;
  }
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after.back(), R"({"job":5,"cancelled":true})");
  std::size_t on_disk = 0;
  if (fs::is_directory(out / "gameplay"))
    for (const auto& e : fs::directory_iterator(out / "gameplay")) on_disk += e.path().extension() == ".jpg";
  EXPECT_LT(on_disk, 120u);
  EXPECT_EQ(after[after.size() - 2], R"({"job":5,"frames":)" + std::to_string(on_disk) + "}");
  EXPECT_EQ(helper.finish(), 0);
}

TEST_F(helper_drawing, the_textured_maps_floor_is_drawn_through_a_jobs_drawing) {
  const std::vector<std::pair<std::string, std::string>> maps{{"ui/nametag", "vpk/cs2_map/small_map_with_material.vpk"}};
  cs2_render::testing::FakeInstall install(maps);
  TempDir work;
  auto opened = scene::Scene::open(*gpu, {install.root}, "ui/nametag", 1024, work / "scratch",
                                   [](const std::string&, float) {});
  ASSERT_TRUE(opened) << opened.error().text;
  // The map is one textured floor, 80 units square at height -15.
  const std::string text = R"({"Format": 2, "Id": "a", "Map": "ui/nametag", "Name": "A",
      "Player": {"Spawns": [{"Id": "S", "Pos": {"X": 8, "Y": -8, "Z": -15}, "Yaw": 45}]},
      "Lineups": [{"Id": "l", "StandPos": {"X": 8, "Y": -8, "Z": -15}, "ThrowYaw": 0, "ThrowPitch": 80,
                   "Grenade": "weapon_smokegrenade"}]})";
  const Json document = Json::parse(text);
  auto arena = arena_format::read_json<arena_format::arena::Arena>(document);
  ASSERT_TRUE(arena);
  std::ostringstream written;
  Lines lines(written);
  CancelSlot cancel;
  std::optional<KeptClip> kept;

  protocol::Job arena_job{3, install.root.string(), "", std::nullopt, protocol::Part::All, (work / "arena").string(), "", 1024};
  auto done = render(*opened, JobContext{arena_job, *arena, document, text, lines, cancel}, kept);
  EXPECT_TRUE(std::holds_alternative<outcome::Done>(done));
  protocol::Job lineup_job = arena_job;
  lineup_job.job = 4;
  lineup_job.lineup = "l";
  lineup_job.part = protocol::Part::Poster;
  lineup_job.out = (work / "lineup").string();
  done = render(*opened, JobContext{lineup_job, *arena, document, text, lines, cancel}, kept);
  EXPECT_TRUE(std::holds_alternative<outcome::Done>(done));
  const std::string log = written.str();
  EXPECT_NE(log.find(R"("gameplay_refused":"the arena has no solution")"), std::string::npos) << log;
  EXPECT_NE(log.find(R"({"job":3,"still":"start"})"), std::string::npos) << log;
  EXPECT_NE(log.find(R"({"job":3,"still":"overview"})"), std::string::npos) << log;
  EXPECT_NE(log.find(R"({"job":4,"still":"aim"})"), std::string::npos) << log;
  EXPECT_NE(log.find(R"("gameplay_refused":"the lineup has no recorded flight")"), std::string::npos) << log;

  // Looking down from the thrower's eye the textured floor fills the middle,
  // the sky the top corners; from the overview it lies in the middle.
  const Picture aim = picture(work / "lineup" / "aim.jpg");
  ASSERT_EQ(aim.width, 1280u);
  EXPECT_TRUE(green(aim.at(640, 600))) << aim.at(640, 600)[0] << "," << aim.at(640, 600)[1] << "," << aim.at(640, 600)[2];
  EXPECT_TRUE(green(aim.at(400, 400)));
  EXPECT_TRUE(grey(aim.at(100, 100)));
  EXPECT_TRUE(grey(aim.at(1180, 100)));
  const Picture overview = picture(work / "arena" / "overview.jpg");
  // Farther off, the distance haze pales it.
  const auto far = overview.at(640, 365);
  EXPECT_GE(far[1] - std::max(far[0], far[2]), 10) << far[0] << "," << far[1] << "," << far[2];
  EXPECT_TRUE(grey(overview.at(640, 100)));
  keep(work / "arena", "nametag_arena");
  keep(work / "lineup", "nametag_lineup");
}

}  // namespace
}  // namespace cs2_render::helper
