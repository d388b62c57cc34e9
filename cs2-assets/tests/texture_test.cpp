#include <gtest/gtest.h>

#include <lz4.h>
#include <zstd.h>

#include "cs2-assets/texture/block_compression.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

struct Tex {
  std::uint16_t flags = 0;
  std::uint16_t width = 4, height = 4, depth = 1;
  std::uint8_t format = 4, mips = 1;
  std::uint16_t version = 1;
  // Extra data entries: kind and payload (payload offsets are relative to the entry's field).
  std::vector<std::pair<std::uint32_t, Bytes>> extra;
  Bytes pixels;  // after the DATA block
  std::uint16_t type_version = 1;
};

// A DATA block: header, extra table, payloads.
Bytes texture_file(const Tex& t) {
  Out d;
  d.u16(t.version).u16(t.flags);
  d.f32(0.5f).f32(0.25f).f32(0.125f).f32(1.0f);
  d.u16(t.width).u16(t.height).u16(t.depth).u8(t.format).u8(t.mips).u32(0);
  d.u32(8).u32(static_cast<std::uint32_t>(t.extra.size()));
  const std::size_t table = d.size();
  for (std::size_t k = 0; k < t.extra.size(); ++k) d.u32(t.extra[k].first).u32(0).u32(static_cast<std::uint32_t>(t.extra[k].second.size()));
  for (std::size_t k = 0; k < t.extra.size(); ++k) {
    const std::size_t field = table + 12 * k + 4;
    d.put32(field, static_cast<std::uint32_t>(d.size() - field));
    d.bytes(t.extra[k].second);
  }
  return resource_bytes({{"DATA", d.b}}, t.type_version, t.pixels);
}

// Compressed level sizes: method, then the sizes of levels 0.. in order.
Bytes level_sizes(std::uint32_t method, const std::vector<std::uint32_t>& sizes) {
  Out p;
  p.u32(method).u32(8).u32(static_cast<std::uint32_t>(sizes.size()));
  for (auto s : sizes) p.u32(s);
  return p.b;
}

Resource parse(const Bytes& b) {
  auto r = Resource::parse(b);
  EXPECT_TRUE(r) << r.error().text();
  return std::move(*r);
}

// Bits written LSB first, for BC7 and BC6H blocks.
struct BitOut {
  std::uint8_t b[16] = {};
  unsigned pos = 0;
  BitOut& put(unsigned v, unsigned n) {
    for (unsigned k = 0; k < n; ++k, ++pos) b[pos >> 3] |= ((v >> k) & 1u) << (pos & 7);
    return *this;
  }
};

Bytes rgba_of(bcn::Kind kind, const Bytes& block) {
  auto out = bcn::decode(kind, block, 4, 4);
  EXPECT_TRUE(out);
  return *out;
}

std::vector<int> px(const Bytes& rgba, int i) { return {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]}; }

