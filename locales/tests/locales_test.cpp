// Checks the shipped catalogues as a whole: they load, every language
// defines the same messages with the same arguments, nothing is left in
// English, and every message formats cleanly with its arguments.
#include "i18n/catalog.hpp"
#include "i18n/fluent.hpp"
#include "i18n/locale.hpp"
#include "i18n/localizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tovrin::i18n;

// The source path is compiled in, so the tests read the source tree's catalogues whatever
// directory they are run from.
const std::filesystem::path kRoot = std::filesystem::path(TOVRIN_SOURCE_DIR) / "locales";

// Messages that may read the same as in English: product and service names,
// codes, symbols and number shapes, and words every language spells alike.
const std::set<std::string, std::less<>> kSameAsEnglish{
    "badge-beta",         "complete-steam-id",    "connections-faceit-title", "connections-steam-id",
    "connections-steam-title", "dashboard-steam-id", "matches-way-faceit-title", "news-changelog-date",
    "replay-cell-buys",   "replay-moment-at",     "replay-team-a",            "replay-team-b",
    "showcase-more",
    // Keys that many languages' keyboards print as English ones do.
    "key-caps-lock", "key-ctrl", "key-escape", "key-home", "key-shift",
};

// The same in one language only: words that language borrows from English or
// spells as English does.
const std::set<std::pair<std::string_view, std::string_view>> kSameAsEnglishIn{
    {"de", "nav-community"},  {"es", "arenas-count"},         {"es", "overlay-title"},
    {"es", "overlays-title"}, {"es", "set-arenas-title"},     {"es", "team-stat-arenas"},
    {"fr", "overlay-title"},  {"fr", "overlays-title"},       {"fr", "team-active-badge"},
    {"it", "overlay-title"},  {"it", "replay-overtime"},      {"it", "tickets-kind-account"},
    {"sv", "matches-col-state"}, {"sv", "showcase-step-stand"},
};

// What a language's texts must not hold, and why.
struct Never {
  std::string_view text;
  bool whole_word;  // else any occurrence
  std::string_view why;
};

// Each language: the form of address its files' heads state, and what its
// messages never hold: terms players do not use, typography the language does
// not write, pronouns of the other form of address, letters of a neighbour.
struct House {
  std::string_view code;
  // Must equal, character for character, what follows "# Address: " in the language's files; the
  // quotes and brackets are part of it.
  std::string_view address;
  std::vector<Never> never;
};

// Gives each text the same rule and reason. Never keeps views, so the texts and the reason must
// outlive the result; the string literals passed in this file do.
std::vector<Never> listed(std::initializer_list<std::string_view> texts, bool whole_word, std::string_view why) {
  std::vector<Never> out;
  for (std::string_view text : texts) out.push_back({text, whole_word, why});
  return out;
}
// For terms that also occur inside harmless words: French "te" is banned as a word, yet "texte"
// must pass.
std::vector<Never> words(std::initializer_list<std::string_view> texts, std::string_view why) {
  return listed(texts, true, why);
}
// For stems and single letters, found anywhere. Leaving off a stem's first letter covers both
// cases: "uperposition" is found in "Superposition" and in "superposition".
std::vector<Never> parts(std::initializer_list<std::string_view> texts, std::string_view why) {
  return listed(texts, false, why);
}

// Appends the lists in order. The elements of an initializer_list are const, so the entries are
// copied rather than moved.
std::vector<Never> joined(std::initializer_list<std::vector<Never>> lists) {
  std::vector<Never> out;
  for (const auto& list : lists) out.insert(out.end(), list.begin(), list.end());
  return out;
}

