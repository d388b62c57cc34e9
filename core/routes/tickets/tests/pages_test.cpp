// The ticket list, a ticket page, its answer, the off page and the
// new-ticket form, served by the page server's whole stack against the fake
// web service; the badge each page shows follows what it read.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "contract/records/support.hpp"
#include "core/routes/tickets/tests/ticket_pages.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "core/support/draft.hpp"

namespace tovrin::core::routes::tickets {
namespace {

using fakes::FakeResponse;
using testing::kTicket;
using testing::kTicketPath;
using testing::TicketPages;
namespace support_records = contract::support;

using testing::count;
using testing::has;

// The account menu's count on the tickets entry.
std::string badge_of(std::uint32_t n) {
  return "<span class=\"badge badge-new ml-auto\">" + std::to_string(n) + "</span>";
}

support_records::SupportTicket unread_ticket() {
  auto ticket = fakes::samples::ticket();
  ticket.summary.has_unread = true;
  ticket.messages.push_back({fakes::samples::id(fakes::samples::kSetId), support_records::SupportAuthor::staff,
                             "see https://help.example/a. <b>&", fakes::samples::instant(), fakes::samples::instant()});
  return ticket;
}

TEST_F(TicketPages, the_list_stores_the_count_and_opening_an_unread_ticket_lowers_it) {
  auto summary = fakes::samples::ticket().summary;
  summary.has_unread = true;
  summary.fixed_in = "1.4.0";
  fake.set("GET", "/v1/me/support/tickets", fakes::record_response(support_records::SupportTicketList{3, {summary}}));
  fake.set("GET", kTicketPath, fakes::record_response(unread_ticket()));
  fake.set("PUT", kTicketPath + "/seen", FakeResponse::empty(204));
  serve();
  auto list = get("/dashboard/tickets");
  EXPECT_EQ(list.status, 200);
  EXPECT_TRUE(has(list.body, badge_of(3)));
  EXPECT_TRUE(has(list.body, "href=\"/dashboard/tickets/" + kTicket + "\""));
  EXPECT_TRUE(has(list.body, "<span class=\"sr-only\">New reply</span>It broke"));
  EXPECT_TRUE(has(list.body, " · Fixed in 1.4.0"));

  // An upper-case id reaches the service in lower case.
  std::string upper = kTicket;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto page = get("/dashboard/tickets/" + upper);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(sent("PUT", kTicketPath + "/seen").size(), 1u);
  EXPECT_TRUE(has(page.body, badge_of(2)));
  EXPECT_TRUE(has(page.body, "<h1 class=\"page-title break-words\">It broke</h1>"));
  EXPECT_TRUE(has(page.body, "<span>Bug</span><span class=\"badge badge-muted\">Open</span></p>"));
  EXPECT_TRUE(has(page.body, "<li class=\"card flex flex-col gap-2 border-accent\">"));
  EXPECT_TRUE(has(page.body, "<span class=\"font-bold text-accent\">Velmora team</span>"));
  EXPECT_TRUE(has(page.body, "see <a class=\"link\" href=\"https://help.example/a\" target=\"_blank\" "
                             "rel=\"noopener noreferrer\">https://help.example/a</a>. &#60;b&#62;&#38;</p>"));
  EXPECT_TRUE(has(page.body, "<li>Launcher logs · 1 KB</li>"));
  EXPECT_TRUE(has(page.body, "action=\"/dashboard/tickets/" + kTicket + "/messages\""));
  EXPECT_TRUE(has(page.body, "data-sending=\"Sending…\">Send reply</button>"));

  // A failing seen still shows the page, with the badge as it was.
  state->ticket_badge->set_for(*state->session, std::string("tok-1"), 3);
  fake.set("PUT", kTicketPath + "/seen", FakeResponse::problem(500, "boom"));
  common::log::Capture log;
  auto again = get("/dashboard/tickets/" + kTicket);
  EXPECT_EQ(again.status, 200);
  EXPECT_TRUE(has(again.body, badge_of(3)));
  EXPECT_TRUE(log.contains("marking a ticket as seen failed"));

  fake.clear_requests();
  EXPECT_EQ(get("/dashboard/tickets/new-one").status, 404);
  EXPECT_TRUE(sent("GET", "/v1/me/support/tickets/new-one").empty());
}

TEST_F(TicketPages, an_empty_list_offers_new_tickets_and_a_locked_ticket_no_send_button) {
  fake.set("GET", "/v1/me/support/tickets", FakeResponse::json(200, R"({"tickets":[],"unread_count":0})"));
  auto locked = fakes::samples::ticket();
  locked.can_answer = false;
  locked.messages.clear();
  locked.attachments.clear();
  fake.set("GET", kTicketPath, fakes::record_response(locked));
  fake.set("PUT", kTicketPath + "/seen", FakeResponse::empty(204));
  serve();
  auto list = get("/dashboard/tickets");
  EXPECT_EQ(count(list.body, "href=\"/dashboard/tickets/new\""), 2u);
  EXPECT_TRUE(has(list.body, "<p>No tickets yet</p>"));
  auto page = get("/dashboard/tickets/" + kTicket);
  EXPECT_TRUE(has(page.body, "<ol class=\"flex flex-col gap-3\">\n</ol>"));
  EXPECT_FALSE(has(page.body, "attachments-heading"));
  EXPECT_TRUE(has(page.body, "required disabled></textarea>"));
  EXPECT_FALSE(has(page.body, "Send reply"));
  EXPECT_TRUE(has(page.body, "so you can no longer reply"));
}

TEST_F(TicketPages, switched_off_rate_limited_and_unexpected_refusals) {
  state->ticket_badge->set_for(*state->session, std::string("tok-1"), 4);
  fake.set("GET", "/v1/me/support/tickets", FakeResponse::problem(503, "support.disabled"));
  serve();
  auto off = get("/dashboard/tickets");
  EXPECT_EQ(off.status, 503);
  EXPECT_TRUE(has(off.body, "<h2 class=\"card-title\">Tickets are switched off</h2>"));
  EXPECT_TRUE(has(off.body, "<a href=\"/dashboard\" class=\"btn-secondary\">Back to the dashboard</a>"));
  EXPECT_FALSE(has(off.body, "href=\"/dashboard/tickets\" class=\"menu-item\""));
  EXPECT_FALSE(state->ticket_badge->value().shown);
  EXPECT_TRUE(state->ticket_badge->value().off);

  fake.set("GET", "/v1/me/support/tickets",
           FakeResponse::problem(429, "rate_limited").with_header("Retry-After", "30"));
  auto limited = get("/dashboard/tickets");
  EXPECT_EQ(limited.status, 429);
  EXPECT_TRUE(has(limited.body, "<h2 class=\"card-title\">Tickets</h2>"));

  fake.set("GET", "/v1/me/support/tickets", FakeResponse::problem(422, "odd.thing"));
  common::log::Capture log;
  EXPECT_EQ(get("/dashboard/tickets").status, 500);
  EXPECT_TRUE(log.contains("a ticket page was refused"));
  fake.set("GET", "/v1/me/support/tickets", FakeResponse::problem(503, "Support.Disabled"));
  auto unavailable = get("/dashboard/tickets");  // the error page of a service out of order
  EXPECT_EQ(unavailable.status, 503);
  EXPECT_FALSE(has(unavailable.body, "Tickets are switched off"));
}

TEST_F(TicketPages, answers_are_sent_with_lf_line_ends_and_come_back_when_refused) {
  serve();
  auto sent_ok = post("/dashboard/tickets/" + kTicket + "/messages", "body=a%0D%0Ab%0Dc&body=second");
  EXPECT_EQ(sent_ok.status, 303);
  EXPECT_EQ(sent_ok.header("location"), "/dashboard/tickets/" + kTicket);
  EXPECT_EQ(state->take_flash(), web::Flash("flash-tickets-answered"));
  auto bodies = sent("POST", kTicketPath + "/messages");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].body, R"({"body":"a\nb\rc"})");

