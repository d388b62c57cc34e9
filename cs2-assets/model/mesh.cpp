/*
 * Decodes one draw call of a mesh into a Primitive with its own vertex arrays. primitive reads the
 * index range first, since the lowest and highest index tell which vertices are needed, then
 * copies just that span out of each vertex buffer and passes it to the reader for each attribute.
 * The readers pick a decoding by the field's format number and fetch elements through a shared
 * bounds check. Bad ranges and unreadable positions fail the draw call, while other attributes
 * that cannot be read are left out or replaced by defaults.
 */
#include "cs2-assets/model/mesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/try.hpp"

namespace cs2_assets {
namespace {

// Bytes `width` at `field.offset` of element i, when they lie inside the data.
const std::uint8_t* at(const Buffer& b, const Field& f, std::uint64_t i, std::uint64_t width) {
  // Testing the offset first keeps the subtraction from wrapping below zero. An attribute must end
  // within its own element: with stride 16 and offset 12, a width of 4 fits and 8 does not.
  if (f.offset > b.stride || width > b.stride - f.offset) return nullptr;
  std::uint64_t pos = i * b.stride + f.offset;
  if (!in_bounds(b.data.size(), pos, width)) return nullptr;
  return b.data.data() + pos;
}

// Bytes that one element of a format occupies, or 0 for an unlisted one. The width can exceed what
// is decoded: read_vec uses 12 of the 16 bytes of format 2 but still requires all 16.
int format_width(int format) {
  switch (format) {
    case 2: return 16;
    case 6: return 12;
    case 10: return 8;
    case 16: return 8;
    case 28: return 4;
    case 34: return 4;
    case 35: return 4;
    case 37: return 4;
    case 41: return 4;
    case 42: return 4;
    case 11: return 8;
    case 12: return 8;
    case 30: return 4;
    default: return 0;
  }
}

Error attribute_past_end(const Field& f) { return Error(f.semantic + " attribute past the end of its buffer"); }

}  // namespace

// Widens a 16-bit float by rebuilding its bits in the 32-bit layout. The exponent bias moves from
// 15 to 127: 0x3C00 has exponent 15, which becomes 127, so the result is 1.0.
float half_to_float(std::uint16_t h) {
  const std::uint32_t sign = static_cast<std::uint32_t>(h >> 15) << 31;
  std::uint32_t exp = (h >> 10) & 31, mant = h & 1023, bits;
  if (exp == 0) {
    if (mant == 0) {
      bits = sign;
    } else {
      // Subnormal halves are normal as 32-bit floats, so the mantissa is shifted until its leading
      // bit reaches position 10. For h = 1 that takes ten shifts, e ends at 9 and the exponent is
      // 103, giving 2^-24.
      int e = -1;
      do {
        ++e;
        mant <<= 1;
      } while (!(mant & 1024));
      bits = sign | ((127 - 15 - e) << 23) | ((mant & 1023) << 13);
    }
  } else if (exp == 31) {
    // Infinity and NaN keep their mantissa bits, so a NaN does not turn into infinity.
    bits = sign | 0x7F800000u | (mant << 13);
  } else {
    bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
  }
  float f;
  // Copying the bytes reinterprets them without breaking the aliasing rules, as a pointer cast
  // would.
  std::memcpy(&f, &bits, 4);
  return f;
}

// Reads up to three components per element and sets those the format lacks to 0. An empty buffer
// succeeds before the format is looked at.
Result<std::vector<Vec3>> read_vec(const Buffer& b, const Field& f) {
  std::vector<Vec3> out;
  if (b.count == 0) return out;
  int width = format_width(f.format);
  bool known = f.format == 2 || f.format == 6 || f.format == 10 || f.format == 16 || f.format == 28 ||
               f.format == 34 || f.format == 35 || f.format == 37 || f.format == 41;
  if (!known) return fail("unsupported " + f.semantic + " format " + std::to_string(f.format));
  // Each element needs at least one byte, so a larger count cannot fit. Failing here avoids a huge
  // reserve for a bad count.
  if (b.count > b.data.size()) return std::unexpected(attribute_past_end(f));
  out.reserve(b.count);
  for (std::uint64_t i = 0; i < b.count; ++i) {
    const std::uint8_t* p = at(b, f, i, width);
    if (!p) return std::unexpected(attribute_past_end(f));
    Vec3 v{0, 0, 0};
    switch (f.format) {
      case 2:
      case 6: v = {lef32(p), lef32(p + 4), lef32(p + 8)}; break;
      case 10: v = {half_to_float(le16(p)), half_to_float(le16(p + 2)), half_to_float(le16(p + 4))}; break;
      case 16: v = {lef32(p), lef32(p + 4), 0}; break;
      case 28: v = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}; break;
      case 34: v = {half_to_float(le16(p)), half_to_float(le16(p + 2)), 0}; break;
      case 35: v = {le16(p) / 65535.0f, le16(p + 2) / 65535.0f, 0}; break;
      case 37:
        // The lowest value, -32768, divides to slightly below -1, so it is clamped.
        v = {std::max(static_cast<std::int16_t>(le16(p)) / 32767.0f, -1.0f),
             std::max(static_cast<std::int16_t>(le16(p + 2)) / 32767.0f, -1.0f), 0};
        break;
      case 41: v = {lef32(p), 0, 0}; break;
    }
    out.push_back(v);
  }
  return out;
}

