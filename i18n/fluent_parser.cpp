// The parser: source text to the entries that parse and one syntax error
// for each part that does not.
#include "i18n/fluent.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "common/try.hpp"
#include "common/utf8.hpp"

namespace tovrin::i18n::fluent {
namespace {

// Carries one failed rule up through the nested parse methods to run, which adds the line number
// and turns it into a SyntaxError. The offset counts bytes from the start of the source and marks
// where parsing stopped, not where the entry began.
struct Failure {
  std::size_t offset;
  std::string message;
};

template <class T>
using Result = std::expected<T, Failure>;

// Plain ASCII comparisons, so the result does not depend on the C locale and no byte of a
// multi-byte UTF-8 letter can start or continue an identifier.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ident_char(char c) { return is_alpha(c) || is_digit(c) || c == '_' || c == '-'; }

// Pattern pieces before the common indent of block lines is removed.
struct RawElement {
  // Text fills only text, Placeable only expr, and Indent only newlines and indent. An Indent
  // stands for the line ends and leading spaces before a continuation line, and its spaces cannot
  // be settled until dedent has seen the whole pattern.
  enum class Kind { Text, Indent, Placeable } kind;
  std::string text;
  std::size_t newlines = 0;
  std::size_t indent = 0;
  std::shared_ptr<Expression> expr;
};

// Recursive descent over one source, with pos_ as the shared cursor. Each rule starts at pos_ and
// leaves it after what it consumed. A failing rule does not rewind, because run resets the cursor
// through skip_junk; only the lookahead helpers restore it themselves. Parsed names and text are
// copied into the tree, so the result does not point into src_.
class Parser {
 public:
  explicit Parser(std::string_view src) : src_(src) {}

  ParseResult run() {
    ParseResult result;
    // Every pass starts at the beginning of a line. Blank lines are passed over first, and an
    // indented line cannot start an entry, so it is reported as junk. Both outcomes move pos_
    // forward, as skip_junk passes at least one line end or reaches the end of the text, so the
    // loop terminates.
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
      // The pending failure was taken out before this call because parse_entry may store a new
      // one, which belongs to the line after the entry it parses.
      Result<void> parsed = spaces > 0 ? Result<void>(fail("Expected an entry start")) : parse_entry(result.resource);
      if (!parsed) {
        // A line that failed as an attribute starts with a space or a dot, so here it could only
        // yield "Expected an entry start". The stored failure says what was wrong inside the
        // attribute and is reported in its place.
        const Failure& reported = dropped ? *dropped : parsed.error();
        result.errors.push_back(SyntaxError{line_of(line_start), reported.offset, reported.message});
        // An entry can drop an attribute and then fail itself, as a term without a value does. The
        // attribute line is then skipped with that junk, so a failure kept here would be blamed on
        // a later, unrelated line.
        dropped_attribute_.reset();
        skip_junk(line_start);
      }
    }
    return result;
  }

 private:
  std::string_view src_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  // Why the entry just parsed stopped short of its next line.
  std::optional<Failure> dropped_attribute_;

  std::unexpected<Failure> fail(std::string message) const { return std::unexpected(Failure{pos_, std::move(message)}); }

