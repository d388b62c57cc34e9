#include "i18n/fluent.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>
#include "common/utf8.hpp"

namespace tovrin::i18n::fluent {
namespace {

// ---- parser ----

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

// ---- resolver ----

constexpr int kMaxPlaceables = 100;

}  // namespace

ParseResult parse(std::string_view source) { return Parser(source).run(); }

std::string debug(const SyntaxError& error) {
  return "ParserError { line: " + std::to_string(error.line) + ", offset: " + std::to_string(error.offset) +
         ", message: \"" + error.message + "\" }";
}

void Args::set(std::string name, Value value) {
  for (auto& [key, existing] : values_) {
    if (key == name) {
      existing = std::move(value);
      return;
    }
  }
  values_.emplace_back(std::move(name), std::move(value));
}

const Value* Args::get(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::string default_number_text(const Number& number) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number.value, std::chars_format::fixed);
  if (ec != std::errc()) return "NaN";
  std::string text(buffer, end);
  if (number.minimum_fraction_digits > 0) {
    std::size_t dot = text.find('.');
    std::size_t have = dot == std::string::npos ? 0 : text.size() - dot - 1;
    if (dot == std::string::npos) text += '.';
    if (have < static_cast<std::size_t>(number.minimum_fraction_digits)) {
      text.append(static_cast<std::size_t>(number.minimum_fraction_digits) - have, '0');
    }
  }
  return text;
}

struct Bundle::Plurals {
  icu::Locale locale;
  std::unique_ptr<icu::PluralRules> rules;
};

Bundle::Bundle(std::string locale_id) : locale_(std::move(locale_id)), plurals_(std::make_unique<Plurals>()) {
  UErrorCode status = U_ZERO_ERROR;
  plurals_->locale = icu::Locale::forLanguageTag(locale_, status);
  if (U_FAILURE(status)) plurals_->locale = icu::Locale::getRoot();
  status = U_ZERO_ERROR;
  plurals_->rules.reset(icu::PluralRules::forLocale(plurals_->locale, UPLURAL_TYPE_CARDINAL, status));
  if (U_FAILURE(status)) plurals_->rules.reset();
}

Bundle::~Bundle() = default;

void Bundle::add_resource_overriding(std::shared_ptr<const Resource> resource) {
  for (const Entry& entry : resource->entries) {
    auto& map = entry.kind == Entry::Kind::Message ? messages_ : terms_;
    map.insert_or_assign(entry.id, &entry);
  }
  resources_.push_back(std::move(resource));
}

const Entry* Bundle::message(std::string_view id) const {
  auto found = messages_.find(id);
  return found == messages_.end() ? nullptr : found->second;
}

const Entry* Bundle::term(std::string_view id) const {
  auto found = terms_.find(id);
  return found == terms_.end() ? nullptr : found->second;
}

std::string Bundle::plural_category(const Number& number) const {
  if (!plurals_->rules) return "other";
  icu::UnicodeString category;
  if (number.minimum_fraction_digits > 0) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = icu::number::NumberFormatter::withLocale(plurals_->locale)
                         .precision(icu::number::Precision::minFraction(std::min(number.minimum_fraction_digits, 999)))
                         .grouping(UNUM_GROUPING_OFF)
                         .formatDouble(number.value, status);
    if (U_SUCCESS(status)) category = plurals_->rules->select(formatted, status);
    if (U_FAILURE(status)) category = plurals_->rules->select(number.value);
  } else {
    category = plurals_->rules->select(number.value);
  }
  std::string out;
  category.toUTF8String(out);
  return out;
}

class Scope {
 public:
  Scope(const Bundle& bundle, const Args* args, std::vector<std::string>& errors)
      : bundle_(bundle), args_(args), errors_(errors) {}

  void write_pattern(const Pattern& pattern, std::string& out) {
    if (std::find(travelled_.begin(), travelled_.end(), &pattern) != travelled_.end()) {
      errors_.push_back("Cyclic reference");
      out += "{???}";
      return;
    }
    travelled_.push_back(&pattern);
    bool several = pattern.elements.size() > 1;
    for (const PatternElement& element : pattern.elements) {
      if (!element.expr) {
        out += element.text;
        continue;
      }
      if (++placeables_ > kMaxPlaceables) {
        if (!too_many_) errors_.push_back("Too many placeables");
        too_many_ = true;
        break;
      }
      const Expression& inner = element.expr->kind == Expression::Kind::Placeable && element.expr->inner
                                    ? *element.expr->inner
                                    : *element.expr;
      bool isolate = bundle_.isolating_ && several && inner.kind != Expression::Kind::String &&
                     inner.kind != Expression::Kind::Message && inner.kind != Expression::Kind::Term;
      if (isolate) out += "\u2068";
      write_expression(*element.expr, out);
      if (isolate) out += "\u2069";
    }
    travelled_.pop_back();
  }

