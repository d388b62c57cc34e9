/*
 * Finds a weapon's flash texture and shell model by following its fire events through particle
 * files, and turns a list of shots into geometry for one frame. The drawing functions work from
 * each shot's age and from hashes of its seed, and keep nothing between calls. The same shots and
 * camera therefore give the same picture, whatever order frames are drawn in. Sprites and overlay
 * triangles are appended to the caller's vectors, while casings come back as matrices.
 */
#include "cs2-render/gunfire.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "cs2-render/faces.hpp"

namespace cs2_render::gunfire {
namespace {

using cs2_assets::kv3::Value;

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Each step can be undone (shifted xors and odd multipliers), so different inputs give different
// 32-bit results. Zero maps to zero.
std::uint32_t hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

struct Axes {
  Vec3 forward, right, up;
};
// Right comes from crossing the view with world up. Looking straight up or down makes that zero,
// so the x axis stands in and the up vector can still be built.
Axes axes(const Camera& camera) {
  const Vec3 f = camera.forward();
  Vec3 right = normalize_or_zero(cross(f, Vec3{0, 0, 1}));
  if (right == Vec3{}) right = {1, 0, 0};
  return {f, right, normalize_or_zero(cross(right, f))};
}

float length(const Vec3& v) { return std::sqrt(dot(v, v)); }

void push(std::vector<gpu::OverlayVertex>& out, const Vec3& p, const std::array<float, 4>& c) {
  out.push_back({{p.x, p.y, p.z}, c});
}

// A depth-first search from the root particle file through its .vpcf references, at most three
// levels down. `visited` stops files that refer to each other from looping. The stack takes the
// last listed child first. The first file reached with a primaryflash path that isn't an _alt one
// ends the search, even when it names no texture.
std::optional<std::string> flash_search(const std::string& root, const Loader& load) {
  std::vector<std::pair<std::string, int>> stack{{root, 0}};
  std::set<std::string> visited;
  while (!stack.empty()) {
    auto [path, depth] = std::move(stack.back());
    stack.pop_back();
    if (!visited.insert(path).second) continue;
    auto data = load(path);
    if (!data) continue;
    std::vector<std::string> texts;
    strings::walk(*data, texts);
    if (contains(path, "primaryflash") && !contains(path, "_alt")) {
      for (const auto& t : texts)
        if (ends_with(t, ".vtex")) return t;
      return std::nullopt;
    }
    if (depth < 3)
      for (const auto& t : texts)
        if (ends_with(t, ".vpcf")) stack.emplace_back(t, depth + 1);
  }
  return std::nullopt;
}

}  // namespace

// Keeps 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and not 1.
// Different keys give separate draws for the same shot.
float rnd(std::uint32_t s, std::uint32_t key) {
  return static_cast<float>(hash(s ^ key) & 0xFFFFFFu) / 16777216.0f;
}

// Object keys are skipped and only their values are walked; numbers and other kinds add nothing.
void strings::walk(const Value& value, std::vector<std::string>& out) {
  if (const std::string* s = value.str()) {
    out.push_back(*s);
  } else if (const auto* a = value.array()) {
    for (const Value& v : *a) walk(v, out);
  } else if (const auto* o = value.object()) {
    for (const auto& [key, v] : *o) walk(v, out);
  }
}

// The first event that yields a result wins for each asset. If a load or search finds nothing, the
// field stays empty and a later event can still fill it.
ShotAssets find_assets(const Value& data, const Loader& load) {
  ShotAssets found;
  const auto* events = data.get("m_events").array();
  if (!events || events->empty()) return found;
  for (const Value& e : *events) {
    if (found.flash && found.shell) break;
    const std::string* cls = e.get("_class").str();
    const std::string* system = e.get("m_hParticleSystem").str();
    if (!cls || *cls != "CNmParticleEvent" || !system) continue;
    const std::string* tags = e.get("m_tags").str();
    const std::string* config = e.get("m_config").str();
    // Shell events end here in each case, so they can't be taken for a flash by their tags.
    if (config && *config == "shell_eject") {
      if (found.shell) continue;
      if (auto sys = load(*system)) {
        std::vector<std::string> texts;
        strings::walk(*sys, texts);
        for (const auto& t : texts)
          if (starts_with(t, "weapons/models/shared/shells/") && ends_with(t, ".vmdl")) {
            found.shell = t;
            break;
          }
      }
      continue;
    }
    if (tags && contains(*tags, "muzzleflash") && !found.flash) found.flash = flash_search(*system, load);
  }
  return found;
}

// Names must match a row exactly; one that is in no row, such as weapon_ak47, kicks 0.9 degrees.
float kick_degrees(std::string_view w) {
  struct Row {
    float kick;
    std::initializer_list<std::string_view> classes;
  };
  static const Row rows[] = {
      {2.4f, {"weapon_awp", "weapon_ssg08", "weapon_g3sg1", "weapon_scar20"}},
      {2.2f, {"weapon_deagle", "weapon_revolver"}},
      {2.0f, {"weapon_nova", "weapon_mag7", "weapon_xm1014", "weapon_sawedoff"}},
      {1.1f, {"weapon_p250", "weapon_tec9", "weapon_glock", "weapon_cz75a", "weapon_elite", "weapon_hkp2000",
              "weapon_fiveseven", "weapon_usp_silencer"}},
      {0.6f, {"weapon_mp9", "weapon_mp7", "weapon_p90", "weapon_mac10", "weapon_mp5sd", "weapon_ump45", "weapon_bizon"}},
      {0.4f, {"weapon_taser"}},
  };
  for (const Row& r : rows)
    if (std::find(r.classes.begin(), r.classes.end(), w) != r.classes.end()) return r.kick;
  return 0.9f;
}

// Draws up to eight camera-facing quads per shot, strung out along the view from the muzzle, for
// the first 0.05 seconds.
void flash_sprites(std::vector<gpu::SpriteVertex>& out, const std::vector<Fired>& shots, const Vec3& muzzle,
                   const Camera& camera, const Sheets& sheets) {
  const Axes ax = axes(camera);
  for (const Fired& shot : shots) {
    // Written as a negation so that a NaN age is skipped too.
    if (!(shot.age >= 0 && shot.age < 0.05f)) continue;
    const std::uint32_t s = stream(shot.seed);
    for (std::uint32_t j = 0; j < 8; ++j) {
      // Gives each sprite its own key base; the offsets added below separate its draws. The sums
      // wrap at 32 bits. Changing a constant changes the look of every flash.
      const std::uint32_t w = 0x7f796524u + j * 0x5ebca6b0u;
      std::array<float, 4> rect{0, 0, 1, 1};
      if (!sheets.empty()) {
        const std::size_t n_sheets = sheets.size();
        // Scales the draw to an index: with 3 sheets, 0.7 gives 2.1 and so sheet 2. The min covers
        // a product that rounds up to the count.
        const std::size_t si = std::min(static_cast<std::size_t>(rnd(s, w + 0xd0a1aca8u) * static_cast<float>(n_sheets)),
                                        n_sheets - 1);
        const auto& frames = sheets[si];
        if (frames.empty()) continue;
        const std::size_t n = frames.size();
        // Picks from the middle of the sequence: with 10 frames the value runs from 2.5 to about
        // 8.
        const float pick = static_cast<float>(n) * (rnd(s, w + 0x568d7713u) * 0.55f + 0.25f);
        rect = frames[std::min(static_cast<std::size_t>(pick), n - 1)];
      }
      const float a = rnd(s, w + 0xdc79417eu) * 0.5f + 0.5f;
      // A roll between -30 and 120 degrees, in radians.
      const float th = (rnd(s, w + 0x62650be9u) * 150 - 30) * 3.14159265f / 180;
      // An 8-bit level is made linear with a 2.2 power and brightened four times, so 198 gives
      // about 2.29. Values above 1 are intended for SpriteVertex colours.
      const float red = 4 * std::pow((rnd(s, w + 0xe850d654u) * 18 + 198) / 255, 2.2f);
      const float green = 4 * std::pow((rnd(s, w + 0x6e3ca0bfu) * 85 + 131) / 255, 2.2f);
      const float blue = 4 * std::pow((rnd(s, w + 0xf4286b2au) * 136 + 80) / 255, 2.2f);
      const float alpha = rnd(s, w) * 0.353f + 0.235f;
      // The first sprite sits 3 units ahead. The last lands 11.5 to 20 units ahead, as `a` lies
      // between 0.5 and 1.
      const Vec3 c = muzzle + ax.forward * (3 + 17 * a * static_cast<float>(j) / 7);
      const Vec3 x = (ax.right * std::cos(th) + ax.up * std::sin(th)) * 2.5f;
      const Vec3 y = (ax.up * std::cos(th) - ax.right * std::sin(th)) * 2.5f;
      const auto [l, t, r, b] = rect;
      const std::array<float, 4> col{red, green, blue, alpha};
      auto put = [&](const Vec3& p, float u, float v) { out.push_back({{p.x, p.y, p.z}, {u, v}, col}); };
      // Two triangles sharing a diagonal. The rectangle's bottom edge goes with -y because its
      // order is left, top, right, bottom.
      put(c - x - y, l, b);
      put(c + x - y, r, b);
      put(c + x + y, r, t);
      put(c - x - y, l, b);
      put(c + x + y, r, t);
      put(c - x + y, l, t);
    }
  }
}

void world_effects(std::vector<gpu::OverlayVertex>& out, const std::vector<std::pair<Fired, std::optional<Hit>>>& shots,
                   const std::optional<Vec3>& origin, const Vec3& eye) {
  // Decals of the newest 40 shots, newest first.
  const std::size_t first = shots.size() > 40 ? shots.size() - 40 : 0;
  // The test comes before the decrement, so the unsigned index can't wrap: with 50 shots it runs
  // from 49 down to 10.
  for (std::size_t i = shots.size(); i-- > first;) {
    const auto& [shot, hit] = shots[i];
    // There is no upper age: a decal lasts until its shot leaves the newest 40, and misses use up
    // places too.
    if (!hit || !(shot.age >= 0)) continue;
    Vec3 n = normalize_or_zero(hit->normal);
    if (n == Vec3{}) n = {0, 0, 1};
    // Lifted off the surface so that the decal doesn't fight with it for depth.
    const Vec3 centre = hit->point + n * 0.25f;
    // Builds two axes at right angles to n without a special case. Sigma has the sign of n.z, so
    // sigma + n.z is at least 1 in size and the division holds for any unit normal. For n = (0, 0,
    // 1) the axes are (1, 0, 0) and (0, 1, 0).
    const float sigma = std::copysign(1.0f, n.z);
    const float a = -1.0f / (sigma + n.z);
    const float b = n.x * n.y * a;
    const Vec3 b1{1 + sigma * n.x * n.x * a, sigma * b, -sigma * n.x};
    const Vec3 b2{b, sigma + n.y * n.y * a, -n.y};
    const std::array<float, 4> mid{0.05f, 0.045f, 0.04f, 0.95f}, rim{0.12f, 0.1f, 0.08f, 0.5f};
    for (std::uint32_t k = 0; k < 14; ++k) {
      const float t0 = static_cast<float>(k) * (1.0f / 14) * 6.2831855f;
      const float t1 = static_cast<float>(k + 1) * (1.0f / 14) * 6.2831855f;
      push(out, centre, mid);
      push(out, centre + (b1 * std::cos(t0) + b2 * std::sin(t0)) * 1.1f, rim);
      push(out, centre + (b1 * std::cos(t1) + b2 * std::sin(t1)) * 1.1f, rim);
    }
  }
  for (const auto& [shot, hit] : shots) {
    const std::uint32_t s = stream(shot.seed);
    if (origin && shot.age >= 0 && shot.age < 0.2f) {
      // A miss is drawn towards a point 8192 units along the shot.
      const Vec3 end = hit ? hit->point : shot.from + shot.dir * 8192;
      const Vec3 v = end - *origin;
      const float len = length(v);
      // The tracer's head flies at 7000 units per second with up to 260 units of streak behind it:
      // at 0.05 s it spans 90 to 350.
      float h = shot.age * 7000;
      // Drops the streak once its unclamped tail has passed the end; for a hit 300 units away that
      // is after 0.08 s. The minimum length keeps 1 / len sound.
      if (len >= 1 && !(len < h - 260)) {
        h = std::min(h, len);
        const float t = std::max(h - 260, 0.0f);
        if (h > t) {
          const Vec3 d = v * (1 / len);
          const Vec3 tail = *origin + d * t, head = *origin + d * h;
          auto side = [&](const Vec3& p) {
            // The offset is at right angles to both the streak and the line of sight, so the band
            // faces the eye. It widens with distance, to 1.12 at 400 units, to keep far tracers
            // visible.
            return normalize_or_zero(cross(d, eye - p)) * (0.12f + 0.0025f * length(p - eye));
          };
          const Vec3 st = side(tail), sh = side(head);
          const std::array<float, 4> ct{1.6f, 1.3f, 0.7f, 0}, ch{2.0f, 1.8f, 1.2f, 0.95f};
          faces::band(out, tail, st, ct, head, sh, ch);
        }
      }
    }
    if (hit && shot.age >= 0 && shot.age < 0.6f) {
      if (shot.age < 0.05f) faces::sphere(out, hit->point + hit->normal * 0.8f, {2.0f, 1.7f, 1.1f, 0.9f}, 1.6f);
      // Dust grows fast and then slows while it fades: at 0.15 s, q is 0.25, size 7 and alpha
      // about 0.31. The three puffs sit further out and get larger with k.
      const float q = shot.age / 0.6f;
      const float alpha = (1 - q) * (1 - q) * 0.55f;
      const float size = std::sqrt(q) * 14;
      for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t t = 0x280d88e6u + k * 0x85ebca6bu;
        const float r = (0.7f + 0.3f * static_cast<float>(k)) * size + 1.5f;
        const float reach = 0.6f + 0.5f * static_cast<float>(k);
        const Vec3 jitter{(rnd(s, t + 0x89942fa4u) - 0.5f) * 0.6f, (rnd(s, t + 0xc4ca17d2u) - 0.5f) * 0.6f,
                          (rnd(s, t) - 0.5f) * 0.6f};
        Vec3 dir = normalize_or_zero(hit->normal * reach + jitter);
        if (dir == Vec3{}) dir = hit->normal;
        faces::sphere(out, hit->point + dir * (r * 0.8f), {0.72f, 0.65f, 0.55f, alpha}, r);
      }
    }
  }
}