// A language folder without a row here fails the form-of-address test, so a new language needs
// one. The search for banned texts goes by these rows alone.
const std::vector<House>& houses() {
  static const std::vector<House> list{
      {"pl", "informal (\"ty\")", words({"Pan", "Pani", "Pana", "Państwo", "Państwa"}, "formal address")},
      {"en", "\"you\"; English makes no formal or informal distinction",
       parts({"\u2019"}, "the apostrophe is written '")},
      {"de", "informal (\"du\")", parts({"Teilen-Code"}, "a share code is a Share-Code")},
      {"fr", "formal (\"vous\")",
       joined({parts({"uperposition"}, "the overlay is l'overlay"), parts({"toutes les quelques"}, "not French"),
               words({"tu", "Tu", "toi", "ton", "Ton", "ta", "Ta", "tes", "Tes", "te"}, "informal address")})},
      {"es", "informal (\"tú\")",
       joined({parts({"uperposici"}, "the overlay is el overlay"),
               words({"usted", "Usted", "ustedes", "Ustedes"}, "formal address")})},
      {"ru", "formal (\"вы\")",
       joined({words({"ты", "Ты", "тебя", "тебе", "тобой", "твой", "Твой", "твоя", "твоё", "твои", "Твои", "твоего",
                      "твоей", "твоих"},
                     "informal address"),
               parts({"і", "ї", "є", "ґ"}, "a Ukrainian letter")})},
      {"uk", "formal (\"ви\")",
       joined({words({"ти", "Ти", "тебе", "тобі", "тобою", "твій", "Твій", "твоя", "твоє", "твої", "Твої", "твого",
                      "твоєї", "твоїх"},
                     "informal address"),
               parts({"ы", "э", "ъ", "ё"}, "a Russian letter")})},
      {"it", "informal (\"tu\")",
       joined({parts({"ovrapposizion"}, "the overlay is l'overlay"), parts({"ogni pochi"}, "not Italian")})},
      {"cs", "formal (\"vy\")",
       joined({parts({"řekryv"}, "the overlay is overlay"),
               parts({"ozvánkov"}, "an invite link is an odkaz s pozvánkou"),
               parts({"\u2014"}, "the dash is a spaced en dash"), parts({"ä", "ľ", "ĺ", "ŕ", "ô"}, "a Slovak letter"),
               words({"tvůj", "tvoje", "tvá", "tvé", "tvého", "tvých", "tebe", "tobě", "tebou"}, "informal address")})},
      {"sv", "informal (\"du\")", parts({"rond", "Rond"}, "a round is a runda")},
      {"sk", "formal (\"vy\")",
       joined({parts({"rekryt"}, "the overlay is overlay"), parts({"\u2014"}, "the dash is a spaced en dash"),
               parts({"ř", "ů", "ě"}, "a Czech letter"),
               words({"tvoj", "tvoja", "tvoje", "tvojho", "tvojich", "tebe", "tebou"}, "informal address")})},
  };
  return list;
}

// Whether text holds word with no letter right before or after it. Letters
// outside ASCII count as letters, except the marks that end a word in these
// languages (apostrophe, quotes, dashes, the no-break space).
bool holds_word(std::string_view text, std::string_view word) {
  // Each mark takes several bytes in UTF-8, so the text beside a match is compared with whole
  // strings, not with one character.
  static constexpr std::string_view kMarks[] = {"\u2019", "\u00ab", "\u00bb", "\u00a0", "\u201e",
                                                "\u201c", "\u201d", "\u2013", "\u2014", "\u2026"};
  // Whether the text on one side of a match leaves the match a word of its own.
  auto apart = [](std::string_view side, bool after) {
    // Nothing on this side: the match begins or ends the text.
    if (side.empty()) return true;
    // The byte that touches the match. It is made unsigned because std::isalnum is undefined for
    // negative values, which UTF-8 bytes give where char is signed.
    auto c = static_cast<unsigned char>(after ? side.front() : side.back());
    // An ASCII digit joins the word as a letter does: "Pan." holds the word "Pan", "Pan2" does
    // not.
    if (c < 0x80) return !std::isalnum(c);
    // A byte from 0x80 up is part of a longer character, which parts words only when it is a
    // listed mark. "tu" in "tué" is therefore no word, while "tu" before a no-break space is.
    return std::ranges::any_of(kMarks, [&](std::string_view mark) {
      return after ? side.starts_with(mark) : side.ends_with(mark);
    });
  };
  // A rejected match does not end the search. For "te" in "texte, te" the matches at 0 and 3 touch
  // the x, and the one at 7 counts.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if (apart(text.substr(0, at), false) && apart(text.substr(at + word.size()), true)) return true;
  }
  return false;
}

