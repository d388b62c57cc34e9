// The render helper's side of its line protocol with the launcher: the job
// and cancel lines it reads on standard input, and the hello and job lines
// it writes. One compact JSON object per line. The protocol and renderer
// numbers are shared with the launcher's side of the helper port.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json.hpp"

namespace cs2_render::helper::protocol {

inline constexpr std::uint32_t kProtocol = 1;
inline constexpr std::uint32_t kRenderer = 8;

// Which of an entry's pictures a job makes.
enum class Part : std::uint8_t { Poster, Lead, All };

struct Job {
  std::uint64_t job = 0;
  std::string install;
  std::string document;
  std::optional<std::string> lineup;
  Part part = Part::All;
  std::string out;
  std::string scratch;
  std::uint32_t texture = 0;
  friend bool operator==(const Job&, const Job&) = default;
};

struct Cancel {
  std::uint64_t job = 0;
  friend bool operator==(const Cancel&, const Cancel&) = default;
};

using Input = std::variant<Cancel, Job>;

// One JSON text, or the reader's message ("expected value at line 1 column 2").
std::expected<common::json::Value, std::string> read_json(std::string_view text);

// The message of a line that matches neither reading.
inline constexpr std::string_view kNoVariant = "data did not match any variant of untagged enum Input";

// One input line (not blank): a cancel, else a job; else the reader's message.
std::expected<Input, std::string> read_input(std::string_view line);
// The number of a line that is a JSON object whose "job" is a whole number
// from 0 to 2^64 - 1.
std::optional<std::uint64_t> named_job(std::string_view line);

struct Hello {
  std::uint32_t protocol = kProtocol;
  std::uint32_t renderer = kRenderer;
  std::optional<std::string> adapter;
  std::optional<std::string> backend;
  std::optional<std::string> error;
  std::optional<std::string> detail;
};

enum class Failure : std::uint8_t { NoMap, Refused, Failed };
std::string_view failure_code(Failure failure);

struct PlannedStill {
  std::string id;
  std::string kind;
  friend bool operator==(const PlannedStill&, const PlannedStill&) = default;
};

struct Cut {
  std::uint32_t first = 0;
  std::uint32_t frames = 0;
  friend bool operator==(const Cut&, const Cut&) = default;
};

struct Gameplay {
  std::uint32_t frames = 0;
  std::uint32_t fps = 30;
  double seconds = 0;
  Cut cut;
  std::vector<double> marks;
  std::string difficulty;
  std::uint32_t kills = 0;
  friend bool operator==(const Gameplay&, const Gameplay&) = default;
};

struct Plan {
  std::vector<PlannedStill> stills;
  std::string poster;
  std::optional<Gameplay> gameplay;
  std::optional<std::string> gameplay_refused;
  friend bool operator==(const Plan&, const Plan&) = default;
};

struct Stage {
  std::uint64_t job = 0;
  std::string stage;
  float frac = 0;
};
struct PlanLine {
  std::uint64_t job = 0;
  Plan plan;
};
struct StillLine {
  std::uint64_t job = 0;
  std::string still;
};
struct Frames {
  std::uint64_t job = 0;
  std::uint32_t frames = 0;
};
struct Done {
  std::uint64_t job = 0;
};
struct Cancelled {
  std::uint64_t job = 0;
};
struct Failed {
  std::uint64_t job = 0;
  Failure failed = Failure::Failed;
  std::optional<std::string> detail;
};

using Output = std::variant<Hello, Stage, PlanLine, StillLine, Frames, Done, Cancelled, Failed>;

// The compact JSON line of a message, without its newline; text that is not
// UTF-8 is written with replacement characters.
std::string line(const Output& message);

}  // namespace cs2_render::helper::protocol
