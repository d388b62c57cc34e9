/*
 * Checks how the text of a request becomes typed values, and which status answers text that does
 * not fit. A table of fields ties each form name to a struct member; form_request builds a POST,
 * and the readers take request and table and give back either the filled struct or a refusal. The
 * tables are constant, so the tests share no changing state and need no order. Later tests cover
 * the pieces beneath and beside the readers: percent decoding, trimming and counting of text, ids,
 * and redirect targets.
 */
#include "core/http/extract.hpp"

#include <gtest/gtest.h>

#include "contract/records/values.hpp"

namespace {

using namespace tovrin::core;

// The member's type sets the rule for its field: a plain string or number must be present, an
// optional may be missing, and a vector gathers repeats that would be refused elsewhere.
struct Play {
  std::string kind;
  std::int64_t id = 0;
  std::optional<std::string> back;
  std::optional<bool> solo;
  std::vector<std::string> tags;
};

const http::Fields<Play> kPlay{
    http::field("kind", &Play::kind),  http::field("id", &Play::id),
    http::field("back", &Play::back),  http::field("solo", &Play::solo),
    http::field("tag", &Play::tags),
};

// The content type is a parameter because the readers check it as well as the body.
http::Request form_request(std::string body, std::string type = "application/x-www-form-urlencoded") {
  http::Request request;
  request.method = "POST";
  request.headers.set("content-type", std::move(type));
  request.body = std::move(body);
  return request;
}

TEST(Extract, form_reads_named_fields_and_skips_the_rest) {
  // Here x has no entry in the table and is skipped, "on" counts as true for a flag, the two tag
  // pairs fill one list in order, and the plus in b+c becomes a space.
  auto play = http::read_form(form_request("kind=set&id=42&back=%2Fdashboard%3Fa%3Db&solo=on&x=1&tag=a&tag=b+c"), kPlay);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->kind, "set");
  EXPECT_EQ(play->id, 42);
  EXPECT_EQ(play->back, "/dashboard?a=b");
  EXPECT_EQ(play->solo, true);
  EXPECT_EQ(play->tags, (std::vector<std::string>{"a", "b c"}));
}

TEST(Extract, refusals_answer_the_right_status) {
  struct Case {
    http::Request request;
    int status;
  };
  // The first body would read well, so its 415 comes from the type alone; the second shows that a
  // charset parameter does no harm. The others fail on a missing field, a bad number and a repeat.
  // Status 0 stands for a form that was read.
  Case cases[] = {
      {form_request("kind=set&id=1", "application/json"), 415},
      {form_request("kind=set&id=1", "application/x-www-form-urlencoded; charset=UTF-8"), 0},
      {form_request("id=1"), 422},
      {form_request("kind=set&id=x1"), 422},
      {form_request("kind=a&kind=b&id=1"), 422},
  };
  for (auto& c : cases) {
    auto result = http::read_form(c.request, kPlay);
    EXPECT_EQ(result ? 0 : result.error().status, c.status) << c.request.body;
  }
  // The same kind of fault, a missing field, answers 400 in a query but 422 in a form body.
  http::Request query;
  query.query = "kind=set";
  auto refused = http::read_query(query, kPlay);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().status, 400);
  EXPECT_EQ(refused.error().body, "Failed to deserialize query string: missing field `id`");
}

TEST(Extract, json_bodies) {
  // This parser refuses "{" and "2" with the same text, yet the statuses below differ. The reader
  // itself must tell broken JSON, 400, from sound JSON that does not fit, 422.
  http::JsonParse<int> parse = [](std::string_view text) -> std::expected<int, std::string> {
    if (text == "1") return 1;
    return std::unexpected(std::string("not one"));
  };
  auto ok = form_request("1", "application/json");
  EXPECT_EQ(*http::read_json(ok, parse), 1);
  EXPECT_EQ(http::read_json(form_request("1", "text/plain"), parse).error().status, 415);
  EXPECT_EQ(http::read_json(form_request("{", "application/json"), parse).error().status, 400);
  // A type ending in +json passes the type check, so this body gets as far as the parser and fails
  // there.
  EXPECT_EQ(http::read_json(form_request("2", "application/problem+json"), parse).error().status, 422);
}

TEST(Extract, form_encoding_round_trips) {
  // The first value holds the form's own separators, which must be escaped to come back as one
  // value; a space becomes a plus, and each UTF-8 byte outside ASCII its own escape.
  http::Pairs pairs{{"back", "/a b?c=d&e"}, {"name", "zażółć"}};
  auto encoded = http::encode_form(pairs);
  EXPECT_EQ(encoded, "back=%2Fa+b%3Fc%3Dd%26e&name=za%C5%BC%C3%B3%C5%82%C4%87");
  EXPECT_EQ(*http::parse_urlencoded(encoded), pairs);
  // An escape without two hex digits does not refuse the text; it stays as written.
  EXPECT_EQ((*http::parse_urlencoded("a=%zz&b=%4"))[0].second, "%zz");
}

