/*
 * Checks how vertex and index buffers are read, unpacked and turned into primitives. Buffers come
 * either from a binary table, which the helpers here write byte by byte, or from key-value
 * descriptions pointing at resource blocks or inline data. Both routes end in the same Buffers,
 * which primitive() combines with a draw call to give positions, normals and the other attributes.
 * Encoded input is made with the real zstd and meshoptimizer encoders. Error texts are compared
 * exactly, because they show which check refused the input.
 */
#include <gtest/gtest.h>

#include <meshoptimizer.h>
#include <zstd.h>

#include <cmath>

#include "cs2-assets/model/vertex_buffers.hpp"
#include "cs2-assets/model/mesh.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

// One vertex attribute as stored in the binary table. The order index, format, offset differs from
// the parsed fields used later, which go offset, index, format.
struct Attr {
  std::string name;
  std::int32_t index, format;
  std::uint32_t offset;
};
// One buffer before encoding. The low bits of size_word are the element size and high bits are
// flags: in these tests 0x4000000 forbids meshopt and 0x8000000 marks zstd data.
struct BinBuffer {
  std::uint32_t count, size_word;
  std::vector<Attr> attrs;
  Bytes data;
};

// A binary buffer table: headers, then attribute records, then data.
Bytes vbib(const std::vector<BinBuffer>& vbs, const std::vector<BinBuffer>& ibs) {
  Out o;
  // The 16-byte head holds an offset and a count for each of the two header lists. An offset
  // counts from its own position: the index headers start at 16 + 24 * n, and their offset field
  // sits at byte 8, hence the - 8.
  o.u32(16).u32(static_cast<std::uint32_t>(vbs.size()));
  o.u32(static_cast<std::uint32_t>(16 + 24 * vbs.size() - 8)).u32(static_cast<std::uint32_t>(ibs.size()));
  std::vector<const BinBuffer*> all;
  for (const auto& b : vbs) all.push_back(&b);
  for (const auto& b : ibs) all.push_back(&b);
  // Each header is 24 bytes: count, size word, attribute offset, attribute count, data offset,
  // data size. Both offsets are written as 0 and filled in once the position they refer to is
  // known.
  for (const auto* b : all) o.u32(b->count).u32(b->size_word).u32(0).u32(static_cast<std::uint32_t>(b->attrs.size())).u32(0).u32(
      static_cast<std::uint32_t>(b->data.size()));
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::size_t h = 16 + 24 * k;
    // Relative to the offset field itself, at byte 8 of the header, not to the start of the header
    // or the block.
    o.put32(h + 8, static_cast<std::uint32_t>(o.size() - (h + 8)));
    for (const auto& a : all[k]->attrs) {
      // Names are padded with zeros to 32 bytes. A name of exactly 32 has no terminator, which a
      // case below depends on.
      Bytes name(32, 0);
      std::copy(a.name.begin(), a.name.begin() + std::min<std::size_t>(32, a.name.size()), name.begin());
      o.bytes(name).i32(a.index).i32(a.format).u32(a.offset).bytes(Bytes(12));
    }
  }
  // A second pass, so that all attribute records come before any data and the last buffer's data
  // ends the block.
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::size_t h = 16 + 24 * k;
    o.put32(h + 16, static_cast<std::uint32_t>(o.size() - (h + 16)));
    o.bytes(all[k]->data);
  }
  return o.b;
}

Bytes u16s(std::initializer_list<std::uint16_t> vs) {
  Out o;
  for (auto v : vs) o.u16(v);
  return o.b;
}

// Builds a draw call with the members that primitive() reads. The extra members are appended at
// the end, for materials, tints and primitive types.
kv3::Value draw(std::int64_t ib, std::int64_t start, std::int64_t count, std::vector<kv3::Value> vbs,
                std::vector<std::pair<std::string, kv3::Value>> extra = {}) {
  std::vector<std::pair<std::string, kv3::Value>> m = {
      {"m_indexBuffer", obj({{"m_hBuffer", i(ib)}, {"m_nBindOffsetBytes", i(0)}})},
      {"m_nStartIndex", i(start)},
      {"m_nIndexCount", i(count)},
      {"m_nBaseVertex", i(0)},
      {"m_vertexBuffers", arr(std::move(vbs))},
  };
  for (auto& e : extra) m.push_back(std::move(e));
  return obj(std::move(m));
}
kv3::Value vb(std::int64_t h, std::int64_t bind = 0) { return obj({{"m_hBuffer", i(h)}, {"m_nBindOffsetBytes", i(bind)}}); }

