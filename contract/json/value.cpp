#include "contract/json/value.hpp"

#include <cstdint>
#include <string>
#include "common/utf8.hpp"

namespace tovrin::contract::json {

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
Value Value::from_number_text(std::string t) {
  Value v;
  v.kind = Kind::Number;
  v.text = std::move(t);
  return v;
}
Value Value::array() {
  Value v;
  v.kind = Kind::Array;
  return v;
}
Value Value::object() {
  Value v;
  v.kind = Kind::Object;
  return v;
}

const Value* Value::find(std::string_view name) const {
  for (const auto& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::expected<Value, ParseError> document() {
    skip_ws();
    Value v;
    if (!value(v, 0)) return std::unexpected(ParseError{error_});
    skip_ws();
    if (pos_ != s_.size()) {
      fail("trailing characters");
      return std::unexpected(ParseError{error_});
    }
    return v;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::string error_;

  bool fail(std::string_view what) {
    if (error_.empty()) {
      std::size_t line = 1, column = 1;
      for (std::size_t i = 0; i < pos_ && i < s_.size(); ++i) {
        if (s_[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      error_ = std::string(what) + " at line " + std::to_string(line) + " column " +
               std::to_string(column);
    }
    return false;
  }
  bool at_end() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }
  void skip_ws() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }
  bool literal(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return fail("expected value");
    pos_ += word.size();
    return true;
  }

  bool value(Value& out, int depth) {
    if (at_end()) return fail("EOF while parsing a value");
    switch (peek()) {
      case 'n':
        out = Value::null();
        return literal("null");
      case 't':
        out = Value::from_bool(true);
        return literal("true");
      case 'f':
        out = Value::from_bool(false);
        return literal("false");
      case '"':
        out = Value::from_string({});
        return string(out.text);
      case '[':
        return array(out, depth + 1);
      case '{':
        return object(out, depth + 1);
      default:
        return number(out);
    }
  }

  bool number(Value& out) {
    std::size_t start = pos_;
    auto digit = [&] { return !at_end() && peek() >= '0' && peek() <= '9'; };
    if (!at_end() && peek() == '-') ++pos_;
    if (!digit()) return fail("expected value");
    if (peek() == '0') {
      ++pos_;
    } else {
      while (digit()) ++pos_;
    }
    if (!at_end() && peek() == '.') {
      ++pos_;
      if (!digit()) return fail("invalid number");
      while (digit()) ++pos_;
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      if (!at_end() && (peek() == '+' || peek() == '-')) ++pos_;
      if (!digit()) return fail("invalid number");
      while (digit()) ++pos_;
    }
    out = Value::from_number_text(std::string(s_.substr(start, pos_ - start)));
    return true;
  }

  bool hex4(std::uint32_t& cp) {
    if (pos_ + 4 > s_.size()) return fail("EOF while parsing a string");
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      cp <<= 4;
      if (c >= '0' && c <= '9') cp |= c - '0';
      else if (c >= 'a' && c <= 'f') cp |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') cp |= c - 'A' + 10;
      else return fail("invalid escape");
    }
    return true;
  }

  bool string(std::string& out) {
    ++pos_;  // opening quote
    for (;;) {
      if (at_end()) return fail("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(peek());
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character while parsing a string");
      if (c == '\\') {
        ++pos_;
        if (at_end()) return fail("EOF while parsing a string");
        char e = s_[pos_++];
        switch (e) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': {
            std::uint32_t cp = 0;
            if (!hex4(cp)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              if (s_.substr(pos_, 2) != "\\u") return fail("lone leading surrogate in hex escape");
              pos_ += 2;
              std::uint32_t low = 0;
              if (!hex4(low)) return false;
              if (low < 0xDC00 || low > 0xDFFF) return fail("lone leading surrogate in hex escape");
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
              return fail("lone trailing surrogate in hex escape");
            }
            common::append_utf8(out, cp);
            break;
          }
          default:
            return fail("invalid escape");
        }
        continue;
      }
      std::size_t n = utf8_length(s_, pos_);
      if (n == 0) return fail("invalid unicode code point");
      out.append(s_.substr(pos_, n));
      pos_ += n;
    }
  }

  bool array(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("recursion limit exceeded");
    out = Value::array();
    ++pos_;
    skip_ws();
    if (!at_end() && peek() == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      Value item;
      skip_ws();
      if (!value(item, depth)) return false;
      out.items.push_back(std::move(item));
      skip_ws();
      if (at_end()) return fail("EOF while parsing a list");
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') {
        ++pos_;
        return true;
      }
      return fail("expected `,` or `]`");
    }
  }

  bool object(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("recursion limit exceeded");
    out = Value::object();
    ++pos_;
    skip_ws();
    if (!at_end() && peek() == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      if (peek() != '"') return fail("key must be a string");
      Member m;
      if (!string(m.name)) return false;
      skip_ws();
      if (at_end() || peek() != ':') return fail("expected `:`");
      ++pos_;
      skip_ws();
      if (!value(m.value, depth)) return false;
      out.members.push_back(std::move(m));
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == '}') {
        ++pos_;
        return true;
      }
      return fail("expected `,` or `}`");
    }
  }
};

}  // namespace

std::expected<Value, ParseError> parse(std::string_view text) { return Parser(text).document(); }

void write_string(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t n = utf8_length(text, i);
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

}  // namespace

std::string write_pretty(const Value& value) {
  std::string out;
  write_pretty_to(value, 0, out);
  return out;
}

std::string_view kind_name(const Value& v) {
  switch (v.kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
  }
  return "value";
}

}  // namespace tovrin::contract::json
