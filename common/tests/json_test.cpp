/*
 * Checks the JSON reader and writer byte for byte: what parse keeps of a text, which Fault it
 * gives and where, and what the write functions put out. A failed parse carries its fault, a
 * position counted in bytes from 0 and the kind of container it stood in; message_of turns that
 * record into words by a table. The larger tests run rows through one loop and print the row's
 * text on failure, so a new case is a new row. No state is shared between the tests.
 */
#include "common/json.hpp"
#include "common/json_messages.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace common::json {
namespace {

// The value starts at 1, after the leading space; the array's bracket stands at byte 15 and null
// at 21. Both members named b are kept and find gives the first of them, so 1.50 and not -0.
TEST(Json, keeps_order_repeats_number_texts_and_positions) {
  auto v = parse(" {\"b\":1.50,\"a\":[true,null],\"b\":-0} \r\n");
  ASSERT_TRUE(v);
  EXPECT_EQ(write(*v), "{\"b\":1.50,\"a\":[true,null],\"b\":-0}");
  EXPECT_EQ(v->pos, 1u);
  EXPECT_EQ(v->members[1].value.pos, 15u);
  EXPECT_EQ(v->members[1].value.items[1].pos, 21u);
  EXPECT_EQ(v->find("b")->text, "1.50");
}

TEST(Json, strings_read_whole_between_escapes_and_letters_of_several_bytes) {
  auto v = parse("[\"plain run\\n\\u00e9 caf\xc3\xa9 \\\"end\\\"\", \"\", {\"k\": \"v\"}]");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->items[0].text, "plain run\n\xc3\xa9 caf\xc3\xa9 \"end\"");
  EXPECT_EQ(v->items[1].text, "");
  EXPECT_EQ(v->items[2].members[0].name, "k");
  EXPECT_EQ(v->items[2].members[0].value.text, "v");
  EXPECT_EQ(v->items[2].members[0].value.pos, 46u);
  // A fault inside a run is found where it stands.
  auto control = parse("\"abc\x01" "def\"");
  ASSERT_FALSE(control);
  EXPECT_EQ(control.error().fault, Fault::ControlInString);
  EXPECT_EQ(control.error().pos, 4u);
  // The literal is split because d, e and f are hex digits, which \xff would otherwise take in;
  // the same holds for \x01 above. The quote is byte 0 and abc bytes 1 to 3, so the fault stands
  // at 4.
  auto bad = parse("\"abc\xff" "def\"");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().fault, Fault::BadUtf8);
  EXPECT_EQ(bad.error().pos, 4u);
}

TEST(Json, options_decide_repeats_depth_and_string_bytes) {
  struct Case {
    std::string text;
    Options options;
    bool read;
    Fault fault = Fault::Empty;
    std::size_t pos = 0;
  };
  const std::string deep3 = "[[[]]]";
  // A repeated name is placed at its second opening quote, byte 7 here, and counts within one
  // object only: the two objects of the third row may both have a. Arrays and objects share one
  // depth count, so in [{"a":[1]}] with a limit of 2 the bracket at 6 opens the third level. The
  // bytes c0 80 are an overlong form of NUL, which UTF-8 forbids.
  const Case cases[] = {
      {"{\"a\":1,\"a\":2}", {}, true},
      {"{\"a\":1,\"a\":2}", {.repeats = Repeats::Refuse}, false, Fault::RepeatedMember, 7},
      {"[{\"a\":1},{\"a\":2}]", {.repeats = Repeats::Refuse}, true},
      {deep3, {.max_depth = 3}, true},
      {deep3, {.max_depth = 2}, false, Fault::TooDeep, 2},
      {"[{\"a\":[1]}]", {.max_depth = 2}, false, Fault::TooDeep, 6},
      {"\"\xff\"", {}, false, Fault::BadUtf8, 1},
      {"\"\xc0\x80\"", {}, false, Fault::BadUtf8, 1},
      {"\"\xff\"", {.utf8_strings = false}, true},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text, c.options);
    EXPECT_EQ(v.has_value(), c.read) << c.text;
    // The fault and its place are compared only when a refusal was expected and came; rows that
    // should read leave both at their defaults.
    if (!v && !c.read) {
      EXPECT_EQ(v.error().fault, c.fault) << c.text;
      EXPECT_EQ(v.error().pos, c.pos) << c.text;
    }
  }
  auto repeated = parse("{\"x\":0,\"y\":0,\"x\":1}", {.repeats = Repeats::Refuse});
  ASSERT_FALSE(repeated);
  EXPECT_EQ(repeated.error().name, "x");
}

