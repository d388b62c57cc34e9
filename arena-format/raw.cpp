/*
 * Reads JSON text into a tree by recursive descent, and searches and compares such trees. The
 * entry point skips leading space, and the parser then picks a method by the first character;
 * lists and objects call back into that choice for their contents, one level deeper. The methods
 * share one cursor: a value method starts with it on the value's first character and on success
 * leaves it just past the last, so callers skip the space between tokens. The first failure ends
 * the reading and travels up as a message with a byte offset, which becomes a line and column only
 * at the end.
 */
#include "arena-format/raw.hpp"

#include <string>
#include <unordered_set>
#include <utility>
#include "common/utf8.hpp"

namespace arena_format::raw {

Raw Raw::null() { return Raw{}; }

Raw Raw::from_bool(bool value) {
  Raw node;
  node.kind = Kind::Bool;
  node.boolean = value;
  return node;
}

// The text is stored without a check, so it must already be a valid, non-empty JSON number; the
// integer readers look at its first character.
Raw Raw::number(std::string text) {
  Raw node;
  node.kind = Kind::Number;
  node.text = std::move(text);
  return node;
}

Raw Raw::string(std::string text) {
  Raw node;
  node.kind = Kind::String;
  node.text = std::move(text);
  return node;
}

Raw Raw::array(std::vector<Raw> items) {
  Raw node;
  node.kind = Kind::Array;
  node.items = std::move(items);
  return node;
}

Raw Raw::object(std::vector<RawMember> members) {
  Raw node;
  node.kind = Kind::Object;
  node.members = std::move(members);
  return node;
}

// The pointer leads into this node's own members, so it lasts only as long as the node and its
// member list stay unchanged.
const Raw* Raw::find(std::string_view name) const {
  if (kind != Kind::Object) return nullptr;
  for (const auto& member : members)
    if (member.name == name) return &member.value;
  return nullptr;
}

// Numbers compare by their written text, so 1 and 1.0 differ. Members compare in order, so two
// objects with the same members in another order differ too.
bool operator==(const Raw& a, const Raw& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Raw::Kind::Null: return true;
    case Raw::Kind::Bool: return a.boolean == b.boolean;
    case Raw::Kind::Number:
    case Raw::Kind::String: return a.text == b.text;
    case Raw::Kind::Array: return a.items == b.items;
    case Raw::Kind::Object: return a.members == b.members;
  }
  return false;
}

namespace {

// Objects switch from a linear scan to a hash set for the repeat test here.
constexpr std::size_t kLinearNames = 16;

struct Failure {
  std::string message;
  std::size_t pos;
};

using Step = std::expected<void, Failure>;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Keeps only a view of the text, which must outlive the parser. The tree gets its own copies of
// names, strings and numbers and does not depend on the text afterwards.
class Parser {
 public:
  Parser(std::string_view text, bool unique_members) : text_(text), unique_(unique_members) {}

  std::size_t pos() const { return pos_; }
  bool at_end() const { return pos_ >= text_.size(); }

  void skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
  }

  std::unexpected<Failure> fail(std::string message) const { return fail_at(std::move(message), pos_); }
  static std::unexpected<Failure> fail_at(std::string message, std::size_t pos) {
    return std::unexpected(Failure{std::move(message), pos});
  }

  std::expected<Raw, Failure> value(int depth) {
    if (at_end()) return fail("the text ends where a value is expected");
    const char c = text_[pos_];
    if (c == '[' || c == '{') {
      // Only containers add a level, and the test comes before the recursion, which bounds stack
      // use. Starting from depth 0, the 64th nested container passes and the 65th fails. The
      // message spells out the limit, so it has to change together with kMaxDepth.
      const int level = depth + 1;
      if (level > kMaxDepth) return fail("more than 64 levels deep");
      return c == '[' ? array(level) : object(level);
    }
    if (c == '"') {
      auto text = string();
      if (!text) return std::unexpected(std::move(text).error());
      return Raw::string(std::move(*text));
    }
    if (c == '-' || is_digit(c)) return number();
    if (c == 't') return literal("true", Raw::from_bool(true));
    if (c == 'f') return literal("false", Raw::from_bool(false));
    if (c == 'n') return literal("null", Raw::null());
    return fail("not the start of a JSON value");
  }