// Casings start from the current eject point and camera axes, not those at firing time, so they
// move with the view.
std::vector<Mat4> casings(const std::vector<Fired>& shots, const Vec3& eject, const Camera& camera) {
  const Axes ax = axes(camera);
  std::vector<Mat4> out;
  for (const Fired& shot : shots) {
    if (!(shot.age >= 0 && shot.age < 0.45f)) continue;
    const std::uint32_t s = stream(shot.seed);
    const float vr = rnd(s, 0x91c35f41u) * 50 + 200;
    const float vu = rnd(s, 0x9d9af417u) * 25 + 50;
    // Runs from 15 down to about -5, so some casings drift slightly backwards.
    const float vf = rnd(s, 0x17af29acu) * -20 + 15;
    const float age = shot.age;
    // Gravity acts along world z, not the camera's up: 300 * age² is a fall at 600 units/s², or 48
    // units after 0.4 s.
    const Vec3 pos = eject + (ax.right * vr + ax.up * vu + ax.forward * vf) * age - Vec3{0, 0, 300 * age * age};
    const Vec3 x = ax.forward;
    const Vec3 y = normalize_or_zero(cross(ax.up, ax.forward));
    const Vec3 z = ax.up;
    // Between 1150 and 1650 degrees per second, turned into radians at this age.
    const float spin = ((rnd(s, 0x2386be82u) - 0.5f) * 500 + 1400) * age * 3.14159265f / 180;
    // The frame turned about its own x axis, which is the camera's forward.
    const float c = std::cos(spin), sn = std::sin(spin);
    const Vec3 y2 = y * c + z * sn, z2 = z * c - y * sn;
    // Groups of four: the casing's three axes, each ending in 0, then its position ending in 1.
    out.push_back({x.x, x.y, x.z, 0, y2.x, y2.y, y2.z, 0, z2.x, z2.y, z2.z, 0, pos.x, pos.y, pos.z, 1});
  }
  return out;
}

}  // namespace cs2_render::gunfire