  fake.set("POST", kTicketPath + "/messages", FakeResponse::problem(409, "support.ticket_locked"));
  auto locked = post("/dashboard/tickets/" + kTicket + "/messages", "body=still%20here");
  EXPECT_EQ(locked.status, 409);
  EXPECT_TRUE(has(locked.body, "This ticket has been closed for more than 14 days. Open a new one."));
  EXPECT_TRUE(has(locked.body, ">still here</textarea>"));
  EXPECT_EQ(state->take_flash(), std::nullopt);

  // A rate limit comes back on the ticket page beside the typed text, not as the notice.
  fake.set("POST", kTicketPath + "/messages",
           FakeResponse::problem(429, "rate_limited").with_header("Retry-After", "30"));
  auto limited = post("/dashboard/tickets/" + kTicket + "/messages", "body=later");
  EXPECT_EQ(limited.status, 429);
  EXPECT_TRUE(has(limited.body, "<div class=\"flash flash-error\" role=\"alert\" data-form-error>Too many attempts. Please try again "
                                "in 30 seconds.</div>"));
  EXPECT_TRUE(has(limited.body, ">later</textarea>"));
  EXPECT_TRUE(has(limited.body, "<h1 class=\"page-title break-words\">It broke</h1>"));
  EXPECT_FALSE(has(limited.body, "<h2 class=\"card-title\">Tickets</h2>"));

