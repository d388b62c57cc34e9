/*
 * Turns records and JSON values into a tree of Out nodes and prints that tree as indented document
 * text. MapSer collects an object's members in call order and marks those that count as extra.
 * When printing, other members come first from the tree, and extra ones follow from the parsed
 * input if there is one, in the input's order and with its number spelling. Depth is checked both
 * while JSON values become nodes and while the tree is printed, because a subtree starts counting
 * at 1 and may later sit deep inside a record.
 */
#include "arena-format/write/document.hpp"

#include <cmath>
#include <utility>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/write/key_tracks.hpp"
#include "arena-format/write/editor_text.hpp"
#include "common/json.hpp"
#include "common/try.hpp"

namespace arena_format::doc {
namespace {

// A node of `kind` holding `value` in the member `Field`.
template <auto Field, class V>
Out holding(Out::Kind kind, V value) {
  Out o;
  o.kind = kind;
  // The member pointer picks the one field that goes with the kind. The other fields keep their
  // defaults and are not read for that kind.
  o.*Field = std::move(value);
  return o;
}

}  // namespace

Out Out::absent() { return Out{}; }
Out Out::null() {
  Out o;
  o.kind = Kind::Null;
  return o;
}
Out Out::from_bool(bool v) { return holding<&Out::boolean>(Kind::Bool, v); }
Out Out::from_signed(std::int64_t v) { return holding<&Out::i>(Kind::Signed, v); }
Out Out::from_unsigned(std::uint64_t v) { return holding<&Out::u>(Kind::Unsigned, v); }
Out Out::from_number(double v) { return holding<&Out::number>(Kind::Number, v); }
Out Out::string(std::string v) { return holding<&Out::text>(Kind::String, std::move(v)); }
Out Out::array(std::vector<Out> items) { return holding<&Out::items>(Kind::Array, std::move(items)); }
// Wraps the content in an object with a single member. The member is not extra, so it is printed
// from the tree and never looked up as kept input.
Out Out::variant(std::string_view name, Out content) {
  std::vector<Member> members;
  members.push_back(Member{std::string(name), std::move(content), false});
  return holding<&Out::members>(Kind::Object, std::move(members));
}

namespace {

// Containers at `level` (the outermost is 1) may not pass the reader's limit.
bool too_deep(int level) { return level > raw::kMaxDepth; }

// Declared ahead because objects and their values convert each other by recursion.
Result<Out> value_node(const Json& value, int level);

// The caller has already checked this object's own level, so only the values inside count one
// more.
Result<Out> object_node(const Json& value, int level) {
  MapSer map = MapSer::plain_map();
  for (auto it = value.begin(); it != value.end(); ++it) {
    auto node = TRY(value_node(it.value(), level + 1));
    // Kept-member entry of a plain map, with the key-track rewrite.
    map.serialize_entry(it.key(), std::move(node));
  }
  Out out = std::move(map).end();
  return out;
}

Result<Out> value_node(const Json& value, int level) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return Out::null();
    case Json::value_t::boolean: return Out::from_bool(value.get<bool>());
    case Json::value_t::number_unsigned: return Out::from_unsigned(value.get<std::uint64_t>());
    case Json::value_t::number_integer: {
      const auto v = value.get<std::int64_t>();
      // Non-negative integers become Unsigned whichever way the JSON stored them: a signed 5 and
      // an unsigned 5 give the same node, and -5 stays Signed.
      return v >= 0 ? Out::from_unsigned(static_cast<std::uint64_t>(v)) : Out::from_signed(v);
    }
    case Json::value_t::number_float: return Out::from_number(value.get<double>());
    case Json::value_t::string: return Out::string(value.get<std::string>());
    case Json::value_t::binary: return Out::null();
    case Json::value_t::array: {
      if (too_deep(level)) return std::unexpected(Error::too_deep());
      std::vector<Out> items;
      items.reserve(value.size());
      for (const auto& item : value) {
        auto node = TRY(value_node(item, level + 1));
        items.push_back(std::move(node));
      }
      return Out::array(std::move(items));
    }
    case Json::value_t::object:
      if (too_deep(level)) return std::unexpected(Error::too_deep());
      return object_node(value, level);
  }
  return Out::null();
}

