// A small JSON reader that also runs at compile time, so the movement table
// carried in the program is proven readable when the program is built. Only
// the movement table uses it; arena documents go through strict_json.hpp.
#pragma once

#include <cstddef>
#include <compare>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/hex.hpp"
#include "common/utf8.hpp"

namespace arena_format::movement::cjson {

// A text that is safe to build and drop in constant evaluation.
class Text {
 public:
  constexpr Text() = default;
  constexpr explicit Text(std::string_view s) : chars_(s.begin(), s.end()) {}
  constexpr operator std::string_view() const { return {chars_.data(), chars_.size()}; }
  constexpr std::string_view view() const { return *this; }
  std::string str() const { return std::string(view()); }
  constexpr bool empty() const { return chars_.empty(); }
  constexpr std::size_t size() const { return chars_.size(); }
  constexpr void push_back(char c) { chars_.push_back(c); }
  constexpr Text& operator+=(std::string_view s) {
    chars_.insert(chars_.end(), s.begin(), s.end());
    return *this;
  }
  friend constexpr Text operator+(const Text& a, const Text& b) { return joined(a, b); }
  friend constexpr Text operator+(const Text& a, std::string_view b) { return joined(a, b); }
  friend constexpr Text operator+(std::string_view a, const Text& b) { return joined(a, b); }
  friend constexpr bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend constexpr bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend constexpr auto operator<=>(const Text& a, const Text& b) { return a.view() <=> b.view(); }

 private:
  static constexpr Text joined(std::string_view a, std::string_view b) {
    Text out(a);
    out += b;
    return out;
  }
  std::vector<char> chars_;
};

struct Member;

// One parsed value. The kind tells which of the other fields carry meaning; the rest keep their
// defaults. A number stays as text, so no precision is lost before the caller decides how to
// convert it.
struct Node {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  Text text;  // a number as written, or a string's content
  std::vector<Node> items;
  std::vector<Member> members;
  std::size_t line = 1;
  std::size_t column = 1;
};

struct Member {
  Text name;
  Node value;
};

namespace detail {

// A recursive-descent reader with one cursor, pos_, that only moves forward. value picks a method
// by the first character, and object and array call value again for what they hold. A method that
// fails returns at once and leaves the cursor where the fault was noticed, which fail turns into
// the position in the message.
class Reader {
 public:
  constexpr explicit Reader(std::string_view text) : text_(text) {}