 private:
  std::expected<Raw, Failure> literal(std::string_view word, Raw node) {
    // substr stops at the end of the text, so a cut word such as "tru" just compares unequal.
    // Letters after a full word are left for the caller: "nullx" fails there as unexpected text.
    if (text_.substr(pos_, word.size()) != word) return fail("not the start of a JSON value");
    pos_ += word.size();
    return node;
  }

  std::expected<Raw, Failure> array(int level) {
    ++pos_;  // '['
    std::vector<Raw> items;
    skip_space();
    // The empty list is settled before the loop. Inside the loop a comma must be followed by a
    // value, so "[1,]" fails in value() on the ']'.
    if (!at_end() && text_[pos_] == ']') {
      ++pos_;
      return Raw::array(std::move(items));
    }
    for (;;) {
      auto item = value(level);
      if (!item) return std::unexpected(std::move(item).error());
      items.push_back(std::move(*item));
      skip_space();
      if (at_end()) return fail("the text ends inside a list");
      const char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        skip_space();
        continue;
      }
      if (c == ']') {
        ++pos_;
        return Raw::array(std::move(items));
      }
      return fail("a ',' or ']' is expected");
    }
  }

  std::expected<Raw, Failure> object(int level) {
    ++pos_;  // '{'
    std::vector<RawMember> members;
    std::unordered_set<std::string> names;
    bool hashed = false;
    skip_space();
    if (at_end()) return fail("the text ends inside an object");
    if (text_[pos_] == '}') {
      ++pos_;
      return Raw::object(std::move(members));
    }
    for (;;) {
      skip_space();
      if (at_end()) return fail("the text ends inside an object");
      if (text_[pos_] != '"') return fail("a member name in double quotes is expected");
      const std::size_t name_pos = pos_;
      auto name = string();
      if (!name) return std::unexpected(std::move(name).error());
      // Without this flag repeated names are kept as separate members. With it, the first 16 names
      // are compared one by one; the 17th name first copies the earlier 16 into the set, and from
      // then on a failed insert means a repeat.
      if (unique_) {
        bool repeated = false;
        if (members.size() < kLinearNames) {
          for (const auto& member : members)
            if (member.name == *name) repeated = true;
        } else {
          if (!hashed) {
            for (const auto& member : members) names.insert(member.name);
            hashed = true;
          }
          repeated = !names.insert(*name).second;
        }
        // The cursor is already past the name, so the error uses the saved position of its opening
        // quote.
        if (repeated) return fail_at("the member '" + *name + "' is written twice", name_pos);
      }
      skip_space();
      if (at_end() || text_[pos_] != ':') return fail("a ':' is expected after a member name");
      ++pos_;
      skip_space();
      auto item = value(level);
      if (!item) return std::unexpected(std::move(item).error());
      members.push_back(RawMember{std::move(*name), std::move(*item)});
      skip_space();
      if (at_end()) return fail("the text ends inside an object");
      const char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == '}') {
        ++pos_;
        return Raw::object(std::move(members));
      }
      return fail("a ',' or '}' is expected");
    }
  }

  // Expects the cursor just after the 'u' and builds the value digit by digit in base 16: "00e9"
  // gives 0, 0, 14, then 14 * 16 + 9 = 233.
  std::expected<unsigned, Failure> hex4() {
    unsigned unit = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return fail("a \\u escape needs four hexadecimal digits");
      const char c = text_[pos_];
      unsigned digit;
      if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      else return fail("a \\u escape needs four hexadecimal digits");
      unit = unit * 16 + digit;
      ++pos_;
    }
    return unit;
  }

  std::expected<std::string, Failure> string() {
    ++pos_;  // opening quote
    std::string out;
    for (;;) {
      if (at_end()) return fail("the text ends inside a string");
      // The unsigned byte matters: where char is signed, bytes of multi-byte UTF-8 characters
      // would be negative and fail the control character test below.
      const auto byte = static_cast<unsigned char>(text_[pos_]);
      if (byte == '"') {
        ++pos_;
        return out;
      }
      if (byte < 32) return fail("a control character inside a string (write it as an escape)");
      if (byte != '\\') {
        out.push_back(static_cast<char>(byte));
        ++pos_;
        continue;
      }
      ++pos_;
      if (at_end()) return fail("the text ends inside a string");
      const char e = text_[pos_];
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
          ++pos_;
          auto unit = hex4();
          if (!unit) return std::unexpected(std::move(unit).error());
          unsigned cp = *unit;
          // A low half may only follow a high half, so one met first is refused. A high half must
          // be followed at once by a second escape holding a low half.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a string with half a surrogate pair");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") return fail("a string with half a surrogate pair");
            pos_ += 2;
            auto low = hex4();
            if (!low) return std::unexpected(std::move(low).error());
            if (*low < 0xDC00 || *low > 0xDFFF) return fail("a string with half a surrogate pair");
            // Each half carries ten bits. For D83D and DE00 this is 0x10000 + 0x3D * 0x400 + 0x200
            // = 0x1F600.
            cp = 0x10000 + (cp - 0xD800) * 0x400 + (*low - 0xDC00);
          }
          common::append_utf8(out, cp);
          continue;  // pos_ is already past the escape
        }
        default: return fail("an escape JSON doesn't have");
      }
      ++pos_;
    }
  }

  // Checks the JSON number grammar but converts nothing, so no digits are lost here and each
  // reader can choose its own type later.
  std::expected<Raw, Failure> number() {
    const std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    if (at_end() || !is_digit(text_[pos_])) return fail("a number needs a digit");
    if (text_[pos_] == '0') {
      ++pos_;
      // A leading zero must stand alone before the point or exponent: "0.5" and "-0" pass, "01"
      // does not.
      if (!at_end() && is_digit(text_[pos_])) return fail("a number with a leading zero");
    } else {
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
    }
    if (!at_end() && text_[pos_] == '.') {
      ++pos_;
      if (at_end() || !is_digit(text_[pos_])) return fail("a number needs a digit after its point");
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
    }
    if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (at_end() || !is_digit(text_[pos_])) return fail("a number needs a digit in its exponent");
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
    }
    if (!at_end()) {
      // Makes a case like "12abc" fail as a bad number, at the 'a', instead of as a missing
      // separator.
      const char c = text_[pos_];
      if (!is_space(c) && c != ',' && c != ']' && c != '}') return fail("a number ends badly");
    }
    return Raw::number(std::string(text_.substr(start, pos_ - start)));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool unique_;
};

std::string positioned(std::string_view text, const Failure& failure) {
  const std::size_t pos = failure.pos < text.size() ? failure.pos : text.size();
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < pos; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return failure.message + " at line " + std::to_string(line) + " column " +
         std::to_string(pos - line_start + 1);
}

}  // namespace

std::expected<Raw, std::string> parse(std::string_view text, bool unique_members) {
  Parser parser(text, unique_members);
  parser.skip_space();
  // Text of nothing but white space also ends here, with no position in the message.
  if (parser.at_end()) return std::unexpected(std::string("the text is empty: a JSON value is expected"));
  auto node = parser.value(0);
  if (!node) return std::unexpected(positioned(text, node.error()));
  parser.skip_space();
  if (!parser.at_end()) return std::unexpected(positioned(text, Failure{"text after the JSON value", parser.pos()}));
  // The result has another error type than the node, so the tree is moved across explicitly to
  // avoid a deep copy.
  return std::move(*node);
}

}  // namespace arena_format::raw
