// What the map's looks do to the picture, on the software device, from maps
// and materials built here: the sky cube, the 3D skybox, the baked
// lightmap, the sun, run-time point and spot lights (and the shaders' light
// function against the processor's), water, shadow-only surfaces, the
// post-processing record and its grading table, and muzzle-flash sprites.
// Pixels are checked against the values the composite's formulas give, and
// each picture against a kept one; the pictures are kept as artefacts in
// <build>/cs2-render/gpu-artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cs2-assets/map/lighting.hpp"
#include "cs2-render/gpu/lights.hpp"
#include "cs2-render/gpu/pipeline.hpp"
#include "cs2-render/gpu/renderer.hpp"
#include "cs2-render/gpu/shaders.hpp"
#include "cs2-render/load/characters.hpp"
#include "cs2-render/load/map.hpp"
#include "cs2-render/tests/golden.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"
#include "cs2-render/tests/map_builder.hpp"
#include "cs2-render/tests/probe_pass.hpp"

namespace cs2_render::gpu::looks_tests {
namespace {

namespace fs = std::filesystem;
using load::LoadedMap;
using cs2_render::testing::add_quad;
using V3 = std::array<float, 3>;

// Words of the fragment shader that shader_lights runs. What it reads has to match the descriptor
// layouts built there: the globals at binding 0 and the light table at binding 7 of set 0, the
// sample points at binding 0 of set 1.
constexpr std::uint32_t kLightProbe[] = {
#include "fs_light_probe.spv.inc"
};

// --- the composite's formulas, for the values a pixel must have ---

float srgb(float c) {
  // Cutting to 0..1 first keeps 255 times the result inside a byte. The tone curves may hand in
  // values slightly below 0 or above 1, and 1 itself comes out as 1.055 - 0.055 = 1.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Without baked lighting: ACES, then sRGB, as 8-bit.
std::array<int, 3> aces8(V3 c) {
  // Each row sums to 1 within rounding, so a grey input stays grey through both matrices and only
  // coloured light shifts between channels.
  const float m_in[3][3] = {{0.59719f, 0.35458f, 0.04823f}, {0.07600f, 0.90834f, 0.01566f}, {0.02840f, 0.13383f, 0.83777f}};
  const float m_out[3][3] = {{1.60475f, -0.53108f, -0.07367f}, {-0.10208f, 1.10813f, -0.00605f}, {-0.00327f, -0.07276f, 1.07602f}};
  float x[3], y[3];
  for (int i = 0; i < 3; ++i) x[i] = c[i] * 0.95f / 0.6f;
  for (int i = 0; i < 3; ++i) y[i] = m_in[i][0] * x[0] + m_in[i][1] * x[1] + m_in[i][2] * x[2];
  // At v = 0 this gives about -0.0004, not 0; the clamp in srgb turns that into a plain black.
  for (float& v : y) v = (v * (v + 0.0245786f) - 0.000090537f) / (v * (0.983729f * v + 0.4329510f) + 0.238081f);
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<int>(std::lround(255 * srgb(m_out[i][0] * y[0] + m_out[i][1] * y[1] + m_out[i][2] * y[2])));
  return out;
}

// With baked lighting: the game's tone curve (the default one) at an
// exposure, then sRGB, as 8-bit.
std::array<int, 3> tone8(V3 c, float exposure = 1) {
  const auto& k = cs2_assets::kDefaultCurve;
  const float a = k[0], b = k[1], cc = k[2], d = k[3], e = k[4], f = k[5], w = k[6];
  // h(0) is d*e / (d*f) - e/f = 0, so black stays black. Dividing by h(w) below makes the white
  // point w come out as exactly 1.
  auto h = [&](float x) { return (x * (a * x + cc * b) + d * e) / (x * (a * x + b) + d * f) - e / f; };
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) {
    // Exposure multiplies the light before the curve, so doubling it does not double the pixel.
    // Light past the white point is held at w and comes out as 255.
    const float x = std::min(2.8f * c[i] * exposure, w);
    out[i] = static_cast<int>(std::lround(255 * srgb(std::clamp(h(x) / h(w), 0.0f, 1.0f))));
  }
  return out;
}

// Pixels are four bytes each, in rows without padding. x and y must lie inside the frame; the
// fourth byte is left out of every comparison.
std::array<int, 3> rgb_at(const Frame& f, std::uint32_t x, std::uint32_t y) {
  const std::size_t i = (std::size_t{y} * f.width + x) * 4;
  return {f.pixels[i], f.pixels[i + 1], f.pixels[i + 2]};
}

std::string text(const std::array<int, 3>& p) {
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// Each channel is checked on its own, so one wrong pixel can report up to three failures, each
// with the whole colour. The tolerance is in steps of 8 bits.
void expect_near(const std::array<int, 3>& got, const std::array<int, 3>& want, int tolerance, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    EXPECT_LE(std::abs(got[i] - want[i]), tolerance) << what << ": " << text(got) << ", want " << text(want);
}

fs::path artefacts() { return fs::path(TOVRIN_BINARY_DIR) / "cs2-render" / "gpu-artefacts"; }

// The tests call this before expect_golden, so the new picture is already on disk when the
// comparison fails. A failed write fails the test without stopping it.
void keep(const Frame& f, const std::string& name) {
  EXPECT_TRUE(cs2_render::testing::write_png(f, artefacts() / (name + ".png"))) << name;
}

// --- maps and textures ---

// A colour of 5, 6 and 5 bits, and its value as the sampler reads it.
struct Rgb565 {
  // Red is the top five bits, green the middle six, blue the low five. 0xF800 therefore reads as
  // 31/31, 0, 0, which is full red.
  std::uint16_t bits;
  V3 value() const { return {float(bits >> 11) / 31, float((bits >> 5) & 63) / 63, float(bits & 31) / 31}; }
};

// Block-compressed layers of one colour each, 4 x 4 texels.
load::TexData solid_blocks(const std::vector<Rgb565>& layers) {
  // A 4 x 4 layer is a single eight-byte block, and the layers follow one another in one mip
  // level, so the six faces of a sky cube make 48 bytes.
  load::TexData t;
  t.width = t.height = 4;
  t.layers = static_cast<std::uint32_t>(layers.size());
  t.format = cs2_assets::Format{cs2_assets::Format::Dxt1, 0};
  t.compressed = true;
  t.linear = true;
  std::vector<std::uint8_t> level;
  for (const Rgb565& c : layers) {
    const std::uint8_t lo = static_cast<std::uint8_t>(c.bits & 0xff), hi = static_cast<std::uint8_t>(c.bits >> 8);
    // A block is two end colours, low byte first, then four bytes of texel indices. Both ends are
    // the same colour and all the indices are 0, so the texels decode to exactly that colour with
    // no blending.
    for (std::uint8_t byte : {lo, hi, lo, hi, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
      level.push_back(byte);
  }
  t.mips = {level};
  return t;
}

load::TexData rgba(std::uint32_t w, std::uint32_t h, std::array<std::uint8_t, 4> c) {
  load::TexData t;
  t.width = w;
  t.height = h;
  t.format = cs2_assets::Format{cs2_assets::Format::Rgba8, 0};
  std::vector<std::uint8_t> level;
  for (std::uint32_t i = 0; i < w * h; ++i) level.insert(level.end(), c.begin(), c.end());
  t.mips = {level};
  return t;
}

LoadedMap empty_map() {
  LoadedMap m;
  load::MatInfo mat;
  // Some quads show the camera their back. The squares of the skybox test have normals along +x,
  // away from an eye at the origin that looks along +x. This is material 0, the default of
  // add_quad and add_floor.
  mat.two_sided = true;
  m.materials.push_back(mat);
  return m;
}

constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
constexpr std::array<std::uint8_t, 4> kBaked{0, 255, 0, 0};
constexpr std::array<std::uint8_t, 4> kSkybox{0, 128, 0, 0};

// The paint comes before the tint here, the other way round from add_quad. Both are four bytes, so
// swapped arguments still compile. The corners run counter-clockwise seen from above, which gives
// a normal of +z; floor_at only fits a floor left at z = 0.
void add_floor(LoadedMap& m, float half, std::array<std::uint8_t, 4> paint, std::uint32_t material = 0, float z = 0,
               std::array<std::uint8_t, 4> tint = kWhite) {
  add_quad(m, {Vec3{-half, -half, z}, Vec3{half, -half, z}, Vec3{half, half, z}, Vec3{-half, half, z}}, tint, material, paint);
}

// Baked lighting of one irradiance colour, its average white (so the
// run-time lights are capped at 4), no sun.
void bake(LoadedMap& m, Rgb565 irradiance) {
  load::LightmapData lm;
  lm.irradiance = solid_blocks({irradiance});
  lm.irradiance.linear = false;
  lm.average = {1, 1, 1, 0};
  m.lightmap = lm;
}

// Above the floor, looking down at it at a slant.
Camera above(float w, float h) { return Camera{w, h, {0, -350, 450}, 90, -0.95f, 1.1f}; }

// Where the ray through a pixel's middle meets the plane z = 0.
Vec3 floor_at(const Camera& cam, std::uint32_t x, std::uint32_t y) {
  // The half moves from the pixel's corner to its middle, where a frame of one sample takes its
  // colour.
  auto [eye, dir] = cam.ray(float(x) + 0.5f, float(y) + 0.5f);
  // Solves eye.z + t * dir.z = 0; an eye at 450 with dir.z = -0.9 gives t = 500. The ray has to
  // point downwards, which the camera of above() ensures by its steep pitch; a level ray would
  // divide by zero.
  const float t = -eye.z / dir.z;
  return eye + dir * t;
}

// Renders and reads back in one step, so the frame returned belongs to this call's camera and
// options. The default options leave baked lighting off, and such pixels are compared with aces8.
Frame draw(Renderer& r, const Camera& cam, std::uint32_t w, std::uint32_t h, FrameOptions o = {}, std::uint32_t samples = 1) {
  r.render(cam, w, h, 0, samples, o);
  auto f = r.read();
  EXPECT_TRUE(f) << (f ? "" : f.error().text());
  return f ? *f : Frame{};
}

// The options that turn baked lighting on. Pixels drawn with them are compared with tone8, as the
// composite then uses the game's curve instead of ACES.
constexpr FrameOptions kBakedFrame{true, true, false, false};

class looks : public testing::GpuTest {};

// Each look aims a small camera down one axis and compares the middle pixel with that face's
// colour times the tint, put through aces8. The +y face, for example, is pure blue, so with the
// tint it must match aces8 of 0, 0, 0.5. The map is set again after each change of the sky's yaw.
TEST_F(looks, the_sky_cube_shows_its_face_in_each_direction_tinted_and_turned_by_its_yaw) {
  // Faces in the order +x, -x, +y, -y, +z, -z.
  const std::vector<Rgb565> faces{{0xF800}, {0x07E0}, {0x001F}, {0xFFE0}, {0x07FF}, {0xF81F}};
  LoadedMap m = empty_map();
  load::SkyData sky;
  sky.cube = solid_blocks(faces);
  sky.tint = {0.5f, 0.25f, 0.5f};
  m.sky = sky;
  Renderer r(*gpu);
  r.set_map(m);
  struct Look {
    const char* name;
    // The yaws are in degrees and the pitch in radians. 1.5 is just short of a right angle
    // (1.5708), so "up" and "down" look almost straight along the z axis, well inside the face.
    float yaw, pitch, sky_yaw;
    std::size_t face;
  };
  // Turning the sky by 90 carries the +x face round to +y. Looking along +y then shows face 0, and
  // looking along +x shows face 3, the one that was at -y.
  const Look looks_at[] = {
      {"+x", 0, 0, 0, 0},      {"-x", 180, 0, 0, 1},   {"+y", 90, 0, 0, 2},        {"-y", -90, 0, 0, 3},
      {"up", 0, 1.5f, 0, 4},   {"down", 0, -1.5f, 0, 5}, {"+x, sky turned 90", 0, 0, 90, 3},
      {"+y, sky turned 90", 90, 0, 90, 0},
  };
  for (const Look& l : looks_at) {
    m.sky->yaw = l.sky_yaw;
    r.set_map(m);
    const Frame f = draw(r, Camera{16, 16, {0, 0, 0}, l.yaw, l.pitch, 1.0f}, 16, 16);
    const V3 c = faces[l.face].value();
    expect_near(rgb_at(f, 8, 8), aces8({c[0] * 0.5f, c[1] * 0.25f, c[2] * 0.5f}), 2, l.name);
  }
  // Without a sky cube the sky is the drawn gradient, not a face.
  m.sky->yaw = 0;
  r.set_map(m);
  // Yaw 45 with a raised pitch brings the +x, +y and +z faces into one view, so the kept picture
  // also covers the seams where they meet.
  const Camera corner{96, 54, {0, 0, 0}, 45, 0.45f, 1.4f};
  const Frame with = draw(r, corner, 96, 54);
  LoadedMap plain = empty_map();
  r.set_map(plain);
  const Frame without = draw(r, Camera{16, 16, {0, 0, 0}, 0, 0, 1.0f}, 16, 16);
  // The value compared against is the +x face, full red, after its tint of 0.5: the colour this
  // view would have if the earlier cube were still in use.
  EXPECT_NE(rgb_at(without, 8, 8), aces8({0.5f, 0, 0}));
  keep(with, "sky_cube");
  cs2_render::testing::expect_golden(with, "sky_cube");
}

TEST_F(looks, a_3d_skybox_surface_stays_behind_the_map_however_near_it_lies) {
  // Both scenes hold the same two squares; only the paint of the nearer one differs, so any change
  // in which square wins comes from its surface class.
  auto scene = [](std::array<std::uint8_t, 4> paint) {
    LoadedMap m = empty_map();
    m.bounds = {{-2000, -2000, -2000}, {2000, 2000, 2000}};
    // The map's red square, far; the green square of the skybox, near and larger.
    add_quad(m, {Vec3{300, -30, -30}, Vec3{300, 30, -30}, Vec3{300, 30, 30}, Vec3{300, -30, 30}}, {255, 0, 0, 255});
    add_quad(m, {Vec3{150, -60, -60}, Vec3{150, 60, -60}, Vec3{150, 60, 60}, Vec3{150, -60, 60}}, {0, 255, 0, 255}, 0, paint);
    return m;
  };
  Renderer r(*gpu);
  const Camera cam{64, 64, {0, 0, 0}, 0, 0, 1.0f};
  r.set_map(scene(kSkybox));
  const Frame skybox = draw(r, cam, 64, 64, {}, 4);
  r.set_map(scene({}));
  const Frame near = draw(r, cam, 64, 64, {}, 4);
  // With an opening of 1 radian, a slope of 1 is 32 / tan(0.5), about 58.6 pixels. The red square
  // (30 / 300) reaches 5.9 pixels from the middle and the green one (60 / 150) 23.4, so 14 pixels
  // out lies on green alone.
  const auto mid = rgb_at(skybox, 32, 32), ring = rgb_at(skybox, 32, 32 + 14), plain = rgb_at(near, 32, 32);
  EXPECT_GT(mid[0], mid[1] + 40) << "the map's square in front: " << text(mid);
  EXPECT_GT(ring[1], ring[0] + 40) << "the skybox around it: " << text(ring);
  EXPECT_GT(plain[1], plain[0] + 40) << "without the skybox paint the nearer square hides it: " << text(plain);
  keep(skybox, "skybox");
  cs2_render::testing::expect_golden(skybox, "skybox");
}

TEST_F(looks, the_baked_lightmap_lights_baked_surfaces_with_its_irradiance) {
  // Reads back as 16/31, 32/63 and 8/31, about 0.52, 0.51 and 0.26. Blue is half of the others, so
  // a swapped channel shows.
  const Rgb565 irr{(16 << 11) | (32 << 5) | 8};
  LoadedMap m = empty_map();
  m.bounds = {{-2000, -2000, -2000}, {2000, 2000, 2000}};
  bake(m, irr);
  add_floor(m, 1000, kBaked);
  // A wall of the unbaked class standing on it, facing the camera.
  add_quad(m, {Vec3{-400, 100, 0}, Vec3{400, 100, 0}, Vec3{400, 100, 150}, Vec3{-400, 100, 150}}, kWhite);
  Renderer r(*gpu);
  r.set_map(m);
  const Camera cam = above(96, 54);
  const Frame baked = draw(r, cam, 96, 54, kBakedFrame);
  const Frame unbaked = draw(r, cam, 96, 54);
  // The middle ray of this camera meets the floor near y = -28, and row 50 lies below the middle
  // row, so this pixel is on the floor in front of the wall at y = 100.
  const auto floor = rgb_at(baked, 48, 50);
  expect_near(floor, tone8(irr.value()), 2, "the baked floor");
  EXPECT_NE(rgb_at(unbaked, 48, 50), floor) << "lit without the lightmap when baked lighting is off";
  // The wall is 150 high and this point is 60 up its middle, so the pixel found is clear of the
  // wall's edges. The projection can come back empty, hence the assertion before it is used.
  auto wall_at = cam.project({0, 100, 60});
  ASSERT_TRUE(wall_at);
  const auto wall = rgb_at(baked, std::uint32_t((*wall_at)[0]), std::uint32_t((*wall_at)[1]));
  EXPECT_NE(wall, floor) << "a surface of the unbaked class is not lit by the irradiance";
  keep(baked, "lightmap");
  cs2_render::testing::expect_golden(baked, "lightmap");
}

// Each case bakes a black irradiance, so the sun is the floor's only light and the pixel can be
// worked out from strength, colour and angle alone.
TEST_F(looks, the_sun_lights_a_baked_floor_by_its_colour_strength_and_the_cosine_of_its_angle) {
  struct Case {
    const char* name;
    std::array<float, 3> direction, colour;
    float strength;
    // The cosine as the lighting uses it, cut at 0: the sun below the floor has 0 here, not -1.
    float cosine;
  };
  const float s60 = std::sin(1.0471976f), c60 = std::cos(1.0471976f);
  const Case cases[] = {
      {"overhead", {0, 0, 1}, {1, 1, 1}, 2, 1},
      {"60 degrees off", {s60, 0, c60}, {1, 1, 1}, 2, 0.5f},
      {"a warm sun", {0, 0, 1}, {1, 0.5f, 0.25f}, 2, 1},
      {"below the floor", {0, 0, -1}, {1, 1, 1}, 2, 0},
      {"no run-time sun", {0, 0, 1}, {1, 1, 1}, 0, 0},
  };
  Renderer r(*gpu);
  const Camera cam = above(64, 36);
  std::vector<Frame> frames;
  for (const Case& c : cases) {
    LoadedMap m = empty_map();
    m.bounds = {{-1200, -1200, -300}, {1200, 1200, 300}};
    bake(m, Rgb565{0});
    add_floor(m, 1000, kBaked);
    m.sun_direction = c.direction;
    m.sun_color = c.colour;
    m.sun_strength = c.strength;
    r.set_map(m);
    const Frame f = draw(r, cam, 64, 36, kBakedFrame);
    // Diffuse light is strength / pi times the cosine. Strength 2 overhead gives 0.637, and the
    // same sun at 60 degrees gives 0.318.
    const float k = c.strength / 3.14159265f * c.cosine;
    // The sun's colour is turned into linear light by a power of 2.2 before it is scaled. For the
    // warm sun, 0.5 becomes 0.218 and 0.25 becomes 0.047, so the floor gets about 0.637, 0.139 and
    // 0.030.
    const V3 want{std::pow(c.colour[0], 2.2f) * k, std::pow(c.colour[1], 2.2f) * k, std::pow(c.colour[2], 2.2f) * k};
    expect_near(rgb_at(f, 32, 30), tone8(want), 2, c.name);
    frames.push_back(f);
  }
  // The frames go on the sheet in the order of the cases, so adding or moving a case changes the
  // kept picture too.
  const Frame sheet = cs2_render::testing::contact_sheet(frames);
  keep(sheet, "sun");
  cs2_render::testing::expect_golden(sheet, "sun");
}

// A point light over the floor's middle and a spot light aimed down beside it.
std::vector<cs2_assets::RuntimeLight> point_and_spot() {
  // Shared by two tests: one looks at the lit floor, the other compares single points. Several
  // sample points below are placed by these positions and ranges, so moving a light means placing
  // them again.
  cs2_assets::RuntimeLight point;
  point.kind = cs2_assets::LightKind::Omni2;
  point.position = {0, 0, 60};
  point.color = {1, 1, 1};
  point.intensity = 0.6f;
  point.range = 260;
  point.skirt = 0.3f;
  cs2_assets::RuntimeLight spot;
  spot.kind = cs2_assets::LightKind::Barn;
  spot.position = {220, 40, 160};
  // The light looks straight down, so its up has to be a horizontal axis. Choosing x settles which
  // way the half width and half height lie on the floor.
  spot.forward = {0, 0, -1};
  spot.up = {1, 0, 0};
  spot.size = {60, 40, 1.0f / 50};  // half width, half height, frustum scale
  spot.soft_x = 0.3f;
  spot.soft_y = 0.2f;
  spot.color = {1, 0.6f, 0.3f};
  spot.intensity = 3;
  spot.range = 400;
  spot.skirt = 0.1f;
  return {point, spot};
}

// The expected pixels come from the processor's light function, fed with the same table records
// that gpu_lights makes from the map's lights. The irradiance is black, so whatever is seen on the
// floor comes from these two lights.
TEST_F(looks, point_and_spot_lights_light_the_floor_as_the_light_function_says) {
  LoadedMap m = empty_map();
  m.bounds = {{-2000, -2000, -2000}, {2000, 2000, 2000}};
  bake(m, Rgb565{0});
  add_floor(m, 1000, kBaked);
  m.lights = point_and_spot();
  std::vector<lights::RuntimeLight> runtime;
  for (const auto& l : m.lights) runtime.push_back(lights::RuntimeLight::from(l));
  const lights::Table table = lights::gpu_lights(runtime, 0);
  ASSERT_EQ(table.count, 2u);
  Renderer r(*gpu);
  r.set_map(m);
  const std::uint32_t w = 128, h = 72;
  const Camera cam = above(float(w), float(h));
  const Frame f = draw(r, cam, w, h, kBakedFrame);
  int lit = 0, dark = 0, checked = 0;
  // A step of 5 gives 14 rows of 26 samples, 364 in all, before those off the floor are dropped.
  for (std::uint32_t y = 2; y < h; y += 5)
    for (std::uint32_t x = 2; x < w; x += 5) {
      const Vec3 p = floor_at(cam, x, y);
      // The floor ends at 1000; stopping at 900 keeps the samples away from its edge, beyond which
      // a pixel shows something else.
      if (std::max(std::abs(p.x), std::abs(p.y)) > 900) continue;
      Vec3 c = lights::runtime_lights(table, p, {0, 0, 1});
      // The small last value keeps the division below from dividing by zero where no light
      // reaches.
      const float most = std::max({c.x, c.y, c.z, 0.000001f});
      // Scales all three channels together, so the cap keeps the hue: 8, 4, 2 becomes 4, 2, 1.
      // Light whose largest channel is under 4 is left as it is.
      c = c * std::min(1.0f, 4.0f / most);
      const auto want = tone8({c.x, c.y, c.z});
      expect_near(rgb_at(f, x, y), want, 3, "at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      ++checked;
      // The two counts make sure that the grid really covers lit and unlit floor; without them, a
      // picture that is black throughout could agree with a light function that gives nothing.
      if (want[0] > 40) ++lit;
      if (want[0] == 0) ++dark;
    }
  EXPECT_GT(lit, 10) << "samples under the lights";
  EXPECT_GT(dark, 10) << "samples out of their reach";
  EXPECT_GT(checked, 150);
  keep(f, "point_and_spot");
  cs2_render::testing::expect_golden(f, "point_and_spot");
}

// The map shader's light function run on the device at given points.
std::vector<V3> shader_lights(const DevicePtr& dev, const lights::Table& table, const std::vector<Vec3>& points,
                              const std::vector<Vec3>& normals, const std::vector<std::array<float, 4>>& masks) {
  // Draws one pixel per point into a float target and reads the colours back, so the shader's
  // results can be compared without tone mapping or rounding to 8 bits. At most 32 points fit the
  // probe buffer, and normals and masks need an entry for each point.
  auto& vk = dev->vk;
  const std::uint32_t n = static_cast<std::uint32_t>(points.size());
  const VkShaderStageFlags fs = VK_SHADER_STAGE_FRAGMENT_BIT;
  VkDescriptorSetLayoutBinding globals_b[2] = {{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, fs, nullptr},
                                               {7, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, fs, nullptr}};
  VkDescriptorSetLayoutBinding probe_b{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, fs, nullptr};
  VkDescriptorSetLayout sets[2];
  VkDescriptorSetLayoutCreateInfo li{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  li.bindingCount = 2;
  li.pBindings = globals_b;
  vk.vkCreateDescriptorSetLayout(dev->device, &li, nullptr, &sets[0]);
  li.bindingCount = 1;
  li.pBindings = &probe_b;
  vk.vkCreateDescriptorSetLayout(dev->device, &li, nullptr, &sets[1]);

  std::vector<float> globals(480 / 4, 0.0f);
  // Byte 3 * 64 + 15 * 16 + 12 = 444, so float 111 of 120. The rest stays zero. The offset has to
  // follow the shader's own layout of the globals, or the light count is read from the wrong
  // place.
  globals[(3 * 64 + 15 * 16 + 12) / 4] = float(table.count);  // post.w
  // Three runs of 32 four-float entries: positions from 0, normals from 32, masks from 64. Point 5
  // is thus spread over entries 5, 37 and 69; a 33rd point would run into the normals.
  std::vector<float> probe(3 * 32 * 4, 0.0f);
  for (std::uint32_t i = 0; i < n; ++i) {
    const Vec3 p = points[i], q = normals[i];
    std::copy_n(std::array<float, 4>{p.x, p.y, p.z, 1}.data(), 4, &probe[i * 4]);
    std::copy_n(std::array<float, 4>{q.x, q.y, q.z, 0}.data(), 4, &probe[(32 + i) * 4]);
    std::copy_n(masks[i].data(), 4, &probe[(64 + i) * 4]);
  }
  auto as_bytes = [](const auto& v) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(v.data()), v.size() * sizeof(v[0]));
  };
  const VkBufferUsageFlags ub = VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT;
  GroupPtr g0 = make_group(dev, sets[0], {Binding{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, buffer_with(dev, as_bytes(globals), ub)},
                                          Binding{7, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, buffer_with(dev, as_bytes(table.records), ub)}});
  GroupPtr g1 = make_group(dev, sets[1], {Binding{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, buffer_with(dev, as_bytes(probe), ub)}});
  // The target is n pixels wide and one high, 16 bytes to a pixel, so pixel i belongs to point i.
  const auto bytes = testing::probe_pass(dev, kLightProbe, {sets[0], sets[1]}, {g0->set, g1->set}, n, 1,
                                         VK_FORMAT_R32G32B32A32_SFLOAT, 16);
  std::vector<V3> result(n);
  // Copies red, green and blue, 12 of the 16 bytes, and drops alpha.
  for (std::uint32_t i = 0; i < n; ++i) std::memcpy(result[i].data(), bytes.data() + i * 16, 12);
  // The groups were made with these layouts, so they are let go before the layouts are destroyed.
  g0.reset();
  g1.reset();
  for (VkDescriptorSetLayout s : sets) vk.vkDestroyDescriptorSetLayout(dev->device, s, nullptr);
  return result;
}

TEST_F(looks, the_processor_light_function_gives_what_the_shaders_give_at_sample_points) {
  std::vector<lights::RuntimeLight> runtime;
  for (const auto& l : point_and_spot()) runtime.push_back(lights::RuntimeLight::from(l));
  // A rect light facing +y whose shadow sits in channel 1 of the mask.
  lights::RuntimeLight rect;
  rect.kind = 1;
  rect.pos = {-200, -100, 50};
  rect.dir = {0, 1, 0};
  rect.up = {0, 0, 1};
  rect.color = {0.2f, 0.9f, 0.4f};
  rect.intensity = 1.5f;
  rect.range = 300;
  // Channels count from 0, so this is the second value of a mask; the point that tests it carries
  // 0.75 there and 0 elsewhere.
  rect.shadow_channel = 1;
  runtime.push_back(rect);
  const lights::Table table = lights::gpu_lights(runtime, 4);
  ASSERT_EQ(table.count, 3u);
  std::vector<Vec3> points, normals;
  std::vector<std::array<float, 4>> masks;
  // Adds to the three lists together, so an index means the same point in each. Normals are
  // brought to unit length: 1, 1, 1 becomes about 0.577 in each direction.
  auto at = [&](Vec3 p, Vec3 n, std::array<float, 4> mask = {}) {
    points.push_back(p);
    normals.push_back(normalize_or_zero(n));
    masks.push_back(mask);
  };
  // The first four points lie 60, 127, 238 and 306 from the point light, whose range is 260. The
  // checks after the loop pick points 3, 9 and 10 by index, so new points belong at the end of
  // this list.
  at({0, 0, 0}, {0, 0, 1});             // under the point light
  at({100, 50, 0}, {0, 0, 1});          // in its reach, aslant
  at({0, 230, 0}, {0, 0, 1});           // in its skirt
  at({0, 300, 0}, {0, 0, 1});           // past its range
  at({0, 0, 120}, {0, 0, 1});           // above it, facing away
  at({220, 40, 0}, {0, 0, 1});          // the spot's middle
  at({370, 100, 0}, {0, 0, 1});         // in its soft edge
  at({220, 340, 0}, {0, 0, 1});         // outside its opening
  at({220, 40, 200}, {0, 0, -1});       // behind it
  at({-200, 0, 50}, {0, -1, 0});        // before the rect light
  at({-200, 0, 50}, {0, -1, 0}, {0, 0.75f, 0, 0});  // its shadow channel three quarters dark
  at({-200, -200, 50}, {0, 1, 0});      // behind the rect light
  at({-120, 20, 10}, {1, 1, 1});        // all three at once, tilted
  const std::vector<V3> got = shader_lights(gpu->device, table, points, normals, masks);
  ASSERT_EQ(got.size(), points.size());
  int lit = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 want = lights::runtime_lights(table, points[i], normals[i], &masks[i]);
    const float w[3] = {want.x, want.y, want.z};
    // Allows a tenth of a percent plus a small fixed amount: 0.5 may be off by about 0.0005. The
    // fixed part is what lets a result of exactly 0 be compared.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(got[i][k], w[k], 1e-5f + 1e-3f * std::abs(w[k])) << "point " << i << " channel " << k;
    // Counts points with real light, since two sides that both return 0 everywhere would agree.
    if (want.x + want.y + want.z > 0.01f) ++lit;
  }
  EXPECT_GE(lit, 5) << "the points lit by some light";
  // The rect light's shadow channel at three quarters leaves a quarter.
  const Vec3 open = lights::runtime_lights(table, points[9], normals[9], &masks[9]);
  const Vec3 shut = lights::runtime_lights(table, points[10], normals[10], &masks[10]);
  EXPECT_NEAR(shut.y, open.y * 0.25f, 1e-6f);
  // Point 3 is 306 from the point light (range 260), 450 from the rect light (range 300) and
  // outside the spot's opening. The result must be exactly zero, not just small. No mask is passed
  // here.
  EXPECT_EQ(lights::runtime_lights(table, points[3], normals[3]), Vec3{});
}

// The same red floor, 60 units down, is drawn with and without a water surface at z = 0. The
// checks compare channels with each other instead of a formula: red leads without water, blue
// leads with it.
TEST_F(looks, water_shows_its_murk_over_what_lies_below_it) {
  auto scene = [](bool water) {
    LoadedMap m = empty_map();
    m.bounds = {{-2000, -2000, -2000}, {2000, 2000, 2000}};
    add_floor(m, 1000, {}, 0, -60, {220, 60, 40, 255});
    if (water) {
      load::MatInfo mat;
      mat.pass = 6;
      cs2_assets::Water w;
      w.color = {0.1f, 0.3f, 0.5f};
      w.fog_color = {0.05f, 0.3f, 0.6f};
      w.fog_strength = 1;
      w.decay_color = {0.2f, 0.6f, 0.9f};
      w.decay_strength = 1;
      w.wave_scale = 1;
      mat.water = w;
      // The material has to be in the list before its quad is added, because add_quad copies the
      // pass from it into the draw. It becomes number 1, after the plain material of empty_map.
      m.materials.push_back(mat);
      add_quad(m, {Vec3{-1000, -1000, 0}, Vec3{1000, -1000, 0}, Vec3{1000, 1000, 0}, Vec3{-1000, 1000, 0}}, kWhite, 1);
    }
    return m;
  };
  Renderer r(*gpu);
  const Camera cam = above(96, 54);
  r.set_map(scene(false));
  const Frame dry = draw(r, cam, 96, 54, {}, 4);
  r.set_map(scene(true));
  const Frame wet = draw(r, cam, 96, 54, {}, 4);
  const auto below = rgb_at(dry, 48, 44), murk = rgb_at(wet, 48, 44);
  EXPECT_GT(below[0], below[2] + 30) << "the red floor: " << text(below);
  EXPECT_GT(murk[2], murk[0]) << "seen through 60 units of blue murk: " << text(murk);
  EXPECT_GT(murk[2], below[2] + 10) << text(murk) << " over " << text(below);
  // Drawn in the water pass only: a frame at one sample draws it too.
  const Frame one = draw(r, cam, 96, 54, {}, 1);
  EXPECT_GT(rgb_at(one, 48, 44)[2], below[2] + 10);
  keep(wet, "water");
  cs2_render::testing::expect_golden(wet, "water");
}

// The sun is straight overhead, so the square of 240 at height 100 throws its shadow on the floor
// directly below, between -120 and 120 on both axes. The black irradiance leaves that shadow fully
// black.
TEST_F(looks, a_shadow_only_surface_is_never_seen_but_shades_the_floor) {
  LoadedMap m = empty_map();
  load::MatInfo shadow_only;
  shadow_only.pass = 5;
  // Added before the quad below, which takes its pass from this entry; otherwise the draw would
  // fall back to pass 0.
  m.materials.push_back(shadow_only);
  m.bounds = {{-1200, -1200, -300}, {1200, 1200, 300}};
  bake(m, Rgb565{0});
  m.sun_direction = {0, 0, 1};
  m.sun_color = {1, 1, 1};
  m.sun_strength = 2;
  add_floor(m, 1000, kBaked);
  add_quad(m, {Vec3{-120, -120, 100}, Vec3{120, -120, 100}, Vec3{120, 120, 100}, Vec3{-120, 120, 100}}, kWhite, 1, kBaked);
  Renderer r(*gpu);
  r.set_map(m);
  const std::uint32_t w = 96, h = 54;
  const Camera cam = above(float(w), float(h));
  const Frame f = draw(r, cam, w, h, kBakedFrame);
  // Strength 2 over pi at a cosine of 1, with a white sun: about 0.637 in each channel.
  const auto sunlit = tone8({2 / 3.14159265f, 2 / 3.14159265f, 2 / 3.14159265f});
  int shaded = 0, open = 0;
  for (std::uint32_t y = 1; y < h; y += 3)
    for (std::uint32_t x = 1; x < w; x += 3) {
      const Vec3 p = floor_at(cam, x, y);
      // Samples between 100 and 150 are left out, since the shadow's edge at 120 may be soft. Seen
      // from the eye at height 450, the square would cover the floor up to about y = 254 if it
      // were drawn, so the sunlit samples behind the shadow also show that it is not.
      const float edge = std::max(std::abs(p.x), std::abs(p.y));
      if (edge < 100) {
        expect_near(rgb_at(f, x, y), tone8({0, 0, 0}), 2, "under the surface");
        ++shaded;
      } else if (edge > 150 && edge < 900) {
        expect_near(rgb_at(f, x, y), sunlit, 2, "in the sun");
        ++open;
      }
    }
  EXPECT_GT(shaded, 5);
  EXPECT_GT(open, 50);
  keep(f, "shadow_only");
  cs2_render::testing::expect_golden(f, "shadow_only");
}

// The same map is drawn three ways: without a record, with one, and with the record but baked
// lighting off.
TEST_F(looks, post_processing_applies_the_maps_exposure_and_grading_table) {
  const Rgb565 irr{(10 << 11) | (20 << 5) | 6};
  LoadedMap m = empty_map();
  m.bounds = {{-2000, -2000, -2000}, {2000, 2000, 2000}};
  bake(m, irr);
  add_floor(m, 1000, kBaked);
  Renderer r(*gpu);
  const Camera cam = above(64, 36);
  r.set_map(m);
  const auto plain = rgb_at(draw(r, cam, 64, 36, kBakedFrame), 32, 30);
  expect_near(plain, tone8(irr.value()), 2, "without a record: exposure 1, no table");
  // Exposure 2 and a two-texel table that inverts every channel.
  cs2_assets::PostProcess post;
  post.lut_size = 2;
  cs2_assets::Bytes lut;
  // Red changes fastest, then green, then blue, four bytes to a texel and 32 in all. The first
  // texel, for black, is white and the last, for white, is black. Blending between the two ends
  // turns a value v into 255 - v.
  for (int b = 0; b < 2; ++b)
    for (int g = 0; g < 2; ++g)
      for (int rr = 0; rr < 2; ++rr)
        for (int v : {255 * (1 - rr), 255 * (1 - g), 255 * (1 - b), 255}) lut.push_back(static_cast<std::uint8_t>(v));
  post.lut = lut;
  m.post = std::pair{post, 2.0f};
  r.set_map(m);
  const Frame graded = draw(r, cam, 64, 36, kBakedFrame);
  // The exposure acts before the tone curve and the table after it, so the expected pixel is the
  // finished colour at exposure 2, subtracted from 255.
  const auto exposed = tone8(irr.value(), 2);
  expect_near(rgb_at(graded, 32, 30), {255 - exposed[0], 255 - exposed[1], 255 - exposed[2]}, 3, "exposed and inverted");
  // Post-processing belongs to baked lighting only.
  const auto unbaked = rgb_at(draw(r, cam, 64, 36), 32, 30);
  EXPECT_GT(std::abs(unbaked[0] - (255 - exposed[0])), 20) << text(unbaked);
  keep(graded, "post");
  cs2_render::testing::expect_golden(graded, "post");
}

// A view model of one triangle behind the eye: drawn, but nowhere seen.
load::LoadedCharacter unseen_gun() {
  // The sprites need a view model to be present, yet its own pixels would spoil the comparison. At
  // x = -100 it lies behind an eye at the origin that looks along +x.
  load::LoadedCharacter c;
  c.path = "weapons/unseen.vmdl";
  for (float y : {0.0f, 1.0f, 0.0f}) {
    Vertex v;
    v.pos = {-100, y, y == 0 ? 0.0f : 1.0f};
    v.color = kWhite;
    c.vertices.push_back(v);
    // The full weight of 255 is on joint 0, so the one identity matrix given to set_view_model is
    // enough to pose it.
    c.skin.push_back({{0, 0, 0, 0}, {255, 0, 0, 0}});
  }
  c.indices = {0, 1, 2};
  c.draws = {{0, 0, 3, 0}};
  c.materials.emplace_back();
  return c;
}

TEST_F(looks, muzzle_flash_sprites_add_their_colour_with_the_view_model_only) {
  Renderer r(*gpu);
  r.set_skinned_model("weapons/unseen.vmdl", unseen_gun());
  const float red = 0.9f, green = 0.45f, blue = 0.1f;
  std::vector<SpriteVertex> quad;
  const std::array<std::array<float, 2>, 6> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
  // The square faces the eye from 40 units away and reaches 6 to each side, about 3.5 pixels in a
  // frame of 32 at this opening. It covers the middle pixel and leaves the corner at 1,1 bare.
  // Corners from -1 to 1 become texture coordinates from 0 to 1.
  for (auto [u, v] : corners) quad.push_back({{40, 6 * u, 6 * v}, {(u + 1) / 2, (v + 1) / 2}, {red, green, blue, 1}});
  r.set_sprite_texture("flash", rgba(4, 4, {255, 255, 255, 255}));
  r.set_view_model_sprites("flash", quad);
  const Camera cam{32, 32, {0, 0, 0}, 0, 0, 1.2f};
  // The linear value of the empty background. The sprite is added to it, not laid over it, so red
  // is expected as 0.9086 before tone mapping. The texture is white and leaves the vertex colour
  // unchanged.
  const float clear = 0.0086f;
  const auto flash = aces8({clear + red, clear + green, clear + blue});
  const auto none = aces8({clear, clear, clear});
  struct Case {
    const char* name;
    bool view_model;
    const char* texture;
    std::array<int, 3> middle;
  };
  const Case cases[] = {
      {"with the view model", true, "flash", flash},
      {"without a view model", false, "flash", none},
      {"with a texture never loaded", true, "other", none},
  };
  std::vector<Frame> frames;
  for (const Case& c : cases) {
    if (c.view_model)
      r.set_view_model({pose::kIdentity}, {{"weapons/unseen.vmdl", 1}}, 0.9f);
    else
      r.set_view_model({}, {}, 0.9f);
    // Set anew for each case, under that case's texture name. No texture was ever given for
    // "other", so its sprites must leave the background as it was, even with the view model there.
    r.set_view_model_sprites(c.texture, quad);
    const Frame f = draw(r, cam, 32, 32, {}, 4);
    expect_near(rgb_at(f, 16, 16), c.middle, 2, c.name);
    expect_near(rgb_at(f, 1, 1), none, 1, std::string(c.name) + ", a corner");
    frames.push_back(f);
  }
  const Frame sheet = cs2_render::testing::contact_sheet(frames);
  keep(sheet, "sprites");
  cs2_render::testing::expect_golden(sheet, "sprites");
}

}  // namespace
}  // namespace cs2_render::gpu::looks_tests
