// What the fake render helper says and does, shared by the fake program
// (tests/fakes/fake_render_helper.cpp) and the tests that hold a helper in
// their own process: its hello, and for each job line the lines of a job
// that draws the fixed plan below, its pictures written through the given
// writers, or a fault on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::fakes::render_helper {

enum class Fault {
  None,
  Silence,     // answers a job with nothing at all
  OtherJob,    // a line of the next job's number
  Exit2,       // ends with exit code 2 during the job
  Exit3,       // ends with exit code 3 (the device was lost)
  Exit101,     // ends with exit code 101 (a panic)
  NoDevice,    // a hello without a device
  OldRenderer  // a hello of renderer 7
};
// "", "silence", "other-job", "exit-2", "exit-3", "exit-101", "no-device", "renderer-7".
std::optional<Fault> fault_named(std::string_view name);

// The plan of every job: stills "start" and "overview", poster "start", and
// a clip of 12 frames at 30 per second, all of it the cut.
std::string plan();
inline constexpr std::uint32_t kFrames = 12;

struct Pictures {
  std::function<void(const std::filesystem::path& out, std::string_view id)> still;
  std::function<void(const std::filesystem::path& out, std::uint32_t number)> frame;
};

// The lines of one answer, and the exit code when the helper ends there.
struct Answer {
  std::vector<std::string> lines;
  std::optional<int> exit_code;
};

std::string hello(Fault fault);
// A job line's answer: the stage, the plan, the stills and the frames as
// they are written, then "done"; none for a line that names no job.
Answer answer(std::string_view line, Fault fault, const Pictures& pictures);

}  // namespace tovrin::fakes::render_helper