  // The service out of reach for the answer and for the read after it.
  FakeResponse cut = FakeResponse::empty(200);
  cut.cut = FakeResponse::Cut::Break;
  fake.set("POST", kTicketPath + "/messages", cut);
  fake.set("GET", kTicketPath, cut);
  common::log::Capture log;
  auto reduced = post("/dashboard/tickets/" + kTicket + "/messages", "body=typed%0D%0Atext");
  EXPECT_EQ(reduced.status, 503);
  EXPECT_TRUE(has(reduced.body, "<div class=\"flash flash-error\" role=\"alert\" data-form-error>We cannot handle your request"));
  EXPECT_TRUE(has(reduced.body, ">typed\ntext</textarea>"));
  EXPECT_TRUE(has(reduced.body, "<h1 class=\"page-title break-words\">Tickets</h1>"));
  EXPECT_FALSE(has(reduced.body, "badge badge-muted"));
  std::size_t warnings = 0;
  for (const auto& event : log.events()) warnings += event.message == "sending an answer failed";
  EXPECT_EQ(warnings, 1u);

  fake.set("POST", kTicketPath + "/messages", FakeResponse::problem(503, "support.disabled"));
  EXPECT_EQ(post("/dashboard/tickets/" + kTicket + "/messages", "body=x").status, 503);
  EXPECT_EQ(post("/dashboard/tickets/new/messages", "body=x").status, 404);
}

TEST_F(TicketPages, the_new_ticket_form_reads_its_origin_and_clears_the_draft) {
  serve();
  state->drafts->keep("tok-1", {"logs", std::nullopt});
  auto plain = get("/dashboard/tickets/new");
  EXPECT_EQ(plain.status, 200);
  EXPECT_FALSE(state->drafts->fresh("tok-1", std::chrono::seconds(1800)));
  EXPECT_TRUE(has(plain.body, "<option value=\"bug\" selected>Bug</option>"));
  EXPECT_TRUE(has(plain.body, "<input type=\"hidden\" name=\"page\" value=\"tickets\">"));
  EXPECT_FALSE(has(plain.body, "name=\"arena\""));
  EXPECT_EQ(count(plain.body, " checked data-ticket-part"), 2u);
  EXPECT_TRUE(has(plain.body, "data-shots=\"/dashboard/tickets/attachments\""));

  auto question = get("/dashboard/tickets/new?kind=question&page=arena&arena=%20a%20&set=%7B" +
                      std::string(fakes::samples::kSetId) + "%7D");
  EXPECT_TRUE(has(question.body, "<option value=\"question\" selected>Question</option>"));
  EXPECT_EQ(count(question.body, " checked data-ticket-part"), 0u);
  EXPECT_TRUE(has(question.body, "name=\"page\" value=\"arena\""));
  EXPECT_TRUE(has(question.body, "name=\"arena\" value=\" a \""));
  EXPECT_TRUE(has(question.body, "name=\"set\" value=\"" + std::string(fakes::samples::kSetId) + "\""));

  state->drafts->keep("tok-1", {"logs", std::nullopt});
  auto twice = get("/dashboard/tickets/new?kind=idea&kind=bug");
  EXPECT_EQ(twice.status, 400);
  EXPECT_EQ(twice.body, "Failed to deserialize query string: duplicate field `kind`");
  EXPECT_TRUE(state->drafts->fresh("tok-1", std::chrono::seconds(1800)));
}

}  // namespace
}  // namespace tovrin::core::routes::tickets