// The language switch's form: two texts, one of them under two names.
struct Switch {
  std::string locale, next;
};
// A text field that is absent reads as empty, where a plain string under http::field would be
// refused. Both next and back write the same member.
const http::Fields<Switch> kSwitch{http::text("locale", &Switch::locale), http::text("next", "back", &Switch::next)};

// Sending next and back together is refused like a repeated name, since neither could be preferred
// without dropping the other.
TEST(Extract, texts_read_as_empty_when_absent_and_aliases_share_one_repeat_check) {
  struct Case {
    std::string body;
    int status;  // 0: read
    std::string locale, next;
  };
  const Case cases[] = {
      {"locale=de&next=%2Fdashboard%2Fmatches", 0, "de", "/dashboard/matches"},
      {"locale=de&back=%2Fsetup", 0, "de", "/setup"},
      {"", 0, "", ""},
      {"next=", 0, "", ""},
      {"locale=de&locale=pl", 422, "", ""},
      {"next=%2Fa&back=%2Fb", 422, "", ""},
      {"back=%2Fa&back=%2Fb", 422, "", ""},
  };
  for (const auto& c : cases) {
    auto form = http::read_form(form_request(c.body), kSwitch);
    ASSERT_EQ(form ? 0 : form.error().status, c.status) << c.body;
    if (!form) continue;
    EXPECT_EQ(form->locale, c.locale) << c.body;
    EXPECT_EQ(form->next, c.next) << c.body;
  }
}

