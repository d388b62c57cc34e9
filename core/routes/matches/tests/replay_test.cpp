/*
 * Checks the replay page of a match and the data routes beside it: the match header, the rounds
 * and the library status. Pages are checked by searching their HTML, with two small helpers that
 * take an attribute out and undo its escaping. Header and round bodies are read back with the
 * replay file readers and held against the sample. A match added by a test needs the library
 * opened again before serve().
 */
#include <gtest/gtest.h>

#include <regex>

#include "common/json.hpp"
#include "core/routes/matches/replay.hpp"
#include "core/routes/matches/tests/match_pages.hpp"
#include "replay/file.hpp"

namespace tovrin::core::test_pages {
namespace {

namespace file = replay::file;

// An attribute's value as written (still escaped).
std::string attribute(const std::string& html, const std::string& name) {
  // The leading space keeps a name from matching the tail of a longer one, and the equals sign
  // keeps data-match from matching data-match-url.
  const auto at = html.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  // Skips the space, the name, the equals sign and the opening quote: for data-left that is 9 + 3
  // = 12 characters. Quotes inside a value are escaped, so the next plain quote ends it.
  const auto from = at + name.size() + 3;
  return html.substr(from, html.find('"', from) - from);
}

std::string unescape(std::string text) {
  // The ampersand has to come last. With it first, the escaped text &#38;#34; would become &#34;
  // and then a quote, though it stands for the five characters &#34; themselves.
  const std::pair<std::string, std::string> refs[] = {
      {"&#34;", "\""}, {"&#39;", "'"}, {"&#60;", "<"}, {"&#62;", ">"}, {"&#38;", "&"}};
  for (const auto& [ref, c] : refs)
    for (std::size_t at; (at = text.find(ref)) != std::string::npos;) text.replace(at, ref.size(), c);
  return text;
}

class ReplayPages : public MatchPages {};

TEST_F(ReplayPages, the_replay_root_carries_its_attributes_in_order_and_the_texts_parse) {
  serve();
  auto page = get(match());
  ASSERT_EQ(page.status, 200) << page.body;
  // The opening tag without its closing bracket. A bracket inside an attribute value is escaped,
  // so the first plain one ends the tag.
  const auto root = page.body.substr(page.body.find("<main"), page.body.find('>', page.body.find("<main")) -
                                                                  page.body.find("<main"));
  std::vector<std::string> names;
  // The lookahead also takes an attribute without a value, such as one at the very end of the tag.
  // It does not consume the space after a name, which the next match needs as its own first
  // character.
  const std::regex attribute_name(R"( (data-[a-z-]+)(?==|[ >]|$))");
  for (std::sregex_iterator it(root.begin(), root.end(), attribute_name), end; it != end; ++it)
    names.push_back((*it)[1]);
  EXPECT_EQ(names, (std::vector<std::string>{"data-replay", "data-match", "data-match-url", "data-rounds-url",
                                             "data-notes-url", "data-practise-url", "data-left", "data-texts"}));
  EXPECT_EQ(attribute(root, "data-match-url"), match("/match.json"));
  EXPECT_EQ(attribute(root, "data-rounds-url"), match("/rounds/"));
  EXPECT_EQ(attribute(root, "data-left"), "0");
  auto texts = common::json::parse(unescape(attribute(root, "data-texts")));
  ASSERT_TRUE(texts);
  ASSERT_TRUE(texts->is_object());
  // An exact count, so adding or removing a text for the player page means changing this number
  // too.
  EXPECT_EQ(texts->members.size(), 55u);
  // The roster's name is escaped, never markup.
  EXPECT_NE(page.body.find("<b>&#60;b&#62;&#38;&#34;</b>"), std::string::npos);
  EXPECT_EQ(page.body.find("<b><b>&\""), std::string::npos);
  EXPECT_NE(page.body.find("/assets/js/replay/main.js"), std::string::npos);
  // Eight round cells in two halves, with a side swap between them.
  std::size_t cells = 0;
  // Stepping one past each hit keeps the search from finding the same cell again.
  for (std::size_t at = 0; (at = page.body.find("data-replay-round=", at)) != std::string::npos; ++at) ++cells;
  EXPECT_EQ(cells, 8u);
  EXPECT_NE(page.body.find("rp-rb-break\" role=\"separator\""), std::string::npos);
  EXPECT_EQ(page.body.find("data-radar-info"), std::string::npos);
  EXPECT_EQ(page.body.find("data-replay-noradar role=\"status\" hidden"), std::string::npos);
}

TEST_F(ReplayPages, a_queued_match_gives_the_waiting_page_and_no_header) {
  const auto queued = sample::add_match(data, sample::eight_rounds(), "later.dem", false);
  // The queued match went into the folder after SetUp had opened the library, so it is opened
  // again to take it in.
  open_library();
  serve();
  auto page = get("/dashboard/matches/" + queued);
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("data-replay-wait=\"waiting\""), std::string::npos);
  const auto bar = page.body.find("rp-state-bar");
  ASSERT_NE(bar, std::string::npos);
  const auto bar_end = page.body.find("</span>", bar);
  std::size_t cells = 0;
  // When no cell is left, find gives npos, which is never below bar_end, so the loop ends there as
  // well as at the end of the bar.
  for (auto at = bar; (at = page.body.find("<i></i>", at)) < bar_end; ++at) ++cells;
  EXPECT_EQ(cells, 30u);
  EXPECT_NE(page.body.find("/assets/js/replay/wait.js"), std::string::npos);
  // A match that has not been read yet has no header to give.
  EXPECT_EQ(get("/dashboard/matches/" + queued + "/match.json").status, 404);
}

TEST_F(ReplayPages, an_unknown_match_is_the_not_found_page) {
  serve();
  auto page = get("/dashboard/matches/0123456789abcdef0123456789abcdef");
  EXPECT_EQ(page.status, 404);
}

TEST_F(ReplayPages, the_header_is_the_match_files) {
  serve();
  auto answer = get(match("/match.json"));
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.header("cache-control"), "no-store");
  EXPECT_EQ(answer.header("content-type"), "application/json");
  // Read back with the reader for match files, so a body in any other form fails here.
  auto header = file::read_header(answer.body);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->rounds.size(), 8u);
  EXPECT_EQ(header->rounds[0].from, 1000u);
}