// Serves the key-track rewrite in serialize_entry. An Absent node turns into null here, whereas
// the printer leaves such a member out. If a key occurs twice, the later value wins.
Json to_json(const Out& node) {
  switch (node.kind) {
    case Out::Kind::Absent:
    case Out::Kind::Null: return nullptr;
    case Out::Kind::Bool: return node.boolean;
    case Out::Kind::Signed: return node.i;
    case Out::Kind::Unsigned: return node.u;
    case Out::Kind::Number: return node.number;
    case Out::Kind::String: return node.text;
    case Out::Kind::Array: {
      Json out = Json::array();
      for (const auto& item : node.items) out.push_back(to_json(item));
      return out;
    }
    case Out::Kind::Object: {
      Json out = Json::object();
      for (const auto& member : node.members) out[member.key] = to_json(member.value);
      return out;
    }
  }
  return nullptr;
}

}  // namespace

MapSer MapSer::record() { return MapSer(Kind::Record); }
MapSer MapSer::plain_map() { return MapSer(Kind::PlainMap); }
MapSer MapSer::structure() { return MapSer(Kind::Struct); }

// Does not look for an earlier member of the same key. Each call adds one, and the order of calls
// is the order in the tree.
void MapSer::append(std::string_view key, Out value, bool extra) {
  members_.push_back(Member{std::string(key), std::move(value), extra});
}

void MapSer::serialize_entry(std::string_view key, Out value) {
  if (key_track_candidate(key, value)) {
    // The candidate's elements came from JSON objects, so the list converts
    // back losslessly; a list that does not read keeps its first node.
    if (auto rewritten = rewrite_key_track(key, to_json(value))) value = std::move(*rewritten);
  }
  // Added as not extra even for a plain map, whose members are all marked later, in end().
  append(key, std::move(value), false);
}

void MapSer::serialize_field(std::string_view key, double value) { append(key, Out::from_number(value), false); }

// The kind decides what an entry becomes. A plain map may rewrite it as a key track, a record
// marks it as extra, and a structure keeps it as an ordinary member.
Result<void> MapSer::json_entry(std::string_view key, const Json& value) {
  // Levels start at 1 for this value alone, as its place in the finished tree is not known yet.
  // The printer counts again from the root.
  auto node = TRY(value_node(value, 1));
  if (kind_ == Kind::PlainMap) {
    serialize_entry(key, std::move(node));
  } else {
    append(key, std::move(node), kind_ == Kind::Record);
  }
  return {};
}

Result<void> MapSer::serialize_json_entry(std::string_view key, const JsonValue& value) {
  return json_entry(key, value.get());
}

// Stops at the first value that cannot be converted. Members added before it stay in the builder.
Result<void> MapSer::write_extra(const KeptMembers& kept) {
  const Json& members = kept.get();
  for (auto it = members.begin(); it != members.end(); ++it) {
    TRY(json_entry(it.key(), it.value()));
  }
  return {};
}

// Moves the members out, so the builder is spent afterwards. A plain map's members are all marked
// extra here, which makes the printer take them from the input when it has some.
Out MapSer::end() && {
  Out out;
  out.kind = Out::Kind::Object;
  out.members = std::move(members_);
  if (kind_ == Kind::PlainMap)
    for (auto& member : out.members) member.extra = true;
  return out;
}

Result<Out> write_value(const Json& value) { return value_node(value, 1); }
Result<Out> write_value(const JsonValue& value) { return value_node(value.get(), 1); }

