// The parser: source text to the entries that parse and one syntax error
// for each part that does not.
#include "i18n/fluent.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "common/utf8.hpp"

namespace tovrin::i18n::fluent {
namespace {

struct Failure {
  std::size_t offset;
  std::string message;
};

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ident_char(char c) { return is_alpha(c) || is_digit(c) || c == '_' || c == '-'; }

// Pattern pieces before the common indent of block lines is removed.
struct RawElement {
  enum class Kind { Text, Indent, Placeable } kind;
  std::string text;
  std::size_t newlines = 0;
  std::size_t indent = 0;
  std::shared_ptr<Expression> expr;
};

class Parser {
 public:
  explicit Parser(std::string_view src) : src_(src) {}

  ParseResult run() {
    ParseResult result;
    while (pos_ < src_.size()) {
      std::size_t line_start = pos_;
      std::size_t spaces = skip_blank_inline();
      if (at_eol()) {
        skip_eol();
        continue;
      }
      if (at_end()) break;
      // This line is the attribute that the entry before it left out, if any.
      std::optional<Failure> dropped = std::exchange(dropped_attribute_, std::nullopt);
      try {
        if (spaces > 0) fail("Expected an entry start");
        parse_entry(result.resource);
      } catch (const Failure& failure) {
        const Failure& reported = dropped ? *dropped : failure;
        result.errors.push_back(SyntaxError{line_of(line_start), reported.offset, reported.message});
        dropped_attribute_.reset();
        skip_junk(line_start);
      }
    }
    return result;
  }

 private:
  std::string_view src_;
  std::size_t pos_ = 0;
  // Why the entry just parsed stopped short of its next line.
  std::optional<Failure> dropped_attribute_;

  [[noreturn]] void fail(std::string message) const { throw Failure{pos_, std::move(message)}; }

  std::size_t line_of(std::size_t offset) const {
    return 1 + static_cast<std::size_t>(std::count(src_.begin(), src_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  }
  bool at_end() const { return pos_ >= src_.size(); }
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }
  bool at_eol() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }
  void skip_eol() { pos_ += peek() == '\r' ? 2 : 1; }
  std::size_t skip_blank_inline() {
    std::size_t start = pos_;
    while (peek() == ' ') ++pos_;
    return pos_ - start;
  }
  void skip_blank() {
    while (!at_end()) {
      if (peek() == ' ') {
        ++pos_;
      } else if (at_eol()) {
        skip_eol();
      } else {
        break;
      }
    }
  }
  void expect(char c) {
    if (peek() != c || at_end()) fail(std::string("Expected token: \"") + c + "\"");
    ++pos_;
  }

  // Junk runs to the next line that can start an entry.
  void skip_junk(std::size_t from) {
    pos_ = from;
    while (!at_end()) {
      std::size_t nl = src_.find('\n', pos_);
      if (nl == std::string_view::npos) {
        pos_ = src_.size();
        return;
      }
      pos_ = nl + 1;
      char c = peek();
      if (is_alpha(c) || c == '-' || c == '#') return;
    }
  }

  std::string identifier() {
    if (!is_alpha(peek())) fail("Expected an identifier");
    std::size_t start = pos_;
    while (is_ident_char(peek())) ++pos_;
    return std::string(src_.substr(start, pos_ - start));
  }

  void parse_entry(Resource& resource) {
    char c = peek();
    if (c == '#') {
      parse_comment();
      return;
    }
    Entry entry;
    if (c == '-') {
      ++pos_;
      entry.kind = Entry::Kind::Term;
    } else if (!is_alpha(c)) {
      fail("Expected an entry start");
    }
    entry.id = identifier();
    skip_blank_inline();
    expect('=');
    skip_blank_inline();
    entry.value = parse_pattern();
    parse_attributes(entry.attributes);
    if (entry.kind == Entry::Kind::Term && !entry.value) fail("Expected term \"-" + entry.id + "\" to have a value");
    if (!entry.value && entry.attributes.empty()) fail("Expected message \"" + entry.id + "\" to have a value or attributes");
    if (!at_end()) {
      if (!at_eol()) fail("Expected a line end");
      skip_eol();
    }
    resource.entries.push_back(std::move(entry));
  }