TEST(Extract, bytes_that_are_not_utf8_read_as_replacement_characters) {
  // Well-formed sequences pass unchanged. FF can never occur in UTF-8, and a C3 at the end lacks
  // its second byte, so each becomes one U+FFFD, the bytes EF BF BD.
  const std::pair<std::string, std::string> cases[] = {
      {"a=%C3%A9", "\xC3\xA9"},
      {"a=%FF", "\xEF\xBF\xBD"},
      {"a=x%C3", "x\xEF\xBF\xBD"},
      {"a=%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate: one per byte
      {"a=%E2%82%AC", "\xE2\x82\xAC"},
  };
  for (const auto& [query, want] : cases) {
    auto pairs = http::parse_urlencoded(query);
    ASSERT_TRUE(pairs);
    EXPECT_EQ((*pairs)[0].second, want) << query;
  }
  // Names go through the same repair as values.
  auto key = http::parse_urlencoded("%FF=1");
  EXPECT_EQ((*key)[0].first, "\xEF\xBF\xBD");
}

// Lengths are in code points, not bytes: "żółw" takes 7 bytes and counts 4, and its first two
// characters are the four bytes of "żó".
TEST(Extract, white_space_is_unicode_and_lengths_count_characters) {
  struct Case {
    std::string text, trimmed;
    std::size_t chars;
    std::string first_two;
  };
  const Case cases[] = {
      {"  abc\t", "abc", 3, "ab"},
      {"\xC2\xA0\xE3\x80\x80zaż\xE2\x80\xA8", "zaż", 3, "za"},  // no-break space, ideographic space, line separator
      {"żółw", "żółw", 4, "żó"},
      {"\xE2\x80\x8B x", "\xE2\x80\x8B x", 3, "\xE2\x80\x8B "},  // a zero-width space is not white space
      {"", "", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(http::trim_white_space(c.text), c.trimmed) << c.text;
    EXPECT_EQ(http::char_count(c.trimmed), c.chars) << c.text;
    EXPECT_EQ(http::first_chars(c.trimmed, 2), c.first_two) << c.text;
  }
  // Asking for more characters than there are gives the whole text.
  EXPECT_EQ(http::first_chars("ab", 5), "ab");
}

// Hyphens must stand in all four places or be absent altogether, braces must come as a pair, and
// the urn prefix does not combine with braces.
TEST(Extract, uuids_read_in_every_standard_spelling) {
  const std::string id = "6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f";
  const std::pair<std::string, bool> cases[] = {
      {id, true},
      {"6F1C2D3E-4A5B-4C6D-8E7F-0A1B2C3D4E5F", true},
      {"6f1c2d3e4a5b4c6d8e7f0a1b2c3d4e5f", true},
      {"{" + id + "}", true},
      {"urn:uuid:" + id, true},
      {"URN:UUID:" + id, true},
      {"6f1c2d3e-4a5b-4c6d-8e7f0-a1b2c3d4e5f", false},  // a hyphen out of place
      {"6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5", false},   // a digit missing
      {"{" + id, false},
      {"urn:uuid:{" + id + "}", false},
      {"6f1c2d3e-4a5b4c6d8e7f0a1b2c3d4e5f", false},
      {"abc", false},
      {"", false},
  };
  for (const auto& [text, ok] : cases) {
    auto parsed = tovrin::contract::Uuid::parse_any(text);
    ASSERT_EQ(parsed.has_value(), ok) << text;
    if (ok) {
      // Whatever the spelling read, the text given back is lower case with hyphens and no
      // wrapping.
      EXPECT_EQ(parsed->text(), id) << text;
    }
  }
}

struct Ticket {
  std::string subject;
  std::int64_t priority = 0;
  std::optional<bool> urgent;
};
const http::Fields<Ticket> kTicket{http::field("subject", &Ticket::subject), http::field("priority", &Ticket::priority),
                                   http::field("urgent", &Ticket::urgent)};

// The result has two layers: the outer one fails when the request itself is refused, as with 415
// below, and the inner one holds either the form or the errors of its fields.
TEST(Extract, a_form_can_report_every_bad_field) {
  auto all_bad = http::read_form_all(form_request("priority=high&urgent=maybe&urgent=yes"), kTicket);
  ASSERT_TRUE(all_bad);
  ASSERT_FALSE(*all_bad);
  // One field can gather several messages: "maybe" is no flag, and the second urgent is reported
  // as a repeat on top of that.
  const http::FieldErrors want{
      {"priority", {"invalid digit found in string"}},
      {"subject", {"missing field `subject`"}},
      {"urgent", {"provided string was not `true` or `false`", "duplicate field `urgent`"}},
  };
  EXPECT_EQ(all_bad->error(), want);

  auto good = http::read_form_all(form_request("subject=Hi&priority=2"), kTicket);
  ASSERT_TRUE(good && *good);
  EXPECT_EQ((*good)->priority, 2);
  EXPECT_EQ(http::read_form_all(form_request("subject=Hi", "text/plain"), kTicket).error().status, 415);
}

struct Move {
  std::uint64_t from = 0;
  std::int32_t revision = 0;
};
// Unlike http::field with a plain integer, these fields may be absent and then leave zero.
const http::Fields<Move> kMove{http::number("from", &Move::from), http::number("revision", &Move::revision)};

// The rows stand on both sides of each limit: 18446744073709551615 fits 64 unsigned bits and one
// more is refused, as is 2147483648 for 32 signed bits. An absent field is zero, but a present and
// empty one, "from=", is refused.
TEST(Extract, numbers_of_each_width_read_their_own_range_and_zero_when_absent) {
  struct Case {
    std::string_view body;
    std::optional<Move> read;  // none: refused with 422
  } cases[] = {
      {"", Move{0, 0}},
      {"from=3&revision=-7", Move{3, -7}},
      {"from=18446744073709551615&revision=2147483647", Move{18446744073709551615u, 2147483647}},
      {"revision=-2147483648", Move{0, -2147483648}},
      {"from=-1", std::nullopt},
      {"from=", std::nullopt},
      {"from=18446744073709551616", std::nullopt},
      {"revision=2147483648", std::nullopt},
      {"revision=1.5", std::nullopt},
      {"from=1&from=2", std::nullopt},
  };
  for (const auto& c : cases) {
    auto read = http::read_form(form_request(std::string(c.body)), kMove);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.body;
    if (c.read) {
      EXPECT_EQ(read->from, c.read->from) << c.body;
      EXPECT_EQ(read->revision, c.read->revision) << c.body;
    } else {
      EXPECT_EQ(read.error().status, 422) << c.body;
    }
  }
}

// Existing escapes stay as they are, so %20 does not turn into %2520. Carriage return and line
// feed become %0D and %0A, which keeps the text after them inside the one location header.
TEST(Extract, redirects_percent_encode_what_a_header_cannot_carry) {
  const std::pair<std::string, std::string> cases[] = {
      {"/dashboard/matches?page=2", "/dashboard/matches?page=2"},
      {"/pl/zażółć", "/pl/za%C5%BC%C3%B3%C5%82%C4%87"},
      {"/a%20b", "/a%20b"},
      {"/a b", "/a%20b"},
      {"/x\r\nSet-Cookie: y", "/x%0D%0ASet-Cookie:%20y"},
  };
  for (const auto& [location, want] : cases) {
    auto response = http::Response::redirect(location);
    EXPECT_EQ(response.status, 303);
    EXPECT_EQ(response.headers.get("location"), want) << location;
  }
}

}  // namespace
