/*
 * Checks the path from Fluent sources to finished text: a Catalog is built from per-language
 * files, and a Localizer picks messages from it along the fallback chain of its language. The
 * Localizer tests use the shared in-memory catalogue, whose texts differ by language so that a
 * result shows which language answered. Catalog tests alter a fresh copy of the sources instead,
 * because the shared catalogue is immutable. Lookups that fail still return text, so log captures
 * are used to see the failure itself.
 */
#include "i18n/localizer.hpp"

#include "common/log.hpp"
#include "i18n/tests/test_catalog.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tovrin::i18n;

namespace {

// Lists every language as public with no fallback of its own, so each chain is just the language
// and then Polish. The code also serves as format locale, and sort order follows kLanguages.
Locales all_languages() {
  std::vector<LocaleInfo> entries;
  int order = 0;
  for (std::string_view code : kLanguages) {
    entries.push_back(LocaleInfo{std::string(code), std::string(code), std::string(code), LocaleStatus::Public,
                                 std::nullopt, order++});
  }
  return Locales(std::move(entries));
}

}  // namespace

// The "category" message prints the chosen plural category and then the number, so one string
// checks both the plural rule and the digit grouping. The message has a variant for each category,
// so "other" means the language chose it and not that a variant was absent.
TEST(Localizer, plural_categories_of_every_language) {
  // Each row: the categories of 0, 1, 2, 5, 22 and 1001, then 1001 as written.
  struct Case {
    std::string code;
    std::vector<std::string> categories;
    std::string thousand;
  } cases[] = {
      {"pl", {"many", "one", "few", "many", "few", "many"}, "1001"},
      {"en", {"other", "one", "other", "other", "other", "other"}, "1,001"},
      {"de", {"other", "one", "other", "other", "other", "other"}, "1.001"},
      {"fr", {"one", "one", "other", "other", "other", "other"}, "1\u202f001"},
      {"es", {"other", "one", "other", "other", "other", "other"}, "1001"},
      {"ru", {"many", "one", "few", "many", "few", "one"}, "1\u00a0001"},
      {"uk", {"many", "one", "few", "many", "few", "one"}, "1\u00a0001"},
      {"it", {"other", "one", "other", "other", "other", "other"}, "1.001"},
      {"cs", {"other", "one", "few", "other", "other", "other"}, "1\u00a0001"},
      {"sv", {"other", "one", "other", "other", "other", "other"}, "1\u00a0001"},
      {"sk", {"other", "one", "few", "other", "other", "other"}, "1\u00a0001"},
  };
  Locales locales = all_languages();
  const std::uint64_t numbers[] = {0, 1, 2, 5, 22, 1001};
  for (const auto& c : cases) {
    auto localizer = Localizer::with_overrides(*fixture::small_catalog(), locales, c.code);
    ASSERT_EQ(localizer->code(), c.code);
    // The bound must match the length of numbers and of each categories list. Index 5 is 1001, the
    // only value long enough to be grouped, so it alone uses the row's own spelling.
    for (std::size_t i = 0; i < 6; ++i) {
      std::string text = localizer->tn("category", {{"n", numbers[i]}});
      std::string number = i == 5 ? c.thousand : std::to_string(numbers[i]);
      EXPECT_EQ(text, c.categories[i] + " " + number) << c.code << " " << numbers[i];
      // Fluent can wrap inserted values in the invisible marks U+2068 and U+2069; the output must
      // not contain them.
      EXPECT_EQ(text.find("\u2068"), std::string::npos);
      EXPECT_EQ(text.find("\u2069"), std::string::npos);
    }
    std::string greeting = localizer->ts("greeting", {{"name", "Ola"}});
    EXPECT_EQ(greeting, c.code + " hello Ola");
  }
}

TEST(Localizer, prices_follow_the_language_message) {
  Locales locales = all_languages();
  auto pl = Localizer::with_overrides(*fixture::small_catalog(), locales, "pl");
  auto en = Localizer::with_overrides(*fixture::small_catalog(), locales, "en");
  // The amount is in minor units, so 4999 is 49,99 and 5000 loses its fraction. Where the symbol
  // stands comes from each language's "price" message, and a currency without a symbol, such as
  // XYZ, shows its code.
  EXPECT_EQ(pl->price(4999, "PLN"), "49,99\u00a0zł");
  EXPECT_EQ(pl->price(5000, "PLN"), "50\u00a0zł");
  EXPECT_EQ(en->price(4999, "USD"), "$49.99");
  EXPECT_EQ(en->price(4999, "XYZ"), "XYZ49.99");
}