  void parse_comment() {
    std::size_t hashes = 0;
    while (peek() == '#' && hashes < 3) {
      ++pos_;
      ++hashes;
    }
    if (!at_end() && !at_eol() && peek() != ' ') fail("Expected a space or a line end after the comment sigil");
    while (!at_end() && !at_eol()) ++pos_;
    if (!at_end()) skip_eol();
  }

  void parse_attributes(std::vector<Attribute>& out) {
    while (true) {
      std::size_t save = pos_;
      if (!at_eol()) return;
      skip_blank();
      if (peek() != '.') {
        pos_ = save;
        return;
      }
      ++pos_;
      // A line that is no valid attribute ends the entry before it and becomes junk of its own.
      try {
        Attribute attribute;
        attribute.id = identifier();
        skip_blank_inline();
        expect('=');
        skip_blank_inline();
        auto value = parse_pattern();
        if (!value) fail("Expected attribute \"." + attribute.id + "\" to have a value");
        attribute.value = std::move(*value);
        out.push_back(std::move(attribute));
      } catch (const Failure& failure) {
        dropped_attribute_ = failure;
        pos_ = save;
        return;
      }
    }
  }

  // After a line end: is the next non-blank line a continuation of the pattern?
  bool continuation(std::size_t& newlines, std::size_t& indent) {
    std::size_t save = pos_;
    newlines = 0;
    while (at_eol()) {
      skip_eol();
      ++newlines;
      indent = skip_blank_inline();
    }
    char c = peek();
    bool yes = !at_end() && (c == '{' || (indent > 0 && c != '[' && c != '*' && c != '.' && c != '}'));
    if (!yes) pos_ = save;
    return yes;
  }

  std::optional<Pattern> parse_pattern() {
    std::vector<RawElement> raw;
    while (!at_end()) {
      char c = peek();
      if (c == '{') {
        raw.push_back(RawElement{RawElement::Kind::Placeable, {}, 0, 0, parse_placeable()});
      } else if (c == '}') {
        fail("Unbalanced closing brace in text");
      } else if (at_eol()) {
        std::size_t newlines = 0;
        std::size_t indent = 0;
        if (!continuation(newlines, indent)) break;
        raw.push_back(RawElement{RawElement::Kind::Indent, {}, newlines, indent, nullptr});
      } else {
        std::size_t start = pos_;
        while (!at_end() && peek() != '{' && peek() != '}' && !at_eol()) ++pos_;
        raw.push_back(RawElement{RawElement::Kind::Text, std::string(src_.substr(start, pos_ - start)), 0, 0, nullptr});
      }
    }
    return dedent(raw);
  }

  static std::optional<Pattern> dedent(std::vector<RawElement>& raw) {
    std::size_t common = std::numeric_limits<std::size_t>::max();
    for (const RawElement& element : raw) {
      if (element.kind == RawElement::Kind::Indent) common = std::min(common, element.indent);
    }
    Pattern pattern;
    auto add_text = [&](std::string text) {
      if (text.empty()) return;
      if (!pattern.elements.empty() && !pattern.elements.back().expr) {
        pattern.elements.back().text += text;
      } else {
        pattern.elements.push_back(PatternElement{std::move(text), nullptr});
      }
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
      RawElement& element = raw[i];
      switch (element.kind) {
        case RawElement::Kind::Text: add_text(std::move(element.text)); break;
        case RawElement::Kind::Placeable: pattern.elements.push_back(PatternElement{{}, element.expr}); break;
        case RawElement::Kind::Indent: {
          // A value that starts on the line after "=" begins without its line ends.
          std::string text = i == 0 ? std::string() : std::string(element.newlines, '\n');
          text.append(element.indent - common, ' ');
          add_text(std::move(text));
          break;
        }
      }
    }
    if (!pattern.elements.empty() && !pattern.elements.back().expr) {
      std::string& text = pattern.elements.back().text;
      while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (text.empty()) pattern.elements.pop_back();
    }
    if (pattern.elements.empty()) return std::nullopt;
    return pattern;
  }

