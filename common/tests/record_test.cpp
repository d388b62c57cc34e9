/*
 * Tests reading JSON into plain structs and writing them back, driven by tables that tie names to
 * members. Each describe function gives such a table or row, and the walks in common::record call
 * back into Dialect for the values and the wording of faults. Dialect in turn hands nested records
 * back to those walks, so reading and writing recurse through both. The tests compare exact fault
 * texts and output, so byte positions, field order and defaults all count.
 */
#include "common/record.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rec {

struct Inner {
  std::int64_t n = 0;
  friend bool operator==(const Inner&, const Inner&) = default;
};

struct Item {
  std::string a;
  std::int64_t b = 0;
  std::optional<std::int64_t> c;
  std::vector<std::int64_t> d;
  // Not zero, so a test can tell a default left alone from a value that was zeroed.
  std::int64_t e = 7;
};

constexpr auto describe(common::record::Tag<Item>) {
  using namespace common::record;
  // The kinds differ in presence: a and b must be there, c is left out when empty, d when it has
  // no elements, while e may be absent or null, keeps its 7 and is still written. Table order is
  // also the order of writing.
  return table("Item", req("a", &Item::a), req("b", &Item::b), omit("c", &Item::c), sparse("d", &Item::d),
               lenient("e", &Item::e));
}

struct Outer {
  std::string name;
  Inner inner;
};

constexpr auto describe(common::record::Tag<Inner>) {
  return common::record::table("Inner", common::record::req("n", &Inner::n));
}
constexpr auto describe(common::record::Tag<Outer>) {
  using namespace common::record;
  // The members of inner sit beside name in the same object, as in {"name":"x","n":5}, with no
  // "inner" key.
  return table("Outer", req("name", &Outer::name), flatten(&Outer::inner));
}

struct Pair {
  std::int64_t x = 0;
  std::string y;
};
constexpr auto describe(common::record::Tag<Pair>) {
  return common::record::row("a pair", &Pair::x, &Pair::y);
}

// A small dialect: strings, whole numbers, optionals, lists and records.
struct Dialect {
  using Error = std::string;
  // An empty result means success, so callers test for a fault. The branches must be if constexpr,
  // since an assignment for one member type would not compile for another. After a fault, out may
  // be partly filled.
  template <class M>
  static std::optional<Error> read(const common::json::Value& v, M& out) {
    if constexpr (std::is_same_v<M, std::string>) {
      if (v.kind != common::json::Kind::String) return "not a string at " + std::to_string(v.pos);
      out = v.text;
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
      auto n = common::json::signed_of(v.text);
      // The kind is checked as well as the text, so a quoted "5" is refused although its text
      // converts.
      if (v.kind != common::json::Kind::Number || !n) return "not a number at " + std::to_string(v.pos);
      out = *n;
    } else if constexpr (common::record::IsOptional<M>::value) {
      if (v.is_null()) {
        out.reset();
        return std::nullopt;
      }
      // Read into a temporary, so a fault leaves the optional as it was.
      typename M::value_type x{};
      if (auto e = read(v, x)) return e;
      out = x;
    } else if constexpr (common::record::IsVector<M>::value) {
      if (!v.is_array()) return "not a list";
      // Elements are appended without clearing the list first, and one that fails stays at its
      // end.
      for (const auto& item : v.items)
        if (auto e = read(item, out.emplace_back())) return e;
    } else {
      if (!v.is_object()) return "not an object";
      // Nested records are read in AsWritten order, whatever order the outer walk uses.
      return common::record::read_members<Dialect, common::record::Order::AsWritten>(v, out);
    }
    return std::nullopt;
  }
  template <class M>
  static void write(const M& v, std::string& out) {
    if constexpr (std::is_same_v<M, std::string>) common::json::write_string(v, out);
    else if constexpr (std::is_same_v<M, std::int64_t>) common::json::write_integer(v, out);
    else if constexpr (common::record::IsOptional<M>::value) {
      if (v) write(*v, out);
      else out += "null";
    } else if constexpr (common::record::IsVector<M>::value) {
      out += '[';
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        write(v[i], out);
      }
      out += ']';
    } else if constexpr (common::record::RowRecord<M>) {
      // Rows have to be picked out before the last branch, which writes everything else as an
      // object with names.
      common::record::write_row<Dialect>(v, out);
    } else {
      common::record::write_object<Dialect>(v, out);
    }
  }
  // The position is that of the repeated value, not of its key: in {"a":1,"b":1,"a":"x"} it is 17,
  // where "x" begins.
  static Error duplicate(const common::json::Value& repeat, std::string_view name) {
    return "repeat " + std::string(name) + " at " + std::to_string(repeat.pos);
  }
  static Error missing(const common::json::Value&, std::string_view name) { return "missing " + std::string(name); }
};

template <common::record::Order order>
std::string fault_of(const std::string& text) {
  auto v = common::json::parse(text);
  if (!v) return "unparsed";
  Item item;
  auto e = common::record::read_members<Dialect, order>(*v, item);
  return e ? *e : "read";
}

}  // namespace rec