// What a message's value uses: every variable, and the variables it selects on.
struct Shape {
  // Sets, because a translation may reorder variables or repeat them in several plural forms and
  // still use the same arguments.
  std::set<std::string> variables;
  // Filled from the same names as variables, so it is a subset of them; the formatting tests go
  // through variables and look each one up here.
  std::set<std::string> selectors;
  bool operator==(const Shape&) const = default;
};

// Declared ahead because patterns hold expressions and expressions hold patterns, so the two
// overloads call each other.
void walk(const fluent::Pattern& pattern, Shape& shape);

// Adds what an expression uses to shape and clears nothing, so one Shape gathers a whole message.
// Kinds other than variables and selects add nothing themselves, but what they wrap and their
// arguments are still searched.
void walk(const fluent::Expression& expr, Shape& shape) {
  using Kind = fluent::Expression::Kind;
  if (expr.kind == Kind::Variable) shape.variables.insert(expr.name);
  if (expr.kind == Kind::Select && expr.inner) {
    // Only a selector that is itself a variable is noted as one. The walk on the next line adds
    // the same name to variables.
    if (expr.inner->kind == Kind::Variable) shape.selectors.insert(expr.inner->name);
    walk(*expr.inner, shape);
    // Every variant is searched, not just the default, so a variable used in a single plural form
    // still counts as an argument of the message.
    for (const auto& variant : expr.variants) walk(variant.value, shape);
  } else if (expr.inner) {
    walk(*expr.inner, shape);
  }
  for (const auto& arg : expr.positional) walk(*arg, shape);
  for (const auto& arg : expr.named) walk(*arg.value, shape);
}

void walk(const fluent::Pattern& pattern, Shape& shape) {
  for (const auto& element : pattern.elements) {
    // Plain text has no expression and uses no variable.
    if (element.expr) walk(*element.expr, shape);
  }
}

// A canonical writing of a pattern, to compare two languages' texts.
std::string spell(const fluent::Pattern& pattern);

// Strings lose their quotes and nested placeables their braces, so two ways of writing the same
// text compare equal. The kinds that reach the default branch are spelled by name alone, without
// their arguments.
std::string spell(const fluent::Expression& expr) {
  using Kind = fluent::Expression::Kind;
  switch (expr.kind) {
    case Kind::Variable: return "{$" + expr.name + "}";
    case Kind::String: return expr.value;
    case Kind::Number: return expr.name;
    case Kind::Placeable: return expr.inner ? spell(*expr.inner) : "";
    case Kind::Select: {
      // A select on $count with the forms "match" and "matches" becomes
      // {{$count}->[one]match*[other]matches}. All forms are in the one string, so a difference in
      // any of them makes two messages differ.
      std::string out = "{" + (expr.inner ? spell(*expr.inner) : "") + "->";
      for (const auto& v : expr.variants) out += (v.is_default ? "*[" : "[") + v.key.name + "]" + spell(v.value);
      return out + "}";
    }
    default: return "{" + expr.name + "}";
  }
}

// Joins the elements with nothing between them, so the spaces in the text elements count in a
// comparison.
std::string spell(const fluent::Pattern& pattern) {
  std::string out;
  for (const auto& element : pattern.elements) out += element.expr ? spell(*element.expr) : element.text;
  return out;
}

struct Message {
  std::string file;
  std::string id;
  // Borrowed from the catalogue that shipped() keeps in a static, so it stays valid for as long as
  // the tests run.
  const fluent::Entry* entry = nullptr;
  Shape shape;
};

// The shipped catalogues, loaded once; a file that does not parse fails every test.
const std::expected<Catalog, tovrin::i18n::Error>& shipped() {
  // The result is kept even when loading fails, so the folder is read once and each test then
  // reports the same error.
  static const std::expected<Catalog, tovrin::i18n::Error> loaded = catalog::load_folder(kRoot);
  return loaded;
}