TEST(Localizer, lookup_walks_the_fallback_chain_and_logs_what_is_missing) {
  Locales locales = all_languages();
  auto en = Localizer::with_overrides(*fixture::small_catalog(), locales, "en");
  // Must exist before the lookups below, since it is their warnings that are checked.
  common::log::Capture capture;
  // English has no such message, so the chain en, pl ends at the Polish text.
  EXPECT_EQ(en->t("only-polish"), "tylko po polsku");
  EXPECT_EQ(en->t("attrs-only"), "value in English");
  auto pl = Localizer::with_overrides(*fixture::small_catalog(), locales, "pl");
  EXPECT_FALSE(pl->has("attrs-only"));  // attributes alone are no value
  // Polish is the last link of the chain, so with no value found there the key itself is returned.
  EXPECT_EQ(pl->t("attrs-only"), "attrs-only");
  EXPECT_EQ(en->t("no-such-key"), "no-such-key");
  EXPECT_TRUE(capture.contains("missing Fluent message"));
  // A missing argument does not discard the message: the placeholder stays readable in the text
  // and the failure is logged.
  EXPECT_EQ(en->ts("greeting", {}), "en hello {$name}");
  EXPECT_TRUE(capture.contains("Fluent message failed to format"));

  EXPECT_EQ(en->error("arena.not_found"), "no arena en");
  // An empty code has no message of its own and ends at "error-unknown".
  EXPECT_EQ(en->error(""), "unknown en");
  // The whole chain is tried for the specific error before the general one: German lacks it, so
  // the Polish text wins over "unknown de".
  EXPECT_EQ(Localizer::with_overrides(*fixture::small_catalog(), locales, "de")->error("arena.not_found"), "no arena pl");
  // The dot becomes a dash because Fluent identifiers cannot contain dots; underscores are allowed
  // and stay.
  EXPECT_EQ(localizer::error_key("arena.not_found"), "error-arena-not_found");
  EXPECT_EQ(localizer::error_key("rate_limited"), "error-rate_limited");

  // A language that is not in the list gets the Polish localizer, and code() says so.
  auto unknown = Localizer::with_overrides(*fixture::small_catalog(), locales, "zz");
  EXPECT_EQ(unknown->code(), "pl");
  EXPECT_EQ(unknown->t("greeting"), "pl hello {$name}");
}

TEST(Localizer, overrides_come_first_and_bad_format_locales_fall_back) {
  // Has the same identifier as a catalogue message, so the result shows which of the two is
  // searched first.
  auto parsed = fluent::parse("greeting = overridden\n");
  std::vector<SharedResource> overrides{std::make_shared<const fluent::Resource>(std::move(parsed.resource))};
  Locales locales = all_languages();
  auto en = Localizer::with_overrides(*fixture::small_catalog(), locales, "en", overrides);
  EXPECT_EQ(en->t("greeting"), "overridden");

  common::log::Capture capture;
  // "!!" cannot be parsed as a locale, so number formatting falls back to the language code "en",
  // seen in the comma grouping below.
  Locales odd({LocaleInfo{"en", "English", "!!", LocaleStatus::Public, std::nullopt, 1}});
  auto fallback = Localizer::with_overrides(*fixture::small_catalog(), odd, "en");
  EXPECT_TRUE(capture.contains("unparsable format_locale"));
  EXPECT_EQ(fallback->number(1234567), "1,234,567");
  // The identifier comes from the code, not from the bad format locale. An unlisted but
  // well-formed "zz" is kept, while "?" is no language code and becomes "pl".
  EXPECT_EQ(localizer::language_id(odd, "en"), "en");
  EXPECT_EQ(localizer::language_id(odd, "zz"), "zz");
  EXPECT_EQ(localizer::language_id(odd, "?"), "pl");
}

TEST(Catalog, reports_syntax_errors_and_repeated_identifiers) {
  auto sources = fixture::small_sources();
  // Two files are broken, in different languages. The error must name the earlier one in source
  // order, en/errors.ftl.
  sources[1].files[1].text += "broken = {\n";
  sources[3].files[0].text += "oops = {\n";
  auto bad = Catalog::create(sources);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, Error::Kind::FluentSyntax);
  EXPECT_EQ(bad.error().message.rfind("en/errors.ftl: Fluent syntax errors: [", 0), 0u) << bad.error().message;

  sources = fixture::small_sources();
  // "greeting" is already in the common file, so identifiers must be unique across all files of a
  // language, not just within one.
  sources[0].files[1].text += "greeting = again\n";
  bad = Catalog::create(sources);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), (Error{Error::Kind::DefinedTwice, "pl/errors.ftl: `greeting` is defined twice"}));

  sources = fixture::small_sources();
  // A term keeps its leading dash in its identifier, so "-greeting" does not clash with the
  // message "greeting".
  sources[0].files[1].text += "-greeting = a term\n";
  auto ok = Catalog::create(sources);
  ASSERT_TRUE(ok) << ok.error().message;
  EXPECT_EQ(catalog::entry_ids(*ok->resources("pl")->at(1)).back(), "-greeting");
}

// The catalogues of the source tree, once they are all there.
TEST(Catalog, built_in_catalogues_load_and_price_as_intended) {
  std::filesystem::path root = std::filesystem::path(TOVRIN_SOURCE_DIR) / "locales";
  for (std::string_view code : kLanguages) {
    for (std::string_view file : kFiles) {
      // One absent file skips the whole test, so the checks below run only on a complete set.
      if (!std::filesystem::exists(root / code / (std::string(file) + ".ftl"))) {
        GTEST_SKIP() << "catalogue files not complete yet";
      }
    }
  }
  auto catalog = catalog::load_folder(root);
  ASSERT_TRUE(catalog) << catalog.error().message;
  for (std::string_view code : kLanguages) EXPECT_EQ(catalog->resources(code)->size(), 11u);
  Locales locales = all_languages();
  EXPECT_EQ(Localizer::with_overrides(*catalog, locales, "pl")->price(4999, "PLN"), "49,99\u00a0zł");
  EXPECT_EQ(Localizer::with_overrides(*catalog, locales, "en")->price(4999, "USD"), "$49.99");
}