TEST(mesh_buffers, binary_table_reads_and_unpacks) {
  // 104 vertices of position (12 bytes); a triangle at 100..102 and a 16-bit index buffer.
  Out verts;
  // Vertex k sits at x = k, so a position read back tells which vertex was fetched.
  for (int k = 0; k < 104; ++k) verts.f32(float(k)).f32(0).f32(0);
  BinBuffer v{104, 12 | 0x4000000, {{"position", 0, 6, 0}}, verts.b};
  BinBuffer ix{6, 2, {}, u16s({100, 101, 102, 100, 102, 103})};
  auto bufs = buffers_from_block(vbib({v}, {ix}));
  ASSERT_TRUE(bufs) << bufs.error().text();
  ASSERT_EQ(bufs->vertex_buffers.size(), 1u);
  EXPECT_EQ(bufs->vertex_buffers[0].fields[0].semantic, "POSITION");
  EXPECT_EQ(bufs->vertex_buffers[0].stride, 12u);
  EXPECT_EQ(bufs->index_buffers[0].count, 6u);

  // Reads only the first three indices, 100, 101 and 102. The primitive keeps just the vertices
  // from the lowest to the highest index used and renumbers them from 0.
  auto prim = primitive(*bufs, draw(0, 0, 3, {vb(0)}, {{"m_material", s("Materials/Crate.vmat")}}));
  ASSERT_TRUE(prim && *prim) << err(prim);
  EXPECT_EQ((*prim)->positions, (std::vector<Vec3>{{100, 0, 0}, {101, 0, 0}, {102, 0, 0}}));
  EXPECT_EQ((*prim)->indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ((*prim)->material, "materials/crate.vmat");
  EXPECT_EQ((*prim)->tint, (Vec3{1, 1, 1}));
  // There is no texture coordinate attribute, yet the array is still filled to one entry per
  // vertex.
  EXPECT_EQ((*prim)->uvs.size(), 3u);
  // Collinear points: no area, so the normals fall back to +Z.
  EXPECT_EQ((*prim)->normals[0], (Vec3{0, 0, 1}));

  // Too few bytes with meshopt forbidden.
  BinBuffer short_v{10, 12 | 0x4000000, {}, Bytes(96)};
  // Ten elements of 12 bytes need 120. With meshopt forbidden, 96 bytes cannot be taken for
  // encoded data, so the shortage is an error.
  EXPECT_EQ(buffers_from_block(vbib({short_v}, {})).error().text(), "mesh buffer is 96 bytes, expected 120");
  // More data than needed is kept whole.
  BinBuffer long_v{2, 4, {}, Bytes(20, 1)};
  EXPECT_EQ(buffers_from_block(vbib({long_v}, {}))->vertex_buffers[0].data.size(), 20u);
  // zstd, then meshopt for what is still short.
  std::vector<float> src;
  for (int k = 0; k < 30; ++k) src.insert(src.end(), {float(k), float(k * 2), 1.0f});
  // Encoded with meshopt first and zstd second, so reading has to undo zstd first. The result is
  // still shorter than 30 * 12 = 360 bytes, and that is what leads to the meshopt step.
  Bytes enc(meshopt_encodeVertexBufferBound(30, 12));
  enc.resize(meshopt_encodeVertexBuffer(enc.data(), enc.size(), src.data(), 30, 12));
  Bytes z(ZSTD_compressBound(enc.size()));
  z.resize(ZSTD_compress(z.data(), z.size(), enc.data(), enc.size(), 1));
  BinBuffer zv{30, 12 | 0x8000000, {{"texcoord", 0, 16, 0}}, z};
  auto zb = buffers_from_block(vbib({zv}, {}));
  ASSERT_TRUE(zb) << zb.error().text();
  EXPECT_EQ(std::memcmp(zb->vertex_buffers[0].data.data(), src.data(), 360), 0);
  EXPECT_EQ(zb->vertex_buffers[0].fields[0].semantic, "TEXCOORD");

  // A 32-byte name without a zero byte is used whole.
  BinBuffer longname{1, 4, {{std::string(32, 'n'), 0, 28, 0}}, Bytes(4)};
  EXPECT_EQ(buffers_from_block(vbib({longname}, {}))->vertex_buffers[0].fields[0].semantic, std::string(32, 'N'));

  // Fifteen bytes cannot hold the 16-byte head, while sixteen zero bytes are a valid table with no
  // buffers.
  EXPECT_EQ(buffers_from_block(Bytes(15)).error().text(), "VBIB");
  EXPECT_TRUE(buffers_from_block(Bytes(16))->vertex_buffers.empty());
  // The index data comes last, so losing one byte breaks only its range, and the message differs
  // from that of a broken header.
  Bytes cut = vbib({v}, {ix});
  cut.resize(cut.size() - 1);
  EXPECT_EQ(buffers_from_block(cut).error().text(), "VBIB data");
  Bytes table_out = vbib({}, {});
  // Byte 4 is the low byte of the vertex buffer count. The table now claims a header that would
  // start at byte 16, its very end.
  table_out[4] = 1;
  EXPECT_EQ(buffers_from_block(table_out).error().text(), "VBIB");
}

TEST(mesh_buffers, kv3_descriptions) {
  Out verts;
  for (int k = 0; k < 3; ++k) verts.f32(float(k)).f32(1).f32(2);
  // Blocks are numbered from 0 in this order, so m_nBlockIndex 1 is MDAT. The descriptions lead
  // there and to inline data, and the 4-byte VBIB block is never parsed as a table.
  Bytes res_bytes = resource_bytes({{"VBIB", Bytes(4)}, {"MDAT", verts.b}, {"IDX ", u16s({0, 1, 2})}});
  auto res = Resource::parse(res_bytes);
  ASSERT_TRUE(res);
  // Here the semantic name is a byte blob with trailing zeros, which must be cut off before the
  // name is upper-cased.
  auto layout = arr({obj({{"m_pSemanticName", blob({'p', 'o', 's', 'i', 't', 'i', 'o', 'n', 0, 0})},
                          {"m_nSemanticIndex", i(0)}, {"m_Format", i(6)}, {"m_nOffset", i(0)}})});
  kv3::Value desc = obj({
      {"m_vertexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(12)},
                                    {"m_nBlockIndex", i(1)}, {"m_inputLayoutFields", layout}})})},
      {"m_indexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(2)},
                                   {"m_pData", blob(u16s({0, 1, 2}))}})})},
  });
  auto bufs = buffers_from_kv(*res, desc);
  ASSERT_TRUE(bufs) << bufs.error().text();
  EXPECT_EQ(bufs->vertex_buffers[0].fields[0].semantic, "POSITION");
  auto prim = primitive(*bufs, draw(0, 0, 3, {vb(0)}));
  ASSERT_TRUE(prim && *prim) << err(prim);
  EXPECT_EQ((*prim)->positions[2], (Vec3{2, 1, 2}));

  // A short blob without a meshopt member is meshopt-decoded; a block reference is not.
  std::vector<std::uint16_t> idx{0, 1, 2, 2, 1, 0};
  Bytes enc(meshopt_encodeIndexBufferBound(6, 3));
  // The temporary vector lives until the end of the full expression, so its data stays valid for
  // the whole encoder call.
  enc.resize(meshopt_encodeIndexBuffer(enc.data(), enc.size(), reinterpret_cast<const unsigned*>(std::vector<unsigned>{0, 1, 2, 2, 1, 0}.data()), 6));
  kv3::Value packed = obj({{"m_indexBuffers", arr({obj({{"m_nElementCount", i(6)}, {"m_nElementSizeInBytes", i(2)},
                                                         {"m_pData", blob(enc)}})})}});
  auto pb = buffers_from_kv(*res, packed);
  ASSERT_TRUE(pb) << pb.error().text();
  // The index codec may rotate a triangle's corners; the triangles stay.
  ASSERT_EQ(pb->index_buffers[0].data.size(), 12u);
  // Rotating until 0 comes first makes the triangles comparable without hiding a flipped winding:
  // (2,1,0) becomes (1,0,2), then (0,2,1). The loop ends only because both triangles contain a 0.
  for (int t = 0; t < 2; ++t) {
    std::vector<std::uint16_t> tri(3);
    std::memcpy(tri.data(), pb->index_buffers[0].data.data() + 6 * t, 6);
    while (tri[0] != 0) std::rotate(tri.begin(), tri.begin() + 1, tri.end());
    EXPECT_EQ(tri, t == 0 ? (std::vector<std::uint16_t>{0, 1, 2}) : (std::vector<std::uint16_t>{0, 2, 1}));
  }
  // Ten elements of 12 bytes need 120, but the block holds three vertices, 36 bytes.
  kv3::Value by_block = obj({{"m_vertexBuffers", arr({obj({{"m_nElementCount", i(10)}, {"m_nElementSizeInBytes", i(12)},
                                                            {"m_nBlockIndex", i(1)}})})}});
  EXPECT_EQ(buffers_from_kv(*res, by_block).error().text(), "mesh buffer is 36 bytes, expected 120");
  // -1 means that no block is named. The resource has blocks 0 to 2, so 3 is the first index out
  // of range.
  const std::pair<std::int64_t, const char*> blocks[] = {{-1, "mesh buffer without data"}, {3, "mesh buffer block"}};
  for (const auto& [index, message] : blocks) {
    kv3::Value d = obj({{"m_indexBuffers", arr({obj({{"m_nBlockIndex", i(index)}})})}});
    EXPECT_EQ(buffers_from_kv(*res, d).error().text(), message);
  }
  EXPECT_EQ(buffers_from_kv(*res, obj({{"m_indexBuffers", arr({obj({})})}})).error().text(), "mesh buffer without data");
  // The last three arguments of unpack say whether the data is for vertices, whether meshopt may
  // be tried, and whether zstd comes first. Three bytes are too few for either request here, so a
  // decoder has to run, and it fails.
  EXPECT_EQ(unpack(2, 4, Bytes{1, 2, 3}, true, false, true).error().message(), "mesh buffer zstd");
  EXPECT_EQ(unpack(4, 4, Bytes{1, 2, 3}, true, true, false).error().text(), "meshopt vertex decode failed (-2)");
}