namespace {

// Two spaces for each level, so depth 3 gives six.
void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

// Prints one node and walks the input beside it. The depth is the number of containers around the
// node, and input is null or the parsed node that stands at the same place. A failure leaves the
// text unfinished in out, and write() then returns the error instead of that text.
Result<void> write_node(const Out& node, const raw::Raw* input, int depth, std::string& out) {
  switch (node.kind) {
    case Out::Kind::Absent:
    case Out::Kind::Null: out += "null"; return {};
    case Out::Kind::Bool: out += node.boolean ? "true" : "false"; return {};
    // Whole numbers are plain decimals in both writers; doubles and strings
    // take the editor's forms (editor_text.hpp), which differ from common's.
    case Out::Kind::Signed: ::common::json::write_integer(node.i, out); return {};
    case Out::Kind::Unsigned: ::common::json::write_integer(node.u, out); return {};
    case Out::Kind::Number:
      // JSON has no form for these values, and double_text would give a bare name such as NaN.
      if (!std::isfinite(node.number)) return std::unexpected(Error::not_finite());
      out += net::double_text(node.number);
      return {};
    case Out::Kind::String: revision::net_string(node.text, out); return {};
    case Out::Kind::Array: {
      if (node.items.empty()) {
        out += "[]";
        return {};
      }
      // depth counts the enclosing containers, so this one is at depth + 1.
      if (too_deep(depth + 1)) return std::unexpected(Error::too_deep());
      const bool has_input = input != nullptr && input->kind == raw::Raw::Kind::Array;
      out += '[';
      for (std::size_t i = 0; i < node.items.size(); ++i) {
        if (i > 0) out += ',';
        out += '\n';
        indent(out, depth + 1);
        // Elements are paired with the input by position alone. Those past the input's end get
        // null, so their extra members are printed from the tree.
        const raw::Raw* item_input = has_input && i < input->items.size() ? &input->items[i] : nullptr;
        TRY(write_node(node.items[i], item_input, depth + 1, out));
      }
      out += '\n';
      indent(out, depth);
      out += ']';
      return {};
    }
    case Out::Kind::Object: {
      if (too_deep(depth + 1)) return std::unexpected(Error::too_deep());
      const bool has_input = input != nullptr && input->kind == raw::Raw::Kind::Object;
      bool first = true;
      // The opening brace waits for the first member that is really printed, because Absent
      // members and extra ones not found in the input are skipped.
      auto open_member = [&](std::string_view key) {
        out += first ? "{" : ",";
        first = false;
        out += '\n';
        indent(out, depth + 1);
        revision::net_string(key, out);
        out += ": ";
      };
      for (const auto& member : node.members) {
        // First pass: the record's own members in tree order, each handed the input value of the
        // same name if there is one.
        if (member.extra || member.value.kind == Out::Kind::Absent) continue;
        open_member(member.key);
        const raw::Raw* member_input = has_input ? input->find(member.key) : nullptr;
        TRY(write_node(member.value, member_input, depth + 1, out));
      }
      // Without an input object there is no order or spelling to keep, so the extra members are
      // printed from the tree, after the others.
      if (!has_input) {
        for (const auto& member : node.members) {
          if (!member.extra || member.value.kind == Out::Kind::Absent) continue;
          open_member(member.key);
          TRY(write_node(member.value, nullptr, depth + 1, out));
        }
      } else {
        // The input sets the order here, and the tree only says which names are wanted. An extra
        // member whose name the input lacks is not printed.
        for (const auto& in : input->members) {
          bool wanted = false;
          for (const auto& member : node.members)
            if (member.extra && member.key == in.name) {
              wanted = true;
              break;
            }
          if (!wanted) continue;
          open_member(in.name);
          // Takes the input's value and not the tree's, so a number spelled 1.50 stays 1.50 where
          // the tree would give 1.5.
          raw_value(in.value, depth + 1, out);
        }
      }
      // Nothing was printed, so no brace is open yet and the empty form is written whole.
      if (first) {
        out += "{}";
        return {};
      }
      out += '\n';
      indent(out, depth);
      out += '}';
      return {};
    }
  }
  return {};
}

}  // namespace

// The input may be null. Otherwise it should be the root that the tree was read from, since the
// two are walked side by side from depth 0.
Result<std::string> write(const Out& tree, const raw::Raw* input) {
  std::string out;
  TRY(write_node(tree, input, 0, out));
  return out;
}

// Uses the same layout as write_node, so copied values line up with the rest: depth again counts
// the containers around the value, and the caller has already written the key and the indent. It
// has no failing case and returns nothing.
void raw_value(const raw::Raw& input, int depth, std::string& out) {
  switch (input.kind) {
    case raw::Raw::Kind::Null: out += "null"; return;
    case raw::Raw::Kind::Bool: out += input.boolean ? "true" : "false"; return;
    // Number text is copied character by character and never goes through a double, which keeps
    // digits that a double could not hold.
    case raw::Raw::Kind::Number: out += input.text; return;
    // Strings are escaped anew, so they follow the document's own escape rules, as names do below.
    case raw::Raw::Kind::String: revision::net_string(input.text, out); return;
    case raw::Raw::Kind::Array:
      if (input.items.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      for (std::size_t i = 0; i < input.items.size(); ++i) {
        if (i > 0) out += ',';
        out += '\n';
        indent(out, depth + 1);
        raw_value(input.items[i], depth + 1, out);
      }
      out += '\n';
      indent(out, depth);
      out += ']';
      return;
    case raw::Raw::Kind::Object:
      if (input.members.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      for (std::size_t i = 0; i < input.members.size(); ++i) {
        if (i > 0) out += ',';
        out += '\n';
        indent(out, depth + 1);
        revision::net_string(input.members[i].name, out);
        out += ": ";
        raw_value(input.members[i].value, depth + 1, out);
      }
      out += '\n';
      indent(out, depth);
      out += '}';
      return;
  }
}

}  // namespace arena_format::doc