Result<std::vector<Vec3>> read_normals(const Buffer& b, const Field& f) {
  if (f.format == 2 || f.format == 6) return read_vec(b, f);
  if (f.format != 28 && f.format != 42) return fail("unsupported normal format " + std::to_string(f.format));
  std::vector<Vec3> out;
  if (b.count > b.data.size()) return std::unexpected(attribute_past_end(f));
  out.reserve(b.count);
  for (std::uint64_t i = 0; i < b.count; ++i) {
    const std::uint8_t* p = at(b, f, i, f.format == 28 ? 2 : 4);
    if (!p) return std::unexpected(attribute_past_end(f));
    if (f.format == 28) {
      // Two bytes hold the normal. The first one's side of 128 gives the sign of z; what remains
      // gives x and y with their own signs. Bytes (192, 192) decode to (0, 0, 1), (63, 192) to (0,
      // 0, -1) and (255, 192) to (1, 0, 0).
      float x = p[0] - 128.0f, y = p[1] - 128.0f;
      float sx = x < 0 ? 1.0f : 0.0f, sy = y < 0 ? 1.0f : 0.0f;
      float zsign = 1 - 2 * sx;
      x = x * (1 - 2 * sx) - sx - 64;
      y = y * (1 - 2 * sy) - sy - 64;
      float ux = x < 0 ? 1.0f : 0.0f, uy = y < 0 ? 1.0f : 0.0f;
      float xsign = 1 - 2 * ux, ysign = 1 - 2 * uy;
      x = (x * xsign - ux) / 63;
      y = (y * ysign - uy) / 63;
      float z = 1 - x - y;
      // Before the signs are applied x, y and z add up to 1, so the length cannot be 0.
      float k = 1 / std::sqrt(x * x + y * y + z * z);
      out.push_back({x * k * xsign, y * k * ysign, z * k * zsign});
    } else {
      // Octahedral encoding: bits 12 to 21 hold x and bits 22 to 31 hold y, each mapped to -1..1.
      // A negative z means the point lies on the folded lower half, and t folds it back. With both
      // fields at 1023, x = y = 1 and z = -1, so t = 1 and the normal is (0, 0, -1).
      std::uint32_t v = le32(p);
      float a = ((v >> 12) & 0x3FF) / 1023.0f, bb = (v >> 22) / 1023.0f;
      float x = 2 * a - 1, y = 2 * bb - 1;
      float z = 1 - std::fabs(x) - std::fabs(y);
      float t = std::clamp(-z, 0.0f, 1.0f);
      x = x >= 0 ? x - t : x + t;
      y = y >= 0 ? y - t : y + t;
      float len = std::max(std::sqrt(x * x + y * y + z * z), 1e-8f);
      out.push_back({x / len, y / len, z / len});
    }
  }
  return out;
}

