/*
 * Feeds JSON texts to raw::parse and checks which faults it refuses, where it places them, and
 * what it keeps of the texts it accepts. Refusals pass through error_of, which flattens a result
 * into one string, so a table of inputs and messages can cover them. The later tests look into the
 * Raw tree, where numbers stay text, members stay in input order and escapes are resolved to
 * UTF-8. Lines and columns count from 1, so '[1,' is reported at column 4, one past its last byte.
 */
#include "arena-format/read/strict_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace arena_format::raw {
namespace {

// Success becomes the marker "<read>", so a text that is wrongly accepted shows up as a mismatch
// and error() is not called on a result that has none. With `unique` left at true, repeated member
// names are refused.
std::string error_of(std::string_view text, bool unique = true) {
  auto result = parse(text, unique);
  return result ? std::string("<read>") : result.error().message;
}

TEST(StrictReader, RefusesFaultsWithLineAndByteColumn) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Sixty-four nested lists are the deepest text still accepted; the table below holds the same
  // shape with one more level.
  const std::string deep64 = std::string(64, '[') + std::string(64, ']');
  std::string mixed65;
  // Objects and lists count alike towards the limit. Each round adds 6 bytes and two levels, so 32
  // rounds give 192 bytes and 64 levels, and the '[' added last is level 65 at column 193.
  for (int i = 0; i < 32; ++i) mixed65 += "[{\"a\":";
  mixed65 += "[";
  const Case cases[] = {
      {"", "the text is empty: a JSON value is expected"},
      {" \t\n\r ", "the text is empty: a JSON value is expected"},
      {"{} x", "text after the JSON value at line 1 column 4"},
      {std::string(65, '['), "more than 64 levels deep at line 1 column 65"},
      {mixed65, "more than 64 levels deep at line 1 column 193"},
      {"[1,2,]", "not the start of a JSON value at line 1 column 6"},
      {"{\"a\":1,}", "a member name in double quotes is expected at line 1 column 8"},
      {"[1,", "the text ends where a value is expected at line 1 column 4"},
      {"[", "the text ends where a value is expected at line 1 column 2"},
      {"[1", "the text ends inside a list at line 1 column 3"},
      {"[1 2]", "a ',' or ']' is expected at line 1 column 4"},
      {"[truex]", "a ',' or ']' is expected at line 1 column 6"},
      {"{", "the text ends inside an object at line 1 column 2"},
      {"{\"a\":1", "the text ends inside an object at line 1 column 7"},
      {"{\"a\" 1}", "a ':' is expected after a member name at line 1 column 6"},
      {"{\"a\"", "a ':' is expected after a member name at line 1 column 5"},
      {"{\"a\":1 \"b\":2}", "a ',' or '}' is expected at line 1 column 8"},
      {"{\"a\":", "the text ends where a value is expected at line 1 column 6"},
      {"{\"a\":1,\"a\":2}", "the member 'a' is written twice at line 1 column 8"},
      {"{\"a\":1,\"\\u0061\"", "the member 'a' is written twice at line 1 column 8"},
      {"01", "a number with a leading zero at line 1 column 2"},
      {"-01", "a number with a leading zero at line 1 column 3"},
      {"-", "a number needs a digit at line 1 column 2"},
      {"-a", "a number needs a digit at line 1 column 2"},
      {"1.", "a number needs a digit after its point at line 1 column 3"},
      {"1e+", "a number needs a digit in its exponent at line 1 column 4"},
      {"1eq", "a number needs a digit in its exponent at line 1 column 3"},
      {"[1x]", "a number ends badly at line 1 column 3"},
      {"1.5.2", "a number ends badly at line 1 column 4"},
      {"\"a\x01\"", "a control character inside a string (write it as an escape) at line 1 column 3"},
      {"\"\\q\"", "an escape JSON doesn't have at line 1 column 3"},
      {"\"\\u12\"", "a \\u escape needs four hexadecimal digits at line 1 column 6"},
      {"\"\\u12", "a \\u escape needs four hexadecimal digits at line 1 column 6"},
      {"\"\\uD83D\"", "a string with half a surrogate pair at line 1 column 8"},
      {"\"\\uDE00\"", "a string with half a surrogate pair at line 1 column 8"},
      {"\"\\uD83D\\u0041\"", "a string with half a surrogate pair at line 1 column 14"},
      {"\"\\uD83D\\uZ\"", "a \\u escape needs four hexadecimal digits at line 1 column 10"},
      {"\"abc", "the text ends inside a string at line 1 column 5"},
      {"\"abc\\", "the text ends inside a string at line 1 column 6"},
      {"tru", "not the start of a JSON value at line 1 column 1"},
      {"nul", "not the start of a JSON value at line 1 column 1"},
      {"True", "not the start of a JSON value at line 1 column 1"},
      {"+1", "not the start of a JSON value at line 1 column 1"},
      {"\xEF\xBB\xBF{}", "not the start of a JSON value at line 1 column 1"},
      {"{\r\n\"a\": 1,\r\n  x}", "a member name in double quotes is expected at line 3 column 3"},
      {"[\"\xC3\xA9\", x]", "not the start of a JSON value at line 1 column 8"},
      {"\f1", "not the start of a JSON value at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.text), c.message) << c.text;
  EXPECT_EQ(error_of(deep64), "<read>");
}

TEST(StrictReader, RepeatedNamesFoundPastTheLinearScan) {
  std::string text = "{";
  // The brace, ten members of 7 bytes and nine of 8 make 143 bytes, so the repeated name starts at
  // offset 143, column 144.
  for (int i = 0; i < 19; ++i) text += "\"m" + std::to_string(i) + "\":0,";
  text += "\"m2\":1}";
  // 19 members of 5 bytes ("m0":0, is 7 bytes for one digit, 8 for two).
  auto result = parse(text, true);
  ASSERT_FALSE(result);
  // rfind finds the second "m2"; find would stop at the first. The offset counts from 0 and the
  // column from 1, and as the text is a single line they differ by exactly one.
  EXPECT_EQ(result.error().message, "the member 'm2' is written twice at line 1 column " +
                                        std::to_string(text.rfind("\"m2\"") + 1));
  EXPECT_EQ(result.error().fault, ::common::json::Fault::RepeatedMember);
  EXPECT_EQ(result.error().offset, text.rfind("\"m2\""));
  // Kept in order when repeats are allowed.
  auto kept = parse("{\"a\":1,\"a\":2}", false);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->members.size(), 2u);
  EXPECT_EQ(kept->members[1].value.text, "2");
}

TEST(StrictReader, KeepsNumberTextAndMemberOrder) {
  // These spellings would not survive a conversion to double: -0 and 1.50 would lose their form,
  // 1e999 overflows, and the last number has more digits than a double can hold. The names are out
  // of alphabetical order, so a sorting container would fail the checks below.
  auto result = parse(" {\"b\": [-0, 1.50, 2E+3, 1e999, 123456789012345678901234567890], \"a\": {}, \"c\": []} ", true);
  ASSERT_TRUE(result) << result.error().message;
  ASSERT_EQ(result->members.size(), 3u);
  EXPECT_EQ(result->members[0].name, "b");
  EXPECT_EQ(result->members[1].name, "a");
  const auto& items = result->members[0].value.items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].text, "-0");
  EXPECT_EQ(items[1].text, "1.50");
  EXPECT_EQ(items[2].text, "2E+3");
  EXPECT_EQ(items[3].text, "1e999");
  EXPECT_EQ(items[4].text, "123456789012345678901234567890");
  EXPECT_TRUE(result->members[1].value.is_object());
  EXPECT_TRUE(result->members[2].value.is_array());
}

TEST(StrictReader, ResolvesEscapes) {
  // The raw literal hands the backslashes to the reader untouched, so the reader resolves them and
  // not the C++ compiler.
  auto result = parse(R"("\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00\u0000x")", true);
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_EQ(result->text, std::string("\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80", 14) + std::string(1, '\0') + "x");
}

}  // namespace
}  // namespace arena_format::raw
