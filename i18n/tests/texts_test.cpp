/*
 * Follows the language registry from its JSON answer to the texts being served. read_registry
 * turns the body into entries, Locales orders them and works out fallback chains and visibility,
 * and Texts builds a generation of localizers from them. Generations are compared by pointer, so
 * the tests can tell "kept" from "rebuilt with the same contents". The last test swaps generations
 * while other threads read.
 */
#include "i18n/texts.hpp"

#include "common/log.hpp"
#include "i18n/tests/test_catalog.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stop_token>
#include <thread>

using namespace tovrin::i18n;

namespace {

// Uses the code for both names as well, so a test states only what it is about: order, status and
// fallback.
LocaleInfo info(std::string code, std::int32_t order, LocaleStatus status = LocaleStatus::Public,
                std::optional<std::string> fallback = std::nullopt) {
  return LocaleInfo{code, code, code, status, std::move(fallback), order};
}

// Keeps the order of entries(), so comparing the result checks sorting as well as membership.
std::vector<std::string> codes(const Locales& locales) {
  std::vector<std::string> out;
  for (const auto& e : locales.entries()) out.push_back(e.code);
  return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(Locales, adds_the_base_language_and_sorts) {
  EXPECT_EQ(codes(Locales({})), Strings{"pl"});
  // Polish is added in front although it was not given. "cs" and "de" share order 1, so the code
  // decides between them.
  EXPECT_EQ(codes(Locales({info("en", 2), info("de", 1), info("cs", 1)})), (Strings{"pl", "cs", "de", "en"}));
  // When Polish is listed it keeps its own order: 5 sorts after the -1 of English.
  Locales with_pl({info("en", -1), info("pl", 5)});
  EXPECT_EQ(codes(with_pl), (Strings{"en", "pl"}));
}

TEST(Locales, chains_end_in_polish_without_repeats) {
  Locales linear({info("sk", 1, LocaleStatus::Public, "cs"), info("cs", 2, LocaleStatus::Public, "en"), info("en", 3)});
  EXPECT_EQ(linear.chain("sk"), (Strings{"sk", "cs", "en", "pl"}));
  // The chain sk, cs would return to sk; it stops at the first repeat and then ends in Polish.
  Locales cycle({info("sk", 1, LocaleStatus::Public, "cs"), info("cs", 2, LocaleStatus::Public, "sk")});
  EXPECT_EQ(cycle.chain("sk"), (Strings{"sk", "cs", "pl"}));
  // A fallback without an entry still joins the chain but leads no further. An unlisted starting
  // code is dropped, leaving only Polish.
  Locales unlisted({info("sk", 1, LocaleStatus::Public, "xx")});
  EXPECT_EQ(unlisted.chain("sk"), (Strings{"sk", "xx", "pl"}));
  EXPECT_EQ(unlisted.chain("zz"), Strings{"pl"});
  Locales to_pl({info("en", 1, LocaleStatus::Public, "pl")});
  EXPECT_EQ(to_pl.chain("en"), (Strings{"en", "pl"}));
}

TEST(Locales, admits_and_lists_by_status) {
  // The flag admits hidden languages and has no effect on disabled ones. Polish is the exception:
  // it is admitted and listed even when marked disabled.
  Locales locales({info("pl", 0, LocaleStatus::Disabled), info("en", 1, LocaleStatus::Hidden),
                   info("de", 2, LocaleStatus::Disabled), info("cs", 3)});
  EXPECT_TRUE(locales.admits("pl", false));
  EXPECT_FALSE(locales.admits("en", false));
  EXPECT_TRUE(locales.admits("en", true));
  EXPECT_FALSE(locales.admits("de", true));
  EXPECT_FALSE(locales.admits("zz", true));
  auto listed = [](const std::vector<const LocaleInfo*>& entries) {
    Strings out;
    for (const auto* e : entries) out.push_back(e->code);
    return out;
  };
  EXPECT_EQ(listed(locales.listed(false)), (Strings{"pl", "cs"}));
  EXPECT_EQ(listed(locales.listed(true)), (Strings{"pl", "en", "cs"}));
}

TEST(Registry, reads_the_answer_strictly) {
  // Surrounding whitespace, an unknown field and a negative sort order are all accepted.
  auto ok = read_registry(
      " [{\"code\":\"en\",\"native_name\":\"English\",\"format_locale\":\"en-GB\",\"status\":\"hidden\","
      "\"fallback\":\"de\",\"sort_order\":-3,\"extra\":{\"x\":[1]}}]\n");
  ASSERT_TRUE(ok) << ok.error().message;
  EXPECT_EQ(ok->at(0), (LocaleInfo{"en", "English", "en-GB", LocaleStatus::Hidden, "de", -3}));
  // Each body breaks one rule: unknown status, repeated key, missing code, sort order one above
  // the 32-bit maximum, a fraction where an integer is needed, an object instead of a list, and
  // two kinds of trailing content.
  const char* bad[] = {
      R"([{"code":"en","native_name":"E","format_locale":"en","status":"beta","sort_order":1}])",
      R"([{"code":"en","code":"de","native_name":"E","format_locale":"en","status":"public","sort_order":1}])",
      R"([{"native_name":"E","format_locale":"en","status":"public","sort_order":1}])",
      R"([{"code":"en","native_name":"E","format_locale":"en","status":"public","sort_order":2147483648}])",
      R"([{"code":"en","native_name":"E","format_locale":"en","status":"public","sort_order":1.0}])",
      R"({"code":"en"})",
      R"([] [])",
      R"([]x)",
  };
  for (const char* body : bad) EXPECT_FALSE(read_registry(body)) << body;
}

TEST(Texts, serves_polish_until_the_registry_answers) {
  Texts texts(fixture::small_catalog());
  auto first = texts.current();
  // English is in the catalogue but not yet in the registry, so it is answered in Polish.
  EXPECT_EQ(first->localizer("en")->code(), "pl");
  EXPECT_EQ(first->localizer("zz")->code(), "pl");

  texts.refresh_once([](std::stop_token) { return std::expected<std::string, Error>("[]"); });
  EXPECT_EQ(texts.current(), first);  // only "pl" again: nothing rebuilt

  texts.refresh_once([](std::stop_token) { return std::expected<std::string, Error>(fixture::registry_json({"pl", "en"})); });
  auto second = texts.current();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->localizer("en")->code(), "en");
  EXPECT_EQ(second->localizer("en")->ts("greeting", {{"name", "A"}}), "en hello A");
  EXPECT_EQ(first->localizer("en")->code(), "pl");  // an old generation stays as it was

  // The same answer again compares equal to the current entries, so the generation object stays
  // the same.
  texts.refresh_once([](std::stop_token) { return std::expected<std::string, Error>(fixture::registry_json({"pl", "en"})); });
  EXPECT_EQ(texts.current(), second);
}

TEST(Texts, a_bad_answer_keeps_the_current_generation) {
  Texts texts(fixture::small_catalog());
  texts.refresh_once([](std::stop_token) { return std::expected<std::string, Error>(fixture::registry_json({"pl", "de"})); });
  auto before = texts.current();
  common::log::Capture capture;
  texts.refresh_once([](std::stop_token) {
    // The unknown status rejects the whole answer, so German stays served from the previous one.
    return std::expected<std::string, Error>(
        R"([{"code":"en","native_name":"English","format_locale":"en","status":"beta","sort_order":1}])");
  });
  EXPECT_EQ(texts.current(), before);
  EXPECT_EQ(texts.current()->localizer("de")->code(), "de");
  EXPECT_TRUE(capture.contains("reading the language registry failed"));
  // Here the fetch itself fails, so there is no body to read; the effect on the texts is the same.
  texts.refresh_once([](std::stop_token) { return std::expected<std::string, Error>(std::unexpected(Error{Error::Kind::Fetch, "connection refused"})); });
  EXPECT_EQ(texts.current(), before);
  bool logged_error = false;
  for (const auto& event : capture.events()) {
    // Matches the field value, not just the message, because the rejected answer above has already
    // logged the same message.
    for (const auto& [key, value] : event.fields) logged_error = logged_error || (key == "error" && value == "connection refused");
  }
  EXPECT_TRUE(logged_error);
}

TEST(Texts, hidden_languages_get_localizers_disabled_ones_do_not) {
  Texts texts(fixture::small_catalog());
  // A disabled language gets no localizer, so asking for it gives the Polish one.
  texts.set_locales(Locales({info("en", 1, LocaleStatus::Hidden), info("de", 2, LocaleStatus::Disabled)}));
  EXPECT_EQ(texts.current()->localizer("en")->code(), "en");
  EXPECT_EQ(texts.current()->localizer("de")->code(), "pl");
}

TEST(Texts, pages_keep_their_generation_while_the_registry_swaps) {
  auto texts = std::make_shared<Texts>(fixture::small_catalog());
  std::atomic<bool> done{false};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!done) {
        // Each round takes its own snapshot and uses it to the end, so a swap in between cannot
        // mix two generations.
        auto set = texts->current();
        auto localizer = set->localizer("en");
        std::string text = localizer->tn("category", {{"n", 2}});
        // For 2 English gives "other" and Polish gives "few". Both are valid, as English is
        // unlisted while German is being served.
        EXPECT_TRUE(text == "other 2" || text == "few 2") << text;
      }
    });
  }
  for (int i = 0; i < 20; ++i) {
    // Alternating the language makes each list differ from the last; an equal list would be
    // skipped and nothing would be swapped.
    texts->set_locales(Locales({info(i % 2 == 0 ? "en" : "de", 1)}));
  }
  // The readers loop until this is set, so it must come before the joins.
  done = true;
  for (auto& reader : readers) reader.join();
}
