// Vectors and number ranges on both reading roads and all three writers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using common::NumRange;
using common::V3;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whatever order the members arrive in, they are written X, Y, Z, and a whole value such as 1.0 is
// written as 1.
TEST(Vector, ReadsTheSameOnBothRoadsAndWritesXYZInOrder) {
  expect_round_trip<V3>(R"({"X": 1, "Y": -2.5, "Z": 64})", R"({"X":1,"Y":-2.5,"Z":64})");
  expect_round_trip<V3>(R"({"Z": 64, "X": 1, "Y": -2.5})", R"({"X":1,"Y":-2.5,"Z":64})");
  expect_round_trip<V3>(R"({"X": 1.0, "Y": 2.0, "Z": 3.0})", R"({"X":1,"Y":2,"Z":3})");
}

// Unlike the settings records, V3 has nowhere to keep an unknown member, so W is gone once the
// value is read.
TEST(Vector, DropsMembersOtherThanItsThreeEvenWithTheInputAtHand) {
  const std::string text = R"({"W": 4, "Z": 3, "X": 1, "Y": 2})";
  auto root = raw::parse(text, true);
  ASSERT_TRUE(root);
  auto v = read<V3>(*root);
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (V3{1, 2, 3}));
  // Even with the parsed input passed along, the document writer must not bring W back from it.
  EXPECT_EQ(doc_text(*v, &*root), "{\n  \"X\": 1,\n  \"Y\": 2,\n  \"Z\": 3\n}");
  EXPECT_EQ(to_compact(*v), R"({"X":1,"Y":2,"Z":3})");
}

// The members are checked in the order X, Y, Z: with Z alone, the missing X is reported and Y
// isn't mentioned. A lower-case x doesn't count as X, and null is a wrong type here rather than an
// absent member.
TEST(Vector, RefusalsOnTheStrictRoad) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"x": 1, "Y": 2, "Z": 3})", "missing field `X`"},
      {R"({"Z": 3})", "missing field `X`"},
      {R"({"X": 1, "Z": 3})", "missing field `Y`"},
      {R"({"X": "1", "Y": 2, "Z": 3})", R"(X: invalid type: string "1", expected f64)"},
      {R"({"X": null, "Y": 2, "Z": 3})", "X: invalid type: unit value, expected f64"},
      {"[1, 2, 3]", "invalid type: sequence, expected struct V3"},
      {"5", "invalid type: floating point `5.0`, expected struct V3"},
      {"null", "invalid type: unit value, expected struct V3"},
  };
  for (const auto& c : cases) EXPECT_EQ(strict_error<V3>(c.text), c.error) << c.text;
}

