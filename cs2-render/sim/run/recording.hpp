// The player's recorded frames as a simulated run and the camera sample
// them: where the player stands and looks at any time, and where the eye is,
// the eye sinking over the tenth of a second after ducking begins.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "arena-format/motion/frames.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::sim {

struct RecFrame {
  Vec3 pos;
  float yaw = 0;
  float pitch = 0;
  bool duck = false;
  friend bool operator==(const RecFrame&, const RecFrame&) = default;
};

class Recording {
 public:
  std::vector<RecFrame> frames;  // never empty
  double rate = 64;              // positive and finite

  static std::expected<Recording, std::string> of(const arena_format::motion::Frames& recorded);
  // Any time maps to a frame: before the start the first, past the end the last.
  RecFrame at(double time) const;
  Vec3 eye(double time) const;
};

}  // namespace cs2_render::sim