TEST(bcn, blocks_decode_to_exact_colours) {
  // BC1: red and blue endpoints, indices 0,1,2,3 in the first row.
  Bytes bc1{0x00, 0xF8, 0x1F, 0x00, 0b11100100, 0, 0, 0};
  Bytes out = rgba_of(bcn::Kind::Bc1, bc1);
  EXPECT_EQ(px(out, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(px(out, 1), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(px(out, 2), (std::vector<int>{170, 0, 85, 255}));
  EXPECT_EQ(px(out, 3), (std::vector<int>{85, 0, 170, 255}));
  // Three-colour mode: index 3 is transparent black, index 2 the midpoint.
  Bytes bc1b{0x1F, 0x00, 0x00, 0xF8, 0b11100100, 0, 0, 0};
  out = rgba_of(bcn::Kind::Bc1, bc1b);
  EXPECT_EQ(px(out, 2), (std::vector<int>{127, 0, 127, 255}));
  EXPECT_EQ(px(out, 3), (std::vector<int>{0, 0, 0, 0}));

  // BC4: 200 and 100 with eight codes in the first pixels.
  Bytes bc4{200, 100};
  std::uint64_t idx = 0;
  for (int k = 0; k < 8; ++k) idx |= std::uint64_t(k) << (3 * k);
  for (int k = 0; k < 6; ++k) bc4.push_back(static_cast<std::uint8_t>(idx >> (8 * k)));
  out = rgba_of(bcn::Kind::Bc4, bc4);
  const int reds[8] = {200, 100, 185, 171, 157, 142, 128, 114};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(px(out, k), (std::vector<int>{reds[k], 0, 0, 255})) << k;
  // Six-value mode with 0 and 255.
  Bytes bc4b = bc4;
  bc4b[0] = 100;
  bc4b[1] = 200;
  out = rgba_of(bcn::Kind::Bc4, bc4b);
  EXPECT_EQ(out[4 * 2], 120);
  EXPECT_EQ(out[4 * 6], 0);
  EXPECT_EQ(out[4 * 7], 255);

  // BC5: the two channels in red and green.
  Bytes bc5 = bc4;
  bc5.insert(bc5.end(), bc4b.begin(), bc4b.end());
  out = rgba_of(bcn::Kind::Bc5, bc5);
  EXPECT_EQ(px(out, 2), (std::vector<int>{185, 120, 0, 255}));

  // BC3: alpha block then a four-colour block (even when c0 <= c1).
  Bytes bc3 = bc4;
  bc3.insert(bc3.end(), bc1b.begin(), bc1b.end());
  out = rgba_of(bcn::Kind::Bc3, bc3);
  EXPECT_EQ(px(out, 2), (std::vector<int>{85, 0, 170, 185}));
  EXPECT_EQ(px(out, 3), (std::vector<int>{170, 0, 85, 171}));

  // BC7 mode 6: black to white, pixel k takes index k.
  BitOut m6;
  m6.put(1u << 6, 7);
  for (int c = 0; c < 4; ++c) m6.put(0, 7).put(127, 7);
  m6.put(0, 1).put(1, 1);
  m6.put(0, 3);
  for (int k = 1; k < 16; ++k) m6.put(k, 4);
  out = rgba_of(bcn::Kind::Bc7, Bytes(m6.b, m6.b + 16));
  EXPECT_EQ(px(out, 0), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(px(out, 8), (std::vector<int>{135, 135, 135, 135}));
  EXPECT_EQ(px(out, 15), (std::vector<int>{255, 255, 255, 255}));
  // Mode 5 with rotation 1 (alpha and red exchanged).
  BitOut m5;
  m5.put(1u << 5, 6).put(1, 2);
  m5.put(0, 7).put(127, 7).put(0, 7).put(0, 7).put(0, 7).put(0, 7);  // r, g, b endpoints
  m5.put(255, 8).put(255, 8);                                        // alpha
  m5.put(0, 1);
  for (int k = 1; k < 16; ++k) m5.put(3, 2);
  m5.put(0, 1);
  for (int k = 1; k < 16; ++k) m5.put(0, 2);
  out = rgba_of(bcn::Kind::Bc7, Bytes(m5.b, m5.b + 16));
  EXPECT_EQ(px(out, 0), (std::vector<int>{255, 0, 0, 0}));
  EXPECT_EQ(px(out, 5), (std::vector<int>{255, 0, 0, 255}));
  // A reserved mode gives transparent black.
  out = rgba_of(bcn::Kind::Bc7, Bytes(16, 0));
  EXPECT_EQ(px(out, 3), (std::vector<int>{0, 0, 0, 0}));

  // BC6H mode 3: one subset, black to the largest value.
  BitOut h3;
  h3.put(3, 5).put(0, 10).put(0, 10).put(0, 10).put(1023, 10).put(1023, 10).put(1023, 10);
  h3.put(0, 3);
  for (int k = 1; k < 16; ++k) h3.put(15, 4);
  out = rgba_of(bcn::Kind::Bc6h, Bytes(h3.b, h3.b + 16));
  EXPECT_EQ(px(out, 0), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(px(out, 9), (std::vector<int>{255, 255, 255, 255}));

  // BC6H mode 1 (transformed endpoints, two subsets): partition 13 puts the
  // lower two rows in subset 1, whose red deltas are -20 from endpoint 0.
  BitOut h1;
  h1.put(1, 2).put(0, 3).put(57, 7).put(0, 3).put(57, 7).put(0, 3).put(57, 7).put(0, 3);
  h1.put(0, 6).put(0, 4).put(0, 6).put(0, 4).put(0, 6).put(0, 4);  // r1, g2, g1, g3, b1, b2
  h1.put(static_cast<unsigned>(-20) & 63, 6).put(static_cast<unsigned>(-20) & 63, 6);  // r2, r3
  h1.put(13, 5);
  out = rgba_of(bcn::Kind::Bc6h, Bytes(h1.b, h1.b + 16));
  EXPECT_EQ(px(out, 0), (std::vector<int>{123, 123, 123, 255}));
  EXPECT_EQ(px(out, 7), (std::vector<int>{123, 123, 123, 255}));
  EXPECT_EQ(px(out, 8), (std::vector<int>{4, 123, 123, 255}));
  EXPECT_EQ(px(out, 15), (std::vector<int>{4, 123, 123, 255}));
  // A reserved mode gives opaque black.
  out = rgba_of(bcn::Kind::Bc6h, Bytes(16, 0x13));
  EXPECT_EQ(px(out, 0), (std::vector<int>{0, 0, 0, 255}));

  EXPECT_EQ(bcn::decode(bcn::Kind::Bc1, Bytes(7), 4, 4).error().text(), "block data is 7 bytes, 8 needed for 4x4");
  EXPECT_EQ(bcn::decode(bcn::Kind::Bc7, Bytes(16 * 3), 5, 5).error().text(),
            "block data is 48 bytes, 64 needed for 5x5");
}

TEST(texture, each_format_to_rgba) {
  // 2x2 pictures of each raw format, 1x1 of block formats.
  Tex rgba;
  rgba.width = rgba.height = 2;
  rgba.format = 4;
  rgba.pixels = seq(16);
  auto img = texture::read(parse(texture_file(rgba)), 1024);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(*img->to_rgba(0), seq(16));
  EXPECT_EQ(img->reflectivity, (std::array<float, 4>{0.5f, 0.25f, 0.125f, 1.0f}));

  Tex bgra = rgba;
  bgra.format = 28;
  img = texture::read(parse(texture_file(bgra)), 1024);
  ASSERT_TRUE(img);
  EXPECT_EQ(*img->to_rgba(0), (Bytes{2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15}));

  Tex dxt1;
  dxt1.width = dxt1.height = 1;
  dxt1.format = 1;
  dxt1.pixels = {0x00, 0xF8, 0x1F, 0x00, 1, 0, 0, 0};
  img = texture::read(parse(texture_file(dxt1)), 1024);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->levels[0].size(), 8u);
  EXPECT_EQ(*img->to_rgba(0), (Bytes{0, 0, 255, 255}));

  const std::pair<std::uint8_t, const char*> names[] = {{2, "Dxt5"}, {20, "Bc7"}, {27, "Bc4"}, {21, "Bc5"}, {19, "Bc6h"}};
  for (const auto& [code, name] : names) {
    Tex t;
    t.format = code;
    t.pixels = Bytes(code == 27 ? 8 : 16, 0);
    img = texture::read(parse(texture_file(t)), 1024);
    ASSERT_TRUE(img) << name << err(img);
    EXPECT_EQ(img->format.name(), name);
    EXPECT_TRUE(img->to_rgba(0)) << name;
  }
}

TEST(texture, size_choice_cubes_and_volumes) {
  // 64x32, 7 levels of Rgba8: levels stored smallest first.
  Tex t;
  t.width = 64;
  t.height = 32;
  t.mips = 7;
  std::uint64_t total = 0;
  for (int i = 6; i >= 0; --i) total += std::uint64_t(std::max(1, 64 >> i)) * std::max(1, 32 >> i) * 4;
  t.pixels = seq(total);
  auto img = texture::read(parse(texture_file(t)), 16);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->first_level, 2u);
  EXPECT_EQ(img->width, 16u);
  EXPECT_EQ(img->height, 8u);
  EXPECT_EQ(img->levels.size(), 5u);
  EXPECT_EQ(img->levels[0].size(), 16u * 8 * 4);
  EXPECT_EQ(img->level_size(4), (std::pair<std::uint32_t, std::uint32_t>{1, 1}));
  img = texture::read(parse(texture_file(t)), 0);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->first_level, 6u);
  EXPECT_EQ(img->levels.size(), 1u);
  // One level larger than the limit is still read whole.
  Tex one;
  one.width = one.height = 8;
  one.pixels = seq(256);
  img = texture::read(parse(texture_file(one)), 2);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 8u);

  // A 64x64 Dxt5 cube with one level.
  Tex cube;
  cube.flags = 0x10;
  cube.width = cube.height = 64;
  cube.format = 2;
  cube.pixels = Bytes(6 * 16 * 16 * 16);
  auto r = parse(texture_file(cube));
  EXPECT_EQ(texture::read(r, 1024).error().text(), "cube textures are not used for map surfaces");
  img = texture::read_cube(r, 1024);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->faces, 6u);
  EXPECT_EQ(img->levels[0].size(), 6u * 16 * 16 * 16);
  EXPECT_EQ(texture::read_cube(parse(texture_file(one)), 8).error().text(), "not a cube texture");

  // A volume of depth 4: depth 2 at level 1 and 1 at level 2; without the flag, 4 everywhere.
  Tex vol;
  vol.flags = 0x20;
  vol.width = vol.height = 4;
  vol.depth = 4;
  vol.mips = 3;
  vol.pixels = seq(1 * 1 * 1 * 4 + 2 * 2 * 2 * 4 + 4 * 4 * 4 * 4);
  img = texture::read(parse(texture_file(vol)), 64);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->levels[1].size(), 2u * 2 * 2 * 4);
  EXPECT_EQ(img->levels[2].size(), 4u);
  vol.flags = 0;
  vol.pixels = seq(4 * 4 + 4 * 4 * 4 + 4 * 4 * 4 * 4);
  img = texture::read(parse(texture_file(vol)), 64);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->levels[2].size(), 16u);
  vol.pixels.pop_back();
  EXPECT_EQ(texture::read(parse(texture_file(vol)), 64).error().text(), "texture data past end");
}

