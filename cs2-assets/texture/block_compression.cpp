/*
 * Turns fixed-size 4x4 blocks into RGBA8 pixels. decode checks the input length, walks the block
 * grid and crops the edge blocks, while decode_block picks the decoder for a kind and, for BC3 and
 * BC5, runs one decoder per 8-byte half into the same 64-byte output. BC6H and BC7 share the
 * partition tables, the weight tables and the Bits cursor, which moves on with each read, so their
 * fields must be read in block order. Apart from the BC6H layouts, built on first use, nothing is
 * kept between blocks.
 */
#include "cs2-assets/texture/block_compression.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace cs2_assets::bcn {
namespace {

// Two-subset partitions: bit i set when pixel i is in subset 1.
constexpr std::uint16_t kPartition2[64] = {
    0xCCCC, 0x8888, 0xEEEE, 0xECC8, 0xC880, 0xFEEC, 0xFEC8, 0xEC80, 0xC800, 0xFFEC, 0xFE80,
    0xE800, 0xFFE8, 0xFF00, 0xFFF0, 0xF000, 0xF710, 0x008E, 0x7100, 0x08CE, 0x008C, 0x7310,
    0x3100, 0x8CCE, 0x088C, 0x3110, 0x6666, 0x366C, 0x17E8, 0x0FF0, 0x718E, 0x399C, 0xAAAA,
    0xF0F0, 0x5A5A, 0x33CC, 0x3C3C, 0x55AA, 0x9696, 0xA55A, 0x73CE, 0x13C8, 0x324C, 0x3BDC,
    0x6996, 0xC33C, 0x9966, 0x0660, 0x0272, 0x04E4, 0x4E40, 0x2720, 0xC936, 0x936C, 0x39C6,
    0x639C, 0x9336, 0x9CC6, 0x817E, 0xE718, 0xCCF0, 0x0FCC, 0x7744, 0xEE22};

// Three-subset partitions: two bits per pixel, pixel 0 lowest.
constexpr std::uint32_t kPartition3[64] = {
    0xAA685050, 0x6A5A5040, 0x5A5A4200, 0x5450A0A8, 0xA5A50000, 0xA0A05050, 0x5555A0A0,
    0x5A5A5050, 0xAA550000, 0xAA555500, 0xAAAA5500, 0x90909090, 0x94949494, 0xA4A4A4A4,
    0xA9A59450, 0x2A0A4250, 0xA5945040, 0x0A425054, 0xA5A5A500, 0x55A0A0A0, 0xA8A85454,
    0x6A6A4040, 0xA4A45000, 0x1A1A0500, 0x0050A4A4, 0xAAA59090, 0x14696914, 0x69691400,
    0xA08585A0, 0xAA821414, 0x50A4A450, 0x6A5A0200, 0xA9A58000, 0x5090A0A8, 0xA8A09050,
    0x24242424, 0x00AA5500, 0x24924924, 0x24499224, 0x50A50A50, 0x500AA550, 0xAAAA4444,
    0x66660000, 0xA5A0A5A0, 0x50A050A0, 0x69286928, 0x44AAAA44, 0x66666600, 0xAA444444,
    0x54A854A8, 0x95809580, 0x96969600, 0xA85454A8, 0x80959580, 0xAA141414, 0x96960000,
    0xAAAA1414, 0xA05050A0, 0xA0A5A5A0, 0x96000000, 0x40804080, 0xA9A8A9A8, 0xAAAAAA44,
    0x2A4A5254};

// Anchor pixels of the second subset (two subsets), and of the second and
// third subsets (three subsets).
constexpr std::uint8_t kAnchor2[64] = {
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 2,  8,  2,  2,  8,
    8,  15, 2,  8,  2,  2,  8,  8,  2,  2,  15, 15, 6,  8,  2,  8,  15, 15, 2,  8,  2,  2,
    2,  15, 15, 6,  6,  2,  6,  8,  15, 15, 2,  2,  15, 15, 15, 15, 15, 2,  2,  15};
// For partition 0 the anchors are pixel 3 here and pixel 15 in kAnchor3b: in 0xAA685050 the bit
// pair of pixel 3 is 1 and that of pixel 15 is 2.
constexpr std::uint8_t kAnchor3a[64] = {
    3,  3,  15, 15, 8,  3,  15, 15, 8,  8,  6,  6,  6,  5,  3,  3,  3,  3,  8,  15, 3,  3,
    6,  10, 5,  8,  8,  6,  8,  5,  15, 15, 8,  15, 3,  5,  6,  10, 8,  15, 15, 3,  15, 5,
    15, 15, 15, 15, 3,  15, 5,  5,  5,  8,  5,  10, 5,  10, 8,  13, 15, 12, 3,  3};
constexpr std::uint8_t kAnchor3b[64] = {
    15, 8,  8,  3,  15, 15, 3,  8,  15, 15, 15, 15, 15, 15, 15, 8,  15, 8,  15, 3,  15, 8,
    15, 8,  3,  15, 6,  10, 15, 15, 10, 8,  15, 3,  15, 10, 10, 8,  9,  10, 6,  15, 8,  15,
    3,  6,  6,  8,  15, 3,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 3,  15, 15, 8};

// Weights are in 64ths and belong to the second endpoint; the first gets 64 minus the weight. Each
// table is symmetric, so swapping the endpoints and reversing the index gives the same colour.
constexpr std::uint8_t kWeights2[4] = {0, 21, 43, 64};
constexpr std::uint8_t kWeights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
constexpr std::uint8_t kWeights4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

// Meant for 2, 3 or 4 bits; any other width falls through to the 16-entry table.
const std::uint8_t* weights(int bits) {
  return bits == 2 ? kWeights2 : bits == 3 ? kWeights3 : kWeights4;
}

// Partition 0 of two subsets is 0xCCCC, so pixel 2 gives 1 and pixel 4 gives 0. The three-subset
// table holds no bit pair equal to 3, which would index past the six endpoints in bc7_block.
int subset_of(int subsets, int partition, int pixel) {
  if (subsets == 2) return (kPartition2[partition] >> pixel) & 1;
  if (subsets == 3) return (kPartition3[partition] >> (2 * pixel)) & 3;
  return 0;
}

// An anchor pixel's index is stored without its top bit, which is taken as 0. A wrong answer here
// shifts the cursor, and with it the index of every later pixel.
bool is_anchor(int subsets, int partition, int pixel) {
  if (pixel == 0) return true;
  if (subsets == 2) return pixel == kAnchor2[partition];
  if (subsets == 3) return pixel == kAnchor3a[partition] || pixel == kAnchor3b[partition];
  return false;
}

// Reads bits LSB first from a 128-bit block.
struct Bits {
  const std::uint8_t* p;
  // Counts bits from the start of the block, so a decoder can begin past a prefix it has already
  // examined.
  unsigned pos = 0;
  // The first bit read becomes bit 0 of the result, and a field may cross bytes. A width of 0
  // reads nothing and returns 0, which lets the mode tables mark absent fields with 0. No bounds
  // are checked: the field widths of a block must add up to at most 128.
  unsigned get(unsigned n) {
    unsigned v = 0;
    for (unsigned i = 0; i < n; ++i, ++pos) v |= ((p[pos >> 3] >> (pos & 7)) & 1u) << i;
    return v;
  }
};

// Copying the top bits into the freed low bits maps the full range onto 0 to 255: 31 becomes 248 |
// 7 = 255, where a bare shift would stop at 248.
std::uint8_t expand5(unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }
std::uint8_t expand6(unsigned v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

// BC1 colour block; `opaque_only` forces the four-colour mode (BC3).
void colour_block(const std::uint8_t* b, std::uint8_t out[64], bool opaque_only) {
  // Both endpoints are little-endian 5:6:5 values with red in the top bits. They are kept packed
  // because their order as integers selects the palette mode.
  unsigned c0 = b[0] | b[1] << 8, c1 = b[2] | b[3] << 8;
  std::uint8_t pal[4][4];
  auto unpack = [](unsigned c, std::uint8_t* o) {
    o[0] = expand5((c >> 11) & 31);
    o[1] = expand6((c >> 5) & 63);
    o[2] = expand5(c & 31);
    o[3] = 255;
  };
  unpack(c0, pal[0]);
  unpack(c1, pal[1]);
  // Equal endpoints in a BC1 block fall to the other branch, so index 3 is transparent there. BC3
  // carries alpha in its own half and must not take that branch.
  if (c0 > c1 || opaque_only) {
    for (int k = 0; k < 3; ++k) {
      // Interpolation runs on the expanded 8-bit values and truncates: 255 and 0 give 170 here and
      // 85 for the next entry.
      pal[2][k] = static_cast<std::uint8_t>((2 * pal[0][k] + pal[1][k]) / 3);
      pal[3][k] = static_cast<std::uint8_t>((pal[0][k] + 2 * pal[1][k]) / 3);
    }
    pal[2][3] = pal[3][3] = 255;
  } else {
    for (int k = 0; k < 3; ++k) pal[2][k] = static_cast<std::uint8_t>((pal[0][k] + pal[1][k]) / 2);
    pal[2][3] = 255;
    // Index 3 means transparent black, the only way this function yields an alpha other than 255.
    pal[3][0] = pal[3][1] = pal[3][2] = pal[3][3] = 0;
  }
  // The top byte is widened to unsigned first, since shifting a promoted int by 24 could reach the
  // sign bit.
  std::uint32_t idx = b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::uint32_t>(b[7]) << 24;
  for (int i = 0; i < 16; ++i) std::memcpy(out + 4 * i, pal[(idx >> (2 * i)) & 3], 4);
}

// BC4 single channel block into channel `ch` of the output.
void channel_block(const std::uint8_t* b, std::uint8_t out[64], int ch) {
  unsigned a0 = b[0], a1 = b[1];
  std::uint8_t pal[8];
  pal[0] = static_cast<std::uint8_t>(a0);
  pal[1] = static_cast<std::uint8_t>(a1);
  // The order of the endpoints selects the palette. With 70 and 0 the six steps between are 60,
  // 50, 40, 30, 20 and 10.
  if (a0 > a1) {
    for (int i = 1; i < 7; ++i) pal[i + 1] = static_cast<std::uint8_t>(((7 - i) * a0 + i * a1) / 7);
  } else {
    // With 0 and 50 the four steps are 10, 20, 30 and 40; the last two entries are then fixed at 0
    // and 255, so both extremes stay reachable whatever the endpoints.
    for (int i = 1; i < 5; ++i) pal[i + 1] = static_cast<std::uint8_t>(((5 - i) * a0 + i * a1) / 5);
    pal[6] = 0;
    pal[7] = 255;
  }
  std::uint64_t idx = 0;
  // Sixteen 3-bit indices fill 48 bits, more than a 32-bit word holds, so they are gathered in a
  // 64-bit one.
  for (int i = 0; i < 6; ++i) idx |= static_cast<std::uint64_t>(b[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[4 * i + ch] = pal[(idx >> (3 * i)) & 7];
}

// Widths of the fields in a BC7 mode, where 0 means the field is absent. endpoint_pbits gives each
// endpoint its own extra low bit, shared_pbits gives one to both endpoints of a subset.
struct Bc7Mode {
  int subsets, partition_bits, rotation_bits, isb_bits, colour_bits, alpha_bits, endpoint_pbits,
      shared_pbits, index_bits, index2_bits;
};
// Each row must account for the whole block. Mode 0 uses 1 mode bit, 4 partition bits, 6 * 3 * 4 =
// 72 colour bits, 6 extra bits and 16 * 3 - 3 = 45 index bits, 128 in total.
constexpr Bc7Mode kBc7Modes[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0}, {2, 6, 0, 0, 6, 0, 0, 1, 3, 0}, {3, 6, 0, 0, 5, 0, 0, 0, 2, 0},
    {2, 6, 0, 0, 7, 0, 1, 0, 2, 0}, {1, 0, 2, 1, 5, 6, 0, 0, 2, 3}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0}};

void bc7_block(const std::uint8_t* b, std::uint8_t out[64]) {
  // The mode is the number of zero bits before the first set bit, counted from the lowest: a first
  // byte ending in binary 100 is mode 2.
  int mode = 0;
  while (mode < 8 && !((b[0] >> mode) & 1)) ++mode;
  // No bit set in the first byte means no valid mode; the block becomes transparent black, unlike
  // an invalid BC6H block, which turns opaque black.
  if (mode == 8) {
    std::memset(out, 0, 64);
    return;
  }
  const Bc7Mode& m = kBc7Modes[mode];
  // Skips the zero bits and the set bit that ends them, mode + 1 bits together.
  Bits bits{b, static_cast<unsigned>(mode + 1)};
  int partition = static_cast<int>(bits.get(m.partition_bits));
  int rotation = static_cast<int>(bits.get(m.rotation_bits));
  int isb = static_cast<int>(bits.get(m.isb_bits));
  const int eps = m.subsets * 2;
  unsigned ep[6][4] = {};
  // Endpoints are stored channel by channel: red of every endpoint, then green, then blue, and
  // alpha last. Swapping the two loops would mix up the channels.
  for (int c = 0; c < 3; ++c)
    for (int e = 0; e < eps; ++e) ep[e][c] = bits.get(m.colour_bits);
  for (int e = 0; e < eps; ++e) ep[e][3] = m.alpha_bits ? bits.get(m.alpha_bits) : 0;
  int cbits = m.colour_bits, abits = m.alpha_bits;
  // The extra bit becomes the lowest bit of each channel, so the widths grow by one. In modes
  // without alpha it also lands in the alpha slot, which the expansion below overwrites with 255.
  if (m.endpoint_pbits) {
    for (int e = 0; e < eps; ++e) {
      unsigned p = bits.get(1);
      for (int c = 0; c < 4; ++c) ep[e][c] = (ep[e][c] << 1) | p;
    }
    ++cbits;
    if (abits) ++abits;
  } else if (m.shared_pbits) {
    for (int s = 0; s < m.subsets; ++s) {
      unsigned p = bits.get(1);
      for (int e = 2 * s; e < 2 * s + 2; ++e)
        for (int c = 0; c < 4; ++c) ep[e][c] = (ep[e][c] << 1) | p;
    }
    ++cbits;
    if (abits) ++abits;
  }
  for (int e = 0; e < eps; ++e) {
    // Widens to 8 bits by repeating the top bits: a 5-bit 16 becomes 128 | 4 = 132. Widths of 4 to
    // 8 work; at 8 the second term is zero.
    for (int c = 0; c < 3; ++c) ep[e][c] = ((ep[e][c] << (8 - cbits)) | (ep[e][c] >> (2 * cbits - 8))) & 255;
    ep[e][3] = abits ? ((ep[e][3] << (8 - abits)) | (ep[e][3] >> (2 * abits - 8))) & 255 : 255;
  }
  unsigned idx1[16], idx2[16] = {};
  for (int i = 0; i < 16; ++i) {
    // The anchor test uses the partition just read; modes with one subset shorten only pixel 0.
    int n = m.index_bits - (is_anchor(m.subsets, partition, i) ? 1 : 0);
    idx1[i] = bits.get(n);
  }
  // The second index set follows all of the first. Modes that have it use a single subset, so
  // pixel 0 is its only anchor.
  if (m.index2_bits)
    for (int i = 0; i < 16; ++i) idx2[i] = bits.get(m.index2_bits - (i == 0 ? 1 : 0));
  for (int i = 0; i < 16; ++i) {
    int s = subset_of(m.subsets, partition, i);
    const unsigned* e0 = ep[2 * s];
    const unsigned* e1 = ep[2 * s + 1];
    unsigned ci, ai;
    const std::uint8_t *cw, *aw;
    if (!m.index2_bits) {
      ci = ai = idx1[i];
      cw = aw = weights(m.index_bits);
    } else if (isb) {
      // The selection bit hands the second set to colour and the first to alpha. In mode 4 this
      // gives colour 3-bit indices and alpha 2-bit ones; each index must keep the weight table of
      // its own width.
      ci = idx2[i];
      cw = weights(m.index2_bits);
      ai = idx1[i];
      aw = weights(m.index_bits);
    } else {
      ci = idx1[i];
      cw = weights(m.index_bits);
      ai = idx2[i];
      aw = weights(m.index2_bits);
    }
    std::uint8_t px[4];
    for (int c = 0; c < 3; ++c)
      px[c] = static_cast<std::uint8_t>(((64 - cw[ci]) * e0[c] + cw[ci] * e1[c] + 32) >> 6);
    px[3] = static_cast<std::uint8_t>(((64 - aw[ai]) * e0[3] + aw[ai] * e1[3] + 32) >> 6);
    // Rotation 1, 2 or 3 swaps alpha with red, green or blue. It comes after interpolation,
    // because the indices and weights apply to the channels as stored.
    if (rotation) std::swap(px[3], px[rotation - 1]);
    std::memcpy(out + 4 * i, px, 4);
  }
}

// BC6H: each mode's bit layout as (field, bit) pairs in block order, built
// once from a compact description: per run, the field, the first bit
// taken, the last bit taken. Fields: 0 m, r0 g0 b0 = 1 2 3, r1 g1 b1 = 4 5
// 6, r2 g2 b2 = 7 8 9, r3 g3 b3 = 10 11 12.
struct Bc6Mode {
  int mode;
  // When set, the endpoints after the first are signed offsets from it, with the widths given in
  // delta; otherwise they are plain values.
  bool transformed;
  int partition_bits;
  int endpoint_bits;
  int delta[3];
  const char* layout;
};

// Layout text: runs "v[a:b]" as in the format's published tables.
const Bc6Mode kBc6Modes[14] = {
    {0, true, 5, 10, {5, 5, 5}, "m[1:0],g2[4],b2[4],b3[4],r0[9:0],g0[9:0],b0[9:0],r1[4:0],g3[4],g2[3:0],g1[4:0],b3[0],g3[3:0],b1[4:0],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {1, true, 5, 7, {6, 6, 6}, "m[1:0],g2[5],g3[4],g3[5],r0[6:0],b3[0],b3[1],b2[4],g0[6:0],b2[5],b3[2],g2[4],b0[6:0],b3[3],b3[5],b3[4],r1[5:0],g2[3:0],g1[5:0],g3[3:0],b1[5:0],b2[3:0],r2[5:0],r3[5:0]"},
    {2, true, 5, 11, {5, 4, 4}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[4:0],r0[10],g2[3:0],g1[3:0],g0[10],b3[0],g3[3:0],b1[3:0],b0[10],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {6, true, 5, 11, {4, 5, 4}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[3:0],r0[10],g3[4],g2[3:0],g1[4:0],g0[10],g3[3:0],b1[3:0],b0[10],b3[1],b2[3:0],r2[3:0],b3[0],b3[2],r3[3:0],g2[4],b3[3]"},
    {10, true, 5, 11, {4, 4, 5}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[3:0],r0[10],b2[4],g2[3:0],g1[3:0],g0[10],b3[0],g3[3:0],b1[4:0],b0[10],b2[3:0],r2[3:0],b3[1],b3[2],r3[3:0],b3[4],b3[3]"},
    {14, true, 5, 9, {5, 5, 5}, "m[4:0],r0[8:0],b2[4],g0[8:0],g2[4],b0[8:0],b3[4],r1[4:0],g3[4],g2[3:0],g1[4:0],b3[0],g3[3:0],b1[4:0],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {18, true, 5, 8, {6, 5, 5}, "m[4:0],r0[7:0],g3[4],b2[4],g0[7:0],b3[2],g2[4],b0[7:0],b3[3],b3[4],r1[5:0],g2[3:0],g1[4:0],b3[0],g3[3:0],b1[4:0],b3[1],b2[3:0],r2[5:0],r3[5:0]"},
    {22, true, 5, 8, {5, 6, 5}, "m[4:0],r0[7:0],b3[0],b2[4],g0[7:0],g2[5],g2[4],b0[7:0],g3[5],b3[4],r1[4:0],g3[4],g2[3:0],g1[5:0],g3[3:0],b1[4:0],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {26, true, 5, 8, {5, 5, 6}, "m[4:0],r0[7:0],b3[1],b2[4],g0[7:0],b2[5],g2[4],b0[7:0],b3[5],b3[4],r1[4:0],g3[4],g2[3:0],g1[4:0],b3[0],g3[3:0],b1[5:0],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {30, false, 5, 6, {6, 6, 6}, "m[4:0],r0[5:0],g3[4],b3[0],b3[1],b2[4],g0[5:0],g2[5],b2[5],b3[2],g2[4],b0[5:0],g3[5],b3[3],b3[5],b3[4],r1[5:0],g2[3:0],g1[5:0],g3[3:0],b1[5:0],b2[3:0],r2[5:0],r3[5:0]"},
    {3, false, 0, 10, {10, 10, 10}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[9:0],g1[9:0],b1[9:0]"},
    {7, true, 0, 11, {9, 9, 9}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[8:0],r0[10],g1[8:0],g0[10],b1[8:0],b0[10]"},
    {11, true, 0, 12, {8, 8, 8}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[7:0],r0[10:11],g1[7:0],g0[10:11],b1[7:0],b0[10:11]"},
    {15, true, 0, 16, {4, 4, 4}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[3:0],r0[10:15],g1[3:0],g0[10:15],b1[3:0],b0[10:15]"},
};

struct Bc6Step {
  std::uint8_t field;
  std::uint8_t bit;
};
struct Bc6Layout {
  std::vector<Bc6Step> steps;
};

// Expands a layout into one step per bit. "g2[3:0]" is field 1 + 2 * 3 + 1 = 8 and fills bits 0,
// 1, 2, 3, while the reversed "r0[10:15]" fills bits 15 down to 10. The text is not validated, so
// new entries must keep the exact syntax.
std::vector<Bc6Step> parse_layout(const char* text) {
  std::vector<Bc6Step> out;
  const char* p = text;
  while (*p) {
    int field = 0;
    if (*p == 'm') {
      field = 0;
      ++p;
    } else {
      int ch = *p == 'r' ? 0 : *p == 'g' ? 1 : 2;
      int ep = p[1] - '0';
      field = 1 + ep * 3 + ch;
      p += 2;
    }
    ++p;  // '['
    int a = 0, b;
    while (*p >= '0' && *p <= '9') a = a * 10 + (*p++ - '0');
    // A run without a colon, such as "b3[4]", is a single bit.
    b = a;
    if (*p == ':') {
      ++p;
      b = 0;
      while (*p >= '0' && *p <= '9') b = b * 10 + (*p++ - '0');
    }
    ++p;  // ']'
    if (*p == ',') ++p;
    // The first bit taken from the block goes to bit b, the last to bit a.
    int step = a >= b ? 1 : -1;
    // The exit test sits after the push so that the end bit is included in either direction.
    for (int bit = b;; bit += step) {
      out.push_back({static_cast<std::uint8_t>(field), static_cast<std::uint8_t>(bit)});
      if (bit == a) break;
    }
  }
  return out;
}

// The function-local static is built once, on the first BC6H block with a valid mode, and its
// entries share their index with kBc6Modes.
const std::array<std::vector<Bc6Step>, 14>& bc6_layouts() {
  static const auto layouts = [] {
    std::array<std::vector<Bc6Step>, 14> l;
    for (int i = 0; i < 14; ++i) l[i] = parse_layout(kBc6Modes[i].layout);
    return l;
  }();
  return layouts;
}

// 0x3C00 has exponent 15 and mantissa 0, giving 1024 * 2^-10 = 1. An exponent of 0 has no implied
// leading bit, hence the separate case.
float half_to_float(std::uint16_t h) {
  unsigned sign = h >> 15, exp = (h >> 10) & 31, mant = h & 1023;
  float v;
  if (exp == 0) v = std::ldexp(static_cast<float>(mant), -24);
  else if (exp == 31) v = mant ? NAN : INFINITY;
  else v = std::ldexp(static_cast<float>(mant | 1024), static_cast<int>(exp) - 25);
  return sign ? -v : v;
}

// Moves the field's top bit into the sign bit and shifts back arithmetically: with 5 bits, 31
// becomes -1 and 16 becomes -16.
int sign_extend(int v, int bits) {
  int shift = 32 - bits;
  return static_cast<int>(static_cast<unsigned>(v) << shift) >> shift;
}

// Scales an endpoint to 0 through 0xFFFF. Zero and the largest value are mapped exactly, the rest
// to the middle of their step: 512 at 10 bits gives 32800.
int bc6_unquantize(int x, int bits) {
  if (bits >= 15) return x;
  if (x == 0) return 0;
  if (x == (1 << bits) - 1) return 0xFFFF;
  return ((x << 15) + 0x4000) >> (bits - 1);
}

void bc6_block(const std::uint8_t* b, std::uint8_t out[64]) {
  // Low bits 0 and 1 are complete two-bit modes; 2 and 3 announce a five-bit mode.
  int mode_bits = b[0] & 3;
  int mode = mode_bits < 2 ? mode_bits : (b[0] & 31);
  int which = -1;
  for (int i = 0; i < 14; ++i)
    if (kBc6Modes[i].mode == mode) which = i;
  // Values 19, 23, 27 and 31 have no table entry and decode to opaque black.
  if (which < 0) {
    for (int i = 0; i < 16; ++i) {
      out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = 0;
      out[4 * i + 3] = 255;
    }
    return;
  }
  const Bc6Mode& m = kBc6Modes[which];
  int fields[13] = {};
  Bits bits{b};
  // The layout includes the mode bits as field 0, so the cursor starts at 0 and ends at bit 77
  // with two subsets or bit 65 with one, just where the partition or the indices begin.
  for (const auto& s : bc6_layouts()[which]) fields[s.field] |= static_cast<int>(bits.get(1)) << s.bit;
  const int subsets = m.partition_bits ? 2 : 1;
  int partition = static_cast<int>(bits.get(m.partition_bits));
  const int eps = subsets * 2;
  int ep[4][3];
  for (int e = 0; e < eps; ++e)
    for (int c = 0; c < 3; ++c) ep[e][c] = fields[1 + e * 3 + c];
  const int mask = (1 << m.endpoint_bits) - 1;
  if (m.transformed) {
    // The sum wraps at the endpoint width: at 10 bits, 1020 plus 5 gives 1. This must happen
    // before unquantizing, since the offsets are in quantized units.
    for (int e = 1; e < eps; ++e)
      for (int c = 0; c < 3; ++c) ep[e][c] = (ep[0][c] + sign_extend(ep[e][c], m.delta[c])) & mask;
  }
  for (int e = 0; e < eps; ++e)
    for (int c = 0; c < 3; ++c) ep[e][c] = bc6_unquantize(ep[e][c], m.endpoint_bits);
  const int ib = subsets == 2 ? 3 : 4;
  unsigned idx[16];
  for (int i = 0; i < 16; ++i) idx[i] = bits.get(ib - (is_anchor(subsets, partition, i) ? 1 : 0));
  const std::uint8_t* w = weights(ib);
  for (int i = 0; i < 16; ++i) {
    int s = subset_of(subsets, partition, i);
    for (int c = 0; c < 3; ++c) {
      int v = ((64 - w[idx[i]]) * ep[2 * s][c] + w[idx[i]] * ep[2 * s + 1][c] + 32) >> 6;
      // Scaling by 31/64 takes the top value 0xFFFF to 0x7BFF, the largest finite half, so
      // infinities and NaNs cannot arise here.
      std::uint16_t half = static_cast<std::uint16_t>((v * 31) >> 6);
      float f = half_to_float(half);
      // The output has 8 bits per channel, so brightness above 1.0 is lost; the added 0.5 below
      // rounds to nearest.
      f = std::clamp(f, 0.0f, 1.0f);
      out[4 * i + c] = static_cast<std::uint8_t>(f * 255.0f + 0.5f);
    }
    out[4 * i + 3] = 255;
  }
}

}  // namespace

std::size_t block_bytes(Kind kind) {
  return kind == Kind::Bc1 || kind == Kind::Bc4 ? 8 : 16;
}

// Writes all 64 bytes of out for each listed kind and reads block_bytes(kind) bytes from b.
void decode_block(Kind kind, const std::uint8_t* b, std::uint8_t out[64]) {
  switch (kind) {
    case Kind::Bc1:
      colour_block(b, out, false);
      break;
    case Kind::Bc3:
      // Colour comes first because it writes 255 into alpha; the alpha half, stored first in the
      // block, then replaces it.
      colour_block(b + 8, out, true);
      channel_block(b, out, 3);
      break;
    case Kind::Bc4:
      for (int i = 0; i < 16; ++i) {
        out[4 * i + 1] = out[4 * i + 2] = 0;
        out[4 * i + 3] = 255;
      }
      channel_block(b, out, 0);
      break;
    case Kind::Bc5:
      // Blue is left at 0 and not derived from the two stored channels.
      for (int i = 0; i < 16; ++i) {
        out[4 * i + 2] = 0;
        out[4 * i + 3] = 255;
      }
      channel_block(b, out, 0);
      channel_block(b + 8, out, 1);
      break;
    case Kind::Bc6h:
      bc6_block(b, out);
      break;
    case Kind::Bc7:
      bc7_block(b, out);
      break;
  }
}

Result<Bytes> decode(Kind kind, ByteView data, std::uint32_t width, std::uint32_t height) {
  // Widening before adding 3 keeps the rounding up from wrapping at the 32-bit limit. A 5x5 image
  // takes 2 * 2 blocks.
  const std::uint64_t bw = (std::uint64_t{width} + 3) / 4, bh = (std::uint64_t{height} + 3) / 4;
  const std::uint64_t need = bw * bh * block_bytes(kind);
  if (data.size() < need)
    return fail("block data is " + std::to_string(data.size()) + " bytes, " + std::to_string(need) +
                " needed for " + std::to_string(width) + "x" + std::to_string(height));
  Bytes out(std::uint64_t{width} * height * 4);
  std::uint8_t px[64];
  for (std::uint64_t by = 0; by < bh; ++by) {
    for (std::uint64_t bx = 0; bx < bw; ++bx) {
      decode_block(kind, data.data() + (by * bw + bx) * block_bytes(kind), px);
      for (int y = 0; y < 4; ++y) {
        std::uint64_t row = by * 4 + y;
        // Blocks on the bottom and right edges are decoded whole, and their pixels outside the
        // image are dropped.
        if (row >= height) break;
        for (int x = 0; x < 4; ++x) {
          std::uint64_t col = bx * 4 + x;
          if (col >= width) break;
          std::memcpy(out.data() + (row * width + col) * 4, px + (y * 4 + x) * 4, 4);
        }
      }
    }
  }
  return out;
}

}  // namespace cs2_assets::bcn
