// A keyframe timeline, one of a bot variant's motion sources: three settings
// and twelve tracks of keys, every member optional. Absent tracks stay
// absent; an empty track is kept and written as [].
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "arena-format/motion/keys.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::motion {

struct Timeline {
  std::optional<std::int32_t> fps;
  std::optional<double> hold;
  std::optional<std::vector<PosKey>> pos;
  std::optional<std::vector<YawKey>> yaw;
  std::optional<std::vector<NumKey>> pitch;
  std::optional<std::vector<BoolKey>> walk;
  std::optional<std::vector<BoolKey>> crouch;
  std::optional<std::vector<OnSightKey>> on_sight;
  std::optional<bool> timed;
  std::optional<std::vector<BoolKey>> air;
  std::optional<std::vector<BoolKey>> alive;
  std::optional<std::vector<NumKey>> health;
  std::optional<std::vector<StrKey>> weapon;
  std::optional<std::vector<EvKey>> fire;
  std::optional<std::vector<ThrowKey>> throws;
  KeptMembers kept;
  friend bool operator==(const Timeline&, const Timeline&) = default;
};
const RecordDesc& record_desc(std::type_identity<Timeline>);

}  // namespace arena_format::motion
