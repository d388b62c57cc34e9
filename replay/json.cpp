#include "replay/json.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include "common/utf8.hpp"

namespace replay::json {

void Writer::u64(uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void Writer::i64(int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void Writer::f32(float v) {
  if (!std::isfinite(v)) {
    null();
    return;
  }
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string text(buf, r.ptr);
  auto e = text.find('e');
  if (e == std::string::npos) {
    if (text.find('.') == std::string::npos) text += ".0";
  } else {
    // 1e+20 -> 1e20, 1e-07 -> 1e-7
    std::string mant = text.substr(0, e);
    std::string exp = text.substr(e + 1);
    bool neg = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    text = mant + "e" + (neg ? "-" : "") + exp;
  }
  out_.append(text);
}

namespace {

// Length of a valid UTF-8 sequence at s, or 0.
size_t utf8_len(const unsigned char* s, size_t n) {
  unsigned char c = s[0];
  if (c < 0x80) return 1;
  size_t len;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (n < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
      cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

}  // namespace

void Writer::str(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  out_.push_back('"');
  auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c >= 0x80) {
      size_t len = utf8_len(s + i, n - i);
      if (len == 0) {
        out_.append("\xEF\xBF\xBD");
        ++i;
      } else {
        out_.append(reinterpret_cast<const char*>(s + i), len);
        i += len;
      }
      continue;
    }
    switch (c) {
      case '"': out_.append("\\\""); break;
      case '\\': out_.append("\\\\"); break;
      case '\b': out_.append("\\b"); break;
      case '\f': out_.append("\\f"); break;
      case '\n': out_.append("\\n"); break;
      case '\r': out_.append("\\r"); break;
      case '\t': out_.append("\\t"); break;
      default:
        if (c < 0x20) {
          out_.append("\\u00");
          out_.push_back(hex[c >> 4]);
          out_.push_back(hex[c & 15]);
        } else {
          out_.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out_.push_back('"');
}

void Writer::key(std::string_view name, bool first) {
  if (!first) out_.push_back(',');
  out_.push_back('"');
  out_.append(name);
  out_.append("\":");
}

namespace {

constexpr int kMaxDepth = 128;

class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  std::expected<Value, Fault> document() {
    ws();
    auto v = value(0);
    if (!v) return v;
    ws();
    if (i_ != t_.size()) return fail("trailing characters");
    return v;
  }

 private:
  std::unexpected<Fault> fail(std::string_view what) {
    return std::unexpected(Fault{std::string(what) + " at byte " + std::to_string(i_)});
  }
  void ws() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool lit(std::string_view w) {
    if (t_.substr(i_, w.size()) == w) {
      i_ += w.size();
      return true;
    }
    return false;
  }

  std::expected<Value, Fault> value(int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep");
    if (i_ >= t_.size()) return fail("EOF while parsing a value");
    Value v;
    v.pos = i_;
    char c = t_[i_];
    if (c == 'n') {
      if (!lit("null")) return fail("expected value");
      v.kind = Value::Kind::Null;
    } else if (c == 't') {
      if (!lit("true")) return fail("expected value");
      v.kind = Value::Kind::Bool;
      v.boolean = true;
    } else if (c == 'f') {
      if (!lit("false")) return fail("expected value");
      v.kind = Value::Kind::Bool;
    } else if (c == '"') {
      v.kind = Value::Kind::String;
      auto s = string();
      if (!s) return std::unexpected(s.error());
      v.text = std::move(*s);
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      v.kind = Value::Kind::Number;
      size_t start = i_;
      if (t_[i_] == '-') ++i_;
      if (i_ >= t_.size() || !(t_[i_] >= '0' && t_[i_] <= '9')) return fail("invalid number");
      if (t_[i_] == '0') {
        ++i_;
      } else {
        while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      }
      if (i_ < t_.size() && t_[i_] == '.') {
        ++i_;
        if (i_ >= t_.size() || !(t_[i_] >= '0' && t_[i_] <= '9')) return fail("invalid number");
        while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      }
      if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
        ++i_;
        if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
        if (i_ >= t_.size() || !(t_[i_] >= '0' && t_[i_] <= '9')) return fail("invalid number");
        while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      }
      v.text = std::string(t_.substr(start, i_ - start));
    } else if (c == '[') {
      v.kind = Value::Kind::Array;
      ++i_;
      ws();
      if (i_ < t_.size() && t_[i_] == ']') {
        ++i_;
        return v;
      }
      for (;;) {
        ws();
        auto item = value(depth + 1);
        if (!item) return item;
        v.items.push_back(std::move(*item));
        ws();
        if (i_ >= t_.size()) return fail("EOF while parsing a list");
        if (t_[i_] == ',') {
          ++i_;
          continue;
        }
        if (t_[i_] == ']') {
          ++i_;
          break;
        }
        return fail("expected `,` or `]`");
      }
    } else if (c == '{') {
      v.kind = Value::Kind::Object;
      ++i_;
      ws();
      if (i_ < t_.size() && t_[i_] == '}') {
        ++i_;
        return v;
      }
      for (;;) {
        ws();
        if (i_ >= t_.size() || t_[i_] != '"') return fail("key must be a string");
        auto k = string();
        if (!k) return std::unexpected(k.error());
        ws();
        if (i_ >= t_.size() || t_[i_] != ':') return fail("expected `:`");
        ++i_;
        ws();
        auto item = value(depth + 1);
        if (!item) return item;
        v.members.emplace_back(std::move(*k), std::move(*item));
        ws();
        if (i_ >= t_.size()) return fail("EOF while parsing an object");
        if (t_[i_] == ',') {
          ++i_;
          continue;
        }
        if (t_[i_] == '}') {
          ++i_;
          break;
        }
        return fail("expected `,` or `}`");
      }
    } else {
      return fail("expected value");
    }
    return v;
  }

  std::expected<uint32_t, Fault> hex4() {
    if (i_ + 4 > t_.size()) return fail("EOF while parsing a string");
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = t_[i_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
      else return fail("invalid escape");
    }
    return v;
  }

  std::expected<std::string, Fault> string() {
    ++i_;  // opening quote
    std::string out;
    while (true) {
      if (i_ >= t_.size()) return fail("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return out;
      }
      if (c < 0x20) return fail("control character in a string");
      if (c == '\\') {
        ++i_;
        if (i_ >= t_.size()) return fail("EOF while parsing a string");
        char e = t_[i_++];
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
            auto cp = hex4();
            if (!cp) return std::unexpected(cp.error());
            uint32_t code = *cp;
            if (code >= 0xD800 && code <= 0xDBFF) {
              if (!lit("\\u")) return fail("lone leading surrogate");
              auto lo = hex4();
              if (!lo) return std::unexpected(lo.error());
              if (*lo < 0xDC00 || *lo > 0xDFFF) return fail("invalid surrogate pair");
              code = 0x10000 + ((code - 0xD800) << 10) + (*lo - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
              return fail("lone trailing surrogate");
            }
            common::append_utf8(out, code);
            break;
          }
          default: return fail("invalid escape");
        }
        continue;
      }
      if (c >= 0x80) {
        size_t len = utf8_len(reinterpret_cast<const unsigned char*>(t_.data()) + i_, t_.size() - i_);
        if (len == 0) return fail("invalid UTF-8 in a string");
        out.append(t_.substr(i_, len));
        i_ += len;
        continue;
      }
      out.push_back(static_cast<char>(c));
      ++i_;
    }
  }

  std::string_view t_;
  size_t i_ = 0;
};

const char* kind_name(Value::Kind k) {
  switch (k) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "a boolean";
    case Value::Kind::Number: return "a number";
    case Value::Kind::String: return "a string";
    case Value::Kind::Array: return "an array";
    case Value::Kind::Object: return "an object";
  }
  return "a value";
}

}  // namespace

std::expected<Value, Fault> parse(std::string_view text) { return Parser(text).document(); }

Fault fault_at(const Value& v, std::string_view what) {
  return Fault{std::string(what) + " at byte " + std::to_string(v.pos)};
}

std::expected<uint64_t, Fault> as_uint(const Value& v, uint64_t max) {
  if (v.kind != Value::Kind::Number) return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected an unsigned integer"));
  const std::string& t = v.text;
  if (t.find_first_of(".eE") != std::string::npos || t[0] == '-')
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an unsigned integer"));
  uint64_t out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || out > max)
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an integer up to " + std::to_string(max)));
  return out;
}

std::expected<int64_t, Fault> as_int(const Value& v, int64_t min, int64_t max) {
  if (v.kind != Value::Kind::Number) return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected an integer"));
  const std::string& t = v.text;
  if (t.find_first_of(".eE") != std::string::npos)
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an integer"));
  int64_t out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || out < min || out > max)
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an integer from " + std::to_string(min) + " to " + std::to_string(max)));
  return out;
}