// Points catalog_ at the shared catalogue before each test. The helpers read that pointer, so they
// may be called only once SetUp has run.
class Catalogues : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs with catalog_
    // unset. The message after << is evaluated only on failure, when there is an error to read.
    ASSERT_TRUE(shipped()) << shipped().error().message;
    catalog_ = &*shipped();
  }

  // Every message of a language, in file order.
  static std::vector<Message> messages(std::string_view code) {
    std::vector<Message> out;
    const auto* resources = catalog_->resources(code);
    // An unknown language gives an empty list, over which a loop would pass without checking
    // anything. The first test therefore asserts that each language has resources.
    if (resources == nullptr) return out;
    for (std::size_t i = 0; i < resources->size(); ++i) {
      for (const auto& entry : (*resources)[i]->entries) {
        // The file name is taken by position, so resource i must be the one loaded from kFiles[i],
        // and there must be no more resources than names.
        Message m{std::string(kFiles[i]), entry.id, &entry, {}};
        // An entry without a value keeps an empty shape here and is reported by the first test.
        if (entry.value) walk(*entry.value, m.shape);
        out.push_back(std::move(m));
      }
    }
    return out;
  }

  // Builds the locale table by hand, so the tests depend on kLanguages alone. The code fills all
  // three text fields, each language is public, and the order counts up from 0.
  static Locales all_languages() {
    std::vector<LocaleInfo> entries;
    std::int32_t order = 0;
    for (std::string_view code : kLanguages) {
      entries.push_back({std::string(code), std::string(code), std::string(code), LocaleStatus::Public,
                         std::nullopt, order++});
    }
    return Locales(std::move(entries));
  }

  // Static so that the static helpers can reach it; it owns nothing.
  static inline const Catalog* catalog_ = nullptr;
};

// The later tests read a message's value without asking whether there is one, so they stand on the
// rule checked here.
TEST_F(Catalogues, every_language_has_all_files_as_messages_only) {
  for (std::string_view code : kLanguages) {
    const auto* resources = catalog_->resources(code);
    ASSERT_NE(resources, nullptr) << code;
    // messages() names files by position, which holds only if no file is missing or extra.
    EXPECT_EQ(resources->size(), kFiles.size()) << code;
    for (const auto& m : messages(code)) {
      EXPECT_EQ(m.entry->kind, fluent::Entry::Kind::Message) << code << " " << m.id;
      EXPECT_TRUE(m.entry->value.has_value()) << code << " " << m.id;
      // The other tests look only at a message's value, so text in an attribute would escape them.
      EXPECT_TRUE(m.entry->attributes.empty()) << code << " " << m.id;
    }
  }
}

// Polish is the reference and the other languages are compared with it position by position, so
// the order of messages within a file must agree too.
TEST_F(Catalogues, languages_agree_on_messages_arguments_and_selectors) {
  const auto base = messages("pl");
  // Two empty lists would agree with each other, so a floor on the number of messages keeps a
  // failed or cut-down load from passing.
  ASSERT_GT(base.size(), 1300u);
  for (std::string_view code : kLanguages) {
    const auto other = messages(code);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(other.size(), base.size()) << code;
    for (std::size_t i = 0; i < base.size(); ++i) {
      // Stops at the first mismatch: one message added or left out shifts all that follow, and
      // each of them would then be reported as well.
      ASSERT_EQ(other[i].file + "/" + other[i].id, base[i].file + "/" + base[i].id) << code << " at " << i;
      EXPECT_EQ(other[i].shape.variables, base[i].shape.variables) << code << " " << base[i].id;
      // If Polish selects on $count, the other languages must do so too, even one whose forms read
      // alike.
      EXPECT_EQ(other[i].shape.selectors, base[i].shape.selectors) << code << " " << base[i].id;
    }
  }
}

TEST_F(Catalogues, nothing_is_left_in_english) {
  std::map<std::string, std::string, std::less<>> english;
  // Indexed by id, because a translation is compared with the English message of the same name,
  // wherever it stands.
  for (const auto& m : messages("en")) english[m.id] = spell(*m.entry->value);
  for (std::string_view code : kLanguages) {
    if (code == "en") continue;
    for (const auto& m : messages(code)) {
      // An id is excused either in all languages or in this one only: "nav-community" may match
      // English in German but not in French.
      if (kSameAsEnglish.contains(m.id) || kSameAsEnglishIn.contains({code, m.id})) continue;
      EXPECT_NE(spell(*m.entry->value), english[m.id]) << code << " " << m.id << " is the English text";
    }
  }
}

