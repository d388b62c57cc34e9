/*
 * Checks the writer that puts values on one line without spaces, first through single calls on a
 * CompactWriter and then through to_compact on whole records. The writer gathers its text as calls
 * are made, so each check starts with a fresh one. Unlike the document writer, it turns numbers
 * that are not finite into null and drops the sign of a negative zero.
 */
#include "arena-format/write/compact.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/records/record_table.hpp"
#include "arena-format/tests/test_records.hpp"

namespace arena_format {
namespace {

std::string number_text(double v) {
  CompactWriter out;
  out.write_f64(v);
  return out.text();
}

TEST(CompactWriter, WritesWholeNumbersAsIntegers) {
  struct Case {
    double value;
    const char* text;
  };
  // 9007199254740991 is 2^53 - 1, the last whole number below the range where neighbouring
  // integers share a double.
  const Case cases[] = {
      {100.0, "100"},
      {-3.0, "-3"},
      {-0.0, "0"},
      {9007199254740991.0, "9007199254740991"},
      {0.1, "0.1"},
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.text;
  // Past 2^53 the text only has to read back as the same double.
  for (double v : {9007199254740992.0, 1e20, 1.5e300, 5e-324}) {
    const std::string text = number_text(v);
    EXPECT_EQ(Json::parse(text).get<double>(), v) << text;
  }
}

TEST(CompactWriter, EscapesOnlyWhatJsonNeeds) {
  CompactWriter out;
  // Control characters without a short escape get lower-case hexadecimal digits, while 0x7F, UTF-8
  // bytes and the slash pass unchanged.
  out.write_str("\"\\\b\f\n\r\t\x1F\x7F\xC3\xA9/");
  EXPECT_EQ(out.text(), "\"\\\"\\\\\\b\\f\\n\\r\\t\\u001f\x7F\xC3\xA9/\"");
}

TEST(CompactWriter, WritesRecordsInDeclaredOrderWithKeptMembersLast) {
  testing::Holder holder;
  // Set before the other members, yet expected last; inside it, "b" must stay ahead of "a".
  holder.kept.set("z", JsonValue(Json::parse(R"({"b": [1.0, -0.0, 2.5, null], "a": {}})")));
  holder.leaves.resize(1);
  holder.leaves[0].count = 7;
  holder.leaves[0].site = testing::BombSite::A;
  holder.quads = std::vector<std::array<double, 4>>{{1, 2.5, std::nan(""), -0.0}};
  // A present but empty list is written as [], while `at`, which is unset, leaves no member
  // behind.
  holder.points = std::vector<testing::Point3>{};
  holder.tags = std::vector<std::string>{"a", "b"};
  EXPECT_EQ(to_compact(holder),
            R"({"B":[{"A":7,"Site":"A"}],"Points":[],"Tags":["a","b"],"Path":[[1,2.5,null,0]],"Format":2,)"
            R"("z":{"b":[1,0,2.5,null],"a":{}}})");
  EXPECT_EQ(to_compact(testing::Leaf{}), R"({"A":0})");
  CompactWriter quads;
  const std::array<double, 4> q[] = {{1, 2, 3, 4}, {0.5, 0, 0, 0}};
  quads.write_quads(q);
  EXPECT_EQ(quads.text(), "[[1,2,3,4],[0.5,0,0,0]]");
}

TEST(CompactWriter, MarksValuesDeeperThanTheReaderAllows) {
  Json deep = Json::array();
  // Starting from one empty list, 64 wraps make 65 levels, one too many; the 63 wraps further down
  // make exactly 64.
  for (int i = 0; i < 64; ++i) deep = Json::array({deep});
  CompactWriter out;
  out.write_value(deep);
  // The text remains valid JSON, so only this flag tells a caller that something was cut.
  EXPECT_TRUE(out.too_deep());
  EXPECT_TRUE(Json::accept(out.text()));  // null stands in its place
  Json ok = Json::array();
  for (int i = 0; i < 63; ++i) ok = Json::array({ok});
  CompactWriter fine;
  fine.write_value(ok);
  EXPECT_FALSE(fine.too_deep());
}

}  // namespace
}  // namespace arena_format
