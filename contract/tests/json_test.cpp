/*
 * Checks JSON parsing against writing: number texts and repeated members survive, malformed or too
 * deeply nested text is refused, and strings come out escaped.
 */
#include "contract/json/value.hpp"

#include <gtest/gtest.h>

namespace {

using tovrin::contract::json::parse;
using tovrin::contract::json::write;

TEST(Json, keeps_member_order_repeats_and_number_texts) {
  auto v = parse(" {\"b\":1.50,\"a\":[true,null],\"b\":-0} \r\n");
  ASSERT_TRUE(v);
  EXPECT_EQ(write(*v), "{\"b\":1.50,\"a\":[true,null],\"b\":-0}");
}

TEST(Json, refuses_what_is_not_one_json_text) {
  for (const char* bad : {"", "{} x", "{}{}", "[1,]", "{\"a\":1,}", "01", "1.", "\"\\x\"", "\"a\nb\"",
                          "\"\\ud800\"", "\"\xff\"", "nul", "[1 2]"}) {
    EXPECT_FALSE(parse(bad)) << bad;
  }
}

TEST(Json, refuses_nesting_deeper_than_127) {
  std::string ok(127, '['), deep(128, '[');
  ok += std::string(127, ']');
  deep += std::string(128, ']');
  EXPECT_TRUE(parse(ok));
  EXPECT_FALSE(parse(deep));
}

// The byte 0xff cannot occur in UTF-8, so it is written as U+FFFD, ef bf bd. On reading, the
// surrogate pair d83d de00 joins into one four-byte character.
TEST(Json, writes_escapes_and_replaces_bad_utf8) {
  std::string out;
  tovrin::contract::json::write_string("q\"\\\n\x01 \xc5\xbc \xff", out);
  EXPECT_EQ(out, "\"q\\\"\\\\\\n\\u0001 \xc5\xbc \xef\xbf\xbd\"");
  auto v = parse("\"\\u017c\\ud83d\\ude00\"");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text, "\xc5\xbc\xf0\x9f\x98\x80");
}

}  // namespace
