// The resolver: arguments, bundles of resources for one locale, plural
// categories and the writing of a pattern with its errors.
#include "i18n/fluent.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

namespace tovrin::i18n::fluent {
namespace {

// The count belongs to one Scope, so the limit covers a whole format_pattern call with its nested
// messages, terms and variants. The hundredth placeable is still written and the next one is
// refused.
constexpr int kMaxPlaceables = 100;

}  // namespace

// Setting a name again replaces its value in place, so names stay unique and get can stop at its
// first match.
void Args::set(std::string name, Value value) {
  for (auto& [key, existing] : values_) {
    if (key == name) {
      existing = std::move(value);
      return;
    }
  }
  values_.emplace_back(std::move(name), std::move(value));
}

// The result points into the argument list, so a later set may invalidate it. An unknown name
// gives null, which resolve treats like an empty value.
const Value* Args::get(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (key == name) return &value;
  }
  return nullptr;
}

// Writes the shortest plain decimal that reads back as the same double, then pads with zeros. With
// a minimum of 2, 3 becomes "3.00" and 1.5 becomes "1.50", while 1.234 keeps its three digits
// because the minimum never cuts.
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

// A null rules pointer is a valid state: plural_category then answers "other" and plural_samples
// offers that category alone.
struct Bundle::Plurals {
  icu::Locale locale;
  std::unique_ptr<icu::PluralRules> rules;
};

Bundle::Bundle(std::string locale_id) : locale_(std::move(locale_id)), plurals_(std::make_unique<Plurals>()) {
  UErrorCode status = U_ZERO_ERROR;
  plurals_->locale = icu::Locale::forLanguageTag(locale_, status);
  if (U_FAILURE(status)) plurals_->locale = icu::Locale::getRoot();
  // ICU calls do nothing when handed a failing status, so it must be cleared or the rules would
  // not load after a bad language tag.
  status = U_ZERO_ERROR;
  plurals_->rules.reset(icu::PluralRules::forLocale(plurals_->locale, UPLURAL_TYPE_CARDINAL, status));
  if (U_FAILURE(status)) plurals_->rules.reset();
}

Bundle::~Bundle() = default;

// The maps hold pointers into the resource, which stay valid because resources_ keeps it alive. A
// later entry with the same id wins. Messages and terms have separate maps, so they may share an
// id.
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

// CLDR rules look at the visible fraction digits: in English 1 is "one" but 1.0 is "other". A
// double cannot carry that trailing zero, so a number with a minimum is formatted first and the
// rules judge the formatted form.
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
    // This catches a failed select as well as failed formatting, since both report through the
    // same status. The bare double then decides.
    if (U_FAILURE(status)) category = plurals_->rules->select(number.value);
  } else {
    category = plurals_->rules->select(number.value);
  }
  std::string out;
  category.toUTF8String(out);
  return out;
}

// Gives one example number per plural category. A category for which ICU has no sample is skipped,
// so the list can be shorter than the keyword list.
std::vector<std::pair<std::string, Number>> Bundle::plural_samples() const {
  if (!plurals_->rules) return {{"other", Number{2, 0}}};
  std::vector<std::pair<std::string, Number>> out;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> keywords(plurals_->rules->getKeywords(status));
  if (U_FAILURE(status) || !keywords) return {{"other", Number{2, 0}}};
  while (const icu::UnicodeString* keyword = keywords->snext(status)) {
    if (U_FAILURE(status)) break;
    // Whole samples come first where the category has any.
    double sample = 0;
    UErrorCode sampled = U_ZERO_ERROR;
    if (plurals_->rules->getSamples(*keyword, &sample, 1, sampled) < 1 || U_FAILURE(sampled)) continue;
    std::string name;
    keyword->toUTF8String(name);
    out.emplace_back(std::move(name), Number{sample, 0});
  }
  return out;
}

// Holds the state of one formatting call. write_pattern and write_expression call each other,
// sharing the error list, the placeable count and the current arguments. The bundle, arguments and
// errors are borrowed and must outlive it.
class Scope {
 public:
  Scope(const Bundle& bundle, const Args* args, std::vector<std::string>& errors)
      : bundle_(bundle), args_(args), errors_(errors) {}

  void write_pattern(const Pattern& pattern, std::string& out) {
    // The list holds only the patterns being written now, so using a message twice side by side is
    // fine. If a refers to b and b back to a, the second visit to a writes the mark instead of
    // recursing forever.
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
      // The count stays above the limit, so enclosing patterns also stop at their own next
      // placeable, after writing any text before it. Leaving by break lets the pop below run, and
      // too_many_ keeps the error to one.
      if (++placeables_ > kMaxPlaceables) {
        if (!too_many_) errors_.push_back("Too many placeables");
        too_many_ = true;
        break;
      }
      const Expression& inner = element.expr->kind == Expression::Kind::Placeable && element.expr->inner
                                    ? *element.expr->inner
                                    : *element.expr;
      // The isolate marks keep a right-to-left value from reordering the text around it. A pattern
      // with a single element has no such text, and string literals, messages and terms go in
      // unmarked.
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
    // A text already attached to the number wins, then the bundle's formatter. A formatter that
    // returns nothing leaves the number to the default form.
    if (number.shown) return *number.shown;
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

  // An entry may have attributes but no value, so null can come back for an entry that exists.
  // Callers report that as unknown too.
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
    // The term sees only the literals named in the reference, not the caller's variables. args_
    // must be put back afterwards, because local ends with this function.
    Args local;
    for (const NamedArgument& named : expr.named) local.set(named.name, literal(*named.value));
    const Args* saved = args_;
    args_ = &local;
    write_pattern(*pattern, out);
    args_ = saved;
  }

  // Any kind other than String is read as a number, so callers must pass only those two kinds.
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
        // Other kinds are rendered to text first, so as selectors they can match named keys but
        // not numeric ones.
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
        // resolve has already recorded the error, so only the visible placeholder is written here.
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

  // The first match in written order wins, even over a more exact key further down. For a number,
  // numeric keys compare by value and named keys by plural category. A missing variable matches
  // nothing and takes the default.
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
          // The category is worked out at most once, and only when a named key is reached.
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
