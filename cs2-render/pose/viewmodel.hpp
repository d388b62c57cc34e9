// First-person view models: the table of weapons that have one, which row a
// held class shows, the clip of each motion, the view model's root from the
// eye, posing the arms and weapon, the right hand's place in a clip, and
// the track of weapon changes, shots and throws over a recording.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/anim/character.hpp"
#include "cs2-render/pose/figure.hpp"

namespace arena_format::arena {
struct Player;
}
namespace arena_format::motion {
struct Frames;
}

namespace cs2_render::pose::viewmodel {

enum class ViewKind : std::uint8_t { Gun = 0, Knife = 1, Grenade = 2, Equipment = 3 };

enum class Motion : std::uint8_t { Idle, Fire, Reload, Draw, PullPin, Throw };

struct ViewWeapon {
  std::string_view class_name;
  std::string_view folder;  // under animation/anims/viewmodel/
  std::string_view suffix;
  ViewKind kind;

  // The clip game path of the motion, or none when the kind has no such clip.
  std::optional<std::string> clip(Motion motion) const;
  friend bool operator==(const ViewWeapon&, const ViewWeapon&) = default;
};

std::span<const ViewWeapon> table();
// The row of exactly this class, in table order.
const ViewWeapon* row(std::string_view class_name);
// The terrorist-side knife, beside the table.
const ViewWeapon& t_knife();

// The class whose view model a held class shows, given the loadout.
std::optional<std::string> place(std::string_view class_name, const std::vector<std::string>& loadout);
// The weapon in hand when a recording has no weapon track.
std::optional<std::string> fallback(const arena_format::arena::Player* player);
// Grenades only: the underhand or overhand throw.
std::optional<std::string> throw_clip(const ViewWeapon& weapon, bool underhand);

// T(eye) x Rz(yaw degrees) x Ry(-pitch radians) x T(1, -1, -1).
Mat4 root(const std::array<float, 3>& eye, float yaw, float pitch);

// A loaded view-model clip: the arms' and, when listed, the weapon's.
struct ViewClip {
  std::shared_ptr<const cs2_assets::Clip> arms;
  std::shared_ptr<const cs2_assets::Clip> weapon;
  float duration() const { return arms ? arms->duration : 0; }
};

struct Parts {
  const cs2_assets::Rig* rig = nullptr;
  const cs2_assets::Skeleton* skeleton = nullptr;
};

// Arms and weapon skinning matrices under the root (weapon empty without parts).
std::pair<std::vector<Mat4>, std::vector<Mat4>> bones(const Parts& arms, const std::optional<Parts>& weapon,
                                                      const ViewClip* clip, const Mat4& root, float t);

// The right hand relative to the eye, in the view's axes.
std::optional<std::array<float, 3>> hand_at(const cs2_assets::Skeleton& skeleton, const cs2_assets::Clip& clip, float t);

// One event of the view model over a clip.
struct Change {
  std::optional<double> length;  // of the clip it starts
  double time = 0;               // seconds; the first change is at -infinity
  const ViewWeapon* weapon = nullptr;
  Motion motion = Motion::Idle;
};

struct Track {
  std::vector<Change> changes;  // by time
  std::vector<std::string> unmapped;

  // (time, class) of every gun shot up to t, in change order.
  std::vector<std::pair<double, std::string>> shots_until(double t) const;
};

using LengthOf = std::function<std::optional<double>(const ViewWeapon&, Motion)>;

// Attack and reload bits of a recorded input tick.
inline constexpr std::uint64_t kAttack = 1;
inline constexpr std::uint64_t kReload = 0x2000;

std::optional<Track> track(const arena_format::arena::Player* player, const arena_format::motion::Frames& frames,
                           const LengthOf& length);

}  // namespace cs2_render::pose::viewmodel