TEST_F(ReplayPages, round_names_are_strict_decimals) {
  serve();
  const auto seven = get(match("/rounds/7.json"));
  ASSERT_EQ(seven.status, 200);
  EXPECT_EQ(seven.header("cache-control"), "no-store");
  auto round = file::read_round(seven.body);
  ASSERT_TRUE(round);
  // Rounds count from 1, so round 7 is at index 6 of the sample.
  EXPECT_EQ(round->t0, sample::eight_rounds().header.rounds[6].from);
  // A leading plus and leading zeros are accepted and give the very same round.
  for (const char* same : {"+7.json", "007.json"}) EXPECT_EQ(get(match("/rounds/") + same).body, seven.body) << same;
  // Refused are a missing or capital suffix, a minus sign, trailing letters, no digits at all and
  // 2^64, one past the 64-bit range. Rounds 9 and 0 are proper numbers but lie outside the eight
  // of the sample, and get the same bare 404.
  for (const char* bad : {"7", "7.JSON", "-7.json", "7a.json", ".json", "+.json", "18446744073709551616.json",
                          "9.json", "0.json"}) {
    const auto answer = get(match("/rounds/") + bad);
    EXPECT_EQ(answer.status, 404) << bad;
    EXPECT_EQ(answer.body, "") << bad;
    EXPECT_EQ(answer.header("cache-control"), "no-store") << bad;
  }
}

TEST_F(ReplayPages, data_routes_answer_a_bare_401_signed_out) {
  serve();
  state->session->clear();
  // Counted after the sign-in, so an equal count at the end shows that the refused requests sent
  // nothing on to the fake service.
  const auto before = fake.requests().size();
  // The name 7a.json is a 404 when signed in. A 401 here shows that the session is checked before
  // the round's name.
  for (const std::string& target : {match("/rounds/7a.json"), match("/rounds/7.json"), match("/match.json"),
                                   std::string("/dashboard/matches/status")}) {
    const auto answer = get(target);
    EXPECT_EQ(answer.status, 401) << target;
    EXPECT_EQ(answer.body, "") << target;
    EXPECT_EQ(answer.header("cache-control"), "no-store") << target;
  }
  EXPECT_EQ(fake.requests().size(), before);
}

TEST_F(ReplayPages, the_status_with_nothing_running) {
  serve();
  // The revision is taken from the library instead of being written into the test. With nothing
  // running it stays the same until the request is answered.
  const auto revision = state->matches->status().revision;
  const auto answer = get("/dashboard/matches/status");
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "{\"busy\":false,\"picking\":false,\"queued\":0,\"reading\":null,\"revision\":" +
                             std::to_string(revision) + ",\"download\":null,\"downloads_queued\":0}");
}

}  // namespace
}  // namespace tovrin::core::test_pages

