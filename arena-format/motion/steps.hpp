// A bot variant's compiled motion plan: an optional path of points and the
// steps the bot plays in order. A step is exactly one of eleven kinds, each
// with its content, written as {"Kind": content}; a `Repeat` nests a step
// list of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "arena-format/bots/vocab.hpp"
#include "arena-format/records/shared_values.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/motion/throw.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::motion {

// Points `first` to `last` of the plan's path, both included; backwards when
// first > last. Written as [first, last].
struct PathSpan {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  friend bool operator==(const PathSpan&, const PathSpan&) = default;
};

enum class Gait { Run, Walk, Crouch };
std::span<const std::string_view> variant_names(std::type_identity<Gait>);

// When a move ends early: after a time, or a fraction of its stretch.
struct Until {
  std::optional<common::NumRange> time;
  std::optional<common::NumRange> reach;
  KeptMembers kept;
  friend bool operator==(const Until&, const Until&) = default;
};
const RecordDesc& record_desc(std::type_identity<Until>);

struct WaitStep {
  common::NumRange s;  // seconds
  KeptMembers kept;
  friend bool operator==(const WaitStep&, const WaitStep&) = default;
};
const RecordDesc& record_desc(std::type_identity<WaitStep>);

struct MoveStep {
  PathSpan path;
  std::optional<Gait> gait;
  std::optional<Until> until;
  KeptMembers kept;
  friend bool operator==(const MoveStep&, const MoveStep&) = default;
};
const RecordDesc& record_desc(std::type_identity<MoveStep>);

struct BackStep {
  PathSpan path;
  std::optional<Gait> gait;
  KeptMembers kept;
  friend bool operator==(const BackStep&, const BackStep&) = default;
};
const RecordDesc& record_desc(std::type_identity<BackStep>);

struct JumpStep {
  common::V3 from;
  common::V3 to;
  std::optional<bool> crouch;
  KeptMembers kept;
  friend bool operator==(const JumpStep&, const JumpStep&) = default;
};
const RecordDesc& record_desc(std::type_identity<JumpStep>);

// Absent members leave the pose unchanged.
struct PoseStep {
  std::optional<bool> crouch;
  std::optional<bool> walk;
  KeptMembers kept;
  friend bool operator==(const PoseStep&, const PoseStep&) = default;
};
const RecordDesc& record_desc(std::type_identity<PoseStep>);

struct LookStep {
  double yaw = 0;
  std::optional<common::V3> at;
  std::optional<double> pitch;
  KeptMembers kept;
  friend bool operator==(const LookStep&, const LookStep&) = default;
};
const RecordDesc& record_desc(std::type_identity<LookStep>);

struct Step;

struct RepeatStep {
  std::optional<common::NumRange> count;
  std::vector<Step> steps;
  KeptMembers kept;
  friend bool operator==(const RepeatStep&, const RepeatStep&);
};
const RecordDesc& record_desc(std::type_identity<RepeatStep>);

struct Step {
  // In the order of `content`'s alternatives.
  enum class Kind { Weapon, Wait, Move, Back, Jump, Pose, Look, OnSight, Throw, Repeat, Frames };
  using Content = std::variant<std::string, WaitStep, MoveStep, BackStep, JumpStep, PoseStep, LookStep,
                               bot::OnSightMode, Throw, RepeatStep, Frames>;

  Content content;

  Kind kind() const { return static_cast<Kind>(content.index()); }
  friend bool operator==(const Step&, const Step&);
};

// The kinds' names, in declaration order.
std::span<const std::string_view> step_names();

// Repeat steps nest at most this deep on the JSON-value road, which keeps a
// plan's step lists within the strict reader's 64 levels; deeper input fails
// with "more than 64 levels deep".
inline constexpr int kMaxRepeatNesting = 20;

struct Motion {
  std::optional<std::vector<std::array<double, 3>>> path;
  std::optional<common::NumRange> start_extra;
  std::vector<Step> steps;
  KeptMembers kept;
  friend bool operator==(const Motion&, const Motion&) = default;
};
const RecordDesc& record_desc(std::type_identity<Motion>);

}  // namespace arena_format::motion

namespace arena_format {

template <>
struct Codec<motion::PathSpan> : PlainCodec<motion::PathSpan> {
  static DeResult<motion::PathSpan> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const motion::PathSpan& v);
  static void to_compact(CompactWriter& out, const motion::PathSpan& v);
};

template <>
struct JsonCodec<motion::PathSpan> {
  static DeResult<motion::PathSpan> read(const nlohmann::ordered_json& value);
  static void write(const motion::PathSpan& v, nlohmann::ordered_json& out);
};

template <>
struct Codec<motion::Step> : PlainCodec<motion::Step> {
  static DeResult<motion::Step> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const motion::Step& v);
  static void to_compact(CompactWriter& out, const motion::Step& v);
};

template <>
struct JsonCodec<motion::Step> {
  static DeResult<motion::Step> read(const nlohmann::ordered_json& value);
  static void write(const motion::Step& v, nlohmann::ordered_json& out);
};

}  // namespace arena_format
