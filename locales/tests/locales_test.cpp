// Checks the shipped catalogues as a whole: they load, every language
// defines the same messages with the same arguments, nothing is left in
// English, and every message formats cleanly with its arguments.
#include "i18n/catalog.hpp"
#include "i18n/fluent.hpp"
#include "i18n/locale.hpp"
#include "i18n/localizer.hpp"

#include <gtest/gtest.h>

#include <expected>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tovrin::i18n;

const std::filesystem::path kRoot = std::filesystem::path(TOVRIN_SOURCE_DIR) / "locales";

// Messages that may read the same as in English: product and service names,
// codes, symbols and number shapes, and words every language spells alike.
const std::set<std::string, std::less<>> kSameAsEnglish{
    "badge-beta",         "complete-steam-id",    "connections-faceit-title", "connections-steam-id",
    "connections-steam-title", "dashboard-steam-id", "matches-way-faceit-title", "news-changelog-date",
    "replay-cell-buys",   "replay-key-follow",    "replay-key-step",          "replay-moment-at",
    "replay-team-a",      "replay-team-b",        "showcase-more",
};

// What a message's value uses: every variable, and the variables it selects on.
struct Shape {
  std::set<std::string> variables;
  std::set<std::string> selectors;
  bool operator==(const Shape&) const = default;
};

void walk(const fluent::Pattern& pattern, Shape& shape);

void walk(const fluent::Expression& expr, Shape& shape) {
  using Kind = fluent::Expression::Kind;
  if (expr.kind == Kind::Variable) shape.variables.insert(expr.name);
  if (expr.kind == Kind::Select && expr.inner) {
    if (expr.inner->kind == Kind::Variable) shape.selectors.insert(expr.inner->name);
    walk(*expr.inner, shape);
    for (const auto& variant : expr.variants) walk(variant.value, shape);
  } else if (expr.inner) {
    walk(*expr.inner, shape);
  }
  for (const auto& arg : expr.positional) walk(*arg, shape);
  for (const auto& arg : expr.named) walk(*arg.value, shape);
}

void walk(const fluent::Pattern& pattern, Shape& shape) {
  for (const auto& element : pattern.elements) {
    if (element.expr) walk(*element.expr, shape);
  }
}

// A canonical writing of a pattern, to compare two languages' texts.
std::string spell(const fluent::Pattern& pattern);

std::string spell(const fluent::Expression& expr) {
  using Kind = fluent::Expression::Kind;
  switch (expr.kind) {
    case Kind::Variable: return "{$" + expr.name + "}";
    case Kind::String: return expr.value;
    case Kind::Number: return expr.name;
    case Kind::Placeable: return expr.inner ? spell(*expr.inner) : "";
    case Kind::Select: {
      std::string out = "{" + (expr.inner ? spell(*expr.inner) : "") + "->";
      for (const auto& v : expr.variants) out += (v.is_default ? "*[" : "[") + v.key.name + "]" + spell(v.value);
      return out + "}";
    }
    default: return "{" + expr.name + "}";
  }
}

std::string spell(const fluent::Pattern& pattern) {
  std::string out;
  for (const auto& element : pattern.elements) out += element.expr ? spell(*element.expr) : element.text;
  return out;
}

struct Message {
  std::string file;
  std::string id;
  const fluent::Entry* entry = nullptr;
  Shape shape;
};

// The shipped catalogues, loaded once; a file that does not parse fails every test.
const std::expected<Catalog, std::string>& shipped() {
  static const std::expected<Catalog, std::string> loaded = catalog::load_folder(kRoot);
  return loaded;
}

class Catalogues : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shipped()) << shipped().error();
    catalog_ = &*shipped();
  }

  // Every message of a language, in file order.
  static std::vector<Message> messages(std::string_view code) {
    std::vector<Message> out;
    const auto* resources = catalog_->resources(code);
    if (resources == nullptr) return out;
    for (std::size_t i = 0; i < resources->size(); ++i) {
      for (const auto& entry : (*resources)[i]->entries) {
        Message m{std::string(kFiles[i]), entry.id, &entry, {}};
        if (entry.value) walk(*entry.value, m.shape);
        out.push_back(std::move(m));
      }
    }
    return out;
  }

  static Locales all_languages() {
    std::vector<LocaleInfo> entries;
    std::int32_t order = 0;
    for (std::string_view code : kLanguages) {
      entries.push_back({std::string(code), std::string(code), std::string(code), LocaleStatus::Public,
                         std::nullopt, order++});
    }
    return Locales(std::move(entries));
  }

  static inline const Catalog* catalog_ = nullptr;
};

TEST_F(Catalogues, every_language_has_all_files_as_messages_only) {
  for (std::string_view code : kLanguages) {
    const auto* resources = catalog_->resources(code);
    ASSERT_NE(resources, nullptr) << code;
    EXPECT_EQ(resources->size(), kFiles.size()) << code;
    for (const auto& m : messages(code)) {
      EXPECT_EQ(m.entry->kind, fluent::Entry::Kind::Message) << code << " " << m.id;
      EXPECT_TRUE(m.entry->value.has_value()) << code << " " << m.id;
      EXPECT_TRUE(m.entry->attributes.empty()) << code << " " << m.id;
    }
  }
}