TEST(mesh_buffers, data_too_short_for_its_count_is_refused_before_the_output_is_made) {
  // The most compact encodings still decode: zero vertices and a strip of
  // repeated triangles.
  const Bytes zeros(16 * 4096);
  Bytes enc(meshopt_encodeVertexBufferBound(4096, 16));
  enc.resize(meshopt_encodeVertexBuffer(enc.data(), enc.size(), zeros.data(), 4096, 16));
  // Guards against a length check that is too strict: 65536 bytes of zeros shrink to very little
  // and must still be accepted.
  auto vertices = unpack(4096, 16, enc, true, true, false);
  ASSERT_TRUE(vertices) << vertices.error().text();
  EXPECT_EQ(*vertices, zeros);
  std::vector<unsigned> same(3 * 3000);
  for (std::size_t k = 0; k < same.size(); ++k) same[k] = k % 3;
  Bytes ienc(meshopt_encodeIndexBufferBound(same.size(), 3));
  ienc.resize(meshopt_encodeIndexBuffer(ienc.data(), ienc.size(), same.data(), same.size()));
  auto indices = unpack(same.size(), 4, ienc, false, true, false);
  ASSERT_TRUE(indices) << indices.error().text();
  EXPECT_EQ(indices->size(), 4 * same.size());

  // A few bytes naming up to 256 MiB of elements: refused as the decoder
  // would, without making the output first.
  Bytes tiny(200);
  tiny[0] = 0xa0;
  // The first three cases ask for about 256 MiB, the index count being rounded down to whole
  // triangles. The last asks for only 1200 bytes, so its refusal rests on 200 bytes being too few
  // for 200 triangles, not on the size of the output.
  const struct {
    std::uint64_t count, size;
    bool vertex;
    const char* message;
  } cases[] = {
      {(256u << 20) / 16, 16, true, "meshopt vertex decode failed (-2)"},
      {(256u << 20) / 256, 256, true, "meshopt vertex decode failed (-2)"},
      {(256u << 20) / 4 / 3 * 3, 4, false, "meshopt index decode failed (-2)"},
      {3 * 200, 2, false, "meshopt index decode failed (-2)"},
  };
  for (const auto& c : cases) {
    auto out = unpack(c.count, c.size, tiny, c.vertex, true, false);
    ASSERT_FALSE(out) << c.count;
    EXPECT_EQ(out.error().text(), c.message) << c.count;
  }
}

