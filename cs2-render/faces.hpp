// Coloured triangles drawn over the scene by the overlay pass: an arena's
// fail walls and target grids, grenade trails, landing rings and effects.
// Builders only append to the caller's list, three vertices per triangle.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "cs2-render/gpu/vertex.hpp"
#include "cs2-render/vec.hpp"

namespace arena_format::arena {
struct Arena;
}
namespace arena_format::parts {
struct Wall;
}

namespace cs2_render::faces {

using gpu::OverlayVertex;
using Faces = std::vector<OverlayVertex>;
using Colour = std::array<float, 4>;  // gamma-encoded, straight alpha

// Walls (not markers, not disabled) first, then the cells of target grids.
Faces arena_faces(const arena_format::arena::Arena& arena);

void wall(Faces& out, const arena_format::parts::Wall& wall);
void sphere(Faces& out, const Vec3& centre, const Colour& colour, float radius);
void disc(Faces& out, const Vec3& centre, const Colour& colour, float radius);
void dome(Faces& out, const Vec3& centre, const Colour& colour, float radius, float height);
void puff(Faces& out, const Vec3& centre, const Vec3& eye, const Colour& colour, float radius);
void ring(Faces& out, const Vec3& centre, const Colour& colour, float radius);
// samples: (seconds, position), oldest first; colour 0xRRGGBB.
void trail(Faces& out, std::span<const std::pair<float, Vec3>> samples, const Vec3& eye, std::uint32_t colour,
           float now, float alpha);
// The effect of a grenade that went off `age` seconds ago at `at`.
void effect(Faces& out, std::string_view grenade, const Vec3& at, const Vec3& eye, float age);

// A band from a to b: two triangles (a - sa, a + sa, b + sb), (a - sa, b + sb, b - sb).
void band(Faces& out, const Vec3& a, const Vec3& side_a, const Colour& colour_a, const Vec3& b, const Vec3& side_b,
          const Colour& colour_b);

// A target set's "Color" as 0xRRGGBB, or the default orange.
std::uint32_t target_colour(std::string_view text);

}  // namespace cs2_render::faces
