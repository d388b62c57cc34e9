// sim-dump: runs an arena document (standard input) as a gameplay clip runs
// it, on a flat floor, and prints each tick's bot poses, then the preview
// lines, row checks, applied actions, verdicts and the outcome, so that two
// runs can be compared. Options: --seed N, --difficulty 0..5, --elo E,
// --seconds S (default 10), --frames FILE (the player's recorded frames as
// a "Frames" JSON object). Errors go to standard error with exit status 1.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "arena-format/records/ordered_json.hpp"
#include "common/private_file.hpp"
#include "common/program.hpp"
#include "cs2-render/sim/run/dump.hpp"

namespace {

int fail(const std::string& message) {
  std::cerr << message << '\n';
  return 1;
}

int usage() {
  std::cerr << "usage: sim-dump [--seed N] [--difficulty 0..5] [--elo E] [--seconds S] [--frames FILE] < document\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  using namespace cs2_render;
  std::uint64_t seed = 0;
  int difficulty = 1;
  double elo = 1000;
  double seconds = 10;
  std::string frames_path;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (i + 1 >= argc) return usage();
      const std::string value = argv[++i];
      if (arg == "--seed") {
        seed = std::stoull(value);
      } else if (arg == "--difficulty") {
        difficulty = std::stoi(value);
      } else if (arg == "--elo") {
        elo = std::stod(value);
      } else if (arg == "--seconds") {
        seconds = std::stod(value);
      } else if (arg == "--frames") {
        frames_path = value;
      } else {
        return usage();
      }
    }
  } catch (const std::exception&) {
    return usage();
  }
  if (difficulty < 0 || difficulty > 5 || !(seconds >= 0) || seconds > 3600) return usage();
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const auto document = nlohmann::ordered_json::parse(text, nullptr, false);
  if (document.is_discarded()) return fail("the document is not JSON");
  std::optional<sim::Recording> recording;
  if (!frames_path.empty()) {
    auto read = common::read_file(frames_path);
    if (!read) return fail("the frames file can't be read");
    const auto json = nlohmann::ordered_json::parse(*read, nullptr, false);
    if (json.is_discarded()) return fail("the frames file is not JSON");
    auto frames = arena_format::read_json<arena_format::motion::Frames>(json);
    if (!frames) return fail(frames.error().display());
    auto made = sim::Recording::of(*frames);
    if (!made) return fail(made.error());
    recording = std::move(*made);
  }
  auto run = sim::SimRun::create(document, seed, static_cast<std::uint8_t>(difficulty), std::move(recording), true, elo);
  if (!run) return fail(run.error());
  constexpr float kFar = 65536;
  const Bvh floor = Bvh::build({{Vec3{-kFar, -kFar, 0}, Vec3{kFar, -kFar, 0}, Vec3{kFar, kFar, 0}},
                                {Vec3{-kFar, -kFar, 0}, Vec3{kFar, kFar, 0}, Vec3{-kFar, kFar, 0}}});
  const auto ticks = static_cast<std::uint64_t>(std::ceil(seconds * sim::kTicksPerSecond));
  std::cout << sim::dump_play(*run, sim::Worlds{&floor, &floor}, ticks);
  return 0;
}
