/*
 * Checks the bit reader against streams made by BitWriter or by hand. The first two tests put a
 * value after zero to seven leading bits and before a varying number of trailing bytes, then
 * compare both the value read and the position the reader ends at. Another compares bits_at with a
 * bit-by-bit reference, and the last expects Bad from reads that run out of data. A reader change
 * that consumes one bit too many fails here even when its value is right.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cs2-demo/bits.hpp"
#include "cs2-demo/tests/demo_writer.hpp"

namespace cs2_demo {
namespace {

using testing::BitWriter;

// Each read has a form for the last bits of a stream and a one-load form
// for the rest: a value reads the same at every bit of a byte, with the
// stream ending right after it or well after it.
TEST(BitReader, reads_a_value_alike_at_any_bit_and_however_near_the_end) {
  // One encoding under test: write and read must be inverses, and value is what read has to
  // return.
  struct Case {
    const char* what;
    std::function<void(BitWriter&)> write;
    std::function<uint64_t(BitReader&)> read;
    uint64_t value;
  };
  std::vector<Case> cases;
  for (uint64_t v : {0ull, 1ull, 127ull, 128ull, 300ull, 1ull << 21, 0xFFFFFFFFull})
    cases.push_back({"varu32", [v](BitWriter& w) { w.varu32(static_cast<uint32_t>(v)); },
                     [](BitReader& r) { return uint64_t{r.varu32()}; }, v});
  // Seven bits go in a byte, so (1 << 49) - 1 is the largest value of seven bytes, 1 << 49 needs
  // an eighth, and the largest value takes ten.
  for (uint64_t v : {0ull, 127ull, 1ull << 35, (1ull << 49) - 1, 1ull << 49, 76561198000000000ull,
                     ~0ull})
    cases.push_back({"varu64", [v](BitWriter& w) { w.varu64(v); }, [](BitReader& r) { return r.varu64(); }, v});
  for (uint64_t v : {0ull, 15ull, 16ull, 255ull, 256ull, 4095ull, 4096ull, 0xFFFFFFFFull})
    cases.push_back({"ubitvar", [v](BitWriter& w) { w.ubitvar(static_cast<uint32_t>(v)); },
                     [](BitReader& r) { return uint64_t{r.ubitvar()}; }, v});
  for (uint64_t v : {0ull, 3ull, 4ull, 15ull, 16ull, 1023ull, 1024ull, (1ull << 17) - 1, 1ull << 17, (1ull << 31) - 1})
    cases.push_back({"ubitvar_fp", [v](BitWriter& w) { w.fpv(static_cast<uint32_t>(v)); },
                     [](BitReader& r) { return uint64_t{r.ubitvar_fp()}; }, v});
  // Bits above n are dropped by the writer, so the expected value is masked too: 13 bits of
  // 0x5A5A5A5A are 0x1A5A.
  for (unsigned n : {1u, 13u, 32u})
    cases.push_back({"bits", [n](BitWriter& w) { w.bits(0x5A5A5A5Au, n); },
                     [n](BitReader& r) { return uint64_t{r.bits(n)}; }, 0x5A5A5A5Aull & ((1ull << n) - 1)});

  for (const Case& c : cases) {
    for (unsigned lead = 0; lead < 8; ++lead) {
      for (size_t tail : {0u, 1u, 3u, 7u, 8u, 16u}) {
        // Ones around the value, so that a read of bits not its own shows.
        BitWriter w;
        w.bits(~uint64_t{0}, lead);
        c.write(w);
        // Taken before the tail is added, so it is the exact bit where the read has to stop.
        size_t end = w.size();
        for (size_t i = 0; i < tail; ++i) w.bits(0xFF, 8);
        std::string bytes = w.bytes();
        BitReader r(span_of(bytes));
        r.skip(lead);
        SCOPED_TRACE(std::string(c.what) + " of " + std::to_string(c.value) + " after " + std::to_string(lead) +
                     " bits, " + std::to_string(tail) + " bytes after it");
        EXPECT_EQ(c.read(r), c.value);
        EXPECT_EQ(r.position(), end);
      }
    }
  }
}

TEST(BitReader, reads_a_string_alike_at_any_bit_and_however_near_the_end) {
  for (size_t len = 0; len <= 20; ++len) {
    std::string text;
    // Odd places get bytes with the top bit set and even ones get ASCII, none of them zero, since
    // a zero would end the string early.
    for (size_t i = 0; i < len; ++i) text.push_back(static_cast<char>(i % 2 ? 0x80 + i : 'a' + i));
    for (unsigned lead = 0; lead < 8; ++lead) {
      for (size_t tail : {0u, 1u, 7u, 16u}) {
        BitWriter w;
        w.bits(~uint64_t{0}, lead);
        w.cstring(text);
        size_t end = w.size();
        for (size_t i = 0; i < tail; ++i) w.bits(0xFF, 8);
        std::string bytes = w.bytes();
        SCOPED_TRACE(std::to_string(len) + " bytes after " + std::to_string(lead) + " bits, " + std::to_string(tail) +
                     " bytes after it");
        BitReader r(span_of(bytes));
        r.skip(lead);
        // Old content in the target shows whether cstring_into replaces it or appends.
        std::string out = "left from before";
        r.cstring_into(out, len);
        EXPECT_EQ(out, text);
        EXPECT_EQ(r.position(), end);
        // The limit is exact: len is accepted above and len - 1 is refused here. An empty string
        // is left out because len - 1 would wrap round.
        if (len > 0) {
          BitReader shorter(span_of(bytes));
          shorter.skip(lead);
          EXPECT_THROW(shorter.cstring_into(out, len - 1), Bad);
        }
      }
    }
  }
}

TEST(BitReader, bits_at_gives_the_bits_from_a_place_and_zeros_past_the_end) {
  for (size_t len = 0; len <= 17; ++len) {
    std::vector<uint8_t> data(len);
    for (size_t i = 0; i < len; ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
    BitReader r(data);
    for (size_t pos = 0; pos <= 8 * len; ++pos) {
      uint64_t want = 0;
      for (size_t j = 0; j < 57 && pos + j < 8 * len; ++j) want |= uint64_t{data[(pos + j) / 8]} >> ((pos + j) % 8) << j & uint64_t{1} << j;
      // Only 57 bits are compared: a 64-bit load from the byte holding pos loses up to seven bits
      // to the shift, and 64 - 7 = 57.
      EXPECT_EQ(r.bits_at(pos) & ((uint64_t{1} << 57) - 1), want) << len << " bytes, at bit " << pos;
    }
  }
}

TEST(BitReader, a_value_cut_off_by_the_end_is_refused) {
  // One byte whose bits all say that more follow.
  const std::vector<uint8_t> data{0xFF};
  const std::vector<std::pair<const char*, std::function<void(BitReader&)>>> reads{
      {"varu32", [](BitReader& r) { r.varu32(); }},
      {"varu64", [](BitReader& r) { r.varu64(); }},
      {"ubitvar", [](BitReader& r) { r.ubitvar(); }},
      {"bits", [](BitReader& r) { r.bits(9); }},
      {"cstring", [](BitReader& r) { r.cstring(); }},
  };
  // With 0xFF, the varints lack a next byte, ubitvar wants 28 more bits after its first six, bits
  // asks for nine of eight, and cstring meets no zero.
  for (const auto& [what, read] : reads) {
    BitReader r(data);
    EXPECT_THROW(read(r), Bad) << what;
  }
}

}  // namespace
}  // namespace cs2_demo