std::expected<float, Fault> as_f32(const Value& v) {
  if (v.kind != Value::Kind::Number) return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected a number"));
  float out = 0;
  auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), out);
  if (r.ec == std::errc::result_out_of_range) {
    double d = 0;
    std::from_chars(v.text.data(), v.text.data() + v.text.size(), d);
    out = static_cast<float>(d);
  } else if (r.ec != std::errc()) {
    return std::unexpected(fault_at(v, "invalid number"));
  }
  return out;
}

std::expected<bool, Fault> as_bool(const Value& v) {
  if (v.kind != Value::Kind::Bool) return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected a boolean"));
  return v.boolean;
}

std::expected<std::string, Fault> as_string(const Value& v) {
  if (v.kind != Value::Kind::String) return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected a string"));
  return v.text;
}

std::expected<std::vector<const Value*>, Fault> fields(const Value& v, std::string_view record,
                                                       const std::vector<KeySpec>& keys) {
  std::vector<const Value*> out(keys.size(), nullptr);
  if (v.kind == Value::Kind::Object) {
    for (const auto& [name, item] : v.members) {
      for (size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].name == name) {
          if (out[k]) return std::unexpected(fault_at(item, "duplicate field `" + name + "`"));
          out[k] = &item;
          break;
        }
      }
    }
    for (size_t k = 0; k < keys.size(); ++k) {
      if (!out[k] && keys[k].presence == Presence::Required)
        return std::unexpected(fault_at(v, "missing field `" + std::string(keys[k].name) + "`"));
    }
    return out;
  }
  if (v.kind == Value::Kind::Array) {
    size_t min = 0;
    for (size_t k = 0; k < keys.size(); ++k)
      if (keys[k].presence != Presence::Default) min = k + 1;
    size_t n = v.items.size();
    if (n < min || n > keys.size()) {
      std::string expect = min == keys.size() ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(keys.size());
      return std::unexpected(fault_at(v, "invalid length " + std::to_string(n) + ", expected " + std::string(record) + " with " + expect + " elements"));
    }
    for (size_t k = 0; k < n; ++k) out[k] = &v.items[k];
    return out;
  }
  return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected " + std::string(record)));
}

std::expected<size_t, Fault> as_enum(const Value& v, std::string_view what,
                                     const std::vector<std::string_view>& names) {
  const std::string* name = nullptr;
  if (v.kind == Value::Kind::String) {
    name = &v.text;
  } else if (v.kind == Value::Kind::Object && v.members.size() == 1 &&
             v.members[0].second.kind == Value::Kind::Null) {
    name = &v.members[0].first;
  } else {
    return std::unexpected(fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected " + std::string(what)));
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == *name) return i;
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) list += ", ";
    list += "`" + std::string(names[i]) + "`";
  }
  return std::unexpected(fault_at(v, "unknown variant `" + *name + "`, expected one of " + list));
}

}  // namespace replay::json