TEST(texture, compressed_levels) {
  Bytes level(64);  // 4x4 Rgba8, compressible
  for (std::size_t k = 0; k < level.size(); ++k) level[k] = static_cast<std::uint8_t>(k % 4 + (k > 40 ? 9 : 0));
  Bytes lz(LZ4_compressBound(64));
  lz.resize(LZ4_compress_default(reinterpret_cast<const char*>(level.data()), reinterpret_cast<char*>(lz.data()), 64,
                                 static_cast<int>(lz.size())));
  Tex t;
  t.extra = {{4, level_sizes(1, {static_cast<std::uint32_t>(lz.size())})}};
  t.pixels = lz;
  auto img = texture::read(parse(texture_file(t)), 64);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->levels[0], level);
  // A stream for one byte less than the level fails.
  Bytes short_level(level.begin(), level.end() - 1);
  Bytes lz63(LZ4_compressBound(63));
  lz63.resize(LZ4_compress_default(reinterpret_cast<const char*>(short_level.data()),
                                   reinterpret_cast<char*>(lz63.data()), 63, static_cast<int>(lz63.size())));
  t.extra = {{4, level_sizes(1, {static_cast<std::uint32_t>(lz63.size())})}};
  t.pixels = lz63;
  EXPECT_EQ(texture::read(parse(texture_file(t)), 64).error().text(), "texture LZ4 size");
  // zstd that comes out short is kept as it is.
  Bytes z(ZSTD_compressBound(63));
  z.resize(ZSTD_compress(z.data(), z.size(), short_level.data(), 63, 1));
  t.extra = {{4, level_sizes(2, {static_cast<std::uint32_t>(z.size())})}};
  t.pixels = z;
  img = texture::read(parse(texture_file(t)), 64);
  ASSERT_TRUE(img) << err(img);
  EXPECT_EQ(img->levels[0], short_level);
  // A stored size equal to the expected size is copied whatever the method.
  t.extra = {{4, level_sizes(1, {64})}};
  t.pixels = level;
  ASSERT_LT(lz.size(), 64u);
  img = texture::read(parse(texture_file(t)), 64);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->levels[0], level);
  // A size list past its block is an error, not a read outside it.
  Bytes bad = level_sizes(1, {64});
  bad[8] = 200;
  t.extra = {{4, bad}};
  EXPECT_FALSE(texture::read(parse(texture_file(t)), 64));
}