  std::shared_ptr<Expression> parse_placeable() {
    expect('{');
    skip_blank();
    auto expr = parse_inline();
    skip_blank();
    if (peek() == '-' && peek(1) == '>') {
      bool valid = expr->kind == Expression::Kind::String || expr->kind == Expression::Kind::Number ||
                   expr->kind == Expression::Kind::Variable || expr->kind == Expression::Kind::Function ||
                   (expr->kind == Expression::Kind::Term && !expr->attribute.empty());
      if (!valid) fail("Invalid selector expression");
      pos_ += 2;
      auto select = std::make_shared<Expression>();
      select->kind = Expression::Kind::Select;
      select->inner = expr;
      skip_blank_inline();
      if (!at_eol()) fail("Expected a line end before the variants");
      parse_variants(select->variants);
      skip_blank();
      expect('}');
      return select;
    }
    if (expr->kind == Expression::Kind::Term && !expr->attribute.empty()) {
      fail("Term attributes cannot be used as placeables");
    }
    if (expr->kind == Expression::Kind::Message && expr->has_call) fail("Message references cannot take arguments");
    expect('}');
    auto placeable = std::make_shared<Expression>();
    placeable->kind = Expression::Kind::Placeable;
    placeable->inner = expr;
    return placeable;
  }

  void parse_variants(std::vector<Variant>& variants) {
    bool has_default = false;
    while (true) {
      std::size_t save = pos_;
      skip_blank();
      bool is_default = false;
      if (peek() == '*') {
        ++pos_;
        is_default = true;
      }
      if (peek() != '[') {
        if (is_default) fail("Expected a variant key after \"*\"");
        pos_ = save;
        break;
      }
      if (is_default && has_default) fail("A select expression may have only one default variant");
      has_default = has_default || is_default;
      ++pos_;
      skip_blank();
      Variant variant;
      variant.is_default = is_default;
      if (is_digit(peek()) || peek() == '-') {
        auto number = parse_number();
        variant.key.is_number = true;
        variant.key.name = number->name;
        variant.key.number = number->number;
      } else {
        variant.key.name = identifier();
      }
      skip_blank();
      expect(']');
      skip_blank_inline();
      auto value = parse_pattern();
      if (!value) fail("Expected the variant to have a value");
      variant.value = std::move(*value);
      variants.push_back(std::move(variant));
    }
    if (variants.empty()) fail("Expected at least one variant after \"->\"");
    if (!has_default) fail("Expected a default variant");
  }

  std::shared_ptr<Expression> parse_number() {
    std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    if (!is_digit(peek())) fail("Expected a number");
    while (is_digit(peek())) ++pos_;
    int fraction = 0;
    if (peek() == '.') {
      ++pos_;
      if (!is_digit(peek())) fail("Expected digits after the decimal point");
      while (is_digit(peek())) {
        ++pos_;
        ++fraction;
      }
    }
    auto expr = std::make_shared<Expression>();
    expr->kind = Expression::Kind::Number;
    expr->name = std::string(src_.substr(start, pos_ - start));
    std::from_chars(expr->name.data(), expr->name.data() + expr->name.size(), expr->number);
    expr->fraction_digits = fraction;
    return expr;
  }

