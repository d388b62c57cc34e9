/*
 * Checks that KV3 blocks, and the resource container that carries them, decode to the expected
 * trees and that malformed input gives an exact error text. Most tests build a tree with short
 * value helpers, write it to bytes, parse those bytes and compare text dumps of both trees. Other
 * cases are laid out byte by byte or made by patching a good block at fixed header offsets, so
 * these offsets have to follow the format. Error texts are compared whole, so rewording a parser
 * message breaks tests here.
 */
#include <gtest/gtest.h>

#include "cs2-assets/resource/kv3.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

// Builds the tree used by the round-trip and ownership tests. The value 2^63 is one more than a
// signed 64-bit integer can hold, so it has to survive as unsigned, and "crate" occurs at two
// depths. Blobs are optional so that blocks with and without them both get parsed.
kv3::Value sample_tree(bool with_blobs) {
  std::vector<std::pair<std::string, kv3::Value>> m = {
      {"m_name", s("crate")},
      {"flag", b(true)},
      {"count", i(-42)},
      {"big", kv3::Value(std::uint64_t{1} << 63)},
      {"scale", d(0.25)},
      {"nothing", kv3::Value()},
      {"list", arr({i(1), s("two"), arr({d(3.5)}), obj({{"k", s("crate")}})})},
      {"empty", obj({})},
  };
  if (with_blobs) {
    Bytes big(40000);
    // The bytes repeat every 13 positions (0, 7, 1, 8, 2 and so on), which gives the compressing
    // methods something to shorten.
    for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<std::uint8_t>((k * 7) % 13);
    m.push_back({"blob", blob({1, 2, 3})});
    m.push_back({"large", blob(big)});
  }
  return obj(std::move(m));
}

TEST(kv3, every_version_and_method_decodes_to_the_tree) {
  for (int version = 1; version <= 5; ++version) {
    for (int method = 0; method <= 2; ++method) {
      if (version == 1 && method == 2) continue;  // version 1 carries no zstd in the game
      for (bool blobs : {false, true}) {
        SCOPED_TRACE("v" + std::to_string(version) + " m" + std::to_string(method) + (blobs ? " blobs" : ""));
        kv3::Value tree = sample_tree(blobs);
        Bytes block = kv3_bytes(tree, version, method);
        auto v = kv3::parse(block);
        // The assertion leaves the test on failure, so the dereference below runs only on a parsed
        // value.
        ASSERT_TRUE(v) << err(v);
        EXPECT_EQ(dump(*v), dump(tree));
      }
    }
  }
}

TEST(kv3, older_form_stored_and_lzss) {
  // The key "a" appears twice on purpose: the dump must keep both members, while a lookup by name
  // gives the later one.
  kv3::Value tree = obj({{"a", i(5)}, {"b", arr({s("x"), b(false), blob({9, 8})})}, {"a", s("again")}});
  for (bool lzss : {false, true}) {
    auto v = kv3::parse(kv3_legacy_bytes(tree, lzss));
    ASSERT_TRUE(v) << err(v);
    EXPECT_EQ(dump(*v), dump(tree));
    EXPECT_EQ(*v->get("a").str(), "again");
  }
  // A literal followed by a back reference that repeats it four times.
  Out o;
  o.str("VKV").u8(3);
  for (int k = 0; k < 32; ++k) o.u8(0xA0);
  o.u32(1).u32(4);  // compressed, 4 bytes
  // Control bits are taken from the lowest up: bit 0 is 0 for a literal byte, bit 1 is 1 for a
  // two-byte reference.
  o.u16(0b10);       // literal, then reference
  o.u8(0);
  o.u16((0 << 4) | 0);  // offset 0, length 3: repeats the zero byte
  auto v = kv3::parse(o.b);
  // 4 zero bytes = string count 0, then no type byte left.
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error().text(), "KV3 read past end (4 + 1 > 4)");

  Out bad;
  bad.str("VKV").u8(3);
  for (int k = 0; k < 32; ++k) bad.u8(0xA0);
  // A reference holds its offset above the low four bits, and offset n reaches n + 1 bytes back.
  // Offset 1 therefore needs two bytes of output, but only the literal 7 has been written.
  bad.u32(1).u32(8).u16(0b10).u8(7).u16(1 << 4);  // offset 1 with one byte of output
  EXPECT_EQ(kv3::parse(bad.b).error().text(), "legacy KV3 back reference");

  Out empty;
  empty.str("VKV").u8(3);
  for (int k = 0; k < 32; ++k) empty.u8(0xA0);
  // Zero flags mean a stored body, and the body is empty. Positions in the message count from the
  // end of the 40-byte header, so reading the four-byte string count fails at 0.
  empty.u32(0);
  EXPECT_EQ(kv3::parse(empty.b).error().text(), "KV3 read past end (0 + 4 > 0)");
  Out flags = empty;
  // The flags word sits at 36, after 4 magic bytes and 32 filler bytes.
  flags.put32(36, 0x80000000u);
  EXPECT_EQ(kv3::parse(flags.b).error().text(), "legacy KV3 with unknown flags");
}

