/*
 * Reads mesh buffers from two kinds of description, a binary table and a KV3 object, into the same
 * Buffers structure. Both paths hand packed bytes to unpack, which undoes zstd first and
 * meshoptimizer encoding second. Element counts and sizes come from the data, so they are checked
 * before memory is allocated or the decoder runs. One bad buffer fails the whole call, and no
 * partial list is returned.
 */
#include "cs2-assets/model/vertex_buffers.hpp"

#include <meshoptimizer.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/try.hpp"
#include "cs2-assets/decompress.hpp"

namespace cs2_assets {
namespace {

// Flags may be stored as booleans or as numbers; a value of another kind counts as false.
bool truthy(const kv3::Value& v) {
  if (const bool* b = v.boolean()) return *b;
  auto k = v.kind();
  if (k == kv3::Kind::Int || k == kv3::Kind::UInt || k == kv3::Kind::Double) return v.as_int() != 0;
  return false;
}

Result<Buffer> buffer_from_kv(const Resource& res, const kv3::Value& b, bool is_vertex) {
  const std::int64_t count = b.get("m_nElementCount").as_int();
  const std::int64_t size = b.get("m_nElementSizeInBytes").as_int();
  const kv3::Value& pdata = b.get("m_pData");
  ByteView stored;
  // Inline bytes take precedence; the block index is consulted only when m_pData holds no blob.
  if (const Bytes* blob = pdata.blob()) {
    stored = *blob;
  } else {
    const kv3::Value& bi = b.get("m_nBlockIndex");
    if (!bi.is_number() || bi.as_int() < 0) return fail("mesh buffer without data");
    const std::uint64_t index = static_cast<std::uint64_t>(bi.as_int());
    if (index >= res.blocks.size()) return fail("mesh buffer block");
    stored = res.block_bytes(res.blocks[index]);
  }
  const std::uint64_t c = static_cast<std::uint64_t>(count), s = static_cast<std::uint64_t>(size);
  bool meshopt;
  if (truthy(b.get("m_bMeshoptCompressed"))) meshopt = true;
  else if (b.has("m_pData")) meshopt = stored.size() != c * s;
  else meshopt = false;
  Buffer out;
  out.data = TRY(unpack(c, s, stored, is_vertex, meshopt, truthy(b.get("m_bCompressedZSTD"))));
  out.count = c;
  out.stride = s;
  if (b.get("m_inputLayoutFields").array()) out.fields = fields_from_kv(b.get("m_inputLayoutFields"));
  return out;
}

}  // namespace

// Returns an empty list when the value is no array. Semantic names are upper-cased here and in
// buffers_from_block, so both sources compare alike.
std::vector<Field> fields_from_kv(const kv3::Value& fields) {
  std::vector<Field> out;
  const auto* arr = fields.array();
  if (!arr) return out;
  out.reserve(arr->size());
  for (const auto& f : *arr) {
    Field field;
    const kv3::Value& name = f.get("m_pSemanticName");
    if (const Bytes* blob = name.blob()) {
      std::string s = utf8_lossy(std::string_view(reinterpret_cast<const char*>(blob->data()), blob->size()));
      while (!s.empty() && s.back() == '\0') s.pop_back();
      field.semantic = ascii_upper(s);
    } else if (const std::string* s = name.str()) {
      field.semantic = ascii_upper(*s);
    }
    field.semantic_index = static_cast<std::int32_t>(f.get("m_nSemanticIndex").as_int());
    field.format = static_cast<std::int32_t>(f.get("m_Format").as_int());
    field.offset = static_cast<std::uint64_t>(f.get("m_nOffset").as_int());
    out.push_back(std::move(field));
  }
  return out;
}

Result<Bytes> unpack(std::uint64_t count, std::uint64_t size, ByteView stored, bool is_vertex, bool meshopt,
                     bool zstd) {
  // A product that doesn't fit 64 bits is replaced by the largest value, so the size checks below
  // reject it instead of seeing a small wrapped number.
  const bool overflow = size != 0 && count > std::numeric_limits<std::uint64_t>::max() / size;
  const std::uint64_t expected = overflow ? std::numeric_limits<std::uint64_t>::max() : count * size;
  Bytes decompressed;
  ByteView data = stored;
  if (zstd) {
    const std::uint64_t cap = std::max<std::uint64_t>(8 * std::uint64_t{stored.size()}, expected);
    auto out = codec::zstd(stored, cap);
    if (!out) return std::unexpected(std::move(out).error().context("mesh buffer zstd"));
    decompressed = std::move(*out);
    data = decompressed;
  }
  // Data that already has the plain size skips the decoder even when meshopt is set, and is copied
  // out at the end.
  if (meshopt && data.size() != expected) {
    if (expected > kMaxBufferBytes)
      return fail("mesh buffer of " + std::to_string(expected) + " bytes is over the limit of " +
                  std::to_string(kMaxBufferBytes));
    // The decoder asserts on element sizes it cannot handle; refuse them here.
    if (is_vertex && (size == 0 || size > 256 || size % 4 != 0)) return fail("meshopt vertex decode failed (-1)");
    // The decoder asserts on these too: whole triangles of 16- or 32-bit indices only.
    if (!is_vertex && ((size != 2 && size != 4) || count % 3 != 0)) return fail("meshopt index decode failed (-1)");
    // Data too short for its element count fails in the decoder anyway (-2);
    // refusing it first keeps the output from outgrowing the input. Encoded
    // vertices take at least 2 bits per 16 bytes, indices a byte per triangle
    // and a 17-byte frame.
    if (is_vertex && expected / 64 > data.size()) return fail("meshopt vertex decode failed (-2)");
    // For example, 300 indices are 100 triangles and need at least 117 bytes.
    if (!is_vertex && count / 3 + 17 > data.size()) return fail("meshopt index decode failed (-2)");
    // The limit and the ratio checks above must come before this allocation, whose size is taken
    // from the declared count.
    Bytes out(expected);
    if (is_vertex) {
      int r = meshopt_decodeVertexBuffer(out.data(), count, size, data.data(), data.size());
      if (r != 0) return fail("meshopt vertex decode failed (" + std::to_string(r) + ")");
    } else {
      int r = meshopt_decodeIndexBuffer(out.data(), count, size, data.data(), data.size());
      if (r != 0) return fail("meshopt index decode failed (" + std::to_string(r) + ")");
    }
    return out;
  }
  // Surplus bytes are accepted and cut off; only a shortage is an error.
  if (data.size() < expected)
    return fail("mesh buffer is " + std::to_string(data.size()) + " bytes, expected " + std::to_string(expected));
  return Bytes(data.begin(), data.begin() + expected);
}

Result<Buffers> buffers_from_block(ByteView b) {
  if (b.size() < 16) return fail("VBIB");
  Buffers out;
  // The first table offset counts from the block start, the second from its own field at byte 8,
  // so a stored 40 there means byte 48. The sums are 64-bit and can't wrap.
  const std::uint64_t tables[2] = {le32(b.data()), 8 + std::uint64_t{le32(b.data() + 8)}};
  const std::uint32_t counts[2] = {le32(b.data() + 4), le32(b.data() + 12)};
  for (int t = 0; t < 2; ++t) {
    auto& list = t == 0 ? out.vertex_buffers : out.index_buffers;
    for (std::uint64_t i = 0; i < counts[t]; ++i) {
      const std::uint64_t h = tables[t] + 24 * i;
      if (!in_bounds(b.size(), h, 24)) return fail("VBIB");
      const auto* p = b.data() + h;
      const std::uint32_t count = le32(p), size_word = le32(p + 4);
      // Offsets inside a 24-byte descriptor are also relative to the field that holds them:
      // attributes from byte 8, data from byte 16.
      const std::uint64_t attrs = h + 8 + std::uint64_t{le32(p + 8)};
      const std::uint32_t attr_count = le32(p + 12);
      const std::uint64_t data_at = h + 16 + std::uint64_t{le32(p + 16)};
      const std::uint32_t data_size = le32(p + 20);
      Buffer buf;
      for (std::uint64_t a = 0; a < attr_count; ++a) {
        // Attribute records are 56 bytes apart, but only the first 44 are read: a 32-byte name and
        // three words. The bounds checks cover just those.
        const std::uint64_t r = attrs + 56 * a;
        if (!in_bounds(b.size(), r, 32)) return fail("VBIB attribute");
        if (!in_bounds(b.size(), r + 32, 12)) return fail("VBIB");
        const char* name = reinterpret_cast<const char*>(b.data() + r);
        // A name may fill all 32 bytes without a terminator, so the length is capped.
        std::size_t len = strnlen(name, 32);
        Field f;
        f.semantic = ascii_upper(utf8_lossy(std::string_view(name, len)));
        f.semantic_index = static_cast<std::int32_t>(le32(b.data() + r + 32));
        f.format = static_cast<std::int32_t>(le32(b.data() + r + 36));
        f.offset = le32(b.data() + r + 40);
        buf.fields.push_back(std::move(f));
      }
      if (!in_bounds(b.size(), data_at, data_size)) return fail("VBIB data");
      // The low 26 bits hold the element size and the bits above carry flags. Bit 26 set means no
      // meshopt encoding, and bit 27 means zstd. The word 0x800001C gives size 28 with both steps
      // applied.
      const std::uint64_t size = size_word & 0x3FFFFFFu;
      ByteView stored = b.subspan(data_at, data_size);
      // With enough bytes for plain elements, the data is copied whole, any surplus included, and
      // the flag bits are not consulted.
      if (data_size >= std::uint64_t{count} * size) {
        buf.data.assign(stored.begin(), stored.end());
      } else {
        buf.data = TRY(unpack(count, size, stored, t == 0, !(size_word & 0x4000000u), size_word & 0x8000000u));
      }
      buf.count = count;
      buf.stride = size;
      list.push_back(std::move(buf));
    }
  }
  return out;
}

Result<Buffers> buffers_from_kv(const Resource& res, const kv3::Value& desc) {
  Buffers out;
  if (const auto* vb = desc.get("m_vertexBuffers").array())
    for (const auto& b : *vb) out.vertex_buffers.push_back(TRY(buffer_from_kv(res, b, true)));
  if (const auto* ib = desc.get("m_indexBuffers").array())
    for (const auto& b : *ib) out.index_buffers.push_back(TRY(buffer_from_kv(res, b, false)));
  return out;
}

}  // namespace cs2_assets