TEST(Json, names_each_fault_with_its_place) {
  struct Case {
    std::string text;
    Fault fault;
    std::size_t pos;
    Where where;
  };
  const Case cases[] = {
      {" ", Fault::Empty, 1, Where::Top},
      {"[", Fault::EndInValue, 1, Where::Array},
      {"x", Fault::NotAValue, 0, Where::Top},
      {"nul", Fault::NotAValue, 0, Where::Top},
      {"-a", Fault::NumberNeedsDigit, 1, Where::Top},
      {"1.", Fault::NumberNeedsFraction, 2, Where::Top},
      {"1e", Fault::NumberNeedsExponent, 2, Where::Top},
      {"[01]", Fault::LeadingZero, 2, Where::Array},
      {"{\"a\":1x}", Fault::NumberEndsBadly, 6, Where::Object},
      {"{} x", Fault::AfterValue, 3, Where::Top},
      {"[1 2]", Fault::AfterValue, 3, Where::Array},
      {"[1", Fault::EndInArray, 2, Where::Array},
      {"{", Fault::EndBeforeName, 1, Where::Object},
      {"{1:2}", Fault::NameExpected, 1, Where::Object},
      {"{\"a\" 1}", Fault::ColonExpected, 5, Where::Object},
      {"{\"a\":1", Fault::EndInObject, 6, Where::Object},
      {"\"ab", Fault::EndInString, 3, Where::Top},
      {"\"a\nb\"", Fault::ControlInString, 2, Where::Top},
      {"\"\\x\"", Fault::BadEscape, 2, Where::Top},
      {"\"\\u12x4\"", Fault::BadHex, 5, Where::Top},
      {"\"\\ud800\"", Fault::LoneLeadingSurrogate, 7, Where::Top},
      {"\"\\ud800\\u0041\"", Fault::BadLowSurrogate, 13, Where::Top},
      {"\"\\udc00\"", Fault::LoneTrailingSurrogate, 7, Where::Top},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error().fault, c.fault) << c.text;
    EXPECT_EQ(v.error().pos, c.pos) << c.text;
    EXPECT_EQ(v.error().where, c.where) << c.text;
  }
  EXPECT_EQ(at_line_column("{\r\n\"a\": 1,\r\n  x}", 14), " at line 3 column 3");
}

TEST(Json, a_message_table_words_each_fault_and_points_past_an_escape) {
  // A row without a shared text must be given: the compiler says so.
  constexpr FaultTexts kTexts{.number_needs_digit = "digit",
                              .end_before_name = "no name",
                              .repeated_member = "",
                              .too_deep = "deep",
                              .control_in_string = "",
                              .lone_leading_surrogate = "",
                              .bad_low_surrogate = "",
                              .lone_trailing_surrogate = "",
                              .bad_utf8 = ""};
  struct Case {
    std::string text;
    std::string_view message;
    std::size_t pos;
  };
  // parse places a bad escape at the offending character, 2 for \x, while the message points one
  // further, at 3. The container picks the bracket that is named: ] for [01], } for {"a":1x}.
  const Case cases[] = {
      {"", "EOF while parsing a value", 0},
      {"-a", "digit", 1},
      {"{} x", "trailing characters", 3},
      {"[01]", "expected `,` or `]`", 2},
      {"{\"a\":1x}", "expected `,` or `}`", 6},
      {"{", "no name", 1},
      {"[[[]]]", "deep", 2},
      {"\"\\x\"", "invalid escape", 3},
      {"\"\\u12x4\"", "invalid escape", 6},
      {"\"\\u12", "EOF while parsing a string", 5},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text, {.max_depth = 2});
    ASSERT_FALSE(v) << c.text;
    const Message m = message_of(v.error(), c.text.size(), kTexts);
    EXPECT_EQ(m.text, c.message) << c.text;
    EXPECT_EQ(m.pos, c.pos) << c.text;
  }
}

