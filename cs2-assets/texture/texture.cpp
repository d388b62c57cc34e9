/*
 * Reads textures out of a compiled resource. The DATA block holds a 40-byte header and a table of
 * extra entries, while the pixel data or an embedded PNG follows the block. read_faces parses the
 * header, picks the largest level within a size limit and returns it with all smaller ones,
 * decompressed but still in their pixel format; Image::to_rgba then converts one level on request.
 * embedded_png and sheet read the same block independently. Offsets in the tables are relative to
 * the position of the field that holds them.
 */
#include "cs2-assets/texture/texture.hpp"

#include <algorithm>

#include "common/try.hpp"
#include "cs2-assets/texture/block_compression.hpp"
#include "cs2-assets/decompress.hpp"

namespace cs2_assets {
namespace {

constexpr std::uint32_t kData = resource::fourcc("DATA");

// Bytes per 4x4 block. Uncompressed formats would also get 16, so callers must handle those before
// asking.
std::uint64_t block_size(Format f) {
  switch (f.kind) {
    case Format::Dxt1:
    case Format::Bc4: return 8;
    default: return 16;
  }
}

struct View {
  ByteView b;
  // Bounds-checked read for offsets taken from the file; what becomes the error text.
  Result<std::uint32_t> u32(std::uint64_t off, const char* what) const {
    auto v = load_le<std::uint32_t>(b, off);
    if (!v) return fail(std::string(what));
    return *v;
  }
};

}  // namespace

// An unknown code is no error here: it becomes Other and keeps its number, so name() can report
// it, for example as "Other(99)".
Format Format::from_code(std::uint8_t code) {
  switch (code) {
    case 1: return {Dxt1, code};
    case 2: return {Dxt5, code};
    case 4: return {Rgba8, code};
    case 28: return {Bgra8, code};
    case 20: return {Bc7, code};
    case 27: return {Bc4, code};
    case 21: return {Bc5, code};
    case 19: return {Bc6h, code};
    default: return {Other, code};
  }
}

std::string Format::name() const {
  switch (kind) {
    case Dxt1: return "Dxt1";
    case Dxt5: return "Dxt5";
    case Rgba8: return "Rgba8";
    case Bgra8: return "Bgra8";
    case Bc7: return "Bc7";
    case Bc4: return "Bc4";
    case Bc5: return "Bc5";
    case Bc6h: return "Bc6h";
    case Other: break;
  }
  return "Other(" + std::to_string(code) + ")";
}

std::pair<std::uint32_t, std::uint32_t> Image::level_size(std::uint32_t level) const {
  // Shifting a 32-bit value by 32 or more is undefined, hence the guard. Sizes stop at 1: 5 pixels
  // wide at level 1 is 2, at level 3 it is 1.
  auto shrink = [level](std::uint32_t v) { return level >= 32 ? 1u : std::max(1u, v >> level); };
  return {shrink(width), shrink(height)};
}

// The level counts from the largest one kept, not from the texture's own top level. A level may
// hold several faces or depth slices; only the leading width * height pixels are converted.
Result<Bytes> Image::to_rgba(std::uint32_t level) const {
  if (level >= levels.size()) return fail("texture level " + std::to_string(level) + " was not read");
  auto [w, h] = level_size(level);
  const Bytes& data = levels[level];
  const std::uint64_t n = std::uint64_t{w} * h * 4;
  switch (format.kind) {
    case Format::Rgba8:
    case Format::Bgra8: {
      // A level can be shorter than its dimensions imply, because read_faces also accepts a
      // smaller listed size without compression.
      if (data.size() < n) return fail("texture level holds " + std::to_string(data.size()) + " bytes, " +
                                       std::to_string(n) + " needed");
      Bytes out(data.begin(), data.begin() + n);
      if (format.kind == Format::Bgra8)
        for (std::uint64_t i = 0; i < n; i += 4) std::swap(out[i], out[i + 2]);
      return out;
    }
    case Format::Other:
      return fail("texture format " + format.name() + " not supported");
    default: {
      // Bc7 is the fallback of this chain, so a new block-compressed Format kind needs its own
      // line here.
      bcn::Kind k = format.kind == Format::Dxt1 ? bcn::Kind::Bc1
                    : format.kind == Format::Dxt5 ? bcn::Kind::Bc3
                    : format.kind == Format::Bc4  ? bcn::Kind::Bc4
                    : format.kind == Format::Bc5  ? bcn::Kind::Bc5
                    : format.kind == Format::Bc6h ? bcn::Kind::Bc6h
                                                  : bcn::Kind::Bc7;
      auto out = bcn::decode(k, data, w, h);
      if (!out) return fail("texture decode: " + out.error().text());
      return out;
    }
  }
}

namespace texture {

// The caller states whether it expects a cube, and a mismatch is an error in both directions.
Result<Image> read_faces(const Resource& res, std::uint32_t max_size, bool cube) {
  const auto* blk = res.block(kData);
  if (!blk) return fail("texture without DATA");
  if (res.version == 0) return fail("legacy texture header not supported");
  // The header fields read below end at byte 40, so this one check covers the direct reads through
  // p.
  if (blk->size < 40) return fail("texture header too short");
  View d{res.block_bytes(*blk)};
  const auto* p = d.b.data();
  std::uint16_t version = le16(p);
  if (version != 1) return fail("vtex version " + std::to_string(version));
  std::uint16_t flags = le16(p + 2);
  Format format = Format::from_code(p[26]);
  if (format.kind == Format::Other) return fail("texture format " + format.name() + " not supported");
  const bool is_cube = flags & 0x10;
  if (is_cube && !cube) return fail("cube textures are not used for map surfaces");
  if (!is_cube && cube) return fail("not a cube texture");

  std::uint32_t method = 0;
  std::vector<std::uint32_t> sizes;
  // The table offset counts from its own field at byte 32: a value of 8 puts the table at byte 40,
  // right after the header.
  const std::uint64_t extra = 32 + std::uint64_t{le32(p + 32)};
  const std::uint32_t extra_count = le32(p + 36);
  for (std::uint64_t i = 0; i < extra_count; ++i) {
    const std::uint64_t e = extra + 12 * i;
    std::uint32_t kind = TRY(d.u32(e, "texture extra data past its block"));
    // Entries are 12 bytes long, and kind 4 carries the compression method and the stored size of
    // each level.
    if (kind != 4) continue;
    const std::uint64_t pp = e + 4 + TRY(d.u32(e + 4, "texture extra data past its block"));
    method = TRY(d.u32(pp, "texture level sizes past their block"));
    const std::uint64_t list = pp + 4 + TRY(d.u32(pp + 4, "texture level sizes past their block"));
    const std::uint32_t count = TRY(d.u32(pp + 8, "texture level sizes past their block"));
    // Checked before the allocation, so a large count cannot reserve more than the block could
    // hold.
    if (!in_bounds(d.b.size(), list, std::uint64_t{count} * 4)) return fail("texture level sizes past their block");
    sizes.assign(count, 0);
    for (std::uint32_t k = 0; k < count; ++k) sizes[k] = le32(p + list + 4 * k);
  }

  const std::uint32_t width = le16(p + 20), height = le16(p + 22);
  const std::uint32_t depth = std::max<std::uint32_t>(1, le16(p + 24));
  const std::uint32_t mips = std::max<std::uint32_t>(1, p[27]);
  // Starts at the smallest level, which is used when no larger one fits. For 2048x2048 with 12
  // levels and a limit of 512, the loop stops at level 2.
  std::uint32_t k = mips - 1;
  for (std::uint32_t i = 0; i + 1 < mips; ++i) {
    if (std::max(width >> std::min(i, 31u), height >> std::min(i, 31u)) <= max_size) {
      k = i;
      break;
    }
  }
  const std::uint32_t faces = is_cube ? 6 : 1;
  const bool volume = flags & 0x20;
  auto dim = [](std::uint32_t v, std::uint32_t i) { return i >= 32 ? 1u : std::max(1u, v >> i); };

  std::vector<Bytes> levels;
  std::uint64_t pos = blk->offset + blk->size;
  // Levels are stored from smallest to largest, so reading runs from the last level down to k, and
  // the larger levels that were not asked for are never touched.
  for (std::uint32_t i = mips; i-- > k;) {
    const std::uint64_t w = dim(width, i), h = dim(height, i);
    // Only volume textures halve their depth with each level; others keep the full depth
    // throughout.
    const std::uint64_t dd = volume ? dim(depth, i) : depth;
    const std::uint64_t e = format.kind == Format::Rgba8 || format.kind == Format::Bgra8
                                ? w * h * dd * 4 * faces
                                : ((w + 3) / 4) * ((h + 3) / 4) * dd * block_size(format) * faces;
    // Without a listed size the level takes its full computed size. A listed size at or above that
    // also means the full size, and the level is then copied as it stands.
    const std::uint64_t s = i < sizes.size() ? std::min<std::uint64_t>(e, sizes[i]) : e;
    if (!in_bounds(res.bytes.size(), pos, s)) return fail("texture data past end");
    ByteView stored(res.bytes.data() + pos, s);
    if (s < e && (method == 1 || method == 2)) {
      // The expected size comes from header dimensions alone, so it is limited before a decoder is
      // asked for that much output.
      if (e > kMaxLevelBytes)
        return fail("texture level of " + std::to_string(e) + " bytes is over the limit of " +
                    std::to_string(kMaxLevelBytes));
      if (method == 1) {
        auto out = codec::lz4_block(stored, e);
        if (!out) return std::unexpected(std::move(out).error().context("texture LZ4"));
        if (out->size() != e) return fail("texture LZ4 size");
        levels.push_back(std::move(*out));
      } else {
        auto out = codec::zstd(stored, e);
        if (!out) return std::unexpected(std::move(out).error().context("texture zstd"));
        levels.push_back(std::move(*out));
      }
    } else {
      levels.emplace_back(stored.begin(), stored.end());
    }
    // Advances by the stored size, not the decompressed one; the next larger level starts there.
    pos += s;
  }
  // Puts the largest kept level at index 0, the order that level_size and to_rgba rely on.
  std::reverse(levels.begin(), levels.end());

  Image img;
  img.levels = std::move(levels);
  for (int c = 0; c < 4; ++c) img.reflectivity[c] = lef32(p + 4 + 4 * c);
  // Width and height are those of level k, not the texture's full size; first_level records how
  // many levels were skipped.
  img.width = dim(width, k);
  img.height = dim(height, k);
  img.first_level = k;
  img.faces = faces;
  img.format = format;
  img.low_flag_bits = flags & 3;
  return img;
}

// An empty optional means the format code is not one of the two PNG codes, while an error means it
// is but the data is unusable.
Result<std::optional<Bytes>> embedded_png(const Resource& res) {
  const auto* blk = res.block(kData);
  if (!blk) return fail("texture without DATA");
  if (blk->size < 40) return fail("texture header too short");
  std::uint8_t code = res.bytes[blk->offset + 26];
  if (code != 16 && code != 18) return std::optional<Bytes>{};
  static constexpr std::uint8_t kSig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  const char* bad = "the texture's PNG is cut short or is no PNG";
  const std::uint64_t start = blk->offset + blk->size, len = res.bytes.size();
  if (len - start < 8 || std::memcmp(res.bytes.data() + start, kSig, 8) != 0) return fail(bad);
  std::uint64_t pos = start + 8;
  while (len - pos >= 8) {
    std::uint32_t chunk = res.bytes[pos] << 24 | res.bytes[pos + 1] << 16 | res.bytes[pos + 2] << 8 | res.bytes[pos + 3];
    // A PNG chunk has a big-endian length, a 4-byte type, the data and a 4-byte checksum, so it
    // spans length + 12 bytes. The step is at least 12, so the loop ends, and the check below
    // keeps pos within the file so that len - pos cannot wrap.
    std::uint64_t next = pos + std::uint64_t{chunk} + 12;
    if (next > len) return fail(bad);
    // The copy ends with the IEND chunk and leaves off whatever follows it.
    if (std::memcmp(res.bytes.data() + pos + 4, "IEND", 4) == 0)
      return std::optional<Bytes>(Bytes(res.bytes.begin() + start, res.bytes.begin() + next));
    pos = next;
  }
  return fail(bad);
}

// Returns one list of rectangles per sequence, taken from the first entry of kind 2. Without such
// an entry the result is empty, not an error.
Result<std::vector<std::vector<Rect>>> sheet(const Resource& res) {
  const auto* blk = res.block(kData);
  if (!blk) return fail("texture without DATA");
  const char* past = "sheet past its block";
  if (blk->size < 40) return fail(past);
  View d{res.block_bytes(*blk)};
  const std::uint64_t extra = 32 + std::uint64_t{le32(d.b.data() + 32)};
  const std::uint32_t count = le32(d.b.data() + 36);
  std::vector<std::vector<Rect>> out;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t e = extra + 12 * i;
    if (TRY(d.u32(e, past)) != 2) continue;
    const std::uint64_t pp = e + 4 + TRY(d.u32(e + 4, past));
    // The caps of 64 sequences and 512 frames bound the work whatever the file claims; anything
    // beyond them is silently ignored.
    const std::uint32_t seqs = std::min<std::uint32_t>(TRY(d.u32(pp + 4, past)), 64);
    out.reserve(seqs);
    for (std::uint32_t s = 0; s < seqs; ++s) {
      const std::uint64_t r = pp + 8 + 32ull * s;
      const std::uint64_t frames_at = r + 8 + TRY(d.u32(r + 8, past));
      const std::uint32_t frames = std::min<std::uint32_t>(TRY(d.u32(r + 12, past)), 512);
      std::vector<Rect> rects;
      for (std::uint32_t f = 0; f < frames; ++f) {
        const std::uint64_t fr = frames_at + 12ull * f;
        const std::uint64_t images_at = fr + 4 + TRY(d.u32(fr + 4, past));
        const std::uint32_t images = TRY(d.u32(fr + 8, past));
        // Frames without images add no rectangle, so a position in the list can differ from the
        // frame number.
        if (images == 0) continue;
        Rect rect;
        for (int c = 0; c < 4; ++c) {
          auto w = TRY(d.u32(images_at + 16 + 4 * c, past));
          // Copies the bit pattern as it is; an assignment would convert the integer's value
          // instead.
          std::memcpy(&rect[c], &w, 4);
        }
        rects.push_back(rect);
      }
      // A sequence without rectangles is still added, so outer indices match the sequence numbers.
      out.push_back(std::move(rects));
    }
    return out;
  }
  return out;
}

}  // namespace texture
}  // namespace cs2_assets
