/*
 * Checks how parsed JSON nodes are turned into typed values and what is reported when a node does
 * not fit. The tests start from JSON text, have `tree` parse it, and pass the node to a reader;
 * `shown` and `error_of` flatten the outcome into one string, so tables can list values and errors
 * side by side. The cases climb from numbers and descriptions through strings, arrays and enums to
 * whole records, where nested readers add their position to an error on its way out. Much of the
 * expected text depends on how a number was written, not just on its value.
 */
#include "arena-format/read/node_readers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/records/record_table.hpp"
#include "arena-format/tests/test_records.hpp"

namespace arena_format {
namespace {

using testing::Holder;
using testing::Leaf;
using testing::Point3;
using testing::Walker;

// A parse failure is recorded without stopping the test, and an empty node is returned so that the
// caller can go on. With `unique` false, repeated member names get through the parser, which is
// the way to test what the record readers do with them.
raw::Raw tree(std::string_view text, bool unique = true) {
  auto node = raw::parse(text, unique);
  EXPECT_TRUE(node) << node.error().message;
  return node ? std::move(*node) : raw::Raw{};
}

// "<v>" for a value read, else the error's display form.
template <class T>
std::string shown(const DeResult<T>& result) {
  // The cast to `long long` lets the same helper print signed integers and enum values, so
  // `BombSite::B` appears as `<1>`.
  if (!result) return result.error().display();
  std::string out = "<";
  out += std::to_string(static_cast<long long>(*result));
  out += ">";
  return out;
}

// Unsigned 64-bit values need their own version, because the cast above would turn
// 18446744073709551615 into -1.
template <>
std::string shown(const DeResult<std::uint64_t>& result) {
  if (!result) return result.error().display();
  std::string out = "<";
  out += std::to_string(*result);
  out += ">";
  return out;
}

// The marker `<read>` makes an unexpected success show up as a readable mismatch in the
// comparison.
template <class T>
std::string error_of(std::string_view text, bool unique = true) {
  auto value = read<T>(tree(text, unique));
  return value ? std::string("<read>") : value.error().display();
}

// Each text goes through both readers, since they class the same number differently. The u64
// reader reports anything with a minus sign as floating point, even `-0`, while the i32 reader
// takes `-0` as 0 and calls `-2147483649` an integer that is out of range. From 2^64 upwards both
// speak of a floating-point number. A decimal point or an exponent rules out a whole number for
// both, so `7.0` and `1e2` fail.
TEST(NumberReaders, WholeNumbersByReceivingType) {
  struct Case {
    const char* text;
    const char* i32;
    const char* u64;
  };
  // "<v>" means read as v.
  const Case cases[] = {
      {"7", "<7>", "<7>"},
      {"-7", "<-7>", "invalid type: floating point `-7.0`, expected u64"},
      {"-0", "<0>", "invalid type: floating point `-0.0`, expected u64"},
      {"7.0", "invalid type: floating point `7.0`, expected i32", "invalid type: floating point `7.0`, expected u64"},
      {"1e2", "invalid type: floating point `100.0`, expected i32", "invalid type: floating point `100.0`, expected u64"},
      {"2147483647", "<2147483647>", "<2147483647>"},
      {"2147483648", "invalid value: integer `2147483648`, expected i32", "<2147483648>"},
      {"-2147483648", "<-2147483648>", "invalid type: floating point `-2147483648.0`, expected u64"},
      {"-2147483649", "invalid value: integer `-2147483649`, expected i32",
       "invalid type: floating point `-2147483649.0`, expected u64"},
      {"1234567890123456789012345", "invalid type: floating point `1234567890123456824475648.0`, expected i32",
       "invalid type: floating point `1234567890123456824475648.0`, expected u64"},
      {"18446744073709551615", "invalid value: integer `18446744073709551615`, expected i32",
       "<18446744073709551615>"},
      {"18446744073709551616", "invalid type: floating point `18446744073709551616.0`, expected i32",
       "invalid type: floating point `18446744073709551616.0`, expected u64"},
      {"-1", "<-1>", "invalid type: floating point `-1.0`, expected u64"},
      {"true", "invalid type: boolean `true`, expected i32", "invalid type: boolean `true`, expected u64"},
      {"\"5\"", "invalid type: string \"5\", expected i32", "invalid type: string \"5\", expected u64"},
  };
  for (const auto& c : cases) {
    const raw::Raw node = tree(c.text);
    auto i = raw::read_i32(node);
    EXPECT_EQ(shown(i), c.i32) << c.text;
    auto u = raw::read_u64(node);
    EXPECT_EQ(shown(u), c.u64) << c.text;
  }
  // The u32 reader sides with i32 on signs: `-5` is reported as an integer and `-0` reads as 0.
  // The first two lines test the largest u32 and the value just above it.
  EXPECT_EQ(raw::read_u32(tree("4294967295")).value(), 4294967295u);
  EXPECT_EQ(raw::read_u32(tree("4294967296")).error().message, "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(raw::read_u32(tree("-5")).error().message, "invalid value: integer `-5`, expected u32");
  EXPECT_EQ(raw::read_u32(tree("-0")).value(), 0u);
}

TEST(NumberReaders, FloatingNumbersNeverFailOnANumber) {
  // Numbers too large for a double become infinity with their sign kept, and those too small
  // become zero. Neither is treated as an error.
  EXPECT_EQ(raw::read_f64(tree("1e999")).value(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(raw::read_f64(tree("-1e999")).value(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(raw::read_f64(tree("1e-999")).value(), 0.0);
  const std::string tiny = "0." + std::string(399, '0') + "1";  // 1e-400, below the subnormals
  EXPECT_EQ(raw::read_f64(tree(tiny)).value(), 0.0);
  // This is about 1e400 spelled out in digits, so overflow is also covered for text that has no
  // exponent.
  const std::string huge = "1" + std::string(400, '0') + ".5";
  EXPECT_EQ(raw::read_f64(tree(huge)).value(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(raw::read_f64(tree("5")).value(), 5.0);
  // The smallest positive subnormal must survive and not be flushed to zero like the tinier values
  // above.
  EXPECT_EQ(raw::read_f64(tree("5e-324")).value(), std::numeric_limits<double>::denorm_min());
  // Null is not a number, so the leniency shown above does not extend to it.
  EXPECT_EQ(raw::read_f64(tree("null")).error().message, "invalid type: unit value, expected f64");
}

TEST(NodeDescriptions, ClassNumbersByTheirText) {
  struct Case {
    const char* text;
    const char* list;  // what a list reader reports
    const char* enum_; // what an enum reader reports
  };
  // The two wordings part ways only for plain integers such as `5` and `-5`, which an enum reader
  // calls floating point. `-0` and numbers beyond the 64-bit integer range are floating point in
  // both: `-9223372036854775809` is one below the smallest i64 and prints as its nearest double,
  // ending in 808. Exponents are written out in full, so `1e-7` appears as `0.0000001`. In
  // strings, quotes and backslashes are escaped again.
  const Case cases[] = {
      {"5", "integer `5`", "floating point `5.0`"},
      {"-5", "integer `-5`", "floating point `-5.0`"},
      {"5.0", "floating point `5.0`", "floating point `5.0`"},
      {"1e3", "floating point `1000.0`", "floating point `1000.0`"},
      {"-0", "floating point `-0.0`", "floating point `-0.0`"},
      {"0.1", "floating point `0.1`", "floating point `0.1`"},
      {"1e-7", "floating point `0.0000001`", "floating point `0.0000001`"},
      {"1e21", "floating point `1000000000000000000000.0`", "floating point `1000000000000000000000.0`"},
      {"18446744073709551616", "floating point `18446744073709551616.0`", "floating point `18446744073709551616.0`"},
      {"-9223372036854775809", "floating point `-9223372036854775808.0`", "floating point `-9223372036854775808.0`"},
      {"1e999", "floating point `inf`", "floating point `inf`"},
      {"true", "boolean `true`", "boolean `true`"},
      {"null", "unit value", "unit value"},
      {"[]", "sequence", "sequence"},
      {"{}", "map", "map"},
      {R"("a\"b\\c")", R"(string "a\"b\\c")", R"(string "a\"b\\c")"},
  };
  for (const auto& c : cases) {
    const raw::Raw node = tree(c.text);
    EXPECT_EQ(raw::describe(node), c.list) << c.text;
    EXPECT_EQ(raw::unexpected(node), c.enum_) << c.text;
  }
}

TEST(ValueReaders, BooleansStringsAndFixedArraysDoNotConvert) {
  struct Case {
    const char* text;
    const char* f64x3;
  };
  // Elements are read in order and the length is judged afterwards: `[1, "x"]` is also too short,
  // yet the error concerns the string at index 1. Errors about the length carry no index, because
  // they belong to the array as a whole. `<>` stands for success.
  const Case cases[] = {
      {"[1, 2, 3]", "<>"},
      {"[]", "invalid length 0, expected an array of length 3"},
      {"[1, 2]", "invalid length 2, expected an array of length 3"},
      {"[1, 2, 3, 4]", "invalid length 4, expected fewer elements"},
      {"[1, \"x\"]", "[1]: invalid type: string \"x\", expected f64"},
      {"[\"x\"]", "[0]: invalid type: string \"x\", expected f64"},
      {"{}", "invalid type: map, expected an array of length 3"},
  };
  for (const auto& c : cases) {
    auto v = raw::read_f64x3(tree(c.text));
    EXPECT_EQ(v ? "<>" : v.error().display(), c.f64x3) << c.text;
  }
  EXPECT_EQ(raw::read_f64x4(tree("[1, 2, 3]")).error().message, "invalid length 3, expected an array of length 4");
  // Nothing is converted between types: neither the string `"true"` nor the numbers 0 and 1 pass
  // for a boolean, and a number is not turned into a string.
  EXPECT_EQ(raw::read_bool(tree("\"true\"")).error().message, "invalid type: string \"true\", expected a boolean");
  EXPECT_EQ(raw::read_bool(tree("0")).error().message, "invalid type: integer `0`, expected a boolean");
  EXPECT_EQ(raw::read_bool(tree("1")).error().message, "invalid type: integer `1`, expected a boolean");
  EXPECT_EQ(raw::read_string(tree("5")).error().message, "invalid type: integer `5`, expected a string");
  EXPECT_EQ(raw::read_string(tree("null")).error().message, "invalid type: unit value, expected a string");
  // The input is a JSON string whose content is itself JSON. The escapes are undone and the inner
  // text is returned as written, including its inner spaces. That text must be exactly one value
  // with nothing around it, so a leading or trailing space, an empty string and two values in a
  // row are refused.
  EXPECT_EQ(raw::read_raw_text(tree(R"("[1, {\"a\": 2}]")")).value(), R"([1, {"a": 2}])");
  EXPECT_FALSE(raw::read_raw_text(tree(R"(" [1]")")));
  EXPECT_FALSE(raw::read_raw_text(tree(R"("[1] ")")));
  EXPECT_FALSE(raw::read_raw_text(tree(R"("")")));
  EXPECT_FALSE(raw::read_raw_text(tree(R"("1 2")")));
  EXPECT_EQ(raw::read_raw_text(tree("5")).error().message, "invalid type: integer `5`, expected raw value");
}

TEST(EnumReaders, MatchNamesExactlyInEitherForm) {
  using testing::BombSite;
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {R"("A")", "<0>"},
      {R"("B")", "<1>"},
      {R"("\u0042")", "<1>"},
      {R"({"A": null})", "<0>"},
      {R"("a")", "unknown variant `a`, expected `A` or `B`"},
      {R"("A ")", "unknown variant `A `, expected `A` or `B`"},
      {R"({"C": null})", "unknown variant `C`, expected `A` or `B`"},
      {R"({"A": 1})", "A: invalid type: floating point `1.0`, expected null"},
      {R"({})", "invalid value: map, expected an object with exactly one key"},
      {R"({"A": null, "B": null})", "invalid value: map, expected an object with exactly one key"},
      {"null", "invalid type: unit value, expected a string or an object with one key"},
      {"true", "invalid type: boolean `true`, expected a string or an object with one key"},
      {"5", "invalid type: floating point `5.0`, expected a string or an object with one key"},
      {"[]", "invalid type: sequence, expected a string or an object with one key"},
  };
  for (const auto& c : cases) {
    auto v = read<BombSite>(tree(c.text));
    EXPECT_EQ(shown(v), c.result) << c.text;
  }
  // The list of names in the message changes shape with its length: two are joined by `or`, as in
  // the table above, three or more follow `one of`, a single name stands alone, and an empty list
  // has its own wording.
  EXPECT_EQ(read<testing::Team>(tree(R"("t")")).error().message,
            "unknown variant `t`, expected one of `T`, `CT`, `Any`");
  EXPECT_EQ(read<testing::OnLost>(tree(R"({"Wait": null})")).error().message,
            "unknown variant `Wait`, expected one of `Hold`, `Resume`, `Rush`");
  constexpr std::string_view one[] = {"Only"};
  EXPECT_EQ(raw::read_unit_enum(tree(R"("x")"), one).error().message, "unknown variant `x`, expected `Only`");
  EXPECT_EQ(raw::read_unit_enum(tree(R"("x")"), {}).error().message, "unknown variant `x`, there are no variants");
}

TEST(EnumReaders, VariantsWithContentRefuseTheBareName) {
  constexpr std::string_view steps[] = {"Weapon", "Wait", "Move", "Back", "Jump", "Pose",
                                        "Look",   "OnSight", "Throw", "Repeat", "Frames"};
  // The final `true` asks for variants that carry content. The name is looked up first, so the
  // known `Wait` fails for lacking content, while `Walk` fails as unknown although it lacks
  // content too.
  EXPECT_EQ(raw::variant_seed(tree(R"("Wait")"), steps, true).error().message,
            "invalid type: unit variant, expected newtype variant");
  EXPECT_EQ(raw::variant_seed(tree(R"("Walk")"), steps, true).error().message,
            "unknown variant `Walk`, expected one of `Weapon`, `Wait`, `Move`, `Back`, `Jump`, `Pose`, `Look`, "
            "`OnSight`, `Throw`, `Repeat`, `Frames`");
  const raw::Raw node = tree(R"({"Wait": {"S": "x"}})");
  auto variant = raw::variant_seed(node, steps, true);
  ASSERT_TRUE(variant);
  // The index is the position of the name in `steps`, where `Wait` comes second.
  EXPECT_EQ(variant->index, 1u);
  ASSERT_NE(variant->content, nullptr);
  // Reading the content happens outside `variant_seed`, so an error found there does not know
  // which variant it is in. `at` puts the name in front, turning `S` into `Wait.S`.
  EXPECT_EQ(variant->at(DeError::invalid_type("x", "y").at_key("S")).display(), "Wait.S: invalid type: x, expected y");
  // The kind separates a known variant in the wrong form from an unknown one, without comparing
  // message text.
  EXPECT_EQ(raw::variant_seed(tree(R"("Wait")"), steps, true).error().kind, DeError::Kind::InvalidType);
  EXPECT_EQ(raw::variant_seed(tree(R"("Walk")"), steps, true).error().kind, DeError::Kind::UnknownVariant);
}

TEST(RecordReader, PathsPrintOutermostFirst) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Paths are built from the inside out. In the first case the leaf fails at `A`, the list adds
  // `[3]`, and the holder adds `B`, giving `B[3].A`. An absent member is reported at the object
  // that lacks it, and reading stops at the first error, so `Points[2]` is not mentioned although
  // it is incomplete too. Many cases include an empty `B` because it is required and its absence
  // would otherwise be an error itself. `Format` may be left out but may not be null.
  const Case cases[] = {
      {R"({"B": [{"A": 1}, {"A": 2}, {"A": 3}, {"A": "x"}]})", "B[3].A: invalid type: string \"x\", expected i32"},
      {R"({"B": [{"A": 1}, {"A": 2}, {"A": 3}, {"Z": 1}]})", "B[3]: missing field `A`"},
      {R"({"B": [{"A": 1, "Site": {"A": 5}}]})", "B[0].Site.A: invalid type: floating point `5.0`, expected null"},
      {R"({"B": [], "Path": [[1, 2, 3, 4], [1, 2, "x", 4]]})", "Path[1][2]: invalid type: string \"x\", expected f64"},
      {R"({"B": [], "Tags": ["a", 5]})", "Tags[1]: invalid type: integer `5`, expected a string"},
      {R"({"B": 5})", "B: invalid type: integer `5`, expected a sequence"},
      {R"({"B": 5.5})", "B: invalid type: floating point `5.5`, expected a sequence"},
      {R"({"B": [], "At": [1, 2, 3]})", "At: invalid type: sequence, expected struct V3"},
      {R"({"B": [], "At": 5})", "At: invalid type: floating point `5.0`, expected struct V3"},
      {R"({"B": [], "Points": [{"X": 1, "Y": 2, "Z": 3}, {"X": 1, "Z": 3}, {"X": 1}]})",
       "Points[1]: missing field `Y`"},
      {R"({"B": [], "At": {"Z": 3}})", "At: missing field `X`"},
      {R"({"B": [], "At": {"X": null, "Y": 2, "Z": 3}})", "At.X: invalid type: unit value, expected f64"},
      {R"({"extra": 1})", "missing field `B`"},
      {"[]", "invalid type: sequence, expected struct Holder"},
      {"5", "invalid type: integer `5`, expected struct Holder"},
      {"-0", "invalid type: floating point `-0.0`, expected struct Holder"},
      {R"({"B": [], "Format": null})", "Format: invalid type: unit value, expected i32"},
      {R"({"B": [{"A": 1, "Seed": -1}]})", "B[0].Seed: invalid type: floating point `-1.0`, expected u64"},
      {R"({"B": [{"A": 1, "Enabled": "yes"}]})", "B[0].Enabled: invalid type: string \"yes\", expected a boolean"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Holder>(c.text), c.error) << c.text;
  // Only reachable when the reader was told to keep repeated names.
  EXPECT_EQ(error_of<Holder>(R"({"B": [], "B": []})", false), "duplicate field `B`");
}

TEST(RecordReader, ReadsMembersNullsAndDefaults) {
  // Members are matched by name, so `At` is filled correctly although its coordinates are out of
  // order.
  const raw::Raw node = tree(R"({"Tags": null, "At": {"W": 4, "Z": 3, "X": 1, "Y": -2.5},
      "B": [{"A": -0, "Site": "B", "Team": null, "Seed": 18446744073709551615, "Any": [1, {"a": null}],
             "Enabled": false}]})");
  auto holder = read<Holder>(node);
  ASSERT_TRUE(holder) << holder.error().display();
  // Null for an optional member reads as absent. `Format` is missing from the text, and its
  // default of 2 applies.
  EXPECT_FALSE(holder->tags);
  EXPECT_EQ(holder->format, 2);
  ASSERT_TRUE(holder->at);
  EXPECT_EQ(*holder->at, (Point3{1, -2.5, 3}));
  // The extra `W` lies inside `At`, so it must not turn up among the members kept for the holder.
  EXPECT_TRUE(holder->kept.empty());
  ASSERT_EQ(holder->leaves.size(), 1u);
  const Leaf& leaf = holder->leaves[0];
  EXPECT_EQ(leaf.count, 0);
  EXPECT_EQ(leaf.site, testing::BombSite::B);
  EXPECT_FALSE(leaf.team);
  // The largest u64 has to arrive exactly, without being rounded through a double.
  EXPECT_EQ(leaf.seed, 18446744073709551615u);
  ASSERT_TRUE(leaf.any);
  EXPECT_EQ(leaf.any->get(), Json::parse(R"([1, {"a": null}])"));
  EXPECT_EQ(leaf.enabled, false);
  // An optional JSON value holding null reads as nothing.
  EXPECT_FALSE(read<Leaf>(tree(R"({"A": 1, "Any": null})"))->any);
}

TEST(RecordReader, KeepsUndeclaredMembersInWrittenOrder) {
  // `A` and `Site` are declared and placed among the others on purpose: they must be missing from
  // the kept members without disturbing the order of the rest.
  auto leaf = read<Leaf>(tree(R"({"zero": -0, "big": 1e999, "long": 123456789012345678901234567890,
      "A": 1, "max": 18446744073709551615, "over": 18446744073709551616, "neg": -5,
      "kind": "x", "deep": {"b": [1.50, 2]}, "Site": "A"})"));
  ASSERT_TRUE(leaf) << leaf.error().display();
  const Json& kept = leaf->kept.get();
  std::vector<std::string> names;
  for (auto it = kept.begin(); it != kept.end(); ++it) names.push_back(it.key());
  EXPECT_EQ(names, (std::vector<std::string>{"zero", "big", "long", "max", "over", "neg", "kind", "deep"}));
  // Negative zero is kept as a floating-point number. The sign bit is checked separately because
  // -0.0 compares equal to 0.0, so a lost sign would otherwise go unnoticed.
  EXPECT_TRUE(kept["zero"].is_number_float());
  EXPECT_TRUE(std::signbit(kept["zero"].get<double>()));
  // JSON cannot express infinity, so a number that overflows a double is kept as null.
  EXPECT_TRUE(kept["big"].is_null());
  // Integers keep their type as long as they fit in 64 bits. The largest u64 stays unsigned, while
  // one more than that, like the 30-digit number, becomes a double.
  EXPECT_TRUE(kept["long"].is_number_float());
  EXPECT_EQ(kept["long"].get<double>(), 123456789012345678901234567890.0);
  EXPECT_TRUE(kept["max"].is_number_unsigned());
  EXPECT_TRUE(kept["over"].is_number_float());
  EXPECT_TRUE(kept["neg"].is_number_integer());
  EXPECT_EQ(kept["deep"]["b"][0].get<double>(), 1.5);
  // A repeated undeclared member stays at its first place with the last value.
  auto repeated = read<Leaf>(tree(R"({"x": 1, "A": 1, "y": 2, "x": 3})", false));
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->kept.get().dump(), R"({"x":3,"y":2})");
}

TEST(RecordReader, ListsReserveNoMoreThanTheirCap) {
  // Small lists reserve exactly what they ask for. Larger ones are cut to 2^20 divided by the
  // second argument, which is 131072 for 8, so a request for 2^40 elements does not lead to a huge
  // allocation up front.
  EXPECT_EQ(raw::list_reserve(10, 8), 10u);
  EXPECT_EQ(raw::list_reserve(std::size_t{1} << 40, 8), (std::size_t{1} << 20) / 8);
}

}  // namespace
}  // namespace arena_format