TEST(texture, header_errors) {
  Tex t;
  t.pixels = seq(64);
  Tex v2 = t;
  v2.version = 2;
  Tex legacy = t;
  legacy.type_version = 0;
  Tex other = t;
  other.format = 16;
  const std::pair<Bytes, std::string> cases[] = {
      {texture_file(v2), "vtex version 2"},
      {texture_file(legacy), "legacy texture header not supported"},
      {texture_file(other), "texture format Other(16) not supported"},
      {resource_bytes({{"DATA", Bytes(39)}}), "texture header too short"},
      {resource_bytes({{"REDI", Bytes(40)}}), "texture without DATA"},
  };
  for (const auto& [bytes, message] : cases) EXPECT_EQ(texture::read(parse(bytes), 64).error().text(), message);
  Image img;
  img.format = Format::from_code(4);
  img.width = img.height = 2;
  img.levels = {Bytes(8)};
  EXPECT_FALSE(img.to_rgba(0));  // too few bytes for 2x2
  EXPECT_FALSE(img.to_rgba(1));  // no such level
}

TEST(texture, embedded_png_and_sheets) {
  Out png;
  png.u8(137).str("PNG").u8(13).u8(10).u8(26).u8(10);
  png.u32(0x0D000000).str("IHDR").bytes(Bytes(13)).u32(0);
  png.u32(0).str("IEND").u32(0xAE426082);
  Tex t;
  t.format = 16;
  t.pixels = png.b;
  t.pixels.push_back(0xEE);  // bytes after IEND are not part of the picture
  auto r = parse(texture_file(t));
  auto got = texture::embedded_png(r);
  ASSERT_TRUE(got && *got);
  EXPECT_EQ(**got, png.b);
  EXPECT_EQ(texture::read(r, 64).error().text(), "texture format Other(16) not supported");
  t.pixels.resize(20);
  EXPECT_EQ(texture::embedded_png(parse(texture_file(t))).error().text(), "the texture's PNG is cut short or is no PNG");
  Tex plain;
  plain.pixels = seq(64);
  EXPECT_FALSE(*texture::embedded_png(parse(texture_file(plain))));

  // A sheet of 70 sequences; the first has 600 frames, every second without an image.
  Out sh;
  const std::uint32_t seqs = 70, frames = 600;
  sh.u32(0).u32(seqs);
  const std::size_t seq_at = sh.size();
  for (std::uint32_t k = 0; k < seqs; ++k) sh.bytes(Bytes(32));
  const std::size_t frames_at = sh.size();
  for (std::uint32_t f = 0; f < frames; ++f) sh.u32(0).u32(0).u32(f % 2 ? 0 : 1);
  const std::size_t image_at = sh.size();
  sh.bytes(Bytes(16)).f32(0.1f).f32(0.2f).f32(0.3f).f32(0.4f);
  for (std::uint32_t k = 0; k < seqs; ++k) {
    const std::size_t r8 = seq_at + 32 * k + 8;
    sh.put32(r8, static_cast<std::uint32_t>(frames_at - r8));
    sh.put32(r8 + 4, k == 0 ? frames : 1);
  }
  for (std::uint32_t f = 0; f < frames; ++f) {
    const std::size_t fr4 = frames_at + 12 * f + 4;
    sh.put32(fr4, static_cast<std::uint32_t>(image_at - fr4));
  }
  Tex sprite;
  sprite.pixels = seq(64);
  sprite.extra = {{7, Bytes(4)}, {2, sh.b}};
  auto sheet = texture::sheet(parse(texture_file(sprite)));
  ASSERT_TRUE(sheet) << sheet.error().text();
  ASSERT_EQ(sheet->size(), 64u);
  EXPECT_EQ((*sheet)[0].size(), 256u);  // 512 frames read, half have an image
  EXPECT_EQ((*sheet)[0][0], (texture::Rect{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ((*sheet)[1].size(), 1u);
  EXPECT_TRUE(texture::sheet(parse(texture_file(plain)))->empty());
  Bytes cut(sh.b.begin(), sh.b.begin() + 40);
  sprite.extra = {{2, cut}};
  EXPECT_EQ(texture::sheet(parse(texture_file(sprite))).error().text(), "sheet past its block");
}

}  // namespace
}  // namespace cs2_assets
