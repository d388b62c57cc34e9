// The triangle tree over a map's (or an arena's props') triangles: ray casts
// for picking and shots, box sweeps for the movement model's world trace.
// The scene keeps one over the drawn triangles and one over the collision
// triangles; the arena simulation attaches its props tree to both.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "arena-format/movement/sim.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render {

using Triangle = std::array<Vec3, 3>;

struct Node {
  Vec3 min;
  Vec3 max;
  std::uint32_t first = 0;  // leaf: first triangle; interior: left child
  std::uint32_t count = 0;  // leaf: 1 to 4 triangles; 0 marks an interior node
};

struct Hit {
  float t = 0;
  Vec3 point;
  Vec3 normal;  // faces the ray's origin; zero for a zero-area triangle
};

enum class SweepKind : std::uint8_t { Hit, StartSolid, None };

struct SweepHit {
  double fraction = 1;
  D3 normal;
  SweepKind kind = SweepKind::None;
};

// A box against one triangle: the first contact of a box with half extents
// `half` moving from `center` by `delta`.
SweepHit sweep_tri(const std::array<D3, 3>& tri, const D3& center, const D3& half, const D3& delta);

class Bvh final : public arena_format::sim::World {
 public:
  Bvh();
  Bvh(const Bvh& other);
  Bvh& operator=(const Bvh& other);
  Bvh(Bvh&&) noexcept = default;
  Bvh& operator=(Bvh&&) noexcept = default;
  ~Bvh() override = default;

  static Bvh build(std::vector<Triangle> triangles);

  // Attaches a tree that every query also consults; none, or a tree
  // without triangles, removes the attached one.
  void set_extra(std::optional<Bvh> extra);
  const Bvh* extra() const { return extra_.get(); }

  bool empty() const { return triangles.empty(); }

  std::optional<Hit> cast_own(const Vec3& origin, const Vec3& direction, float max_t) const;
  std::optional<Hit> cast_with(const Bvh& second, const Vec3& origin, const Vec3& direction,
                               float max_t) const;
  // With the attached tree when there is one.
  std::optional<Hit> cast(const Vec3& origin, const Vec3& direction, float max_t) const;

  SweepHit sweep_own(const D3& center, const D3& half, const D3& delta) const;
  SweepHit sweep_with(const Bvh& second, const D3& center, const D3& half, const D3& delta) const;

  arena_format::sim::Trace trace(const arena_format::sim::Hull& hull, const arena_format::sim::D3& start,
                                 const arena_format::sim::D3& end) const override;

  std::vector<Node> nodes;
  std::vector<Triangle> triangles;

 private:
  std::unique_ptr<Bvh> extra_;
};

}  // namespace cs2_render
