/*
 * Reads JSON text into a tree of Values and writes such trees back, compact or indented. A parser
 * goes through the text once with a single position, choosing a reader by the first character and
 * recursing for arrays and objects; the first fault ends the parse with its kind and place.
 * Numbers stay as their source text in the tree, so no digits are lost until a caller converts
 * them with unsigned_of, signed_of or double_of. Reading one escape and writing one string or
 * number also work alone, without a tree.
 */
#include "common/json.hpp"

#include <charconv>
#include <string>
#include <unordered_set>
#include <utility>

#include "common/hex.hpp"
#include "common/try.hpp"
#include "common/utf8.hpp"

namespace common::json {

Value Value::from_bool(bool b) {
  Value v;
  v.kind = Kind::Bool;
  v.boolean = b;
  return v;
}

Value Value::from_string(std::string s) {
  Value v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

// The text is not checked here, and write_to puts it out as it stands, so it must already be a
// valid JSON number.
Value Value::from_number_text(std::string t) {
  Value v;
  v.kind = Kind::Number;
  v.text = std::move(t);
  return v;
}

Value Value::array(std::vector<Value> items) {
  Value v;
  v.kind = Kind::Array;
  v.items = std::move(items);
  return v;
}

Value Value::object(std::vector<Member> members) {
  Value v;
  v.kind = Kind::Object;
  v.members = std::move(members);
  return v;
}

// Gives the first member of that name, or null when there is none or the value is not an object.
// The pointer leads into this tree, so it lasts only while the members are left unchanged.
const Value* Value::find(std::string_view name) const {
  if (kind != Kind::Object) return nullptr;
  for (const auto& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

// Numbers compare by their text, so 1 and 1.0 differ. Members compare in order, so two objects
// with the same members in another order differ too. The source position takes no part.
bool operator==(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Null: return true;
    case Kind::Bool: return a.boolean == b.boolean;
    case Kind::Number:
    case Kind::String: return a.text == b.text;
    case Kind::Array: return a.items == b.items;
    case Kind::Object: return a.members == b.members;
  }
  return false;
}

namespace {

// Objects switch from a linear scan to a hash set for the repeat test here.
constexpr std::size_t kLinearNames = 16;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Each reader starts with pos_ on the first character of its item and on success leaves it just
// past the last; white space around items is skipped by the callers. On failure pos_ stays where
// the fault was found, which is what fail() reports. The text and the options are only referred
// to, so both must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const Options& options) : text_(text), options_(options) {}

  std::expected<Value, ParseError> document() {
    skip_space();
    if (at_end()) return fail(Fault::Empty);
    std::expected<Value, ParseError> node(std::in_place);
    TRY(value(*node, 0, Where::Top));
    skip_space();
    // Only white space may follow the top value: "1 2" fails with the position of the 2.
    if (!at_end()) return fail(Fault::AfterValue);
    return node;
  }

 private:
  using Read = std::expected<void, ParseError>;

  bool at_end() const { return pos_ >= text_.size(); }
  void skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
  }
  std::unexpected<ParseError> fail(Fault fault, Where where = Where::Top) const {
    return std::unexpected(ParseError{fault, pos_, where, {}});
  }

  // Each value is read straight into its place in the tree (a null value
  // until then), so no value is made twice and moved.
  Read value(Value& out, int depth, Where where) {
    out.pos = pos_;
    if (at_end()) return fail(Fault::EndInValue, where);
    const char c = text_[pos_];
    if (c == '[' || c == '{') {
      // level counts the open containers, this one included. With max_depth 1, [1] passes and
      // [[1]] fails at its second bracket. The limit also bounds the recursion, and so the stack
      // used by hostile or broken nesting.
      const int level = depth + 1;
      if (level > options_.max_depth) return fail(Fault::TooDeep, where);
      if (c == '[') return array(out, level);
      return object(out, level);
    }
    if (c == '"') {
      out.text = TRY(string(where));
      out.kind = Kind::String;
      return {};
    }
    if (c == '-' || is_digit(c)) return number(out, where);
    if (c == 't') return literal(out, "true", Kind::Bool, where);
    if (c == 'f') return literal(out, "false", Kind::Bool, where);
    if (c == 'n') return literal(out, "null", Kind::Null, where);
    return fail(Fault::NotAValue, where);
  }

  Read literal(Value& out, std::string_view word, Kind kind, Where where) {
    // pos_ has not moved yet, so the fault points at the word's first letter. Letters after a full
    // word, as in "truex", are left for the caller, which finds no separator there.
    if (text_.substr(pos_, word.size()) != word) return fail(Fault::NotAValue, where);
    pos_ += word.size();
    out.kind = kind;
    out.boolean = word == "true";
    return {};
  }

  Read array(Value& out, int level) {
    ++pos_;  // '['
    out.kind = Kind::Array;
    skip_space();
    // An empty array is accepted only here. After a comma the loop goes straight to value(), so
    // "[1,]" fails at the bracket as not a value.
    if (!at_end() && text_[pos_] == ']') {
      ++pos_;
      return {};
    }
    for (;;) {
      // The reference to the new item stays good through the nested read, because deeper values
      // grow their own vectors and not this one.
      TRY(value(out.items.emplace_back(), level, Where::Array));
      skip_space();
      if (at_end()) return fail(Fault::EndInArray, Where::Array);
      const char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        skip_space();
        continue;
      }
      if (c == ']') {
        ++pos_;
        return {};
      }
      return fail(Fault::AfterValue, Where::Array);
    }
  }

  Read object(Value& out, int level) {
    ++pos_;  // '{'
    out.kind = Kind::Object;
    std::unordered_set<std::string> names;
    bool hashed = false;
    skip_space();
    if (at_end()) return fail(Fault::EndBeforeName, Where::Object);
    if (text_[pos_] == '}') {
      ++pos_;
      return {};
    }
    for (;;) {
      skip_space();
      if (at_end()) return fail(Fault::EndBeforeName, Where::Object);
      if (text_[pos_] != '"') return fail(Fault::NameExpected, Where::Object);
      const std::size_t name_pos = pos_;
      auto name = TRY(string(Where::Object));
      if (options_.repeats == Repeats::Refuse) {
        bool repeated = false;
        if (out.members.size() < kLinearNames) {
          for (const auto& member : out.members)
            if (member.name == name) repeated = true;
        } else {
          if (!hashed) {
            for (const auto& member : out.members) names.insert(member.name);
            hashed = true;
          }
          repeated = !names.insert(name).second;
        }
        // Built by hand instead of with fail(), as pos_ is already past the name and the fault
        // should point at its opening quote.
        if (repeated) return std::unexpected(ParseError{Fault::RepeatedMember, name_pos, Where::Object, name});
      }
      skip_space();
      if (at_end() || text_[pos_] != ':') return fail(Fault::ColonExpected, Where::Object);
      ++pos_;
      skip_space();
      Member& member = out.members.emplace_back();
      member.name = std::move(name);
      TRY(value(member.value, level, Where::Object));
      skip_space();
      if (at_end()) return fail(Fault::EndInObject, Where::Object);
      const char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == '}') {
        ++pos_;
        return {};
      }
      return fail(Fault::AfterValue, Where::Object);
    }
  }