namespace {

using common::record::Order;

TEST(Record, each_order_tells_its_own_first_fault) {
  struct Case {
    std::string text;
    std::string as_written, names_first, presence_first;
  };
  // AsWritten meets faults in text order and misses fields last. NamesFirst tells repeats first,
  // then goes through the table: for {"b":"y"} it misses a before it looks at b, but for {"a":1}
  // the bad a comes before the missing b. PresenceFirst tells missing fields before any bad value.
  const Case cases[] = {
      {R"({"a":"x","b":1})", "read", "read", "read"},
      {R"({"b":1,"zz":[],"a":"x"})", "read", "read", "read"},
      {R"({"a":1,"b":1,"a":"x"})", "not a string at 5", "repeat a at 17", "repeat a at 17"},
      {R"({"b":"y","a":1})", "not a number at 5", "not a string at 13", "not a string at 13"},
      {R"({"a":1})", "not a string at 5", "not a string at 5", "missing b"},
      {R"({"b":1})", "missing a", "missing a", "missing a"},
      {R"({"b":"y"})", "not a number at 5", "missing a", "missing a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rec::fault_of<Order::AsWritten>(c.text), c.as_written) << c.text;
    EXPECT_EQ(rec::fault_of<Order::NamesFirst>(c.text), c.names_first) << c.text;
    EXPECT_EQ(rec::fault_of<Order::PresenceFirst>(c.text), c.presence_first) << c.text;
  }
}

TEST(Record, presences_decide_defaults_and_what_is_written) {
  struct Case {
    std::string text, written;
  };
  const Case cases[] = {
      {R"({"a":"x","b":1})", R"({"a":"x","b":1,"e":7})"},
      {R"({"e":null,"b":2,"a":"y","c":null,"d":[]})", R"({"a":"y","b":2,"e":7})"},
      {R"({"a":"x","b":1,"c":3,"d":[4,5],"e":6})", R"({"a":"x","b":1,"c":3,"d":[4,5],"e":6})"},
  };
  for (const auto& c : cases) {
    auto v = common::json::parse(c.text);
    ASSERT_TRUE(v);
    rec::Item item;
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    ASSERT_FALSE((common::record::read_members<rec::Dialect, Order::NamesFirst>(*v, item))) << c.text;
    std::string out;
    common::record::write_object<rec::Dialect>(item, out);
    EXPECT_EQ(out, c.written) << c.text;
  }
}

TEST(Record, flattened_members_rows_and_positions) {
  // The flattened n comes before name and zz is in no table: neither order nor an unknown key is a
  // fault.
  auto v = common::json::parse(R"({"n":5,"name":"x","zz":1})");
  ASSERT_TRUE(v);
  rec::Outer outer;
  ASSERT_FALSE((common::record::read_members<rec::Dialect, Order::AsWritten>(*v, outer)));
  EXPECT_EQ(outer.inner.n, 5);
  std::string out;
  common::record::write_object<rec::Dialect>(outer, out);
  EXPECT_EQ(out, R"({"name":"x","n":5})");

  auto row = common::json::parse(R"([3,"y"])");
  rec::Pair pair;
  ASSERT_FALSE(common::record::read_row<rec::Dialect>(row->items, pair));
  EXPECT_EQ(pair.y, "y");
  // The writers append, so the object written above has to go first.
  out.clear();
  common::record::write_row<rec::Dialect>(pair, out);
  EXPECT_EQ(out, R"([3,"y"])");

  // The array form of a table: fields by position (the dialect checks the count).
  static_assert(common::record::needed_positions<rec::Item>() == 5);
  // Two elements for five fields: a and b are filled by position, and e keeps its 7 because
  // read_positional does not itself refuse a short list.
  auto items = common::json::parse(R"(["z",4])");
  rec::Item item;
  ASSERT_FALSE(common::record::read_positional<rec::Dialect>(items->items, item));
  EXPECT_EQ(item.b, 4);
  EXPECT_EQ(item.e, 7);
}

TEST(Record, reporting_walk_tells_every_fault_and_takes_aliases_and_lists) {
  struct Form {
    std::string to;
    std::vector<std::string> tags;
    std::int64_t n = 0;
  };
  auto to = common::record::dflt("to", &Form::to);
  to.alias = "next";
  // Form is local to this test, so no describe at namespace scope could name it; the table is
  // passed by hand instead.
  const auto t = common::record::table("Form", to, common::record::repeated("tag", &Form::tags),
                                       common::record::req("n", &Form::n));
  auto v = common::json::parse(R"({"tag":"a","next":"/x","tag":"b","to":"/y","n":"q"})");
  ASSERT_TRUE(v);
  Form form;
  std::vector<std::string> faults;
  common::record::read_members_reporting<rec::Dialect>(t, *v, form, [&](std::string_view field, std::string e) {
    faults.push_back(std::string(field) + ": " + e);
    // With true the walk goes on, so the fault in n is told after the one for to.
    return true;
  });
  // An alias and its name count as one field: "next" came first and wins, and the later "to" is
  // told as a repeat at 38. The two "tag" keys are no repeat, as each adds an element.
  EXPECT_EQ(form.to, "/x");
  EXPECT_EQ(form.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(faults, (std::vector<std::string>{"to: repeat to at 38", "n: not a number at 47"}));
}

}  // namespace