// Reads the files' raw text, as the statement it looks for stands in a comment at the head of each
// file.
TEST_F(Catalogues, every_file_states_its_language_form_of_address) {
  auto sources = catalog::read_folder(kRoot);
  ASSERT_TRUE(sources) << sources.error().message;
  for (const LanguageSource& language : *sources) {
    auto house = std::ranges::find(houses(), language.code, &House::code);
    // Fatal, because house is dereferenced for each file below.
    ASSERT_NE(house, houses().end()) << language.code;
    for (const SourceFile& file : language.files) {
      // The head comment: the lines before the first line that is no single-hash comment.
      std::vector<std::string> stated;
      std::istringstream lines(file.text);
      // The loop asks for a hash and a space, so a blank line, a "##" heading or a bare "#" ends
      // the head. A statement further down does not count.
      for (std::string line; std::getline(lines, line) && line.starts_with("# ");) {
        // 11 is the length of "# Address: ", so only the wording after it is kept.
        if (line.starts_with("# Address: ")) stated.push_back(line.substr(11));
      }
      // Comparing whole lists demands exactly one statement: none fails, and so does the same one
      // given twice.
      EXPECT_EQ(stated, std::vector<std::string>{std::string(house->address)}) << language.code << "/" << file.name;
    }
  }
}

TEST_F(Catalogues, each_language_keeps_its_terms_typography_and_address) {
  for (const House& house : houses()) {
    for (const auto& m : messages(house.code)) {
      // The spelling holds all plural forms at once, so a banned word in a rarely chosen form is
      // found without formatting the message for each number.
      const std::string text = spell(*m.entry->value);
      for (const Never& never : house.never) {
        // Both searches respect case, which is why the lists give "tu" and "Tu" separately.
        bool found = never.whole_word ? holds_word(text, never.text) : text.find(never.text) != std::string::npos;
        EXPECT_FALSE(found) << house.code << " " << m.id << " holds \"" << never.text << "\": " << never.why;
      }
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
      // In Polish 1 is one, 2 and 22 are few, and 0 and 5 are many. 1001 is one in Russian but
      // many in Polish.
      for (double n : {0.0, 1.0, 2.0, 5.0, 22.0, 1001.0}) {
        fluent::Args args;
        for (const auto& name : m.shape.variables) {
          if (m.shape.selectors.contains(name)) {
            // A plural category can be chosen only from a number, so selectors get one. If a
            // message has several selectors, they all get the same n.
            args.set(name, fluent::Number{n, 0});
          } else {
            // The name in guillemets makes a failure easy to read, and it holds neither of the
            // characters searched for below.
            args.set(name, std::string("«") + name + "»");
          }
        }
        std::vector<std::string> errors;
        std::string text = bundle->format_pattern(*entry->value, &args, errors);
        EXPECT_TRUE(errors.empty()) << code << " " << m.id << ": " << (errors.empty() ? "" : errors.front());
        // U+2068 is the invisible mark that Fluent can put before an inserted argument to isolate
        // its direction; formatted text must come out without it.
        EXPECT_EQ(text.find("\u2068"), std::string::npos) << code << " " << m.id;
        // No argument brings a "<", so one found here was written in the message itself.
        EXPECT_EQ(text.find('<'), std::string::npos) << code << " " << m.id;
        EXPECT_FALSE(text.empty()) << code << " " << m.id;
        // Without a selector the text does not depend on n, so one round is enough.
        if (m.shape.selectors.empty()) break;
      }
    }
  }
}

