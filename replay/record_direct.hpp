// Records read straight from their text, without a JSON tree: only the form
// the writer gives (no white space inside, object keys all present in table
// order, strings of plain ASCII without escapes, whole numbers without a
// fraction, exponent or leading zero). Anything else is not read here, and
// the caller reads it through the tree, which gives the value, or the fault
// with its message; what this reads, the tree reads to the same value.
//
// Included by the record readers' .cpp files only.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/record.hpp"
#include "replay/json.hpp"
#include "replay/record_dialect.hpp"

namespace replay::record::direct {

struct Cursor {
  const char* at;
  const char* end;

  bool take(char c) {
    if (at == end || *at != c) return false;
    ++at;
    return true;
  }
  bool take(std::string_view word) {
    if (static_cast<std::size_t>(end - at) < word.size() || std::memcmp(at, word.data(), word.size()) != 0)
      return false;
    at += word.size();
    return true;
  }
  bool digit() const { return at != end && *at >= '0' && *at <= '9'; }
};

// A whole number, as the tree's reader takes it: no leading zero, and no
// fraction or exponent after it.
template <class T>
bool read_integer(Cursor& c, T& out) {
  const char* first = c.at;
  if constexpr (std::is_signed_v<T>) c.take('-');
  if (!c.digit()) return false;
  if (*c.at == '0' && c.at + 1 != c.end && c.at[1] >= '0' && c.at[1] <= '9') return false;
  using Wide = std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>;
  Wide v = 0;
  auto r = std::from_chars(first, c.end, v);
  if (r.ec != std::errc()) return false;
  c.at = r.ptr;
  if (c.at != c.end && (*c.at == '.' || *c.at == 'e' || *c.at == 'E')) return false;
  if constexpr (std::is_signed_v<T>) {
    if (v < static_cast<Wide>(std::numeric_limits<T>::min())) return false;
  }
  if (v > static_cast<Wide>(std::numeric_limits<T>::max())) return false;
  out = static_cast<T>(v);
  return true;
}

// A JSON number's text read as a float, as json::as_f32 reads it.
inline bool read_float(Cursor& c, float& out) {
  const char* first = c.at;
  c.take('-');
  if (!c.digit()) return false;
  if (*c.at == '0') {
    ++c.at;
  } else {
    while (c.digit()) ++c.at;
  }
  if (c.take('.')) {
    if (!c.digit()) return false;
    while (c.digit()) ++c.at;
  }
  if (c.at != c.end && (*c.at == 'e' || *c.at == 'E')) {
    ++c.at;
    if (!c.take('+')) c.take('-');
    if (!c.digit()) return false;
    while (c.digit()) ++c.at;
  }
  if (c.digit()) return false;  // a digit after a leading zero
  auto r = std::from_chars(first, c.at, out);
  return r.ec == std::errc() && r.ptr == c.at;
}

// A string of printable ASCII without escapes.
inline bool read_plain_string(Cursor& c, std::string_view& out) {
  if (!c.take('"')) return false;
  const char* first = c.at;
  while (c.at != c.end) {
    const auto b = static_cast<unsigned char>(*c.at);
    if (b == '"') {
      out = std::string_view(first, static_cast<std::size_t>(c.at - first));
      ++c.at;
      return true;
    }
    if (b == '\\' || b < 0x20 || b >= 0x80) return false;
    ++c.at;
  }
  return false;
}

template <class Forms, class T>
bool read(Cursor& c, T& out);

template <class Forms, class T>
bool read_items(Cursor& c, std::vector<T>& out) {
  out.clear();
  if (!c.take('[')) return false;
  if (c.take(']')) return true;
  do {
    if (!read<Forms>(c, out.emplace_back())) return false;
  } while (c.take(','));
  return c.take(']');
}

template <class Forms, class T>
bool read(Cursor& c, T& out) {
  if constexpr (requires { Forms::read(std::declval<const json::Value&>(), out); }) {
    return false;  // a form of the reader's own, read through the tree
  } else if constexpr (std::is_same_v<T, bool>) {
    if (c.take(std::string_view("true"))) {
      out = true;
    } else if (c.take(std::string_view("false"))) {
      out = false;
    } else {
      return false;
    }
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::string_view name;
    if (!read_plain_string(c, name)) return false;
    constexpr auto& t = common::record::table_of<T>;
    for (std::size_t i = 0; i < t.texts.size(); ++i)
      if (t.texts[i] == name) {
        out = static_cast<T>(i);
        return true;
      }
    return false;
  } else if constexpr (std::is_integral_v<T>) {
    return read_integer(c, out);
  } else if constexpr (std::is_same_v<T, float>) {
    return read_float(c, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::string_view text;
    if (!read_plain_string(c, text)) return false;
    out.assign(text);
    return true;
  } else if constexpr (common::record::IsOptional<T>::value) {
    if (c.take(std::string_view("null"))) {
      out.reset();
      return true;
    }
    return read<Forms>(c, out.emplace());
  } else if constexpr (common::record::IsVector<T>::value) {
    return read_items<Forms>(c, out);
  } else if constexpr (IsArray<T>::value) {
    if (!c.take('[')) return false;
    for (std::size_t i = 0; i < out.size(); ++i)
      if ((i > 0 && !c.take(',')) || !read<Forms>(c, out[i])) return false;
    return c.take(']');
  } else if constexpr (common::record::RowRecord<T>) {
    if (!c.take('[')) return false;
    bool ok = true;
    common::record::for_each_field(common::record::table_of<T>.members, [&](auto index, auto member) {
      ok = ok && (decltype(index)::value == 0 || c.take(',')) && read<Forms>(c, out.*member);
    });
    return ok && c.take(']');
  } else {
    static_assert(common::record::Record<T>);
    if (!c.take('{')) return false;
    bool ok = true;
    common::record::for_each_field(common::record::table_of<T>.fields, [&](auto index, const auto& f) {
      using common::record::Presence;
      constexpr Presence presence = common::record::get<decltype(index)::value>(common::record::table_of<T>.fields).presence;
      static_assert(presence == Presence::Required || presence == Presence::Optional,
                    "only records whose keys are always written are read here");
      // ,"name":
      ok = ok && (decltype(index)::value == 0 || c.take(',')) && c.take('"') && c.take(f.name) && c.take('"') &&
           c.take(':') && read<Forms>(c, out.*(f.member));
    });
    return ok && c.take('}');
  }
}

inline bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The whole text (white space around it allowed) as one record; false when
// it is not in the writer's form.
template <class Forms, class T>
bool read_text(std::string_view text, T& out) {
  Cursor c{text.data(), text.data() + text.size()};
  while (c.at != c.end && white(*c.at)) ++c.at;
  while (c.end != c.at && white(c.end[-1])) --c.end;
  return read<Forms>(c, out) && c.at == c.end;
}

}  // namespace replay::record::direct