  std::shared_ptr<Expression> parse_string() {
    expect('"');
    auto expr = std::make_shared<Expression>();
    expr->kind = Expression::Kind::String;
    while (true) {
      if (at_end() || at_eol()) fail("Unterminated string literal");
      char c = peek();
      if (c == '"') {
        ++pos_;
        break;
      }
      if (c == '\\') {
        char next = peek(1);
        if (next == '\\' || next == '"') {
          expr->value += next;
          pos_ += 2;
        } else if (next == 'u' || next == 'U') {
          std::size_t digits = next == 'u' ? 4 : 6;
          std::uint32_t cp = 0;
          for (std::size_t i = 0; i < digits; ++i) {
            char h = peek(2 + i);
            int v = is_digit(h) ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
            if (v < 0) fail("Invalid unicode escape sequence");
            cp = cp * 16 + static_cast<std::uint32_t>(v);
          }
          common::append_utf8(expr->value, cp);
          pos_ += 2 + digits;
        } else {
          fail("Unknown escape sequence");
        }
        continue;
      }
      expr->value += c;
      ++pos_;
    }
    return expr;
  }

  void parse_call_arguments(Expression& expr) {
    expect('(');
    expr.has_call = true;
    skip_blank();
    while (peek() != ')') {
      if (at_end()) fail("Expected \")\"");
      auto arg = parse_inline();
      skip_blank();
      if (arg->kind == Expression::Kind::Message && arg->attribute.empty() && !arg->has_call && peek() == ':') {
        ++pos_;
        skip_blank();
        std::shared_ptr<Expression> value;
        if (peek() == '"') {
          value = parse_string();
        } else if (is_digit(peek()) || peek() == '-') {
          value = parse_number();
        } else {
          fail("Named arguments take a string or number literal");
        }
        for (const NamedArgument& named : expr.named) {
          if (named.name == arg->name) fail("Named argument \"" + arg->name + "\" given twice");
        }
        expr.named.push_back(NamedArgument{arg->name, value});
      } else {
        if (!expr.named.empty()) fail("Positional arguments must come before named arguments");
        expr.positional.push_back(arg);
      }
      skip_blank();
      if (peek() == ',') {
        ++pos_;
        skip_blank();
      } else if (peek() != ')') {
        fail("Expected \",\" or \")\"");
      }
    }
    ++pos_;
  }

  // A "(" after optional blank starts an argument list.
  bool call_follows() {
    std::size_t save = pos_;
    skip_blank();
    bool yes = peek() == '(';
    pos_ = save;
    if (yes) skip_blank();
    return yes;
  }

  std::shared_ptr<Expression> parse_inline() {
    char c = peek();
    if (c == '"') return parse_string();
    if (is_digit(c) || (c == '-' && is_digit(peek(1)))) return parse_number();
    if (c == '{') return parse_placeable();
    auto expr = std::make_shared<Expression>();
    if (c == '$') {
      ++pos_;
      expr->kind = Expression::Kind::Variable;
      expr->name = identifier();
      return expr;
    }
    if (c == '-') {
      ++pos_;
      expr->kind = Expression::Kind::Term;
      expr->name = identifier();
      if (peek() == '.') {
        ++pos_;
        expr->attribute = identifier();
      }
      if (call_follows()) parse_call_arguments(*expr);
      return expr;
    }
    if (is_alpha(c)) {
      expr->name = identifier();
      if (peek() == '.') {
        ++pos_;
        expr->kind = Expression::Kind::Message;
        expr->attribute = identifier();
        return expr;
      }
      if (call_follows()) {
        bool upper = std::all_of(expr->name.begin(), expr->name.end(), [](char ch) {
          return (ch >= 'A' && ch <= 'Z') || is_digit(ch) || ch == '_' || ch == '-';
        });
        if (!upper) fail("Function names must be written in upper case");
        expr->kind = Expression::Kind::Function;
        parse_call_arguments(*expr);
        return expr;
      }
      expr->kind = Expression::Kind::Message;
      return expr;
    }
    fail("Expected an inline expression");
  }
};

}  // namespace

ParseResult parse(std::string_view source) { return Parser(source).run(); }

std::string debug(const SyntaxError& error) {
  return "ParserError { line: " + std::to_string(error.line) + ", offset: " + std::to_string(error.offset) +
         ", message: \"" + error.message + "\" }";
}

}  // namespace tovrin::i18n::fluent