// A flash reads as a sentence beside the others, whichever message it is:
// the "flash" family, the error messages that a refused action flashes, and
// the other messages the pages store as a flash.
TEST_F(Catalogues, every_flash_message_ends_as_a_sentence) {
  // Ids that the patterns in is_flash miss: "server-error-write-denied", for one, holds "error-"
  // but does not begin with it. A message newly stored as a flash under such a name must be added
  // here.
  const std::set<std::string, std::less<>> flashed{
      "builder-error-name",         "launch-already",          "launcher-browser-failed",
      "launcher-editor-failed",     "launcher-editor-install-failed", "launcher-editor-installing",
      "launcher-editor-missing",    "launcher-steam-expired",  "launcher-update-failed",
      "launcher-update-pkexec-missing", "launcher-vault-unavailable", "play-failed",
      "play-held",                  "play-sending",            "play-sent",
      "play-soon",                  "play-starting",           "report-sent",
      "server-error-cs2-missing",   "server-error-write-denied", "server-stopping",
      "setup-cs2-not-cs2"};
  const auto is_flash = [&](std::string_view id) {
    return id.starts_with("flash-") || id.find("-flash-") != std::string_view::npos || id.starts_with("error-") ||
           flashed.contains(id);
  };
  const Locales locales = all_languages();
  for (std::string_view code : kLanguages) {
    auto bundle = localizer::bundle(locales, code, *catalog_->resources(code));
    // Makes a renamed or deleted message fail here; otherwise its old id would stay in the list
    // and match nothing.
    for (std::string_view id : flashed) EXPECT_NE(bundle->message(id), nullptr) << code << " " << id;
    for (const auto& m : messages(code)) {
      if (!is_flash(m.id)) continue;
      // Each plural form, with the arguments as words.
      for (double n : {1.0, 2.0, 5.0}) {
        fluent::Args args;
        for (const auto& name : m.shape.variables) {
          // The word "x" has no closing mark, so a message that ends in an argument cannot pass on
          // the argument's punctuation.
          if (m.shape.selectors.contains(name)) args.set(name, fluent::Number{n, 0});
          else args.set(name, std::string("x"));
        }
        std::vector<std::string> errors;
        const std::string text = bundle->format_pattern(*bundle->message(m.id)->value, &args, errors);
        // Looks at the very last characters, so a space or a closing quote after the full stop
        // fails too.
        const bool sentence = text.ends_with(".") || text.ends_with("!") || text.ends_with("?") ||
                              text.ends_with("\u2026");
        EXPECT_TRUE(sentence) << code << " " << m.id << ": " << text;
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
  // The whole part and the tenth are passed separately and the message supplies the decimal mark:
  // 1 and 5 read "1.5" in English and "1,5" in Polish.
  EXPECT_EQ(en->tn("matches-size-gb", {{"whole", 1}, {"tenth", 5}}), "1.5 GB");
  EXPECT_EQ(pl->tn("matches-size-gb", {{"whole", 1}, {"tenth", 5}}), "1,5\u00a0GB");
  // The code's dot becomes a dash after "error-", while its underscore stays: "arena.not_found" is
  // looked up as "error-arena-not_found".
  EXPECT_EQ(en->error("arena.not_found"), en->t("error-arena-not_found"));
  // A code without a message of its own reads as "error-unknown" does.
  EXPECT_EQ(en->error("no.such_code"), "Something went wrong. Please try again.");

  // Polish: one, few, many.
  EXPECT_EQ(pl->tn("matches-count", {{"count", 1}}), "1 mecz");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 3}}), "3 mecze");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 5}}), "5 meczów");
  // 22 and 12 both end in 2, yet 22 is few and 12 is many, because Polish leaves 12 to 14 out of
  // few.
  EXPECT_EQ(pl->tn("matches-count", {{"count", 22}}), "22 mecze");
  EXPECT_EQ(pl->tn("matches-count", {{"count", 12}}), "12 meczów");
  // Ukrainian: 21 is one, 11 is many.
  EXPECT_EQ(uk->tn("matches-rounds", {{"count", 21}}), "21 раунд");
  EXPECT_EQ(uk->tn("matches-rounds", {{"count", 11}}), "11 раундів");
  EXPECT_EQ(uk->tn("matches-rounds", {{"count", 3}}), "3 раунди");
  EXPECT_EQ(de->tn("sets-count", {{"count", 1}}), "1 Set");

  // The amount comes first with a no-break space everywhere but in English.
  for (std::string_view code : kLanguages) {
    // English puts the symbol first and is checked after the loop.
    if (code == "en") continue;
    auto l10n = Localizer::with_overrides(*catalog_, locales, code);
    EXPECT_EQ(l10n->ts("price", {{"amount", "50"}, {"symbol", "zł"}}), "50\u00a0zł") << code;
  }
  EXPECT_EQ(en->ts("price", {{"amount", "49.99"}, {"symbol", "$"}}), "$49.99");
}