TEST(mesh_primitives, attributes_and_errors) {
  // Stride 32: position f32x3 @0, packed normal @12 (format 28), uv half2 @16,
  // joints u8x4 @20, blend @24 (format 28), lightmap uv f32x2? (TEXCOORD 3 as R16G16_UNORM @28).
  Out v;
  const std::uint8_t normals[4][2] = {{192, 192}, {64, 192}, {128, 128}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    // The points are (0,0,0), (1,1,0), (2,0,0) and (3,1,0). They are not collinear, so normals can
    // be computed from them later.
    v.f32(float(k)).f32(float(k % 2)).f32(0);
    v.u8(normals[k][0]).u8(normals[k][1]).u8(0).u8(0);
    v.u16(0x3C00).u16(0x4000);  // 1.0, 2.0
    v.u8(1).u8(2).u8(3).u8(4);
    v.u8(9).u8(8).u8(7).u8(6);
    v.u16(65535).u16(0);
  }
  Buffers bufs;
  Buffer vb0;
  // Fields are semantic, offset, index, format. TEXCOORD 4 becomes the blend values and TEXCOORD 3
  // the lightmap coordinates; no weight attribute is given.
  vb0.fields = {{"POSITION", 0, 0, 6}, {"NORMAL", 12, 0, 28}, {"TEXCOORD", 16, 0, 34}, {"BLENDINDICES", 20, 0, 30},
                {"TEXCOORD", 24, 4, 28}, {"TEXCOORD", 28, 3, 35}};
  vb0.data = v.b;
  vb0.count = 4;
  vb0.stride = 32;
  bufs.vertex_buffers.push_back(vb0);
  Buffer ib;
  ib.data = u16s({0, 1, 2, 1, 2, 3});
  ib.count = 6;
  ib.stride = 2;
  bufs.index_buffers.push_back(ib);

  // The tint has one component, so the other two read as 0. The material comes from m_pMaterial
  // this time and is lower-cased like the other name.
  auto prim = primitive(bufs, draw(0, 0, 6, {vb(0)}, {{"m_vTintColor", arr({d(0.5)})}, {"m_pMaterial", s("X")}}));
  ASSERT_TRUE(prim && *prim) << err(prim);
  const Primitive& p = **prim;
  EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3}));
  // Each component of a unit vector whose three components have equal size.
  const float k3 = 1 / std::sqrt(3.0f);
  const Vec3 want_n[4] = {{0, 0, 1}, {0, 0, -1}, {-k3, -k3, -k3}, {k3, k3, k3}};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p.normals[k][c], want_n[k][c], 1e-5) << k;
  EXPECT_EQ(p.uvs[0], (Vec2{1, 2}));
  EXPECT_EQ(p.joints[0], (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
  // Joints without stored weights give full weight, 255, to the first joint.
  EXPECT_EQ(p.weights[0], (std::array<std::uint8_t, 4>{255, 0, 0, 0}));
  EXPECT_EQ(p.blend[0], (std::array<std::uint8_t, 4>{9, 8, 7, 6}));
  EXPECT_EQ(p.lightmap_uvs[0], (Vec2{1, 0}));
  EXPECT_EQ(p.tint, (Vec3{0.5f, 0, 0}));
  EXPECT_EQ(p.material, "x");

  // Format-42 normal word 0 decodes to (0, 0, -1).
  Buffer n42;
  n42.data = Bytes(4, 0);
  n42.count = 1;
  n42.stride = 4;
  auto n = read_normals(n42, {"NORMAL", 0, 0, 42});
  ASSERT_TRUE(n);
  EXPECT_NEAR((*n)[0][2], -1.0f, 1e-6);
  EXPECT_EQ(read_normals(n42, {"NORMAL", 0, 0, 7}).error().text(), "unsupported normal format 7");
  EXPECT_EQ(read_vec(n42, {"POSITION", 0, 0, 24}).error().text(), "unsupported POSITION format 24");
  EXPECT_EQ(*read_indices(n42, 0, 1), (std::vector<std::uint32_t>{0}));
  // Half floats widen exactly.
  EXPECT_EQ(half_to_float(0x0001), std::ldexp(1.0f, -24));
  EXPECT_TRUE(std::isinf(half_to_float(0x7C00)));
  EXPECT_TRUE(std::isnan(half_to_float(0x7E00)));
  EXPECT_EQ(half_to_float(0xC000), -2.0f);

  // A position format that is not read fails the draw call; an unknown normal falls back.
  Buffers bad = bufs;
  // Works on a copy, because the later cases still need the original fields.
  bad.vertex_buffers[0].fields = {{"POSITION", 0, 0, 24}};
  EXPECT_EQ(err(primitive(bad, draw(0, 0, 3, {vb(0)}))), "unsupported POSITION format 24");
  bad.vertex_buffers[0].fields = {{"POSITION", 0, 0, 6}, {"NORMAL", 12, 0, 99}};
  auto flat = primitive(bad, draw(0, 0, 3, {vb(0)}));
  ASSERT_TRUE(flat && *flat);
  EXPECT_NEAR((*flat)->normals[0][2], -1.0f, 1e-6);  // (1,1,0)-(0,0,0) x (2,0,0)-(0,0,0)

  // Draw calls that yield nothing, and their errors in order.
  EXPECT_FALSE(*primitive(bufs, draw(0, 0, 3, {vb(0)}, {{"m_nPrimitiveType", s("RENDER_PRIM_POINTS")}})));
  // An empty draw call succeeds with no primitive, so the result has to be tested twice: once for
  // an error, once for a value.
  EXPECT_FALSE(*primitive(bufs, draw(0, 0, 0, {vb(0)})));
  EXPECT_FALSE(*primitive(bufs, draw(0, 0, 3, {})));
  // The count is 0 here too, yet the wrong index buffer is reported, so that check comes before
  // the empty result.
  EXPECT_EQ(err(primitive(bufs, draw(5, 0, 0, {vb(0)}))), "draw call index buffer");
  // Start 4 plus count 3 ends at 7, past the six indices.
  EXPECT_EQ(err(primitive(bufs, draw(0, 4, 3, {vb(0)}))), "draw call indices out of range");
  EXPECT_EQ(err(primitive(bufs, draw(0, 0, 3, {vb(3)}))), "draw call vertex buffer");
  // A bind offset of 64 at stride 32 skips two vertices, so indices 0 to 2 reach vertices 2 to 4,
  // and vertex 4 does not exist.
  EXPECT_EQ(err(primitive(bufs, draw(0, 0, 3, {vb(0, 64)}))), "draw call vertices out of range");
  // A bind offset smaller than the stride adds nothing.
  EXPECT_TRUE(*primitive(bufs, draw(0, 0, 3, {vb(0, 10)})));
  Buffers odd = bufs;
  // Index size 3 is refused by name even though the buffer holds enough bytes for the one index
  // asked for.
  odd.index_buffers[0].stride = 3;
  EXPECT_EQ(err(primitive(odd, draw(0, 0, 1, {vb(0)}))), "index size 3");
}

}  // namespace
}  // namespace cs2_assets
