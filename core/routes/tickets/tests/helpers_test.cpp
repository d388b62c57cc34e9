// The ticket area's small helpers, each a table of cases: links in message
// bodies, attachment sizes, line ends, the new-ticket form's reading and
// checks, the origin, and the sorting of failed service calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routes/tickets/form.hpp"
#include "core/routes/tickets/pages.hpp"
#include "core/routes/tickets/refusal.hpp"
#include "core/tests/english.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::tickets {
namespace {

using core::testing::english;

Piece text(std::string t) { return {false, std::move(t)}; }
Piece link(std::string t) { return {true, std::move(t)}; }

TEST(Linkify, finds_https_links_and_leaves_their_trailing_punctuation) {
  struct Row {
    std::string body;
    std::vector<Piece> pieces;
  };
  for (const auto& row : std::vector<Row>{
           {"", {}},
           {"no links", {text("no links")}},
           {"see https://x/a.", {text("see "), link("https://x/a"), text(".")}},
           {"(https://x/p)", {text("("), link("https://x/p"), text(")")}},
           {"https://...", {text("https://...")}},
           {"go to https://", {text("go to https://")}},
           {"HTTPS://x and http://x", {text("HTTPS://x and http://x")}},
           {"xhttps://x", {text("x"), link("https://x")}},
           {"https://a/b\"c<d", {link("https://a/b"), text("\"c<d")}},
           {"https://a>b https://c\u00A0d", {link("https://a"), text(">b "), link("https://c"), text("\u00A0d")}},
           {"https://a/(b)", {link("https://a/(b"), text(")")}},
           {"two https://a, https://b!?", {text("two "), link("https://a"), text(", "), link("https://b"), text("!?")}},
       })
    EXPECT_EQ(linkify(row.body), row.pieces) << row.body;
}

TEST(AttachmentSizes, kilobytes_round_up_and_megabytes_cut_to_a_tenth) {
  const std::vector<std::pair<std::uint64_t, std::string>> rows{
      {0, "1 KB"},         {1024, "1 KB"},       {1025, "2 KB"},       {1'048'575, "1024 KB"},
      {1'048'576, "1.0 MB"}, {1'572'864, "1.5 MB"}, {2'097'151, "1.9 MB"}, {5'242'880, "5.0 MB"}};
  for (const auto& [bytes, shown] : rows) EXPECT_EQ(size_text(bytes), shown) << bytes;
}

TEST(LineEnds, only_cr_lf_pairs_become_lf) {
  EXPECT_EQ(lf("a\r\nb\rc"), "a\nb\rc");
  EXPECT_EQ(lf("\r\r\n\n"), "\r\n\n");
}

TEST(TicketForm, reads_first_values_flags_and_ids) {
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  const auto form = ticket_form({{"kind", "idea"},
                                 {"kind", "bug"},
                                 {"title", "  T  "},
                                 {"body", "a\r\nb"},
                                 {"logs", "on"},
                                 {"logs", "1"},
                                 {"diagnostics", "true"},
                                 {"attachment_ids", id},
                                 {"attachment_ids", "nope"},
                                 {"attachment_ids", "{" + id + "}"}});
  EXPECT_EQ(form.kind, "idea");
  EXPECT_EQ(form.title, "  T  ");
  EXPECT_EQ(form.body, "a\nb");
  EXPECT_TRUE(form.logs);
  EXPECT_FALSE(form.diagnostics);
  ASSERT_EQ(form.attachment_ids.size(), 2u);
  EXPECT_EQ(form.attachment_ids[0], form.attachment_ids[1]);
  EXPECT_EQ(form.attachment_ids[0].text(), id);
}

TEST(TicketForm, subject_and_description_checks) {
  const auto& l10n = english();
  struct Row {
    std::string title, body;
    std::vector<std::string> title_errors, body_errors;
  };
  const std::string len = "The subject can have at most 120 characters.";
  const std::string line = "The subject must be a single line.";
  for (const auto& row : std::vector<Row>{
           {std::string(120, 'x'), "b", {}, {}},
           {std::string(121, 'x'), "b", {len}, {}},
           {[] { std::string s; for (int i = 0; i < 120; ++i) s += "\u00e9"; return s; }(), "b", {}, {}},
           {"\n  subject \r\n", "b", {}, {}},
           {"a\u2028b", "b", {line}, {}},
           {"a\u0085b", "b", {line}, {}},
           {std::string(60, 'x') + "\n" + std::string(59, 'x'), "b", {line}, {}},
           {std::string(60, 'x') + "\n" + std::string(60, 'x'), "b", {len}, {}},
           {" \u00a0 ", "b", {"Enter a subject for the ticket."}, {}},
           {"t", " \n\t", {}, {"Write what it is about."}},
           {"t", std::string(5000, 'b'), {}, {}},
           {"t", std::string(4999, 'b') + "\n\n", {}, {"The text can have at most 5000 characters."}},
           {"", "", {"Enter a subject for the ticket."}, {"Write what it is about."}},
       }) {
    TicketForm form;
    form.title = row.title;
    form.body = row.body;
    const auto errors = check_form(form, l10n);
    if (row.title_errors.empty() && row.body_errors.empty()) {
      EXPECT_FALSE(errors) << row.title;
      continue;
    }
    ASSERT_TRUE(errors) << row.title;
    EXPECT_FALSE(errors->message);
    auto field = [&](std::string_view name) {
      auto messages = errors->field(name);
      return std::vector<std::string>(messages.begin(), messages.end());
    };
    EXPECT_EQ(field("title"), row.title_errors) << row.title;
    EXPECT_EQ(field("body"), row.body_errors) << row.title;
  }
}

TEST(TicketOrigin, keeps_known_pages_short_arena_ids_and_uuids) {
  using contract::support::SupportPage;
  EXPECT_EQ(Origin::parse("arena", "", "").page, SupportPage::arena);
  EXPECT_EQ(Origin::parse("Arena", "", "").page, SupportPage::tickets);
  EXPECT_EQ(Origin::parse("local_server", std::string(64, 'a'), "").arena, std::string(64, 'a'));
  EXPECT_EQ(Origin::parse("", std::string(65, 'a'), "").arena, std::nullopt);
  EXPECT_EQ(Origin::parse("", "a\tb", "").arena, std::nullopt);
  EXPECT_EQ(Origin::parse("", " a ", "").arena, " a ");
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  for (const std::string& set : {std::string("0F3E9B2A1C4D4E5F8A9B0C1D2E3F4A5B"), "{" + id + "}", "urn:uuid:" + id})
    EXPECT_EQ(Origin::parse("", "", set).set->text(), id) << set;
  EXPECT_EQ(Origin::parse("", "", "no").set, std::nullopt);
  EXPECT_EQ(kind_of("question"), contract::support::SupportKind::question);
  EXPECT_EQ(kind_of("Bug"), contract::support::SupportKind::bug);
}

TEST(TicketRefusals, sort_by_status_and_code) {
  using contract::ClientError;
  using contract::Problem;
  auto api = [](std::uint16_t status, std::string code) {
    return ClientError::api(status, Problem::make(status, std::move(code), "t"), std::nullopt);
  };
  auto index = [](ClientError error) { return classify(std::move(error)).index(); };
  constexpr std::size_t off = 0, rejected = 1, unavailable = 2, other = 3;
  EXPECT_EQ(index(api(503, "support.disabled")), off);
  EXPECT_EQ(index(api(503, "Support.Disabled")), unavailable);
  EXPECT_EQ(index(api(503, "other")), unavailable);
  for (std::uint16_t status : {409, 413, 415, 422, 429}) EXPECT_EQ(index(api(status, "x")), rejected) << status;
  EXPECT_EQ(index(api(500, "x")), unavailable);
  for (std::uint16_t status : {401, 403, 404, 426, 400}) EXPECT_EQ(index(api(status, "x")), other) << status;
  EXPECT_EQ(index(ClientError::unexpected_status(500)), unavailable);
  EXPECT_EQ(index(ClientError::unexpected_status(302)), other);
  EXPECT_EQ(index(ClientError::transport({})), unavailable);
  EXPECT_EQ(index(ClientError::invalid_base_url("x")), other);
  auto rate = classify(ClientError::api(429, Problem::make(429, "rate_limited", "t"), 7));
  EXPECT_EQ(std::get<refusal::Rejected>(rate).retry_after, 7u);
}

}  // namespace
}  // namespace tovrin::core::routes::tickets