  std::expected<unsigned, ParseError> hex4(Where where) {
    unsigned unit = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return fail(Fault::BadHex, where);
      const char c = text_[pos_];
      unsigned digit;
      if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      else return fail(Fault::BadHex, where);
      unit = unit * 16 + digit;
      ++pos_;
    }
    return unit;
  }

  std::expected<std::string, ParseError> string(Where where) {
    ++pos_;  // opening quote
    std::string out;
    for (;;) {
      if (at_end()) return fail(Fault::EndInString, where);
      const auto byte = static_cast<unsigned char>(text_[pos_]);
      if (byte == '"') {
        ++pos_;
        return out;
      }
      if (byte < 0x20) return fail(Fault::ControlInString, where);
      if (byte != '\\') {
        std::size_t len = 1;
        // With utf8_strings set, each multi-byte sequence is checked and copied on its own;
        // otherwise bytes from 0x80 up join the plain run unchecked.
        if (byte >= 0x80 && options_.utf8_strings) {
          len = utf8_sequence_length(text_, pos_);
          if (len == 0) return fail(Fault::BadUtf8, where);
        } else {
          // The run of bytes that need no look of their own, taken at once.
          while (pos_ + len < text_.size()) {
            const auto next = static_cast<unsigned char>(text_[pos_ + len]);
            if (next == '"' || next == '\\' || next < 0x20 || (next >= 0x80 && options_.utf8_strings)) break;
            ++len;
          }
        }
        out.append(text_.substr(pos_, len));
        pos_ += len;
        continue;
      }
      ++pos_;
      if (at_end()) return fail(Fault::EndInString, where);
      switch (text_[pos_]) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          ++pos_;
          auto unit = TRY(hex4(where));
          unsigned cp = unit;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(Fault::LoneTrailingSurrogate, where);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") return fail(Fault::LoneLeadingSurrogate, where);
            pos_ += 2;
            auto low = TRY(hex4(where));
            if (low < 0xDC00 || low > 0xDFFF) return fail(Fault::BadLowSurrogate, where);
            cp = 0x10000 + (cp - 0xD800) * 0x400 + (low - 0xDC00);
          }
          append_utf8(out, cp);
          continue;  // pos_ is already past the escape
        }
        default: return fail(Fault::BadEscape, where);
      }
      ++pos_;
    }
  }

  Read number(Value& out, Where where) {
    const std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    if (at_end() || !is_digit(text_[pos_])) return fail(Fault::NumberNeedsDigit, where);
    // A leading zero must stand alone before the fraction or exponent: 0 and 0.5 pass, 01 fails at
    // the 1.
    if (text_[pos_] == '0') {
      ++pos_;
      if (!at_end() && is_digit(text_[pos_])) return fail(Fault::LeadingZero, where);
    } else {
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
    }
    if (!at_end() && text_[pos_] == '.') {
      ++pos_;
      if (at_end() || !is_digit(text_[pos_])) return fail(Fault::NumberNeedsFraction, where);
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
    }
    if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (at_end() || !is_digit(text_[pos_])) return fail(Fault::NumberNeedsExponent, where);
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
    }
    if (!at_end()) {
      const char c = text_[pos_];
      // What follows must be able to end a value, so "1x" and "1.2.3" are reported as badly ended
      // numbers and not as stray text after a good one.
      if (!is_space(c) && c != ',' && c != ']' && c != '}') return fail(Fault::NumberEndsBadly, where);
    }
    out.kind = Kind::Number;
    out.text.assign(text_.data() + start, pos_ - start);  // the text copied once
    return {};
  }

  std::string_view text_;
  const Options& options_;
  std::size_t pos_ = 0;
};