// Sums the cross products of the triangles around each vertex, so vertices that share triangles
// get a smoothed normal. The products are not normalised first, which gives larger triangles more
// weight. Triangles with an index out of range are skipped, as are one or two leftover indices.
std::vector<Vec3> flat_normals(const std::vector<Vec3>& pos, const std::vector<std::uint32_t>& idx) {
  std::vector<Vec3> acc(pos.size(), Vec3{0, 0, 0});
  for (std::size_t t = 0; t + 3 <= idx.size(); t += 3) {
    std::uint32_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
    if (i0 >= pos.size() || i1 >= pos.size() || i2 >= pos.size()) continue;
    const Vec3 &p0 = pos[i0], &p1 = pos[i1], &p2 = pos[i2];
    Vec3 a{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    Vec3 c{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    Vec3 n{a[1] * c[2] - a[2] * c[1], a[2] * c[0] - a[0] * c[2], a[0] * c[1] - a[1] * c[0]};
    for (auto i : {i0, i1, i2})
      for (int k = 0; k < 3; ++k) acc[i][k] += n[k];
  }
  for (auto& v : acc) {
    // A zero sum, from an unused vertex or triangles without area, makes inv infinite and selects
    // the fixed upward normal.
    float inv = 1.0f / std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (std::isfinite(inv) && inv > 0) v = {v[0] * inv, v[1] * inv, v[2] * inv};
    else v = {0, 0, 1};
  }
  return acc;
}

Result<std::vector<std::uint32_t>> read_indices(const Buffer& b, std::uint64_t first, std::uint64_t count) {
  if (b.stride != 2 && b.stride != 4) return fail("index size " + std::to_string(b.stride));
  // Compared in whole indices, not bytes: 7 bytes of 2-byte indices hold 3. Passing this also
  // keeps the byte offset below inside the data.
  if (!in_bounds(b.data.size() / b.stride, first, count)) return fail("draw call indices out of range");
  std::vector<std::uint32_t> out;
  out.reserve(count);
  const std::uint8_t* p = b.data.data() + first * b.stride;
  for (std::uint64_t i = 0; i < count; ++i)
    out.push_back(b.stride == 2 ? le16(p + 2 * i) : le32(p + 4 * i));
  return out;
}

// Returns nothing instead of an error, so a mesh with unreadable joints can still be built without
// them.
std::optional<std::vector<std::array<std::uint16_t, 4>>> read_joints(const Buffer& b, const Field& f) {
  if (f.format != 12 && f.format != 28 && f.format != 30) return std::nullopt;
  std::vector<std::array<std::uint16_t, 4>> out;
  if (b.count > b.data.size()) return std::nullopt;
  out.reserve(b.count);
  for (std::uint64_t i = 0; i < b.count; ++i) {
    const std::uint8_t* p = at(b, f, i, f.format == 12 ? 8 : 4);
    if (!p) return std::nullopt;
    if (f.format == 12) out.push_back({le16(p), le16(p + 2), le16(p + 4), le16(p + 6)});
    else out.push_back({p[0], p[1], p[2], p[3]});
  }
  return out;
}

std::optional<std::vector<std::array<std::uint8_t, 4>>> read_weights(const Buffer& b, const Field& f) {
  if (f.format != 11 && f.format != 28 && f.format != 30 && f.format != 35) return std::nullopt;
  std::vector<std::array<std::uint8_t, 4>> out;
  if (b.count > b.data.size()) return std::nullopt;
  out.reserve(b.count);
  for (std::uint64_t i = 0; i < b.count; ++i) {
    const std::uint8_t* p = at(b, f, i, f.format == 11 ? 8 : 4);
    if (!p) return std::nullopt;
    if (f.format == 11) {
      // Keeps the high byte of each little-endian 16-bit weight: 0xC8FF is stored as FF C8 and
      // becomes 200.
      out.push_back({p[1], p[3], p[5], p[7]});
    } else if (f.format == 35) {
      // Only two weights are stored, so the third takes the remainder: 200 and 40 leave 15. The
      // floor at 0 covers pairs that add up to more than 255.
      int w0 = p[1], w1 = p[3];
      out.push_back({static_cast<std::uint8_t>(w0), static_cast<std::uint8_t>(w1),
                     static_cast<std::uint8_t>(std::max(0, 255 - w0 - w1)), 0});
    } else {
      out.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  return out;
}

// An empty result means there is nothing to draw, such as another primitive type, no indices or no
// positions. Errors are kept for references that point outside the buffers.
Result<std::optional<Primitive>> primitive(const Buffers& bufs, const kv3::Value& dc) {
  using Out = std::optional<Primitive>;
  if (const std::string* type = dc.get("m_nPrimitiveType").str())
    if (*type != "RENDER_PRIM_TRIANGLES") return Out{};
  const kv3::Value& ib = dc.get("m_indexBuffer");
  const std::int64_t h = ib.get("m_hBuffer").as_int();
  if (h < 0 || static_cast<std::uint64_t>(h) >= bufs.index_buffers.size()) return fail("draw call index buffer");
  const Buffer& index = bufs.index_buffers[h];
  const std::uint64_t istride = index.stride == 0 ? 1 : index.stride;
  // The bind offset is in bytes and the start index in elements. With 2-byte indices, offset 12
  // and start 3 give first = 9.
  const std::uint64_t first = static_cast<std::uint64_t>(ib.get("m_nBindOffsetBytes").as_int()) / istride +
                              static_cast<std::uint64_t>(dc.get("m_nStartIndex").as_int());
  const std::uint64_t count = static_cast<std::uint64_t>(dc.get("m_nIndexCount").as_int());
  if (count == 0) return Out{};
  // The first comparison catches a sum that wraps past 64 bits, which would otherwise look in
  // range.
  if (first + count < first || first + count > index.count) return fail("draw call indices out of range");
  std::vector<std::uint32_t> indices = TRY(read_indices(index, first, count));
  const auto [lo_it, hi_it] = std::minmax_element(indices.begin(), indices.end());
  const std::uint32_t lo = *lo_it, hi = *hi_it;
  // Indices from 100 to 103 give lo = 100 and n = 4. The widening matters because the full 32-bit
  // range would wrap to 0. The list is not empty here, so both iterators can be read.
  const std::uint64_t n = std::uint64_t{hi} - lo + 1;
  const std::uint64_t base = static_cast<std::uint64_t>(dc.get("m_nBaseVertex").as_int()) + lo;

  const auto* vbs = dc.get("m_vertexBuffers").array();
  if (!vbs || vbs->empty()) return Out{};
  std::optional<std::vector<Vec3>> positions, normals, uvs3, lm3;
  std::optional<std::vector<std::array<std::uint16_t, 4>>> joints;
  std::optional<std::vector<std::array<std::uint8_t, 4>>> weights, blend;
  bool blend_done = false;
  for (const auto& vbv : *vbs) {
    const std::int64_t bi = vbv.get("m_hBuffer").as_int();
    if (bi < 0 || static_cast<std::uint64_t>(bi) >= bufs.vertex_buffers.size()) return fail("draw call vertex buffer");
    const Buffer& vb = bufs.vertex_buffers[bi];
    const std::uint64_t stride = vb.stride == 0 ? 1 : vb.stride;
    const std::uint64_t start = base + static_cast<std::uint64_t>(vbv.get("m_nBindOffsetBytes").as_int()) / stride;
    const std::uint64_t lim = std::numeric_limits<std::uint64_t>::max();
    // The first two tests rule out overflow in the sum and the product, so the third can be
    // trusted.
    if (start > lim - n || (start + n) > lim / stride ||
        (start + n) * stride > vb.data.size())
      return fail("draw call vertices out of range");
    // Element 0 of the slice is vertex lo of the draw call, which is why lo is later subtracted
    // from the indices.
    Buffer slice;
    slice.fields = vb.fields;
    slice.count = n;
    slice.stride = stride;
    slice.data.assign(vb.data.begin() + start * stride, vb.data.begin() + (start + n) * stride);

    bool blend_searched = false;
    // The first readable field for an attribute wins across all buffers. A failed optional read
    // leaves it unset, so a later field can still supply it.
    for (const Field& f : slice.fields) {
      if (f.semantic == "POSITION" && f.semantic_index == 0 && !positions) {
        positions = TRY(read_vec(slice, f));
      } else if (f.semantic == "NORMAL" && f.semantic_index == 0 && !normals) {
        if (auto r = read_normals(slice, f)) normals = std::move(*r);
      } else if (f.semantic == "TEXCOORD" && f.semantic_index == 0 && !uvs3) {
        if (auto r = read_vec(slice, f)) uvs3 = std::move(*r);
      } else if (f.semantic == "TEXCOORD" && f.semantic_index == 3 && !lm3) {
        if (auto r = read_vec(slice, f)) lm3 = std::move(*r);
      } else if (f.semantic == "BLENDINDICES" && f.semantic_index == 0 && !joints) {
        joints = read_joints(slice, f);
      } else if (f.semantic == "BLENDWEIGHT" && f.semantic_index == 0 && !weights) {
        weights = read_weights(slice, f);
      } else if (f.semantic == "TEXCOORD" && f.semantic_index == 4 && !blend && !blend_done && !blend_searched) {
        // Only the first such field in each buffer is considered; if it is unusable, a later
        // buffer may still provide the blend values.
        blend_searched = true;
        if (f.format == 28) {
          std::vector<std::array<std::uint8_t, 4>> bl;
          bl.reserve(n);
          bool ok = true;
          for (std::uint64_t i = 0; i < n && ok; ++i) {
            const std::uint8_t* p = at(slice, f, i, 4);
            if (!p) ok = false;
            else bl.push_back({p[0], p[1], p[2], p[3]});
          }
          if (ok) blend = std::move(bl);
        }
      }
    }
    if (blend) blend_done = true;
  }
  if (!positions) return Out{};

  Primitive prim;
  // Must come before flat_normals, which uses these indices to look up the sliced positions.
  for (auto& i : indices) i -= lo;
  prim.positions = std::move(*positions);
  prim.normals = normals ? std::move(*normals) : flat_normals(prim.positions, indices);
  prim.indices = std::move(indices);
  if (uvs3) {
    prim.uvs.reserve(uvs3->size());
    for (const auto& v : *uvs3) prim.uvs.push_back({v[0], v[1]});
  } else {
    // Zeros keep uvs the same length as positions.
    prim.uvs.assign(n, Vec2{0, 0});
  }
  if (lm3)
    for (const auto& v : *lm3) prim.lightmap_uvs.push_back({v[0], v[1]});
  if (blend) prim.blend = std::move(*blend);
  if (joints) prim.joints = std::move(*joints);
  if (weights) prim.weights = std::move(*weights);
  else if (joints) prim.weights.assign(prim.joints.size(), {255, 0, 0, 0});
  if (dc.has("m_vTintColor")) prim.tint = dc.get("m_vTintColor").vec3();
  const kv3::Value& mat = dc.get("m_material");
  if (const std::string* s = mat.str()) prim.material = ascii_lower(*s);
  else if (const std::string* s2 = dc.get("m_pMaterial").str()) prim.material = ascii_lower(*s2);
  return Out(std::move(prim));
}

}  // namespace cs2_assets