 private:
  const Bundle& bundle_;
  const Args* args_;
  std::vector<std::string>& errors_;
  std::vector<const Pattern*> travelled_;
  int placeables_ = 0;
  bool too_many_ = false;

  std::string number_text(const Number& number) {
    if (bundle_.number_formatter_) {
      if (auto text = bundle_.number_formatter_(number)) return *text;
    }
    return default_number_text(number);
  }

  void write_value(const Value& value, std::string& out) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      out += *text;
    } else if (const auto* number = std::get_if<Number>(&value)) {
      out += number_text(*number);
    }
  }

  static std::string reference_text(const Expression& expr) {
    std::string text = expr.kind == Expression::Kind::Term ? "-" + expr.name : expr.name;
    if (!expr.attribute.empty()) text += "." + expr.attribute;
    return text;
  }

  const Pattern* find_pattern(const Entry& entry, const std::string& attribute) {
    if (attribute.empty()) return entry.value ? &*entry.value : nullptr;
    for (const Attribute& attr : entry.attributes) {
      if (attr.id == attribute) return &attr.value;
    }
    return nullptr;
  }

  // Writes a term with its own argument list, as Fluent scopes terms.
  void write_term(const Expression& expr, std::string& out) {
    const Entry* entry = bundle_.term(expr.name);
    const Pattern* pattern = entry ? find_pattern(*entry, expr.attribute) : nullptr;
    if (pattern == nullptr) {
      errors_.push_back("Unknown term: " + reference_text(expr));
      out += "{" + reference_text(expr) + "}";
      return;
    }
    Args local;
    for (const NamedArgument& named : expr.named) local.set(named.name, literal(*named.value));
    const Args* saved = args_;
    args_ = &local;
    write_pattern(*pattern, out);
    args_ = saved;
  }

  static Value literal(const Expression& expr) {
    if (expr.kind == Expression::Kind::String) return expr.value;
    return Number{expr.number, expr.fraction_digits};
  }

  Value resolve(const Expression& expr) {
    switch (expr.kind) {
      case Expression::Kind::String:
      case Expression::Kind::Number: return literal(expr);
      case Expression::Kind::Variable: {
        const Value* value = args_ ? args_->get(expr.name) : nullptr;
        if (value == nullptr || std::holds_alternative<std::monostate>(*value)) {
          errors_.push_back("Unknown variable: $" + expr.name);
          return std::monostate{};
        }
        return *value;
      }
      default: {
        std::string text;
        write_expression(expr, text);
        return text;
      }
    }
  }

  void write_expression(const Expression& expr, std::string& out) {
    switch (expr.kind) {
      case Expression::Kind::Placeable: write_expression(*expr.inner, out); return;
      case Expression::Kind::String: out += expr.value; return;
      case Expression::Kind::Number: out += number_text(Number{expr.number, expr.fraction_digits}); return;
      case Expression::Kind::Variable: {
        Value value = resolve(expr);
        if (std::holds_alternative<std::monostate>(value)) {
          out += "{$" + expr.name + "}";
        } else {
          write_value(value, out);
        }
        return;
      }
      case Expression::Kind::Message: {
        const Entry* entry = bundle_.message(expr.name);
        const Pattern* pattern = entry ? find_pattern(*entry, expr.attribute) : nullptr;
        if (pattern == nullptr) {
          errors_.push_back("Unknown message: " + reference_text(expr));
          out += "{" + reference_text(expr) + "}";
          return;
        }
        write_pattern(*pattern, out);
        return;
      }
      case Expression::Kind::Term: write_term(expr, out); return;
      case Expression::Kind::Function:
        errors_.push_back("Unknown function: " + expr.name + "()");
        out += "{" + expr.name + "()}";
        return;
      case Expression::Kind::Select: write_pattern(choose(expr), out); return;
    }
  }

  const Pattern& choose(const Expression& select) {
    Value selector = resolve(*select.inner);
    const Variant* fallback = nullptr;
    std::optional<std::string> category;
    for (const Variant& variant : select.variants) {
      if (variant.is_default) fallback = &variant;
      if (const auto* number = std::get_if<Number>(&selector)) {
        if (variant.key.is_number) {
          if (variant.key.number == number->value) return variant.value;
        } else {
          if (!category) category = bundle_.plural_category(*number);
          if (*category == variant.key.name) return variant.value;
        }
      } else if (const auto* text = std::get_if<std::string>(&selector)) {
        if (!variant.key.is_number && variant.key.name == *text) return variant.value;
      }
    }
    return fallback->value;  // the parser guarantees one default variant
  }
};

std::string Bundle::format_pattern(const Pattern& pattern, const Args* args, std::vector<std::string>& errors) const {
  std::string out;
  Scope scope(*this, args, errors);
  scope.write_pattern(pattern, out);
  return out;
}

}  // namespace tovrin::i18n::fluent