template <class T>
std::optional<T> whole_of(std::string_view text) {
  T n;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be used up and the value must fit: "12a", " 1", an empty text and a number
  // beyond the type's range all give nothing. n has no value until from_chars succeeds, so it is
  // not read before this test.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

std::expected<Value, ParseError> parse(std::string_view text, const Options& options) {
  return Parser(text, options).document();
}

Position position_of(std::string_view text, std::size_t pos) {
  if (pos > text.size()) pos = text.size();
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < pos; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return {line, pos - line_start + 1};
}

std::string at_line_column(std::string_view text, std::size_t pos) {
  const Position at = position_of(text, pos);
  return " at line " + std::to_string(at.line) + " column " + std::to_string(at.column);
}

std::optional<std::uint64_t> unsigned_of(std::string_view text) { return whole_of<std::uint64_t>(text); }
std::optional<std::int64_t> signed_of(std::string_view text) { return whole_of<std::int64_t>(text); }
std::optional<double> double_of(std::string_view text) { return whole_of<double>(text); }

namespace {

// The code unit of "\\uXXXX" at text[at], or -1.
int u_escape_at(std::string_view text, std::size_t at) {
  // The length test comes first, so a caller may ask at a place at or past the end of the text and
  // get -1.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = hex_value(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

std::optional<Escape> read_escape(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || text[at] != '\\') return std::nullopt;
  switch (text[at + 1]) {
    case '"': return Escape{'"', 2};
    case '\\': return Escape{'\\', 2};
    case '/': return Escape{'/', 2};
    case 'b': return Escape{'\b', 2};
    case 'f': return Escape{'\f', 2};
    case 'n': return Escape{'\n', 2};
    case 'r': return Escape{'\r', 2};
    case 't': return Escape{'\t', 2};
    case 'u': break;
    default: return std::nullopt;
  }
  const int unit = u_escape_at(text, at);
  if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return std::nullopt;
  if (unit < 0xD800 || unit > 0xDBFF) return Escape{static_cast<char32_t>(unit), 6};
  const int low = u_escape_at(text, at + 6);
  // The -1 for "no second escape" is below the range as well, so this one test covers both a
  // missing and a wrong second half.
  if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
  return Escape{static_cast<char32_t>(0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00)), 12};
}

void write_string(std::string_view text, std::string& out, BadBytes bad) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Keep copies high bytes one by one without a look. Otherwise a valid sequence is copied
      // whole, and a byte that starts none becomes U+FFFD, after which reading resumes at the very
      // next byte.
      const std::size_t n = bad == BadBytes::Keep ? 1 : utf8_sequence_length(text, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

// Appends to out without clearing it, which lets the recursion build one string. Members go out in
// their stored order, repeated names included.
void write_to(const Value& v, std::string& out) {
  switch (v.kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += v.boolean ? "true" : "false"; break;
    case Kind::Number: out += v.text; break;
    case Kind::String: write_string(v.text, out); break;
    case Kind::Array:
      out += '[';
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (i) out += ',';
        write_to(v.items[i], out);
      }
      out += ']';
      break;
    case Kind::Object:
      out += '{';
      for (std::size_t i = 0; i < v.members.size(); ++i) {
        if (i) out += ',';
        write_string(v.members[i].name, out);
        out += ':';
        write_to(v.members[i].value, out);
      }
      out += '}';
      break;
  }
}

std::string write(const Value& value) {
  std::string out;
  write_to(value, out);
  return out;
}

namespace {

// The caller has already indented the line on which the value starts, so only the inner lines and
// the closing bracket are indented here: at depth 1, items get four spaces and the bracket two.
// Empty containers go to write_to and stay on one line as [] or {}.
void write_pretty_to(const Value& v, int depth, std::string& out) {
  auto indent = [&](int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); };
  if (v.kind == Kind::Array && !v.items.empty()) {
    out += "[\n";
    for (std::size_t i = 0; i < v.items.size(); ++i) {
      indent(depth + 1);
      write_pretty_to(v.items[i], depth + 1, out);
      out += i + 1 < v.items.size() ? ",\n" : "\n";
    }
    indent(depth);
    out += ']';
  } else if (v.kind == Kind::Object && !v.members.empty()) {
    out += "{\n";
    for (std::size_t i = 0; i < v.members.size(); ++i) {
      indent(depth + 1);
      write_string(v.members[i].name, out);
      out += ": ";
      write_pretty_to(v.members[i].value, depth + 1, out);
      out += i + 1 < v.members.size() ? ",\n" : "\n";
    }
    indent(depth);
    out += '}';
  } else {
    write_to(v, out);
  }
}

template <class T>
void write_chars(T x, std::string& out) {
  // The longest output, a double in shortest form, takes 24 characters, so to_chars cannot run out
  // of room and its error code needs no test.
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, x);
  // By length: the iterator pair form goes through the string's replace.
  out.append(buf, static_cast<std::size_t>(result.ptr - buf));
}

}  // namespace

std::string write_pretty(const Value& value) {
  std::string out;
  write_pretty_to(value, 0, out);
  return out;
}

void write_integer(std::int64_t n, std::string& out) { write_chars(n, out); }
void write_integer(std::uint64_t n, std::string& out) { write_chars(n, out); }
// Gives the fewest digits that read back as the same value. NaN and infinity would come out as
// words that JSON does not have, so x must be finite.
void write_shortest(double x, std::string& out) { write_chars(x, out); }
// Kept apart from the double form because widening adds digits: 0.1f is written as 0.1 here, but
// as 0.10000000149011612 once it is a double.
void write_shortest(float x, std::string& out) { write_chars(x, out); }

}  // namespace common::json