TEST_F(Catalogues, languages_agree_on_messages_arguments_and_selectors) {
  const auto base = messages("pl");
  ASSERT_GT(base.size(), 1300u);
  for (std::string_view code : kLanguages) {
    const auto other = messages(code);
    ASSERT_EQ(other.size(), base.size()) << code;
    for (std::size_t i = 0; i < base.size(); ++i) {
      ASSERT_EQ(other[i].file + "/" + other[i].id, base[i].file + "/" + base[i].id) << code << " at " << i;
      EXPECT_EQ(other[i].shape.variables, base[i].shape.variables) << code << " " << base[i].id;
      EXPECT_EQ(other[i].shape.selectors, base[i].shape.selectors) << code << " " << base[i].id;
    }
  }
}

TEST_F(Catalogues, nothing_is_left_in_english) {
  std::map<std::string, std::string, std::less<>> english;
  for (const auto& m : messages("en")) english[m.id] = spell(*m.entry->value);
  for (std::string_view code : kLanguages) {
    if (code == "en") continue;
    for (const auto& m : messages(code)) {
      if (kSameAsEnglish.contains(m.id)) continue;
      EXPECT_NE(spell(*m.entry->value), english[m.id]) << code << " " << m.id << " is the English text";
    }
  }
}

// Each message formats with exactly its arguments and no resolver error;
// selectors are tried with the numbers that reach every plural category.
TEST_F(Catalogues, every_message_formats_cleanly_in_every_language) {
  const Locales locales = all_languages();
  for (std::string_view code : kLanguages) {
    auto bundle = localizer::bundle(locales, code, *catalog_->resources(code));
    for (const auto& m : messages(code)) {
      const auto* entry = bundle->message(m.id);
      ASSERT_NE(entry, nullptr) << code << " " << m.id;
      for (double n : {0.0, 1.0, 2.0, 5.0, 22.0, 1001.0}) {
        fluent::Args args;
        for (const auto& name : m.shape.variables) {
          if (m.shape.selectors.contains(name)) {
            args.set(name, fluent::Number{n, 0});
          } else {
            args.set(name, std::string("«") + name + "»");
          }
        }
        std::vector<std::string> errors;
        std::string text = bundle->format_pattern(*entry->value, &args, errors);
        EXPECT_TRUE(errors.empty()) << code << " " << m.id << ": " << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(text.find("\u2068"), std::string::npos) << code << " " << m.id;
        EXPECT_EQ(text.find('<'), std::string::npos) << code << " " << m.id;
        EXPECT_FALSE(text.empty()) << code << " " << m.id;
        if (m.shape.selectors.empty()) break;
      }
    }
  }
}

TEST_F(Catalogues, quoted_texts_and_plural_forms_read_as_intended) {
  const Locales locales = all_languages();
  auto pl = Localizer::with_overrides(*catalog_, locales, "pl");
  auto en = Localizer::with_overrides(*catalog_, locales, "en");
  auto de = Localizer::with_overrides(*catalog_, locales, "de");
  auto uk = Localizer::with_overrides(*catalog_, locales, "uk");

  EXPECT_EQ(en->t("error-unknown"), "Something went wrong. Please try again.");
  EXPECT_EQ(en->t("locale-preview"), "preview");
  EXPECT_EQ(en->t("help-fallback-language"), "This page is not available in your language yet.");
  EXPECT_EQ(en->tn("error-rate_limited-retry", {{"seconds", 1}}),
            "Too many attempts. Please try again in 1 second.");
  EXPECT_EQ(en->tn("matches-count", {{"count", 2}}), "2 matches");
  EXPECT_EQ(en->tn("matches-size-gb", {{"whole", 1}, {"tenth", 5}}), "1.5 GB");
  EXPECT_EQ(pl->tn("matches-size-gb", {{"whole", 1}, {"tenth", 5}}), "1,5\u00a0GB");
  EXPECT_EQ(en->error("arena.not_found"), en->t("error-arena-not_found"));
  EXPECT_EQ(en->error("no.such_code"), "Something went wrong. Please try again.");

  // Polish: one, few, many.
  EXPECT_EQ(pl->tn("matches-count", {{"count", 1}}), "1 mecz");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 3}}), "3 mecze");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 5}}), "5 meczów");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 22}}), "22 mecze");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 12}}), "12 meczów");
  // Ukrainian: 21 is one, 11 is many.
  EXPECT_EQ(uk->tn("matches-rounds", {{"count", 21}}), "21 раунд");
  EXPECT_EQ(uk->tn("matches-rounds", {{"count", 11}}), "11 раундів");
  EXPECT_EQ(uk->tn("matches-rounds", {{"count", 3}}), "3 раунди");
  EXPECT_EQ(de->tn("sets-count", {{"count", 1}}), "1 Set");

  // The amount comes first with a no-break space everywhere but in English.
  for (std::string_view code : kLanguages) {
    if (code == "en") continue;
    auto l10n = Localizer::with_overrides(*catalog_, locales, code);
    EXPECT_EQ(l10n->ts("price", {{"amount", "50"}, {"symbol", "zł"}}), "50\u00a0zł") << code;
  }
  EXPECT_EQ(en->ts("price", {{"amount", "49.99"}, {"symbol", "$"}}), "$49.99");
}

}  // namespace