  std::size_t line_of(std::size_t offset) const {
    return 1 + static_cast<std::size_t>(std::count(src_.begin(), src_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  }
  bool at_end() const { return pos_ >= src_.size(); }
  // Past the end this yields a NUL, so callers can test characters without a bounds check. A NUL
  // byte in the source looks the same, so code that must tell them apart also asks at_end.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }
  // A carriage return counts as a line end only when a line feed follows; alone it is ordinary
  // text.
  bool at_eol() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }
  // Call only when at_eol holds: it does not check, and would otherwise swallow an ordinary
  // character.
  void skip_eol() { pos_ += peek() == '\r' ? 2 : 1; }
  // Only spaces are blank here; a tab is not skipped and counts as text. The returned count serves
  // run as the test for an indented line and continuation as the indent width.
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
  Result<void> expect(char c) {
    if (peek() != c || at_end()) return fail(std::string("Expected token: \"") + c + "\"");
    ++pos_;
    return {};
  }

  // Junk runs to the next line that can start an entry.
  void skip_junk(std::size_t from) {
    // Restarts from the entry's first line rather than from the failure point, so a later line
    // inside the broken entry that begins with a letter, "-" or "#" in its first column gets its
    // own try as an entry.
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

  Result<std::string> identifier() {
    if (!is_alpha(peek())) return fail("Expected an identifier");
    std::size_t start = pos_;
    while (is_ident_char(peek())) ++pos_;
    return std::string(src_.substr(start, pos_ - start));
  }

  // Adds to the resource only in its last step, so an entry that fails midway leaves nothing
  // behind. On success pos_ is at the start of the next line or at the end of the text.
  Result<void> parse_entry(Resource& resource) {
    char c = peek();
    if (c == '#') return parse_comment();
    Entry entry;
    if (c == '-') {
      ++pos_;
      entry.kind = Entry::Kind::Term;
    } else if (!is_alpha(c)) {
      return fail("Expected an entry start");
    }
    entry.id = TRY(identifier());
    skip_blank_inline();
    TRY(expect('='));
    skip_blank_inline();
    entry.value = TRY(parse_pattern());
    parse_attributes(entry.attributes);
    // parse_pattern returns an empty optional when nothing follows the "=", and whether that is
    // allowed depends on the entry. A message may consist of attributes alone, while a term needs
    // a value even when it has attributes.
    if (entry.kind == Entry::Kind::Term && !entry.value)
      return fail("Expected term \"-" + entry.id + "\" to have a value");
    if (!entry.value && entry.attributes.empty())
      return fail("Expected message \"" + entry.id + "\" to have a value or attributes");
    if (!at_end()) {
      if (!at_eol()) return fail("Expected a line end");
      skip_eol();
    }
    resource.entries.push_back(std::move(entry));
    return {};
  }

  Result<void> parse_comment() {
    std::size_t hashes = 0;
    // Takes at most three hashes, so a fourth is left over and fails the check for a space below.
    // "#", "##" and "###" are treated alike, and their text is dropped.
    while (peek() == '#' && hashes < 3) {
      ++pos_;
      ++hashes;
    }
    if (!at_end() && !at_eol() && peek() != ' ') return fail("Expected a space or a line end after the comment sigil");
    while (!at_end() && !at_eol()) ++pos_;
    if (!at_end()) skip_eol();
    return {};
  }

  void parse_attributes(std::vector<Attribute>& out) {
    while (true) {
      // Remembers the line end after the value or the last good attribute. Going back there when
      // no attribute follows, or when one is invalid, lets parse_entry finish the entry with what
      // it has.
      std::size_t save = pos_;
      if (!at_eol()) return;
      skip_blank();
      if (peek() != '.') {
        pos_ = save;
        return;
      }
      ++pos_;
      // A line that is no valid attribute ends the entry before it and becomes junk of its own.
      auto attribute = parse_attribute();
      if (!attribute) {
        dropped_attribute_ = std::move(attribute).error();
        pos_ = save;
        return;
      }
      out.push_back(std::move(*attribute));
    }
  }

  Result<Attribute> parse_attribute() {
    Attribute attribute;
    attribute.id = TRY(identifier());
    skip_blank_inline();
    TRY(expect('='));
    skip_blank_inline();
    auto value = TRY(parse_pattern());
    if (!value) return fail("Expected attribute \"." + attribute.id + "\" to have a value");
    attribute.value = std::move(*value);
    return attribute;
  }

  // After a line end: is the next non-blank line a continuation of the pattern?
  bool continuation(std::size_t& newlines, std::size_t& indent) {
    // newlines counts each line end crossed, blank lines included, while indent keeps the value of
    // the last line only, so blank lines never affect the common indent.
    std::size_t save = pos_;
    newlines = 0;
    while (at_eol()) {
      skip_eol();
      ++newlines;
      indent = skip_blank_inline();
    }
    char c = peek();
    // A line starting with "{" continues the pattern even without indent. Any other line needs at
    // least one space and must not start with a character that has its own meaning there: "[" or
    // "*" opens a variant, "." an attribute, and "}" closes the surrounding select.
    bool yes = !at_end() && (c == '{' || (indent > 0 && c != '[' && c != '*' && c != '.' && c != '}'));
    // Back to the first line end, so that the caller sees the blank lines and the indent again and
    // can look for an attribute, a variant or a closing brace.
    if (!yes) pos_ = save;
    return yes;
  }

  Result<std::optional<Pattern>> parse_pattern() {
    std::vector<RawElement> raw;
    while (!at_end()) {
      char c = peek();
      if (c == '{') {
        auto expr = TRY(parse_placeable());
        raw.push_back(RawElement{RawElement::Kind::Placeable, {}, 0, 0, std::move(expr)});
      } else if (c == '}') {
        // The brace that closes a select is met here only if it shares a line with variant text,
        // and that is an error. On a line of its own, continuation ends the pattern before it.
        return fail("Unbalanced closing brace in text");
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
    // The common indent is the smallest one among continuation lines; text on the same line as the
    // "=" has no Indent piece and does not count. With no Indent piece the maximum stays, but then
    // nothing is subtracted from it. For lines indented by 4 and 6 spaces after "=", common is 4
    // and the text becomes "x", a line feed, two spaces and "y".
    std::size_t common = std::numeric_limits<std::size_t>::max();
    for (const RawElement& element : raw) {
      if (element.kind == RawElement::Kind::Indent) common = std::min(common, element.indent);
    }
    Pattern pattern;
    auto add_text = [&](std::string text) {
      if (text.empty()) return;
      // Joins neighbouring text pieces, so two text elements never stand next to each other and
      // the trimming below has to look at the last element only.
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
      // Blanks after a final placeable leave an empty text element, which is removed so that the
      // pattern ends with the placeable.
      if (text.empty()) pattern.elements.pop_back();
    }
    if (pattern.elements.empty()) return std::nullopt;
    return pattern;
  }

  Result<std::shared_ptr<Expression>> parse_placeable() {
    TRY(expect('{'));
    skip_blank();
    auto expr = TRY(parse_inline());
    skip_blank();
    if (peek() == '-' && peek(1) == '>') {
      // Messages, nested placeables and terms without an attribute cannot select a variant. A term
      // attribute can, although it is refused as a plain placeable further down, so the check for
      // "->" has to come first.
      bool valid = expr->kind == Expression::Kind::String || expr->kind == Expression::Kind::Number ||
                   expr->kind == Expression::Kind::Variable || expr->kind == Expression::Kind::Function ||
                   (expr->kind == Expression::Kind::Term && !expr->attribute.empty());
      if (!valid) return fail("Invalid selector expression");
      pos_ += 2;
      auto select = std::make_shared<Expression>();
      select->kind = Expression::Kind::Select;
      select->inner = expr;
      skip_blank_inline();
      if (!at_eol()) return fail("Expected a line end before the variants");
      TRY(parse_variants(select->variants));
      skip_blank();
      TRY(expect('}'));
      // A select is returned as it is, without a Placeable node around it, so code that walks the
      // tree meets either kind as a pattern element's expression.
      return select;
    }
    if (expr->kind == Expression::Kind::Term && !expr->attribute.empty()) {
      return fail("Term attributes cannot be used as placeables");
    }
    if (expr->kind == Expression::Kind::Message && expr->has_call)
      return fail("Message references cannot take arguments");
    TRY(expect('}'));
    auto placeable = std::make_shared<Expression>();
    placeable->kind = Expression::Kind::Placeable;
    placeable->inner = expr;
    return placeable;
  }

  Result<void> parse_variants(std::vector<Variant>& variants) {
    bool has_default = false;
    while (true) {
      // Saved before the blanks, so that when no further variant follows the caller continues from
      // the end of the last one.
      std::size_t save = pos_;
      skip_blank();
      bool is_default = false;
      if (peek() == '*') {
        ++pos_;
        is_default = true;
      }
      if (peek() != '[') {
        if (is_default) return fail("Expected a variant key after \"*\"");
        pos_ = save;
        break;
      }
      // Together with the check after the loop this ensures exactly one default, which may stand
      // at any position among the variants.
      if (is_default && has_default) return fail("A select expression may have only one default variant");
      has_default = has_default || is_default;
      ++pos_;
      skip_blank();
      Variant variant;
      variant.is_default = is_default;
      if (is_digit(peek()) || peek() == '-') {
        auto number = TRY(parse_number());
        variant.key.is_number = true;
        // The key keeps its source text beside the value: "[1.0]" gives the name "1.0" and the
        // number 1.
        variant.key.name = number->name;
        variant.key.number = number->number;
      } else {
        variant.key.name = TRY(identifier());
      }
      skip_blank();
      TRY(expect(']'));
      skip_blank_inline();
      auto value = TRY(parse_pattern());
      if (!value) return fail("Expected the variant to have a value");
      variant.value = std::move(*value);
      variants.push_back(std::move(variant));
    }
    if (variants.empty()) return fail("Expected at least one variant after \"->\"");
    if (!has_default) return fail("Expected a default variant");
    return {};
  }

  Result<std::shared_ptr<Expression>> parse_number() {
    std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    if (!is_digit(peek())) return fail("Expected a number");
    while (is_digit(peek())) ++pos_;
    int fraction = 0;
    if (peek() == '.') {
      ++pos_;
      if (!is_digit(peek())) return fail("Expected digits after the decimal point");
      while (is_digit(peek())) {
        ++pos_;
        ++fraction;
      }
    }
    auto expr = std::make_shared<Expression>();
    expr->kind = Expression::Kind::Number;
    // Keeps the literal as written, since the double loses trailing zeros: "1.50" gives the name
    // "1.50", the number 1.5 and fraction_digits 2.
    expr->name = std::string(src_.substr(start, pos_ - start));
    std::from_chars(expr->name.data(), expr->name.data() + expr->name.size(), expr->number);
    expr->fraction_digits = fraction;
    return expr;
  }

  Result<std::shared_ptr<Expression>> parse_string() {
    TRY(expect('"'));
    auto expr = std::make_shared<Expression>();
    expr->kind = Expression::Kind::String;
    while (true) {
      // A string literal must close on the line it opened on. Braces inside it are plain
      // characters, which is how a message can contain a literal brace.
      if (at_end() || at_eol()) return fail("Unterminated string literal");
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
            if (v < 0) return fail("Invalid unicode escape sequence");
            cp = cp * 16 + static_cast<std::uint32_t>(v);
          }
          common::append_utf8(expr->value, cp);
          pos_ += 2 + digits;
        } else {
          return fail("Unknown escape sequence");
        }
        continue;
      }
      expr->value += c;
      ++pos_;
    }
    return expr;
  }

  Result<void> parse_call_arguments(Expression& expr) {
    TRY(expect('('));
    // Set even for an empty "()", so that a term with an empty argument list differs from one with
    // none.
    expr.has_call = true;
    skip_blank();
    while (peek() != ')') {
      if (at_end()) return fail("Expected \")\"");
      auto arg = TRY(parse_inline());
      skip_blank();
      // An argument's name is first read as an ordinary expression and comes back as a bare
      // message reference; only the ":" after it shows that it is a name. In "NUMBER($n, digits:
      // 2)" the "$n" becomes positional, and "digits" is taken as the name for the literal 2.
      if (arg->kind == Expression::Kind::Message && arg->attribute.empty() && !arg->has_call && peek() == ':') {
        ++pos_;
        skip_blank();
        std::shared_ptr<Expression> value;
        if (peek() == '"') {
          value = TRY(parse_string());
        } else if (is_digit(peek()) || peek() == '-') {
          value = TRY(parse_number());
        } else {
          return fail("Named arguments take a string or number literal");
        }
        for (const NamedArgument& named : expr.named) {
          if (named.name == arg->name) return fail("Named argument \"" + arg->name + "\" given twice");
        }
        expr.named.push_back(NamedArgument{arg->name, value});
      } else {
        if (!expr.named.empty()) return fail("Positional arguments must come before named arguments");
        expr.positional.push_back(arg);
      }
      skip_blank();
      if (peek() == ',') {
        // The loop test follows directly, so a trailing comma before ")" is accepted.
        ++pos_;
        skip_blank();
      } else if (peek() != ')') {
        return fail("Expected \",\" or \")\"");
      }
    }
    ++pos_;
    return {};
  }

  // A "(" after optional blank starts an argument list.
  bool call_follows() {
    // On yes, pos_ is left on the "(" that parse_call_arguments expects. On no, it goes back to
    // just after the name.
    std::size_t save = pos_;
    skip_blank();
    bool yes = peek() == '(';
    pos_ = save;
    if (yes) skip_blank();
    return yes;
  }

  // Placeables, call arguments and variants nest through here; a bound keeps
  // a hostile text from overflowing the stack.
  static constexpr int kMaxNesting = 64;

  Result<std::shared_ptr<Expression>> parse_inline() {
    // With 64 expressions already open, the 65th is refused.
    if (nesting_ >= kMaxNesting) return fail("Expressions nested too deeply");
    ++nesting_;
    // The work is done in a separate method so that its early returns still pass the decrement
    // below. A count left too high by one failed entry would carry over to the later entries of
    // the same source.
    auto expr = parse_inline_at_depth();
    --nesting_;
    return expr;
  }

  Result<std::shared_ptr<Expression>> parse_inline_at_depth() {
    char c = peek();
    if (c == '"') return parse_string();
    // A "-" begins both negative numbers and terms, and the next character decides: "-1" is a
    // number, "-brand" a term. This test must therefore come before the one for terms.
    if (is_digit(c) || (c == '-' && is_digit(peek(1)))) return parse_number();
    if (c == '{') return parse_placeable();
    auto expr = std::make_shared<Expression>();
    if (c == '$') {
      ++pos_;
      expr->kind = Expression::Kind::Variable;
      expr->name = TRY(identifier());
      return expr;
    }
    if (c == '-') {
      ++pos_;
      expr->kind = Expression::Kind::Term;
      expr->name = TRY(identifier());
      if (peek() == '.') {
        ++pos_;
        expr->attribute = TRY(identifier());
      }
      if (call_follows()) TRY(parse_call_arguments(*expr));
      return expr;
    }
    if (is_alpha(c)) {
      expr->name = TRY(identifier());
      if (peek() == '.') {
        ++pos_;
        expr->kind = Expression::Kind::Message;
        expr->attribute = TRY(identifier());
        // Returns before looking for a "(", so a message attribute never takes arguments; a
        // parenthesis after it is left for the caller to reject.
        return expr;
      }
      if (call_follows()) {
        // Only a name followed by "(" has to be upper case, with digits, "_" and "-" allowed after
        // the first letter. Without the parenthesis the same name is a message reference.
        bool upper = std::all_of(expr->name.begin(), expr->name.end(), [](char ch) {
          return (ch >= 'A' && ch <= 'Z') || is_digit(ch) || ch == '_' || ch == '-';
        });
        if (!upper) return fail("Function names must be written in upper case");
        expr->kind = Expression::Kind::Function;
        TRY(parse_call_arguments(*expr));
        return expr;
      }
      expr->kind = Expression::Kind::Message;
      return expr;
    }
    return fail("Expected an inline expression");
  }
};

}  // namespace

// Uses a fresh Parser for each call, so calls share no state, and the source need not outlive the
// call.
ParseResult parse(std::string_view source) { return Parser(source).run(); }

std::string debug(const SyntaxError& error) {
  // Gives, for example, ParserError { line: 3, offset: 40, message: "Expected a number" }, with
  // the line counted from 1 and the offset from 0.
  return "ParserError { line: " + std::to_string(error.line) + ", offset: " + std::to_string(error.offset) +
         ", message: \"" + error.message + "\" }";
}

}  // namespace tovrin::i18n::fluent
