/*
 * Pins the exact text of numbers, strings, lower-casing and blank checks, mostly through tables
 * that pair an input with its expected characters. The net_double and double_text cases share the
 * exponent form but part ways on negative zero and on non-finite values. The custom cases cover
 * rounding to a fixed number of decimals. Inputs beyond ASCII are given as UTF-8 bytes.
 */
#include "arena-format/write/editor_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace arena_format {
namespace {

TEST(NetText, RoundTripDoublesWithDotNetExponents) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1.5, "1.5"},
      {100, "100"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {1e15, "1000000000000000"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {123.456, "123.456"},
      {-2.5, "-2.5"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {12345678901234567890.0, "1.2345678901234567E+19"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {-0.0, "0"},
      // Worked out with Python's repr as the digit oracle.
      {2.0, "2"},
      {0.6, "0.6"},
      {-1.25, "-1.25"},
      {1500, "1500"},
      {1.2345e20, "1.2345E+20"},
      {1e100, "1E+100"},
      {9007199254740992.0, "9007199254740992"},
      {1.23456789e-05, "1.23456789E-05"},
      {-7.5e-05, "-7.5E-05"},
      {0.1 + 0.7, "0.7999999999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(revision::net_double(c.value), c.text) << c.text;
}

// Unlike net_double, double_text keeps the sign of negative zero and gives names to non-finite
// values, where net_double throws on NaN.
TEST(NetText, AnyDoubleNamesTheSpecialValues) {
  EXPECT_EQ(net::double_text(std::nan("")), "NaN");
  EXPECT_EQ(net::double_text(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(net::double_text(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(net::double_text(-0.0), "-0");
  EXPECT_EQ(net::double_text(0.0), "0");
  EXPECT_EQ(net::double_text(0.00001), "1E-05");
  EXPECT_THROW(revision::net_double(std::nan("")), std::logic_error);
}

// Code points past U+FFFF become two UTF-16 escapes: U+1F600 less 0x10000 is 0xF600, which splits
// into D83D and DE00.
TEST(NetText, StringsEscapeToPureAscii) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"\"+\xC3\xA9", R"("\u0022\u002B\u00E9")"},
      {"a\\b/c", R"("a\\b/c")"},
      {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
      {"\x0B\x7F", R"("\u000B\u007F")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {"&'<>`", R"("\u0026\u0027\u003C\u003E\u0060")"},
      {std::string("\0", 1), R"("\u0000")"},
      {"Bob's ~", R"("Bob\u0027s ~")"},
      {"", R"("")"},
  };
  for (const auto& c : cases) {
    std::string out;
    // net_string appends to its output, so each case needs a fresh string.
    revision::net_string(c.in, out);
    EXPECT_EQ(out, c.out) << c.out;
  }
}

// The value is cut to fifteen significant digits before the decimals are rounded: 1.0005 counts as
// an exact tie and gives 1.001. A negative value that rounds to zero keeps its sign, as "-0".
TEST(NetText, CustomFormatsRoundHalfAwayOnFifteenDigits) {
  struct Case {
    std::uint32_t decimals;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2, 3.14159, "3.14"},
      {0, 10, "10"},
      {1, 2.25, "2.3"},
      {0, 2.5, "3"},
      {0, 0.5, "1"},
      {3, 1.0005, "1.001"},
      {2, 0.005, "0.01"},
      {1, 0.06, "0.1"},
      {1, 0.006, "0"},
      {1, 0.96, "1"},
      {1, 99.96, "100"},
      {2, 1200, "1200"},
      {2, 1.2345678901234568e20, "123456789012346000000"},
      {3, -0.0001, "-0"},
      {0, -0.0, "-0"},
      {2, 1e-7, "0"},
      {3, 0.1 + 0.2, "0.3"},
      {20, 0.1, "0.1"},
      {20, 1.0 / 3.0, "0.333333333333333"},
      {1, -2.25, "-2.3"},
      {0, 9.5, "10"},
  };
  for (const auto& c : cases) EXPECT_EQ(net::custom(c.decimals, c.value), c.text) << c.text;
  EXPECT_EQ(net::custom(1, std::nan("")), "NaN");
  EXPECT_EQ(net::custom(1, -std::numeric_limits<double>::infinity()), "-Infinity");
}

// Lower-casing maps one code point to one, whatever stands around it, though the byte length may
// shrink from three to two.
TEST(NetText, LowerAndBlankFollowTheInvariantRules) {
  EXPECT_EQ(net::lower("WEAPON_AK47"), "weapon_ak47");
  EXPECT_EQ(net::lower("\xC4\xB0"), "\xC4\xB0");          // U+0130 stays
  EXPECT_EQ(net::lower("\xE1\xBA\x9E"), "\xC3\x9F");      // U+1E9E to U+00DF
  EXPECT_EQ(net::lower("\xCE\xA3\xCE\xA3"), "\xCF\x83\xCF\x83");  // no final-sigma rule
  EXPECT_EQ(net::lower("I"), "i");
  EXPECT_TRUE(net::blank(""));
  EXPECT_TRUE(net::blank(" \t\xC2\xA0\xE3\x80\x80\n"));
  EXPECT_FALSE(net::blank("\xE2\x80\x8B"));  // U+200B
  EXPECT_FALSE(net::blank("\xEF\xBB\xBF"));  // U+FEFF
  EXPECT_FALSE(net::blank("  a "));
}

}  // namespace
}  // namespace arena_format