  constexpr std::expected<Node, Text> document() {
    skip_space();
    // value would also take a list or a bare number, so the opening brace is checked first.
    if (at_end() || text_[pos_] != '{') return fail("the table must be one JSON object");
    Node root;
    if (auto done = value(root, 0); !done) return std::unexpected(done.error());
    skip_space();
    if (!at_end()) return fail("text after the table's closing brace");
    return root;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  // Offset of the current line's first byte. Only skip_space moves it, which is enough because a
  // raw line feed inside a string is refused as a control character.
  std::size_t line_start_ = 0;

  constexpr bool at_end() const { return pos_ >= text_.size(); }

  constexpr Text where() const {
    return Text(" at line ") + number_text(line_) + " column " + number_text(pos_ - line_start_ + 1);
  }

  // Digits come out lowest first and are then copied in reverse; the do loop makes 0 give "0". The
  // 20 digits of the largest 64-bit value fit the buffer.
  static constexpr Text number_text(std::size_t n) {
    char buf[24] = {};
    int len = 0;
    do {
      buf[len++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    Text digits;
    while (len > 0) digits.push_back(buf[--len]);
    return digits;
  }

  constexpr std::unexpected<Text> fail(std::string_view message) const {
    return std::unexpected(Text(message) + where());
  }

  constexpr void skip_space() {
    while (!at_end()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++pos_;
        ++line_;
        line_start_ = pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else {
        break;
      }
    }
  }

  // Moves the cursor on a match only. What follows the word is not looked at: in a list, "truex"
  // passes here and fails in array, which finds x where it needs a comma or a closing bracket.
  constexpr bool literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Expects a freshly made node: null leaves kind as it is and false leaves boolean as it is, so
  // both rely on Node's defaults.
  constexpr std::expected<void, Text> value(Node& out, int depth) {
    // Bounds the recursion. The root has depth 0 and each object or list adds 1, so a value inside
    // 33 nested containers is refused, whatever its type.
    if (depth > 32) return fail("nested too deep");
    skip_space();
    if (at_end()) return fail("the text ends where a value is expected");
    out.line = line_;
    out.column = pos_ - line_start_ + 1;
    char c = text_[pos_];
    if (c == '{') return object(out, depth);
    if (c == '[') return array(out, depth);
    if (c == '"') {
      out.kind = Node::Kind::String;
      return string(out.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number(out);
    if (literal("true")) {
      out.kind = Node::Kind::Bool;
      out.boolean = true;
      return {};
    }
    if (literal("false")) {
      out.kind = Node::Kind::Bool;
      return {};
    }
    if (literal("null")) return {};
    return fail("not the start of a JSON value");
  }

  // Called with the cursor on the opening brace. Members keep their written order, and a repeated
  // name is stored again rather than merged. The empty object is handled ahead of the loop, so
  // that a closing brace after a comma, as in {"a":1,}, fails for want of a name.
  constexpr std::expected<void, Text> object(Node& out, int depth) {
    out.kind = Node::Kind::Object;
    ++pos_;
    skip_space();
    if (!at_end() && text_[pos_] == '}') {
      ++pos_;
      return {};
    }
    while (true) {
      skip_space();
      if (at_end() || text_[pos_] != '"') return fail("a member name in double quotes is expected");
      Member member;
      if (auto done = string(member.name); !done) return done;
      skip_space();
      if (at_end() || text_[pos_] != ':') return fail("a ':' is expected after a member name");
      ++pos_;
      if (auto done = value(member.value, depth + 1); !done) return done;
      out.members.push_back(std::move(member));
      skip_space();
      if (at_end()) return fail("the text ends inside an object");
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (text_[pos_] == '}') {
        ++pos_;
        return {};
      }
      return fail("a ',' or '}' is expected");
    }
  }

  // Same shape as object: [] is settled first, and in [1,] the bracket after the comma reaches
  // value, which refuses it.
  constexpr std::expected<void, Text> array(Node& out, int depth) {
    out.kind = Node::Kind::Array;
    ++pos_;
    skip_space();
    if (!at_end() && text_[pos_] == ']') {
      ++pos_;
      return {};
    }
    while (true) {
      Node item;
      if (auto done = value(item, depth + 1); !done) return done;
      out.items.push_back(std::move(item));
      skip_space();
      if (at_end()) return fail("the text ends inside a list");
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (text_[pos_] == ']') {
        ++pos_;
        return {};
      }
      return fail("a ',' or ']' is expected");
    }
  }

  // The cursor moves only after all four digits are good, so an error here points at the first of
  // them.
  constexpr std::expected<std::uint32_t, Text> hex4() {
    if (text_.size() - pos_ < 4) return fail("four hexadecimal digits are expected");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      int h = ::common::hex_value(text_[pos_ + static_cast<std::size_t>(i)]);
      if (h < 0) return fail("four hexadecimal digits are expected");
      v = v * 16 + static_cast<std::uint32_t>(h);
    }
    pos_ += 4;
    return v;
  }

  // Starts on the opening quote and stops after the closing one. Bytes from 0x80 up are copied as
  // they are; the cast keeps them from looking like control characters where char is signed.
  constexpr std::expected<void, Text> string(Text& out) {
    ++pos_;
    while (true) {
      if (at_end()) return fail("the text ends inside a string");
      char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return {};
      }
      if (static_cast<unsigned char>(c) < 0x20) return fail("a control character inside a string");
      if (c != '\\') {
        out.push_back(c);
        ++pos_;
        continue;
      }
      ++pos_;
      if (at_end()) return fail("the text ends inside a string");
      char e = text_[pos_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          auto first = hex4();
          if (!first) return std::unexpected(first.error());
          std::uint32_t cp = *first;
          // A high surrogate needs a low one right after it as a second escape, and the two make
          // one code point: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp < 0xDC00) {
            if (!literal("\\u")) return fail("a lone surrogate in a string");
            auto second = hex4();
            if (!second) return std::unexpected(second.error());
            if (*second < 0xDC00 || *second >= 0xE000) return fail("a lone surrogate in a string");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (*second - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return fail("a lone surrogate in a string");
          }
          ::common::append_utf8(out, static_cast<char32_t>(cp));
          break;
        }
        default: return fail("an unknown escape in a string");
      }
    }
  }

  // Checks the JSON number grammar and keeps the text unconverted. After a leading 0 no more
  // integer digits are taken, so 01 is read as 0 and the caller then refuses the 1.
  constexpr std::expected<void, Text> number(Node& out) {
    std::size_t start = pos_;
    auto digit = [&] { return !at_end() && text_[pos_] >= '0' && text_[pos_] <= '9'; };
    if (text_[pos_] == '-') ++pos_;
    if (!digit()) return fail("a digit is expected");
    if (text_[pos_] == '0') {
      ++pos_;
    } else {
      while (digit()) ++pos_;
    }
    if (!at_end() && text_[pos_] == '.') {
      ++pos_;
      if (!digit()) return fail("a digit is expected after the decimal point");
      while (digit()) ++pos_;
    }
    if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digit()) return fail("a digit is expected in the exponent");
      while (digit()) ++pos_;
    }
    out.kind = Node::Kind::Number;
    out.text = Text(text_.substr(start, pos_ - start));
    return {};
  }
};

}  // namespace detail

// Exactly one object, then only spaces, tabs, line feeds and carriage returns.
constexpr std::expected<Node, Text> parse_object(std::string_view text) {
  return detail::Reader(text).document();
}

// A number text's value when it is exact enough to convert in one correctly
// rounded operation (up to 19 significant digits, exponent within 10^±22 of a
// mantissa below 2^53); nothing otherwise.
struct Decimal {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int exponent = 0;  // value = mantissa × 10^exponent
  bool fits = true;
};

// Expects a text that number has accepted, since other characters would be taken for digits. Zeros
// ahead of the first significant digit are not counted, but lower the exponent when they stand
// after the point. "-0.0250" gives negative, mantissa 250 and exponent -4, one step down for each
// of the four decimals.
constexpr Decimal decimal_of(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  int digits = 0;
  bool after_point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (c == 'e' || c == 'E') break;
    if (d.mantissa == 0 && c == '0') {
      if (after_point) --d.exponent;
      continue;
    }
    // Any 19 digits fit in 64 bits, while 20 may not. A further digit is dropped, even a zero, and
    // one ahead of the point raises the exponent to keep the magnitude right.
    if (digits >= 19) {
      d.fits = false;
      if (!after_point) ++d.exponent;
      continue;
    }
    d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    ++digits;
    if (after_point) --d.exponent;
  }
  if (i < text.size()) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    int e = 0;
    for (; i < text.size(); ++i) {
      // Stops taking digits once e reaches 100000, so it ends at 999999 at most and a very long
      // exponent cannot overflow int.
      if (e < 100000) e = e * 10 + (text[i] - '0');
    }
    d.exponent += minus ? -e : e;
  }
  return d;
}

constexpr bool exact_double(std::string_view text, double& out) {
  Decimal d = decimal_of(text);
  if (!d.fits) return false;
  // Zero is settled before the exponent check, so 0e999 is accepted, and -0 keeps its sign.
  if (d.mantissa == 0) {
    out = d.negative ? -0.0 : 0.0;
    return true;
  }
  if (d.mantissa >= (std::uint64_t{1} << 53) || d.exponent < -22 || d.exponent > 22) return false;
  double power = 1;
  // Powers of ten up to 10^22 are exact in a double, and so is a mantissa below 2^53, which leaves
  // the one division or multiplication below as the only step that rounds. "1.5" becomes 15 with
  // exponent -1, so 15 / 10; multiplying by 0.1 instead would bring in a second rounding.
  for (int k = 0; k < (d.exponent < 0 ? -d.exponent : d.exponent); ++k) power *= 10;
  double m = static_cast<double>(d.mantissa);
  double v = d.exponent < 0 ? m / power : m * power;
  out = d.negative ? -v : v;
  return true;
}

}  // namespace arena_format::movement::cjson
