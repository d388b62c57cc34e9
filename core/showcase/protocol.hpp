// The launcher's side of the render helper's line protocol: the job line it
// writes, the helper's lines as it reads them, and the plan that a job sends
// and the showcase keeps as "plan.json".
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json.hpp"

namespace tovrin::core::showcase::protocol {

// The protocol's number; a helper whose hello carries another is not spoken to.
inline constexpr std::uint32_t kProtocol = 1;
// What every job asks of the scene loader, in texels per edge.
inline constexpr std::uint32_t kTexture = 1024;

struct JobLine {
  std::uint64_t job = 0;
  std::filesystem::path install;
  std::filesystem::path document;
  std::optional<std::string> lineup;
  std::string part;  // "poster", "lead" or "all"
  std::filesystem::path out;
  std::filesystem::path scratch;
  std::uint32_t texture = kTexture;

  // Compact JSON of the eight keys; fails on a path that is not UTF-8.
  std::expected<std::string, std::string> to_line() const;
};

struct Hello {
  std::uint32_t protocol = 0;
  std::uint32_t renderer = 0;
  std::optional<std::string> adapter;
  std::optional<std::string> backend;
  std::optional<std::string> error;
  std::optional<std::string> detail;
};

namespace message {
struct Stage {
  std::string stage;
};
struct Plan {
  common::json::Value plan;  // the object as received
};
struct Still {
  std::string id;
};
struct Frames {
  std::uint32_t count = 0;
};
struct Done {};
struct Cancelled {};
struct Failed {
  std::string code;
  std::optional<std::string> detail;
};
struct Unknown {};
}  // namespace message

struct JobMessage {
  std::uint64_t job = 0;
  std::variant<message::Stage, message::Plan, message::Still, message::Frames, message::Done, message::Cancelled,
               message::Failed, message::Unknown>
      kind;
};

struct FromHelper {
  std::variant<Hello, JobMessage> message;
  // The job a message is about; none for the hello.
  std::optional<std::uint64_t> job() const;
};

// One line of the helper's output; none when it is no message.
std::optional<FromHelper> parse(std::string_view line);

// The plan as "plan.json" holds it.
struct PlanStill {
  std::string id;
  std::string kind;
};
struct Cut {
  std::uint32_t first = 0;
  std::uint32_t frames = 0;
};
struct PlanGameplay {
  std::uint32_t frames = 0;
  std::uint32_t fps = 0;
  double seconds = 0;
  Cut cut;
  std::vector<double> marks;
  std::string difficulty;
  std::uint32_t kills = 0;
};
struct Plan {
  std::vector<PlanStill> stills;
  std::optional<std::string> poster;
  std::optional<PlanGameplay> gameplay;
  std::optional<std::string> gameplay_refused;
};

// The text of "plan.json"; none when it does not read.
std::optional<Plan> read_plan(std::string_view text);

}  // namespace tovrin::core::showcase::protocol
