/*
 * Checks the effects of a gunshot on the CPU, without a GPU device: which texture and shell model
 * a weapon's data leads to, how hard the view kicks, and the geometry of flash, tracer, decal,
 * dust and casings. Asset tests build key-value trees with the small helpers and serve them from
 * an in-memory Systems through its loader. Effect tests pass in shots of a chosen age and look at
 * the vertices or matrices that come out. Several checks rely on the fixed order and size of the
 * emitted parts, so a change to either needs new indices here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <map>

#include "cs2-render/gunfire.hpp"

namespace cs2_render::gunfire {
namespace {

using cs2_assets::kv3::Value;

Value text(std::string s) { return Value(cs2_assets::kv3::make_str(std::move(s))); }
Value list(std::vector<Value> items) { return Value(cs2_assets::kv3::Array(std::move(items))); }
// The list is taken by value so its values can be moved into the object; member order is kept.
Value object(std::vector<std::pair<std::string, Value>> members) {
  cs2_assets::kv3::Object o;
  for (auto& [k, v] : members) o.emplace_back(cs2_assets::kv3::make_str(k), std::move(v));
  return Value(std::move(o));
}
Value particle(const std::string& system, const std::string& tags, const std::string& config = "") {
  std::vector<std::pair<std::string, Value>> m{{"_class", text("CNmParticleEvent")}, {"m_hParticleSystem", text(system)},
                                              {"m_tags", text(tags)}};
  // An empty config leaves the key out altogether, so events without m_config are tried too.
  if (!config.empty()) m.emplace_back("m_config", text(config));
  return object(std::move(m));
}

// Particle systems by path, and what the search loaded.
struct Systems {
  std::map<std::string, Value> files;
  std::vector<std::string> loaded;
  // The returned function keeps a pointer to this object, which must outlive it and stay in place.
  // Files are looked up at call time, so a test may change them between searches. A path is
  // recorded before the lookup, so failed requests count as well.
  Loader loader() {
    return [this](std::string_view path) -> std::optional<Value> {
      loaded.emplace_back(path);
      auto it = files.find(std::string(path));
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

TEST(gunfire, finds_the_primary_flash_and_the_shell) {
  Systems s;
  // The list puts the "_alt" system before the wanted one and names a smoke system that is not in
  // the files, so the search must get past both.
  s.files["p/muzzle.vpcf"] = object({{"children", list({text("p/flash_primaryflash_alt.vpcf"), text("p/smoke.vpcf"),
                                                       text("p/flash_primaryflash.vpcf")})}});
  s.files["p/flash_primaryflash_alt.vpcf"] = object({{"tex", text("alt.vtex")}});
  // The link back to the muzzle system makes a cycle, which the search has to survive.
  s.files["p/flash_primaryflash.vpcf"] = object({{"tex", text("materials/flash.vtex")}, {"x", text("p/muzzle.vpcf")}});
  s.files["p/noshell.vpcf"] = object({{"m", text("weapons/models/other.vmdl")}});
  s.files["p/shell.vpcf"] = object({{"m", list({text("x.vmdl"), text("weapons/models/shared/shells/shell_762.vmdl")})}});
  // The first shell_eject event leads only to a model that is no shell, so the search must go on
  // to a later event. The last item is a plain string and must be ignored.
  const Value data = object({{"m_events", list({particle("p/noshell.vpcf", "", "shell_eject"),
                                                particle("p/muzzle.vpcf", "weapon,muzzleflash"),
                                                particle("p/shell.vpcf", "", "shell_eject"), text("junk")})}});
  const ShotAssets a = find_assets(data, s.loader());
  EXPECT_EQ(a.flash, "materials/flash.vtex");
  EXPECT_EQ(a.shell, "weapons/models/shared/shells/shell_762.vmdl");
  // The "_alt" system never gives the texture; each system loads once.
  EXPECT_EQ(std::count(s.loaded.begin(), s.loaded.end(), "p/muzzle.vpcf"), 1);
  // Data without any events gives empty assets, not an error.
  EXPECT_EQ(find_assets(object({}), s.loader()), ShotAssets{});
}

TEST(gunfire, flash_search_stops_below_depth_three) {
  Systems s;
  s.files["d0.vpcf"] = object({{"c", text("d1.vpcf")}});
  s.files["d1.vpcf"] = object({{"c", text("d2.vpcf")}});
  s.files["d2.vpcf"] = object({{"c", text("d3.vpcf")}});
  // Counting the event's own system d0 as depth 0, this flash is at depth 4, one too deep.
  s.files["d3.vpcf"] = object({{"c", text("d4_primaryflash.vpcf")}});
  s.files["d4_primaryflash.vpcf"] = object({{"t", text("deep.vtex")}});
  const Value deep = object({{"m_events", list({particle("d0.vpcf", "muzzleflash")})}});
  EXPECT_EQ(find_assets(deep, s.loader()).flash, std::nullopt);
  // The same chain now ends at depth 3 and is found. That also shows that nothing is remembered
  // from the search before, since d2 was already loaded there.
  s.files["d2.vpcf"] = object({{"c", text("d3_primaryflash.vpcf")}});
  s.files["d3_primaryflash.vpcf"] = object({{"t", text("level3.vtex")}});
  EXPECT_EQ(find_assets(deep, s.loader()).flash, "level3.vtex");
}

TEST(gunfire, kick_per_weapon) {
  // The upper-case name and the empty one get the default of 0.9: names are matched with regard to
  // case.
  const std::pair<const char*, float> cases[] = {{"weapon_ak47", 0.9f},  {"weapon_awp", 2.4f},   {"weapon_revolver", 2.2f},
                                                 {"weapon_nova", 2.0f},  {"weapon_glock", 1.1f}, {"weapon_p90", 0.6f},
                                                 {"weapon_taser", 0.4f}, {"WEAPON_AWP", 0.9f},   {"", 0.9f}};
  for (auto [w, k] : cases) EXPECT_FLOAT_EQ(kick_degrees(w), k) << w;
}

Camera level() { return Camera{960, 540, {0, 0, 64}, 0, 0, 1.2f}; }

TEST(gunfire, flash_sprites_last_fifty_milliseconds) {
  const Vec3 muzzle{10, 0, 60};
  struct Case {
    float age;
    std::size_t vertices;
  };
  // The flash shows from age 0 up to but not including 0.05 s, and a negative age draws nothing.
  // 48 vertices are eight quads of six.
  for (const Case c : {Case{0, 48}, Case{0.049f, 48}, Case{0.05f, 0}, Case{-0.01f, 0}}) {
    std::vector<gpu::SpriteVertex> out;
    flash_sprites(out, {Fired{"weapon_ak47", c.age, 3, {}, {1, 0, 0}}}, muzzle, level(), {});
    EXPECT_EQ(out.size(), c.vertices) << c.age;
    // Without sheets every sprite covers the whole texture.
    for (const auto& v : out) {
      EXPECT_TRUE(v.uv[0] == 0 || v.uv[0] == 1);
      EXPECT_TRUE(v.uv[1] == 0 || v.uv[1] == 1);
      // A sprite centred at least 3 units ahead of the muzzle with a half size of at most 2.5
      // reaches back 2.5 * sqrt(2), about 3.54, when turned on its corner. So no x may be below
      // about 9.46.
      EXPECT_GE(v.pos[0], muzzle.x + 3 - 2.5f * std::sqrt(2.0f) - 1e-3f);
    }
  }
  // A sheet with no frames skips its sprites; the same shot draws the same way again.
  std::vector<gpu::SpriteVertex> a, b, none;
  const std::vector<Fired> shot{Fired{"weapon_ak47", 0.01f, 9, {}, {1, 0, 0}}};
  // One sheet with two frames, each a quarter of the texture.
  flash_sprites(a, shot, muzzle, level(), {{{0, 0, 0.5f, 0.5f}, {0.5f, 0, 1, 0.5f}}});
  flash_sprites(b, shot, muzzle, level(), {{{0, 0, 0.5f, 0.5f}, {0.5f, 0, 1, 0.5f}}});
  flash_sprites(none, shot, muzzle, level(), {{}});
  ASSERT_EQ(a.size(), 48u);
  // Comparing bytes asks for exact repetition: any randomness must come from the shot itself, or
  // the sprites would flicker between frames.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])), 0);
  EXPECT_TRUE(none.empty());
}

// The tracer's tail and head along the line from the origin.
std::optional<std::pair<float, float>> tracer_span(float end_distance, float age) {
  std::vector<gpu::OverlayVertex> out;
  const Vec3 origin{0, 0, 0};
  // The shot runs along +x from the origin, so a vertex's x is its distance along the line.
  world_effects(out, {{Fired{"weapon_ak47", age, 1, {0, 0, 0}, {1, 0, 0}}, Hit{{end_distance, 0, 0}, {-1, 0, 0}}}},
                origin, {0, 50, 0});
  // Decal (42 vertices) first, then the tracer (6) when drawn.
  if (out.size() < 48 || out[42].color[3] != 0) return std::nullopt;
  // Each end of the strip has a vertex on either side of the line; their mean cancels the width.
  const float tail = (out[42].pos[0] + out[43].pos[0]) / 2, head = (out[44].pos[0] + out[47].pos[0]) / 2;
  return std::pair{tail, head};
}

TEST(gunfire, tracer_extents) {
  struct Case {
    float end, age;
    std::optional<std::pair<float, float>> span;
  };
  // The numbers fit a head flying 7000 units a second and stopping at the hit, with the tail 260
  // behind it but never before the start. At 0.01 s the head is at 70; at 0.1 s the long shot
  // spans 440 to 700. The short tracer goes once 7000 * age passes 100 + 260, just after 0.0514 s.
  // The long one is gone at 0.2 s although its head would only be at 1400, so age ends it as well.
  const Case cases[] = {{100, 0.01f, std::pair{0.0f, 70.0f}},
                        {100, 1.0f / 70, std::pair{0.0f, 100.0f}},
                        {100, 0.05f, std::pair{0.0f, 100.0f}},
                        {100, 0.0515f, std::nullopt},
                        {2000, 0.1f, std::pair{440.0f, 700.0f}},
                        {2000, 0.2f, std::nullopt}};
  for (const Case& c : cases) {
    auto got = tracer_span(c.end, c.age);
    ASSERT_EQ(got.has_value(), c.span.has_value()) << c.end << " " << c.age;
    if (got) {
      EXPECT_NEAR(got->first, c.span->first, 0.05f) << c.end << " " << c.age;
      EXPECT_NEAR(got->second, c.span->second, 0.05f) << c.end << " " << c.age;
    }
  }
}

TEST(gunfire, decals_impacts_and_dust) {
  // A floor hit: a flat decal 0.25 above the floor, the flash sphere while under 0.05 s, three dust spheres.
  std::vector<gpu::OverlayVertex> out;
  world_effects(out, {{Fired{"weapon_ak47", 0.0f, 1, {0, 0, 64}, {0, 0, -1}}, Hit{{5, 5, 0}, {0, 0, 1}}}}, std::nullopt,
                {0, 0, 64});
  // The decal is a fan of 14 triangles, 42 vertices, and a sphere has 960. Without a muzzle
  // position there is no tracer.
  ASSERT_EQ(out.size(), 42u + 960u + 3 * 960u);
  EXPECT_FLOAT_EQ(out[0].pos[2], 0.25f);
  EXPECT_NEAR(out[1].pos[0], 5 + 1.1f, 1e-5);  // rim along b1 = (1, 0, 0)
  EXPECT_NEAR(out[1].pos[1], 5, 1e-5);
  EXPECT_NEAR(out[2].pos[1] - 5, 1.1f * std::sin(6.2831855f / 14), 1e-5);  // toward b2 = (0, 1, 0)
  std::vector<gpu::OverlayVertex> later;
  world_effects(later, {{Fired{"weapon_ak47", 0.05f, 1, {0, 0, 64}, {0, 0, -1}}, Hit{{5, 5, 0}, {0, 0, 1}}}},
                std::nullopt, {0, 0, 64});
  EXPECT_EQ(later.size(), 42u + 3 * 960u);  // no flash at exactly 0.05 s

  // Of 45 shots only hits among the newest 40 leave decals.
  std::vector<std::pair<Fired, std::optional<Hit>>> many;
  for (std::uint32_t i = 0; i < 45; ++i) many.push_back({Fired{"weapon_ak47", 1.0f, i, {}, {1, 0, 0}}, Hit{{1, 0, 0}, {0, 0, 1}}});
  std::vector<gpu::OverlayVertex> decals;
  world_effects(decals, many, std::nullopt, {0, 0, 0});
  // The exact count also shows that flash and dust are over after one second.
  EXPECT_EQ(decals.size(), 40u * 42u);
}

TEST(gunfire, casings_fly_and_fall) {
  const Vec3 eject{10, -2, 60};
  // The third casing, at 0.45 s, has expired, so two matrices remain, in the order of the shots.
  const std::vector<Fired> shots{{"weapon_ak47", 0.0f, 1, {}, {1, 0, 0}}, {"weapon_ak47", 0.2f, 2, {}, {1, 0, 0}},
                                 {"weapon_ak47", 0.45f, 3, {}, {1, 0, 0}}};
  const auto c = casings(shots, eject, level());
  ASSERT_EQ(c.size(), 2u);
  // Elements 12 to 14 of the matrix hold the position; at age 0 that is the ejection point.
  EXPECT_FLOAT_EQ(c[0][12], eject.x);
  EXPECT_FLOAT_EQ(c[0][14], eject.z);
  // After 0.2 s it has flown right (camera right is -y at yaw 0) and its fall of 12 units is in the height.
  const std::uint32_t s = stream(2);
  // This repeats the random draw of the casing code for shot number 2, so the constant and the
  // range of 50 plus up to 25 must match the code there.
  const float up = rnd(s, 0x9d9af417u) * 25 + 50;
  EXPECT_NEAR(c[1][14], eject.z + up * 0.2f - 300 * 0.04f, 1e-3);
  // The sideways speed must exceed 199 units a second, at least 39.8 units after 0.2 s.
  EXPECT_LT(c[1][13], eject.y - 0.2f * 199);
  // The frame stays orthonormal while it spins.
  for (const Mat4& m : c)
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(m[a * 4] * m[a * 4] + m[a * 4 + 1] * m[a * 4 + 1] + m[a * 4 + 2] * m[a * 4 + 2], 1, 1e-4);
  EXPECT_EQ(casings(shots, eject, level()), c);
}

}  // namespace
}  // namespace cs2_render::gunfire