// The array form belongs to this road alone; the strict one refuses [1, 2, 3] as a sequence.
TEST(Vector, TheJsonValueRoadAlsoTakesThreeNumbersInAnArray) {
  auto v = from_json<V3>("[1, -2, 3.5]");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (V3{1, -2, 3.5}));
  struct Case {
    const char* text;
    const char* error;
  };
  // Elements are read before the length is judged: [true] complains about the boolean and not
  // about having one element. Too few elements give the count wanted, while too many give a
  // different message.
  const Case cases[] = {
      {"[1, 2]", "invalid length 2, expected struct V3 with 3 elements"},
      {"[]", "invalid length 0, expected struct V3 with 3 elements"},
      {"[1, 2, 3, 4]", "invalid length 4, expected fewer elements in array"},
      {"[true]", "invalid type: boolean `true`, expected f64"},
      {R"({"x": 1, "Y": 2, "Z": 3})", "missing field `X`"},
      {R"({"X": null, "Y": 2, "Z": 3})", "invalid type: null, expected f64"},
      {R"("a")", R"(invalid type: string "a", expected struct V3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_error<V3>(c.text), c.error) << c.text;
}

// JSON has no NaN or infinity. The compact and Json writers put null in their place, which V3
// won't read back, while the document writer refuses the whole value with an error.
TEST(Vector, NonFiniteComponents) {
  const V3 v{kNaN, 2, std::numeric_limits<double>::infinity()};
  EXPECT_EQ(to_compact(v), R"({"X":null,"Y":2,"Z":null})");
  EXPECT_EQ(json_of(v), Json::parse(R"({"X": null, "Y": 2, "Z": null})"));
  EXPECT_EQ(doc_text(v), "error: a number that is not finite can't be stored");
}

// The third element lacks Y, so the strict path is [2], counted from zero.
TEST(Vector, AListNamesTheFailingElement) {
  EXPECT_EQ(strict_error<std::vector<V3>>(R"([{"X": 0, "Y": 0, "Z": 0}, {"X": 1, "Y": 1, "Z": 1}, {"X": 2, "Z": 2}])"),
            "[2]: missing field `Y`");
  EXPECT_EQ(strict_error<std::vector<V3>>(R"({"X": 0})"), "invalid type: map, expected a sequence");
  // The array form works per element, so one list may mix both forms; writing brings them all to
  // the object form.
  auto mixed = from_json<std::vector<V3>>(R"([[1, 2, 3], {"X": 4, "Y": 5, "Z": 6}])");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(to_compact(*mixed), R"([{"X":1,"Y":2,"Z":3},{"X":4,"Y":5,"Z":6}])");
  EXPECT_EQ(to_compact(std::vector<V3>{}), "[]");
}

// The ends aren't sorted, so [2, 0.6] stays as it is and users of a range can't assume that the
// first is the smaller. Writing loses the sign of -0.0, and 1e-7 comes out as 1e-07.
TEST(NumberRange, KeepsBothEndsInTheirOrder) {
  expect_round_trip<NumRange>("[0.6, 2]", "[0.6,2]");
  expect_round_trip<NumRange>("[2, 0.6]", "[2,0.6]");
  expect_round_trip<NumRange>("[3.0, 3]", "[3,3]");
  expect_round_trip<NumRange>("[-0.0, 1]", "[0,1]");
  expect_round_trip<NumRange>("[-1.5e3, 1e-7]", "[-1500,1e-07]");
  auto r = strict<NumRange>("[1, 2]");
  ASSERT_TRUE(r);
  EXPECT_EQ(doc_text(*r), "[\n  1,\n  2\n]");
  // As with vectors, an end that is not finite becomes null in the Json value.
  EXPECT_EQ(json_of(NumRange{kNaN, 1}), Json::parse("[null, 1.0]"));
}

TEST(NumberRange, RefusalsOnBothRoads) {
  struct Case {
    const char* text;
    const char* strict;
    const char* json;
  };
  // Too short and too long are worded differently: [5] names the type and its 2 elements, while
  // [1, 2, 3] says `expected fewer elements`, with `in array` added on the Json road. An object is
  // refused on both roads, whatever its keys.
  const Case cases[] = {
      {"[]", "invalid length 0, expected tuple struct NumRange with 2 elements",
       "invalid length 0, expected tuple struct NumRange with 2 elements"},
      {"[5]", "invalid length 1, expected tuple struct NumRange with 2 elements",
       "invalid length 1, expected tuple struct NumRange with 2 elements"},
      {"[1, 2, 3]", "invalid length 3, expected fewer elements", "invalid length 3, expected fewer elements in array"},
      {R"([1, "2"])", R"([1]: invalid type: string "2", expected f64)", R"(invalid type: string "2", expected f64)"},
      {R"(["a"])", R"([0]: invalid type: string "a", expected f64)", R"(invalid type: string "a", expected f64)"},
      {"5", "invalid type: integer `5`, expected tuple struct NumRange",
       "invalid type: integer `5`, expected tuple struct NumRange"},
      {R"("0.6")", R"(invalid type: string "0.6", expected tuple struct NumRange)",
       R"(invalid type: string "0.6", expected tuple struct NumRange)"},
      {R"({"A": 1, "B": 2})", "invalid type: map, expected tuple struct NumRange",
       "invalid type: map, expected tuple struct NumRange"},
      {"null", "invalid type: unit value, expected tuple struct NumRange",
       "invalid type: null, expected tuple struct NumRange"},
  };
  // Both messages are given in each row, so neither road is skipped here.
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<NumRange>(c.text), c.strict) << c.text;
    EXPECT_EQ(json_error<NumRange>(c.text), c.json) << c.text;
  }
}

}  // namespace
}  // namespace arena_format::testing
