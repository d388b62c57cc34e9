// Fluent: the syntax of the message catalogues, and the bundle that formats
// their messages with arguments and CLDR plural selection. Used by the
// catalogue loader and the localizer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tovrin::i18n::fluent {

// ---- syntax tree ----

struct Expression;

struct PatternElement {
  std::string text;                  // used when expr is empty
  std::shared_ptr<Expression> expr;  // a placeable
};

struct Pattern {
  std::vector<PatternElement> elements;
};

struct VariantKey {
  bool is_number = false;
  std::string name;  // identifier, or the number literal's text
  double number = 0;
};

struct Variant {
  VariantKey key;
  Pattern value;
  bool is_default = false;
};

struct NamedArgument {
  std::string name;
  std::shared_ptr<Expression> value;
};

struct Expression {
  enum class Kind { String, Number, Variable, Message, Term, Function, Placeable, Select };
  Kind kind = Kind::String;
  std::string name;       // variable, message, term or function name; literal's source for numbers
  std::string attribute;  // message or term attribute, may be empty
  std::string value;      // string literal, unescaped
  double number = 0;
  int fraction_digits = 0;  // of a number literal
  std::vector<std::shared_ptr<Expression>> positional;
  std::vector<NamedArgument> named;
  bool has_call = false;              // term reference with an argument list
  std::shared_ptr<Expression> inner;  // placeable's expression, or the selector
  std::vector<Variant> variants;
};

struct Attribute {
  std::string id;
  Pattern value;
};

struct Entry {
  enum class Kind { Message, Term };
  Kind kind = Kind::Message;
  std::string id;
  std::optional<Pattern> value;
  std::vector<Attribute> attributes;
};

struct Resource {
  std::vector<Entry> entries;  // comments are not kept
};

struct SyntaxError {
  std::size_t line = 0;  // 1-based line where the entry that failed starts
  std::size_t offset = 0;
  std::string message;
};

struct ParseResult {
  Resource resource;              // the entries that parsed
  std::vector<SyntaxError> errors;  // one per part that did not parse
};

ParseResult parse(std::string_view source);

// "SyntaxError { line: 3, message: \"...\" }" style rendering of one error.
std::string debug(const SyntaxError& error);

// ---- values and arguments ----

struct Number {
  double value = 0;
  int minimum_fraction_digits = 0;  // 0: none given
  // Written as this text in its place while variants are chosen by the
  // number: the hole of a form a page script fills with its own count.
  std::optional<std::string> shown = std::nullopt;
};

using Value = std::variant<std::monostate, std::string, Number>;

class Args {
 public:
  void set(std::string name, Value value);  // a repeated name keeps the later value
  const Value* get(std::string_view name) const;
  bool empty() const { return values_.empty(); }

 private:
  std::vector<std::pair<std::string, Value>> values_;
};

// Fluent's own writing of a number: shortest plain decimal, padded to the
// minimum fraction digits.
std::string default_number_text(const Number& number);

// ---- bundle ----

class Bundle {
 public:
  // Gives the text of a number placed into a message, or none for the default.
  using NumberFormatter = std::function<std::optional<std::string>(const Number&)>;

  // locale_id: a BCP 47 language identifier; its CLDR plural rules select variants.
  explicit Bundle(std::string locale_id);
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  const std::string& locale() const { return locale_; }
  void set_use_isolating(bool on) { isolating_ = on; }
  void set_number_formatter(NumberFormatter formatter) { number_formatter_ = std::move(formatter); }

  // Adds every entry; an identifier already defined is replaced.
  void add_resource_overriding(std::shared_ptr<const Resource> resource);

  const Entry* message(std::string_view id) const;
  const Entry* term(std::string_view id) const;

  // Formats a pattern; resolver errors are appended to `errors` in readable form,
  // and what failed is written in Fluent's fallback form ("{$name}" and so on).
  std::string format_pattern(const Pattern& pattern, const Args* args, std::vector<std::string>& errors) const;

  // The CLDR plural category ("one", "few", ...) of a number in this locale.
  std::string plural_category(const Number& number) const;
  // Each plural category of this locale with a number of it, a whole one
  // where whole numbers reach the category.
  std::vector<std::pair<std::string, Number>> plural_samples() const;

 private:
  struct Plurals;
  friend class Scope;
  std::string locale_;
  bool isolating_ = true;
  NumberFormatter number_formatter_;
  std::vector<std::shared_ptr<const Resource>> resources_;
  std::map<std::string, const Entry*, std::less<>> messages_;
  std::map<std::string, const Entry*, std::less<>> terms_;
  std::unique_ptr<Plurals> plurals_;
};

}  // namespace tovrin::i18n::fluent
