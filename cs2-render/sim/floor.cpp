/*
 * Finds standing height by tracing a hull down through the world, and samples a straight line into
 * points lowered or raised onto that floor.
 */
#include <cmath>

#include "cs2-render/sim/compile.hpp"
#include "cs2-render/sim/numbers.hpp"

namespace cs2_render::sim {

std::optional<double> floor_z(const World* world, const D3& p) {
  if (!world) return std::nullopt;
  const auto params = arena_format::movement::Params::rifle();
  const auto& hull = params.hull_standing;
  const D3 bottom{p.x, p.y, p.z - 64};
  arena_format::sim::Trace trace = world->trace(hull, {p.x, p.y, p.z + params.step_height}, bottom);
  // A start inside solid gets one retry from 36 above the point, for example under a low ceiling
  // or on a slope.
  if (trace.start_solid) {
    trace = world->trace(hull, {p.x, p.y, p.z + 36}, bottom);
    if (trace.start_solid) return std::nullopt;
  }
  if (trace.fraction >= 1) return std::nullopt;
  if (trace.normal.z < params.standable_normal) return std::nullopt;
  return trace.end.z - 0.03125;
}

std::vector<D3> sample_line(const D3& start, const D3& end, const World* world) {
  const double d = (end - start).horizontal_length();
  const std::uint64_t n = sample_count(d * 0.125 - 1e-9);
  std::vector<D3> out;
  out.reserve(n + 1);
  out.push_back(start);
  for (std::uint64_t i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    D3 point = start * (1 - t) + end * t;
    // Only interior points move, and only when the floor is less than 48 away, so the line doesn't
    // jump to another storey. Start and end stay exactly as given.
    if (auto f = floor_z(world, point); f && std::fabs(*f - point.z) < 48) point.z = *f;
    out.push_back(point);
  }
  out.push_back(end);
  return out;
}

}  // namespace cs2_render::sim