TEST(Json, writes_escapes_numbers_and_bad_bytes) {
  std::string out;
  write_string("q\"\\\n\x01 \xc5\xbc \xff", out);
  EXPECT_EQ(out, "\"q\\\"\\\\\\n\\u0001 \xc5\xbc \xef\xbf\xbd\"");
  out.clear();
  write_string("\xff", out, BadBytes::Keep);
  EXPECT_EQ(out, "\"\xff\"");
  out.clear();
  write_integer(std::int64_t{-12}, out);
  out += ' ';
  write_shortest(0.1, out);
  out += ' ';
  // Shortest for the float itself: widened to a double first, 0.1f would need 0.10000000149011612.
  write_shortest(0.1f, out);
  EXPECT_EQ(out, "-12 0.1 0.1");
  EXPECT_EQ(write_pretty(*parse("{\"a\":[1,{}],\"b\":[]}")), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
  auto v = parse("\"\\u017c\\ud83d\\ude00\"");
  ASSERT_TRUE(v);
  // The two halves are joined before encoding: 0x10000 + (0x3d << 10) + 0x200 is U+1F600, four
  // bytes in UTF-8.
  EXPECT_EQ(v->text, "\xc5\xbc\xf0\x9f\x98\x80");
}

TEST(Json, one_escape_reads_where_it_stands_or_not_at_all) {
  struct Case {
    std::string_view text;
    std::optional<Escape> escape;
  };
  const Case cases[] = {
      {"\\n", Escape{'\n', 2}},
      {"\\/x", Escape{'/', 2}},
      {"\\\"", Escape{'"', 2}},
      {"\\u002B", Escape{'+', 6}},
      {"\\u00eB", Escape{0xEB, 6}},
      {"\\ud83d\\ude00", Escape{0x1F600, 12}},
      {"\\ud83d", std::nullopt},       // a lone leading surrogate
      {"\\ude00", std::nullopt},       // a lone trailing one
      {"\\ud83d\\u0041", std::nullopt},
      {"\\u00g1", std::nullopt},
      {"\\u00e", std::nullopt},
      {"\\x", std::nullopt},
      {"\\", std::nullopt},
      {"n", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto escape = read_escape(c.text, 0);
    // An assertion, since the lines below read c.escape on the strength of escape alone.
    ASSERT_EQ(escape.has_value(), c.escape.has_value()) << c.text;
    if (escape) {
      EXPECT_EQ(escape->cp, c.escape->cp) << c.text;
      EXPECT_EQ(escape->length, c.escape->length) << c.text;
    }
  }
  EXPECT_EQ(read_escape("ab\\t", 2)->cp, U'\t');
}

TEST(Json, reads_whole_numbers_only_when_the_text_is_one) {
  EXPECT_EQ(unsigned_of("18446744073709551615"), 18446744073709551615ull);
  EXPECT_FALSE(unsigned_of("18446744073709551616"));
  EXPECT_FALSE(unsigned_of("-1"));
  EXPECT_FALSE(unsigned_of("1.0"));
  // The lowest value has no positive counterpart in 64 bits, so reading the digits as a signed
  // number and negating afterwards would overflow.
  EXPECT_EQ(signed_of("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(signed_of("1e3"));
  EXPECT_EQ(double_of("1e3"), 1000.0);
}

}  // namespace
}  // namespace common::json
