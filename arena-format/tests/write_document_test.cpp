/*
 * Checks the indented writer along its whole path: text is parsed to a Raw tree, read into a
 * record, turned into an Out tree by to_doc and written back. write() can also take the Raw tree
 * of the input, which lends its spelling and order to kept members and plain maps, while members
 * from a record's table are written from the record. Other tests build Out trees by hand to reach
 * numbers, depths and absent nodes directly.
 */
#include "arena-format/write/document.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/write/key_tracks.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/records/record_table.hpp"
#include "arena-format/tests/test_records.hpp"

namespace arena_format::doc {
namespace {

using testing::Holder;
using testing::Leaf;
using testing::Walker;

// Parses with repeated names refused. A bad text marks the test as failed and yields an empty Raw,
// so the caller can go on.
raw::Raw tree(std::string_view text) {
  auto node = raw::parse(text, true);
  // The streamed message is evaluated only when the check fails, so error() is not called on a
  // good result.
  EXPECT_TRUE(node) << node.error().message;
  return node ? std::move(*node) : raw::Raw{};
}

// Reads a record from `text` and writes it back, with or without the input.
template <class T>
std::string rewrite(std::string_view text, bool with_input) {
  // `input` is passed on by pointer and so must outlive the call to write().
  const raw::Raw input = tree(text);
  auto record = read<T>(input);
  EXPECT_TRUE(record) << record.error().display();
  // A failed read stops here, since there is no record to convert. A failed write comes back as
  // its message in angle brackets, which can't be mistaken for a document.
  if (!record) return {};
  auto node = to_doc(*record);
  EXPECT_TRUE(node) << node.error().message;
  auto written = write(*node, with_input ? &input : nullptr);
  return written ? *written : "<" + written.error().message + ">";
}

constexpr std::string_view kWorked = R"({"Note": 1.50, "Wait": 2.0, "Name": "Bob's", "Path": []})";

TEST(DocumentWriter, WritesTheWorkedExampleByteForByte) {
  // Wait is in the table, so its 2.0 is written from the double as 2 even with the input at hand.
  // Note is only kept, so its text 1.50 is taken over and it moves behind the known members.
  EXPECT_EQ(rewrite<Walker>(kWorked, true),
            "{\n"
            "  \"Name\": \"Bob\\u0027s\",\n"
            "  \"Wait\": 2,\n"
            "  \"Path\": [],\n"
            "  \"Note\": 1.50\n"
            "}");
  // Without the input only the parsed value of Note is left, and the trailing zero is gone.
  EXPECT_EQ(rewrite<Walker>(kWorked, false),
            "{\n"
            "  \"Name\": \"Bob\\u0027s\",\n"
            "  \"Wait\": 2,\n"
            "  \"Path\": [],\n"
            "  \"Note\": 1.5\n"
            "}");
  // Number triples get no compact form: each element takes its own line, two spaces deeper per
  // level.
  EXPECT_EQ(rewrite<Walker>(R"({"Note": 1.50, "Wait": 2.0, "Name": "Bob's", "Path": [[1, 2, 3], [4, 5, 6]]})", true),
            "{\n"
            "  \"Name\": \"Bob\\u0027s\",\n"
            "  \"Wait\": 2,\n"
            "  \"Path\": [\n"
            "    [\n"
            "      1,\n"
            "      2,\n"
            "      3\n"
            "    ],\n"
            "    [\n"
            "      4,\n"
            "      5,\n"
            "      6\n"
            "    ]\n"
            "  ],\n"
            "  \"Note\": 1.50\n"
            "}");
}

TEST(DocumentWriter, KeptMembersFollowKnownOnesFromTheInputText) {
  const std::string text =
      R"({"B2": 1e2, "B": [{"A": 1, "x": 1.50, "big": 1e999, "s": "\u00e9\/"}, {"A": 2, "y": [1.0, {"q": -0}]}],
          "A1": "\ud83d\ude00", "Format": 3})";
  EXPECT_EQ(rewrite<Holder>(text, true),
            "{\n"
            "  \"B\": [\n"
            "    {\n"
            "      \"A\": 1,\n"
            "      \"x\": 1.50,\n"
            "      \"big\": 1e999,\n"
            "      \"s\": \"\\u00E9/\"\n"
            "    },\n"
            "    {\n"
            "      \"A\": 2,\n"
            "      \"y\": [\n"
            "        1.0,\n"
            "        {\n"
            "          \"q\": -0\n"
            "        }\n"
            "      ]\n"
            "    }\n"
            "  ],\n"
            "  \"Format\": 3,\n"
            "  \"B2\": 1e2,\n"
            "  \"A1\": \"\\uD83D\\uDE00\"\n"
            "}");
  // From the tree alone, 1e999 becomes null, 1.0 becomes 1 and 1e2 becomes 100, while -0 keeps its
  // sign.
  EXPECT_EQ(rewrite<Holder>(text, false),
            "{\n"
            "  \"B\": [\n"
            "    {\n"
            "      \"A\": 1,\n"
            "      \"x\": 1.5,\n"
            "      \"big\": null,\n"
            "      \"s\": \"\\u00E9/\"\n"
            "    },\n"
            "    {\n"
            "      \"A\": 2,\n"
            "      \"y\": [\n"
            "        1,\n"
            "        {\n"
            "          \"q\": -0\n"
            "        }\n"
            "      ]\n"
            "    }\n"
            "  ],\n"
            "  \"Format\": 3,\n"
            "  \"B2\": 100,\n"
            "  \"A1\": \"\\uD83D\\uDE00\"\n"
            "}");
}

TEST(DocumentWriter, InputOnlyHelpsWhereItMatches) {
  Holder holder;
  holder.leaves.resize(2);
  holder.leaves[1].kept.set("k", JsonValue(Json(1.25)));
  holder.leaves[1].kept.set("j", JsonValue(Json("x")));
  // With an input object at hand, a kept member is written only if both sides have it. "gone" is
  // missing from the inputs below and "gone2" from the record, so neither is written.
  holder.kept.set("gone", JsonValue(Json(1)));
  auto node = to_doc(holder);
  ASSERT_TRUE(node);
  // A shorter input list: the second leaf has no input and writes its own.
  const raw::Raw shorter = tree(R"({"B": [{"A": 0, "k": 9}], "gone2": 1})");
  // List elements are paired by position. The first leaf holds no "k", so the input's 9 is not
  // brought in; the second has no partner and writes its own kept members. Format is a known
  // member and appears although the input lacks it.
  EXPECT_EQ(*write(*node, &shorter),
            "{\n  \"B\": [\n    {\n      \"A\": 0\n    },\n    {\n      \"A\": 0,\n      \"k\": 1.25,\n"
            "      \"j\": \"x\"\n    }\n  ],\n  \"Format\": 2\n}");
  // An input of another kind counts as no input.
  const raw::Raw other = tree(R"({"B": [{"A": 0}, "text"]})");
  // The second element of the input is a string where the record has an object, so that leaf is
  // written as if the list had ended there.
  EXPECT_EQ(*write(*node, &other),
            "{\n  \"B\": [\n    {\n      \"A\": 0\n    },\n    {\n      \"A\": 0,\n      \"k\": 1.25,\n"
            "      \"j\": \"x\"\n    }\n  ],\n  \"Format\": 2\n}");
}

TEST(DocumentWriter, PlainMapsFollowTheInputWhenAtHand) {
  Leaf leaf;
  leaf.count = 1;
  leaf.any = JsonValue(Json::parse(R"({"b": 1.0, "a": "tree only", "c": 2})"));
  auto node = to_doc(leaf);
  ASSERT_TRUE(node);
  const raw::Raw input = tree(R"({"Any": {"c": 2.50, "b": 1e0, "z": 1}, "A": 1})");
  // Order and number text come from the input, but only names found on both sides are written: "a"
  // exists only in the tree and "z" only in the input.
  EXPECT_EQ(*write(*node, &input), "{\n  \"A\": 1,\n  \"Any\": {\n    \"c\": 2.50,\n    \"b\": 1e0\n  }\n}");
  EXPECT_EQ(*write(*node, nullptr),
            "{\n  \"A\": 1,\n  \"Any\": {\n    \"b\": 1,\n    \"a\": \"tree only\",\n    \"c\": 2\n  }\n}");
  // A key written with an escape is matched by its resolved text.
  const raw::Raw escaped = tree(R"({"\u0041ny": {"\u0062": 7}})");
  // The tree holds 1 for "b", yet 7 is written: the input's number is used without comparing the
  // two. The input passed to write() therefore has to be the one the record was read from.
  EXPECT_EQ(*write(*node, &escaped), "{\n  \"A\": 1,\n  \"Any\": {\n    \"b\": 7\n  }\n}");
}

TEST(DocumentWriter, WritesEmptyContainersAbsentNodesAndNumbers) {
  struct Case {
    Out node;
    const char* text;
  };
  std::vector<Case> cases;
  cases.push_back({Out::absent(), "null"});
  cases.push_back({Out::array({}), "[]"});
  // end() is called on an rvalue and finishes the map, so a MapSer is used for one object only.
  cases.push_back({std::move(MapSer::record()).end(), "{}"});
  {
    MapSer map = MapSer::record();
    // An absent value drops its member together with the name, though an absent node at the root
    // is written as null.
    map.serialize_entry("gone", Out::absent());
    cases.push_back({std::move(map).end(), "{}"});
  }
  // The sign of a negative zero is kept here. Small numbers switch to an exponent between 0.0001
  // and 0.00001, large ones between 1e16 and 1e17, with a capital E, a sign and at least two
  // digits.
  cases.push_back({Out::from_number(-0.0), "-0"});
  cases.push_back({Out::from_number(0.0001), "0.0001"});
  cases.push_back({Out::from_number(0.00001), "1E-05"});
  cases.push_back({Out::from_number(1e16), "10000000000000000"});
  cases.push_back({Out::from_number(1e17), "1E+17"});
  cases.push_back({Out::from_number(3), "3"});
  // The largest 64-bit value has no exact double, so unsigned numbers need their own path into the
  // tree.
  cases.push_back({Out::from_unsigned(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"});
  cases.push_back({Out::from_signed(-1), "-1"});
  cases.push_back({Out::string(""), "\"\""});
  cases.push_back({Out::string("\xC3\xA9\xF0\x9F\x98\x80'/"), R"("\u00E9\uD83D\uDE00\u0027/")"});
  for (const auto& c : cases) EXPECT_EQ(write(c.node, nullptr).value(), c.text) << c.text;
}

TEST(DocumentWriter, RefusesNumbersThatAreNotFinite) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    Walker walker;
    walker.wait = bad;
    auto node = to_doc(walker);
    ASSERT_TRUE(node);  // taken into the tree without complaint
    // The refusal comes from write(), so a successful to_doc() does not yet mean that the record
    // can be stored.
    auto written = write(*node, nullptr);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "a number that is not finite can't be stored");
  }
  // A known member written 1e999 reads as infinity and cannot be written.
  const raw::Raw input = tree(R"({"Name": "", "Wait": 1e999})");
  auto walker = read<Walker>(input);
  ASSERT_TRUE(walker);
  // Passing the input does not help here: Wait is a known member, so its text 1e999 is not copied
  // as it would be for a kept one.
  EXPECT_EQ(write(*to_doc(*walker), &input).error().message, "a number that is not finite can't be stored");
}

TEST(DocumentWriter, MemberWritersLeaveAbsentOptionsOut) {
  Leaf leaf;
  leaf.count = -1;
  leaf.site = testing::BombSite::B;
  // An optional that holds a JSON null differs from an empty one: this is written as "Any": null,
  // while the unset team and on_lost are left out.
  leaf.any = JsonValue();  // a present null is written
  leaf.enabled = false;
  leaf.seed = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(*write(*to_doc(leaf), nullptr),
            "{\n  \"A\": -1,\n  \"Site\": \"B\",\n  \"Seed\": 18446744073709551615,\n  \"Any\": null,\n"
            "  \"Enabled\": false\n}");
  Holder holder;
  holder.tags = std::vector<std::string>{};
  // `leaves` is not optional, so it is written even when empty; `tags` is written because it is
  // set, though it has no elements.
  EXPECT_EQ(*write(*to_doc(holder), nullptr), "{\n  \"B\": [],\n  \"Tags\": [],\n  \"Format\": 2\n}");
}

TEST(DocumentWriter, KeyTracksAreCandidatesOnlyAsPlainObjectLists) {
  // The empty object in the list is deliberate: an element needs no members to count as a plain
  // object.
  auto plain = write_value(Json::parse(R"([{"T": 1, "V": "x"}, {}])"));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(key_track_candidate("Fire", *plain));
  EXPECT_TRUE(key_track_candidate("Throws", *plain));
  EXPECT_TRUE(key_track_candidate("Weapon", *plain));
  // Names are matched exactly, including case and the final s of "Throws".
  EXPECT_FALSE(key_track_candidate("fire", *plain));
  EXPECT_FALSE(key_track_candidate("Throw", *plain));
  // An empty list is no candidate, and in the next check a single element that is not an object
  // rules out the whole list.
  EXPECT_FALSE(key_track_candidate("Fire", *write_value(Json::array())));
  EXPECT_FALSE(key_track_candidate("Fire", *write_value(Json::parse(R"([{"T": 1}, 5])"))));
  Walker record;
  auto records = Out::array({});
  // to_doc gives a record node, not a plain map, so a list of records is refused even under a
  // matching name.
  records.items.push_back(*to_doc(record));
  EXPECT_FALSE(key_track_candidate("Fire", records));
}

TEST(DocumentWriter, RefusesTreesDeeperThanTheReaderAllows) {
  Json deep = Json::array();
  for (int i = 0; i < 70; ++i) deep = Json::array({deep});
  // write_value checks the depth while it builds the tree. The trees below are made directly from
  // Out nodes and skip that step, so write() needs a check of its own.
  EXPECT_EQ(write_value(deep).error().message, "more than 64 levels deep");
  Out node = Out::array({});
  for (int i = 0; i < 70; ++i) node = Out::array({std::move(node), Out::null()});
  EXPECT_EQ(write(node, nullptr).error().message, "more than 64 levels deep");
  Out ok = Out::from_bool(true);
  // The innermost value is a scalar, which adds no level, so 64 lists around it just fit, the same
  // limit that the reader keeps.
  for (int i = 0; i < 64; ++i) ok = Out::array({std::move(ok)});
  EXPECT_TRUE(write(ok, nullptr));
}

TEST(DocumentWriter, ReEmitsInputAsRead) {
  const raw::Raw input = tree(R"({"a": [1.50, -0, 1e2, true, null, "\u00e9\/", {}, []], "b": {"c": {}}})");
  std::string out;
  // Writes a Raw tree without any record, starting at indent level 0. Numbers keep their text,
  // strings are escaped anew, and empty containers stay on one line.
  raw_value(input, 0, out);
  EXPECT_EQ(out,
            "{\n  \"a\": [\n    1.50,\n    -0,\n    1e2,\n    true,\n    null,\n    \"\\u00E9/\",\n    {},\n"
            "    []\n  ],\n  \"b\": {\n    \"c\": {}\n  }\n}");
}

}  // namespace
}  // namespace arena_format::doc