// A field's live count: the page script picks the form of the count's
// plural category and puts the number in its hole, which must read as the
// page writes that count itself, in every language and for every count the
// field shows (past its limit too, for a text written elsewhere).
TEST_F(Catalogues, a_live_count_reads_as_the_page_writes_it_for_every_count) {
  const Locales locales = all_languages();
  // The message keys with their limits. Counts run 30 past each, so 0 to 150 and 0 to 310.
  const std::vector<std::pair<std::string_view, std::uint64_t>> counts = {{"tickets-subject-count", 120},
                                                                          {"builder-description-count", 280}};
  for (std::string_view code : kLanguages) {
    auto l10n = Localizer::with_overrides(*catalog_, locales, code);
    auto bundle = localizer::bundle(locales, code, *catalog_->resources(code));
    for (const auto& [key, max] : counts) {
      // "{count}" stands in the place of the count, while max is already filled in, so each form
      // is a finished text with one hole.
      const auto forms = l10n->plural_forms(key, "count", "{count}", {{"max", max}});
      // Fatal, because the fallback below dereferences the "other" form without a check.
      ASSERT_TRUE(std::any_of(forms.begin(), forms.end(), [](const auto& f) { return f.category == "other"; }))
          << code << " " << key;
      for (std::uint64_t n = 0; n <= max + 30; ++n) {
        const std::string category = bundle->plural_category(fluent::Number{static_cast<double>(n), 0});
        auto form = std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.category == category; });
        // A category without a form of its own takes "other". In English 1 is "one", which is not
        // written out here, so it reads "1 of 120 characters".
        if (form == forms.end())
          form = std::find_if(forms.begin(), forms.end(), [](const auto& f) { return f.category == "other"; });
        std::string text = form->text;
        const auto hole = text.find("{count}");
        ASSERT_NE(hole, std::string::npos) << code << " " << key << ": " << text;
        // 7 is the length of "{count}". Only the first hole is filled; a second would stay in the
        // text and fail the comparison below.
        text.replace(hole, 7, l10n->number(static_cast<std::int64_t>(n)));
        EXPECT_EQ(text, l10n->tn(key, {{"count", n}, {"max", max}})) << code << " " << key << " " << n;
      }
    }
  }
  // Only the forms the page needs: French writes one of its own.
  auto en = Localizer::with_overrides(*catalog_, locales, "en");
  auto fr = Localizer::with_overrides(*catalog_, locales, "fr");
  // Sorted by category, so the expected lists do not depend on the order in which the forms are
  // returned.
  const auto written = [](const std::vector<PluralForm>& forms) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : forms) out.emplace_back(f.category, f.text);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(written(en->plural_forms("tickets-subject-count", "count", "{count}", {{"max", 120}})),
            (std::vector<std::pair<std::string, std::string>>{{"other", "{count} of 120 characters"}}));
  EXPECT_EQ(written(fr->plural_forms("tickets-subject-count", "count", "{count}", {{"max", 120}})),
            (std::vector<std::pair<std::string, std::string>>{{"one", "{count} caractère sur 120"},
                                                              {"other", "{count} caractères sur 120"}}));
  EXPECT_EQ(fr->tn("tickets-subject-count", {{"count", 1}, {"max", 120}}), "1 caractère sur 120");
  // French counts 0 as singular, so it takes the same form as 1.
  EXPECT_EQ(fr->tn("tickets-subject-count", {{"count", 0}, {"max", 120}}), "0 caractère sur 120");
  EXPECT_EQ(fr->tn("tickets-subject-count", {{"count", 2}, {"max", 120}}), "2 caractères sur 120");
  EXPECT_EQ(fr->tn("builder-description-count", {{"count", 1}, {"max", 280}}), "1 caractère sur 280");
}

}  // namespace