TEST(kv3, malformed_blocks_give_their_messages) {
  Bytes good = kv3_bytes(obj({{"x", i(1)}}), 2, 0);
  // Overwrites four bytes of a copy, leaving the good block intact for the other cases. Offsets
  // used below: 20 compression method, 28 byte lane count, 32 int lane count, 48 buffer size.
  auto with = [&](std::size_t at, std::uint32_t v) {
    Bytes b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  Bytes v6 = good;
  v6[0] = 6;
  Bytes dict = good;
  dict[24] = 1;
  Bytes bad_trailer = good;
  // The block is stored and has no blobs, so its last four bytes are the trailer and flipping one
  // of them is enough to spoil it.
  bad_trailer[bad_trailer.size() - 1] ^= 0xFF;
  const std::pair<Bytes, std::string> cases[] = {
      {{1, '3', 'V'}, "KV3 block too short"},
      {v6, "not a KV3 block (magic 0x4b563306)"},
      {dict, "KV3 compression dictionaries are not supported"},
      {with(20, 3), "unknown KV3 compression 3"},
      {with(32, 0), "KV3 without a strings count"},
      {with(48, 4096), "KV3 buffer truncated"},
      {with(28, 0xFFFFFFFFu), "negative KV3 size"},
      {bad_trailer, "KV3 trailer"},
      {Bytes(good.begin(), good.begin() + 30), "KV3 read past end (28 + 4 > 30)"},
  };
  for (const auto& [bytes, message] : cases) EXPECT_EQ(kv3::parse(bytes).error().text(), message);
}

TEST(kv3, blob_end_trailer_and_exhausted_blobs) {
  Bytes withblob = kv3_bytes(obj({{"b", blob({1, 2})}}), 3, 0);
  // With blobs present, a second trailer closes the block. Cutting its four bytes makes the parser
  // run out exactly at the end of what is left.
  Bytes cut(withblob.begin(), withblob.end() - 4);
  EXPECT_EQ(kv3::parse(cut).error().text(), "KV3 read past end (" + std::to_string(cut.size()) + " + 4 > " +
                                                std::to_string(cut.size()) + ")");
  Bytes wrong = withblob;
  wrong[wrong.size() - 2] = 0;
  EXPECT_EQ(kv3::parse(wrong).error().text(), "KV3 end trailer");
}

// Wraps an empty array until there are depth containers in all, counting the innermost: nested(1)
// is a bare empty array and nested(3) is two arrays around it.
kv3::Value nested(int depth) {
  kv3::Value v = arr({});
  for (int k = 1; k < depth; ++k) v = arr({std::move(v)});
  return v;
}

// Tests both sides of the limit, since an off-by-one would pass a single check. The older form is
// read from a different layout and must stop at the same depth.
TEST(kv3, nesting_stops_at_128_containers) {
  for (int version : {1, 3, 5}) {
    EXPECT_TRUE(kv3::parse(kv3_bytes(nested(128), version, 0))) << version;
    EXPECT_EQ(kv3::parse(kv3_bytes(nested(129), version, 0)).error().text(), "KV3 nested deeper than 128");
  }
  EXPECT_TRUE(kv3::parse(kv3_legacy_bytes(nested(128), false)));
  EXPECT_EQ(kv3::parse(kv3_legacy_bytes(nested(129), false)).error().text(), "KV3 nested deeper than 128");
}

// A version 3 block by hand: lanes, strings, types, trailer.
Bytes v3_block(const Bytes& bytes_lane, const std::vector<std::int32_t>& ints, const Bytes& types,
               std::vector<std::string> strings = {}) {
  Out main;
  main.bytes(bytes_lane).pad_to(4);
  // The string count takes the first slot of the int lane, which is why the header below declares
  // ints.size() + 1 ints.
  main.i32(static_cast<std::int32_t>(strings.size()));
  for (auto v : ints) main.i32(v);
  // The 8-byte lane would begin here. It is empty, but the strings still start on its alignment.
  main.pad_to(8);
  Out st;
  for (auto& s : strings) st.cstr(s);
  main.bytes(st.b).bytes(types).u32(0xFFEEDD00);
  Out o;
  o.u8(3).str("3VK");
  for (int k = 0; k < 16; ++k) o.u8(0);
  o.u32(0).u16(0).u16(0);
  o.i32(static_cast<std::int32_t>(bytes_lane.size())).i32(static_cast<std::int32_t>(ints.size() + 1)).i32(0);
  // Strings and types share one length in the header, and the trailer is not part of it.
  o.i32(static_cast<std::int32_t>(st.size() + types.size())).u16(0).u16(0);
  o.i32(static_cast<std::int32_t>(main.size())).i32(static_cast<std::int32_t>(main.size())).i32(0).i32(0);
  o.bytes(main.b);
  return o.b;
}

TEST(kv3, node_codes_and_typed_arrays) {
  // Code 24 array of 255 elements of code 16: no lane bytes for elements.
  auto v = kv3::parse(v3_block({255}, {}, {24, 16}));
  ASSERT_TRUE(v) << err(v);
  ASSERT_EQ(v->array()->size(), 255u);
  EXPECT_EQ(dump((*v->array())[254]), "1");
  // It costs one value for the array and one per element.
  EXPECT_TRUE(kv3::parse_limited(v3_block({255}, {}, {24, 16}), 256));
  EXPECT_EQ(kv3::parse_limited(v3_block({255}, {}, {24, 16}), 255).error().text(),
            "KV3 block holds more values than its size allows");
  // An object member holding a code 10 array of int32 taken in one piece.
  v = kv3::parse(v3_block({}, {1, 0, 3, 7, -8, 9}, {9, 10, 11}, {"vals"}));
  ASSERT_TRUE(v) << err(v);
  EXPECT_EQ(dump(*v), "{vals=[7,-8,9,],}");
  // A string index of -1 is the empty string.
  v = kv3::parse(v3_block({}, {-1}, {6}, {"x"}));
  ASSERT_TRUE(v) << err(v);
  EXPECT_EQ(*v->str(), "");
  // 0xC8 in version 3: two extra bytes, code 8.
  v = kv3::parse(v3_block({}, {0}, {0xC8, 0x00, 0x00}));
  ASSERT_TRUE(v) << err(v);
  EXPECT_EQ(dump(*v), "[]");
  // Unknown codes.
  EXPECT_EQ(kv3::parse(v3_block({}, {}, {28})).error().text(), "unknown KV3 node type 28");
  EXPECT_EQ(kv3::parse(v3_block({}, {}, {0})).error().text(), "unknown KV3 node type 0");
  // Lane exhausted.
  EXPECT_EQ(kv3::parse(v3_block({}, {}, {11})).error().text(), "KV3 4-byte lane exhausted");
  EXPECT_EQ(kv3::parse(v3_block({}, {}, {})).error().text(), "KV3 types exhausted");
  // Blob node after all blobs were used (version 3 without blobs).
  EXPECT_EQ(kv3::parse(v3_block({}, {}, {7})).error().text(), "KV3 blob index out of range");
  // Fixed-value codes.
  // 0x88 in version 3: a flag byte follows, the node is still an array.
  v = kv3::parse(v3_block({}, {9}, {8 | 0x80, 0, 13, 14, 15, 16, 17, 18, 26, 27, 1}));
  ASSERT_TRUE(v) << err(v);
  EXPECT_EQ(dump(*v), "[true,false,0,1,0.000000,1.000000,0u,1u,null,]");
  // Unlike codes 10 and 24, a code 8 array gives each element its own type byte, so nine elements
  // need nine codes.
  v = kv3::parse(v3_block({}, {9}, {8, 13, 14, 15, 16, 17, 18, 26, 27, 1}));
  ASSERT_TRUE(v) << err(v);
  EXPECT_EQ(dump(*v), "[true,false,0,1,0.000000,1.000000,0u,1u,null,]");
}

TEST(kv3, version_2_flag_bytes) {
  // 0x88 in version 2: one flag byte follows, the node is an array.
  Bytes block = kv3_bytes(arr({}), 2, 0);
  auto v = kv3::parse(block);
  ASSERT_TRUE(v);
  // 0xC8 in version 2 is code 72.
  Out main;
  // The ints are the string count and the array length. Version 2 strips only the top bit as a
  // flag, so 0xC8 leaves 0x48, which is 72, where version 3 also strips 0x40 and gets 8.
  main.i32(0).i32(0).pad_to(8).u8(0xC8).u8(0).u32(0xFFEEDD00);
  Out o;
  o.u8(2).str("3VK");
  for (int k = 0; k < 16; ++k) o.u8(0);
  o.u32(0).u16(0).u16(0).i32(0).i32(2).i32(0).i32(2).u16(0).u16(0);
  o.i32(static_cast<std::int32_t>(main.size())).i32(static_cast<std::int32_t>(main.size())).i32(0).i32(0);
  o.bytes(main.b);
  EXPECT_EQ(kv3::parse(o.b).error().text(), "unknown KV3 node type 72");
}

TEST(kv3_value, lookups_and_vectors) {
  kv3::Value o = obj({{"m_name", s("first")}, {"m_name", s("second")}});
  EXPECT_EQ(*o.get("m_name").str(), "second");
  EXPECT_TRUE(o.has("m_name"));
  for (const kv3::Value& v : {arr({}), s("x"), kv3::Value()}) {
    // Compares addresses: a failed lookup returns the one shared null value, even on something
    // that is not an object.
    EXPECT_EQ(&v.get("m_name"), &kv3::kNull);
    EXPECT_FALSE(v.has("m_name"));
  }
  EXPECT_EQ(arr({i(7)}).vec3(), (std::array<float, 3>{7, 0, 0}));
  // Slots are filled by position: true counts as 1, the string gives 0 and elements past the third
  // are ignored.
  EXPECT_EQ(arr({b(true), d(2.5), s("x"), i(4), i(5)}).vec3(), (std::array<float, 3>{1, 2.5, 0}));
  EXPECT_EQ(s("x").vec3(), (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(arr({i(1), i(2)}).vec4(), (std::array<float, 4>{1, 2, 0, 0}));
  // Conversion to integer is defined for every double tried here: NaN gives 0, values below the
  // range clamp to the minimum, and fractions are cut toward zero.
  EXPECT_EQ(d(std::nan("")).as_int(), 0);
  EXPECT_EQ(d(-1e30).as_int(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(d(-2.9).as_int(), -2);
}

// A stored block is read in place: the tree must own all it holds. Copies
// share strings and copy containers, so each outlives the other.
TEST(kv3_value, trees_outlive_their_block_and_their_copies) {
  const kv3::Value tree = sample_tree(true);
  const std::string want = dump(tree);
  for (int version : {1, 2, 5}) {
    SCOPED_TRACE("v" + std::to_string(version));
    auto block = std::make_unique<Bytes>(kv3_bytes(tree, version, 0));
    auto v = kv3::parse(*block);
    ASSERT_TRUE(v) << err(v);
    // Overwriting the bytes before freeing them makes a string or blob that still points into the
    // block show up as a changed dump.
    std::fill(block->begin(), block->end(), std::uint8_t{0xEE});
    block.reset();
    EXPECT_EQ(dump(*v), want);

    auto original = std::make_unique<kv3::Value>(std::move(*v));
    kv3::Value copy = *original;
    kv3::Value assigned;
    assigned = copy;
    original.reset();
    EXPECT_EQ(dump(copy), want);
    copy = kv3::Value();
    EXPECT_EQ(dump(assigned), want);
    ASSERT_NE(assigned.get("empty").object(), nullptr);
    EXPECT_TRUE(assigned.get("empty").object()->empty());
  }
  // An empty container must stay a container when copied, not turn into null.
  kv3::Value empty = arr({});
  kv3::Value empty_copy = empty;
  EXPECT_EQ(empty_copy.kind(), kv3::Kind::Array);
  ASSERT_NE(empty_copy.array(), nullptr);
  EXPECT_TRUE(empty_copy.array()->empty());
}

TEST(resource, container_header_and_blocks) {
  Bytes data = kv3_bytes(obj({{"x", i(1)}}), 4, 1);
  Bytes file = resource_bytes({{"RED2", {1, 2, 3}}, {"DATA", data}, {"DATA", {0, 0, 0, 0}}});
  auto r = Resource::parse(file);
  ASSERT_TRUE(r) << r.error().text();
  ASSERT_EQ(r->blocks.size(), 3u);
  // The first payload follows the 16-byte header and three table entries of 12 bytes.
  EXPECT_EQ(r->blocks[0].offset, 16u + 36u);
  EXPECT_EQ(r->version, 1);
  auto v = r->data();
  ASSERT_TRUE(v) << v.error().text();
  EXPECT_EQ(dump(*v), "{x=1,}");
  // Block names have to match in full, so "DAT" does not find "DATA".
  EXPECT_EQ(r->kv3("DAT").error().text(), "no DAT block");
  EXPECT_EQ(r->kv3("MDAT").error().text(), "no MDAT block");
  EXPECT_EQ(r->kv3_at(3).error().text(), "block index out of range");
  EXPECT_EQ(r->kv3_at(0).error().text(), "block 0 (RED2): KV3 block too short");
  EXPECT_EQ(r->kv3_at(2).error().text(), "block 2 (DATA): not a KV3 block (magic 0x00000000)");

  // A first DATA block that is not KV3 fails even though a second would parse.
  auto r2 = Resource::parse(resource_bytes({{"DATA", {1, 2, 3, 4}}, {"DATA", data}}));
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->data().error().text(), "DATA block: not a KV3 block (magic 0x04030201)");

  auto with16 = [](std::uint16_t at, std::uint16_t v, Bytes b) {
    std::memcpy(b.data() + at, &v, 2);
    return b;
  };
  Bytes empty = resource_bytes({});
  ASSERT_EQ(empty.size(), 16u);
  EXPECT_TRUE(Resource::parse(empty));
  Bytes shifted = file;
  shifted.push_back(0);
  Bytes one_block = resource_bytes({{"DATA", {5, 6}}});
  Bytes past = one_block;
  // The payload is two bytes long, so dropping the last byte leaves the table entry reaching one
  // byte past the end.
  past.pop_back();
  Bytes bad_name = resource_bytes({{"\xff\xfe\x41\x41", {5}}});
  bad_name.pop_back();
  Bytes table_past = one_block;
  // The file is only 30 bytes long, so 200 in this header field puts the table beyond it.
  table_past[8] = 200;
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes(15, 0), "resource too short"},
      {with16(4, 11, file), "not a compiled resource (header version 11)"},
      {with16(4, 13, file), "not a compiled resource (header version 13)"},
      {past, "block DATA outside the resource"},
      {bad_name, "block ? outside the resource"},
      {table_past, "block table"},
  };
  for (const auto& [bytes, message] : cases) EXPECT_EQ(Resource::parse(bytes).error().text(), message);
  EXPECT_TRUE(Resource::parse(one_block));  // ends exactly at the end of the file
}

}  // namespace
}  // namespace cs2_assets
