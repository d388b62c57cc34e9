// The bundle preview, ticket creation with its uploads, and the screenshot
// route, served by the page server's whole stack against the fake web
// service, which also stands in for the attachment storage.
#include <gtest/gtest.h>
#include <zstd.h>

#include "common/log.hpp"
#include "core/routes/tickets/routes.hpp"
#include "core/routes/tickets/tests/ticket_pages.hpp"
#include "core/state/flash.hpp"
#include "core/support/draft.hpp"
#include "core/support/scrub.hpp"

namespace tovrin::core::routes::tickets {
namespace {

using fakes::FakeResponse;
using testing::TicketPages;
namespace files = fakes::files;

constexpr std::size_t kMiB = 1024 * 1024;

using testing::has;

std::string unpacked(const std::string& packed) {
  const auto size = ZSTD_getFrameContentSize(packed.data(), packed.size());
  if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN) return "<not zstd>";
  std::string out(size, '\0');
  const auto n = ZSTD_decompress(out.data(), out.size(), packed.data(), packed.size());
  if (ZSTD_isError(n)) return "<not zstd>";
  out.resize(n);
  return out;
}

TEST_F(TicketPages, the_preview_shows_each_chosen_part_and_keeps_the_draft) {
  serve();
  auto none = get("/dashboard/tickets/new/preview?logs=on&diagnostics=0");
  EXPECT_EQ(none.status, 200);
  EXPECT_EQ(none.body, "Nothing from this computer will be sent.");
  EXPECT_FALSE(state->drafts->fresh("tok-1", std::chrono::seconds(1800)));

  auto both = get("/dashboard/tickets/new/preview?logs=1&diagnostics=1");
  EXPECT_EQ(both.status, 200);
  EXPECT_EQ(both.header("content-type"), "text/plain; charset=utf-8");
  const std::string start = "=== Launcher logs ===\n\n\n=== Diagnostics ===\n{\n  \"launcher_version\": \"0.0.1\",";
  EXPECT_EQ(both.body.substr(0, start.size()), start);
  EXPECT_TRUE(both.body.ends_with("\"server_log\": []\n}"));
  const auto kept = state->drafts->fresh("tok-1", std::chrono::seconds(1800));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->logs, "");

  auto twice = get("/dashboard/tickets/new/preview?logs=1&logs=1");
  EXPECT_EQ(twice.status, 400);
  EXPECT_EQ(twice.body, "Failed to deserialize query string: duplicate field `logs`");

  // Newest file whole after the whole lines of the older one's last 1 MiB - 1 byte.
  const std::string older = files::numbered_lines('o', 5 * kMiB);
  const std::string newest = files::numbered_lines('n', kMiB);
  files::write_text(folder.path() / "logs/launcher.2026-12-01.log", older);
  files::write_text(folder.path() / "logs/launcher.2026-12-02.log", newest);
  sources->files = {folder.path() / "logs/launcher.2026-12-01.log", folder.path() / "logs/launcher.2026-12-02.log"};
  auto logs = get("/dashboard/tickets/new/preview?logs=1");
  const std::string tail = older.substr(older.size() - (kMiB - 1));
  const std::string whole = tail.substr(tail.find('\n') + 1) + newest;
  EXPECT_EQ(logs.body, "=== Launcher logs ===\n" + whole.substr(0, whole.size() - 1));
}

TEST_F(TicketPages, a_ticket_after_its_preview_carries_the_previewed_logs_behind_the_screenshots) {
  files::write_text(folder.path() / "launcher.log", "first line\nsecond line\n");
  sources->files = {folder.path() / "launcher.log"};
  storage("logs");
  serve();
  const auto preview = get("/dashboard/tickets/new/preview?logs=1");
  // A newer log line after the preview is not what the ticket carries.
  files::write_text(folder.path() / "launcher.log", "first line\nsecond line\nthird line\n");

  const std::string shot = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  auto created = post("/dashboard/tickets", "kind=nonsense&title=%20It%20broke&body=a%0D%0Ab&logs=1&page=arena&arena=de_x"
                                            "&attachment_ids=" + shot);
  EXPECT_EQ(created.status, 303);
  EXPECT_EQ(created.header("location"), "/dashboard/tickets/" + testing::kTicket);
  EXPECT_EQ(state->take_flash(), web::Flash("flash-tickets-sent"));
  EXPECT_FALSE(state->drafts->fresh("tok-1", std::chrono::seconds(1800)));

  const auto slots = sent("POST", "/v1/me/support/attachments");
  ASSERT_EQ(slots.size(), 1u);
  const auto puts = sent("PUT", "/storage/logs");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].header("content-type"), "application/zstd");
  EXPECT_EQ(puts[0].header("authorization"), std::nullopt);
  EXPECT_EQ(slots[0].body, R"({"kind":"logs","content_type":"application/zstd","size_bytes":)" +
                               std::to_string(puts[0].body.size()) + "}");
  EXPECT_EQ("=== Launcher logs ===\n" + unpacked(puts[0].body), preview.body + "\n");

  const auto tickets = sent("POST", "/v1/me/support/tickets");
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_EQ(tickets[0].body,
            R"({"kind":"bug","title":" It broke","body":"a\nb","context":{"page":"arena","arena_id":"de_x",)"
            R"("set_id":null,"launcher_version":"0.0.1","channel":"dev","platform":"linux"},"attachment_ids":[")" +
                shot + R"(",")" + std::string(fakes::samples::kSetId) + R"("]})");
}

TEST_F(TicketPages, storage_and_form_failures_create_no_ticket) {
  storage("logs", 403);
  serve();
  get("/dashboard/tickets/new/preview?logs=1");
  common::log::Capture log;
  auto refused = post("/dashboard/tickets", "title=T&body=B&logs=1");
  EXPECT_EQ(refused.status, 502);
  EXPECT_TRUE(has(refused.body, "Could not upload the attachments. Try again."));
  EXPECT_TRUE(has(refused.body, "value=\"T\""));
  EXPECT_TRUE(log.contains("the storage refused a support attachment"));
  EXPECT_TRUE(sent("POST", "/v1/me/support/tickets").empty());
  EXPECT_TRUE(state->drafts->fresh("tok-1", std::chrono::seconds(1800)));

  // An address in the clear off loopback is never asked.
  fake.set("POST", "/v1/me/support/attachments",
           FakeResponse::json(200, R"({"id":")" + std::string(fakes::samples::kSetId) +
                                       R"(","upload_url":"http://storage.test/x","expires_at":"2026-12-18T10:00:00Z"})"));
  common::log::Capture quiet;
  auto plain = post("/dashboard/tickets", "title=T&body=B&logs=1");
  EXPECT_EQ(plain.status, 502);
  EXPECT_TRUE(sent("POST", "/v1/me/support/tickets").empty());
  bool refused_address = false;
  for (const auto& event : quiet.events()) {
    if (event.message != "uploading a support attachment failed") continue;
    refused_address = true;
    EXPECT_FALSE(has(common::log::format_line(event), "storage.test"));
  }
  EXPECT_TRUE(refused_address);

  fake.clear_requests();
  auto long_subject = post("/dashboard/tickets", "title=" + std::string(121, 'x') + "&body=B&logs=1&diagnostics=1");
  EXPECT_EQ(long_subject.status, 422);
  EXPECT_TRUE(has(long_subject.body, "The subject can have at most 120 characters."));
  EXPECT_TRUE(sent("POST", "/v1/me/support/attachments").empty());

  // Attachments switched off: the ticket goes without any file.
  fake.set("POST", "/v1/me/support/attachments", FakeResponse::problem(503, "support.attachments_disabled"));
  auto bare = post("/dashboard/tickets", "title=T&body=B&logs=1&diagnostics=1&attachment_ids=" +
                                             std::string(fakes::samples::kSetId));
  EXPECT_EQ(bare.status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("flash-tickets-sent-without-files"));
  EXPECT_EQ(sent("POST", "/v1/me/support/attachments").size(), 1u);
  EXPECT_TRUE(sent("POST", "/v1/me/support/tickets").at(0).body.ends_with(R"("attachment_ids":[]})"));

  // The service refusing the ticket shows the form again with its status.
  fake.set("POST", "/v1/me/support/tickets", FakeResponse::problem(429, "support.too_many_open"));
  auto many = post("/dashboard/tickets", "title=T&body=B");
  EXPECT_EQ(many.status, 429);
  EXPECT_TRUE(has(many.body, "You already have three open tickets."));
}

TEST_F(TicketPages, creation_and_screenshots_wait_for_set_up) {
  state->setup->update([](core::setup::SetupFile& setup) { setup.later = false; });
  storage("shot");
  serve();
  auto created = post("/dashboard/tickets", "title=T&body=B");
  EXPECT_EQ(created.status, 303);
  EXPECT_EQ(created.header("location"), "/setup");
  auto shot = screenshot("image/png", "png-bytes");
  EXPECT_EQ(shot.status, 303);
  EXPECT_TRUE(sent("POST", "/v1/me/support/tickets").empty());
  EXPECT_TRUE(sent("POST", "/v1/me/support/attachments").empty());
}

TEST_F(TicketPages, screenshots_are_checked_then_stored) {
  storage("shot");
  serve();
  auto png = screenshot("IMAGE/PNG ", "png-bytes");
  EXPECT_EQ(png.status, 200);
  EXPECT_EQ(png.body, R"({"id":")" + std::string(fakes::samples::kSetId) + R"("})");
  EXPECT_EQ(png.header("content-type"), "application/json");
  ASSERT_EQ(sent("POST", "/v1/me/support/attachments").size(), 1u);
  EXPECT_EQ(sent("POST", "/v1/me/support/attachments")[0].body,
            R"({"kind":"screenshot","content_type":"image/png","size_bytes":9})");
  EXPECT_EQ(sent("PUT", "/storage/shot").at(0).header("content-type"), "image/png");

  auto typed = screenshot("image/png; charset=x", "png");
  EXPECT_EQ(typed.status, 415);
  EXPECT_EQ(typed.body, R"({"code":"tickets.screenshot_type","message":"A screenshot must be a PNG or JPEG file."})");
  EXPECT_EQ(screenshot("image/gif", "gif").status, 415);
  EXPECT_EQ(screenshot("image/jpeg", std::string(5'242'880, 'j')).status, 200);
  auto big = screenshot("image/png", std::string(5'242'881, 'p'));
  EXPECT_EQ(big.status, 413);
  EXPECT_TRUE(has(big.body, "\"code\":\"tickets.screenshot_size\""));
  fake.clear_requests();
  EXPECT_EQ(screenshot("image/png", std::string(kScreenshotBodyLimit, 'p')).status, 413);
  EXPECT_EQ(screenshot("image/png", std::string(kScreenshotBodyLimit + 1, 'p')).status, 413);
  EXPECT_EQ(fake.requests().size(), 1u);  // only the first reached the handler and asked for the player

  fake.set("POST", "/v1/me/support/attachments", FakeResponse::problem(415, "support.attachment_type"));
  auto refused = screenshot("image/png", "png");
  EXPECT_EQ(refused.status, 415);
  EXPECT_TRUE(has(refused.body, R"("code":"support.attachment_type","message":"This file type is not supported.)"));

  state->session->clear();
  EXPECT_EQ(screenshot("image/gif", "").status, 415);
  auto empty = screenshot("image/png", "");
  EXPECT_EQ(empty.status, 422);
  EXPECT_TRUE(has(empty.body, "\"code\":\"tickets.screenshot_empty\""));
  auto signed_out = screenshot("image/png", "png");
  EXPECT_EQ(signed_out.status, 401);
  EXPECT_TRUE(has(signed_out.body, "\"code\":\"auth.unauthenticated\""));
}

TEST_F(TicketPages, no_secret_leaves_in_any_form) {
  const std::vector<std::string> secrets{"session-token-4242", "remote-rcon-pw1", "join\"pass'7",
                                         "local\\server\"pw", "gst-token-\t-9999"};
  ASSERT_TRUE(state->session->store(secrets[0]));
  state->setup->save_remote_secret({secrets[1], secrets[2]});
  sources->secrets_ = {secrets[3], secrets[4]};
  std::string text;
  for (const auto& secret : secrets)
    text += "raw " + secret + " debug " + support::debug_escaped(secret) + " json " + support::json_escaped(secret) + "\n";
  files::write_text(folder.path() / "launcher.log", text);
  sources->files = {folder.path() / "launcher.log"};
  ports::LocalServerFacts facts;
  facts.plugin_version = secrets[3];
  facts.qorva_info = std::map<std::string, std::string>{{"session", secrets[4]}};
  for (const auto& secret : secrets)
    facts.log_lines.push_back("said " + secret + " debug " + support::debug_escaped(secret) + " json " +
                              support::json_escaped(secret));
  sources->facts = facts;
  storage("part");
  serve();

  auto preview = get("/dashboard/tickets/new/preview?logs=1&diagnostics=1");
  ASSERT_EQ(preview.status, 200);
  ASSERT_EQ(post("/dashboard/tickets", "title=T&body=B&logs=1&diagnostics=1").status, 303);
  const auto puts = sent("PUT", "/storage/part");
  ASSERT_EQ(puts.size(), 2u);
  const std::string logs = unpacked(puts[0].body), diagnostics = puts[1].body;
  EXPECT_TRUE(has(logs, "raw <secret> debug <secret> json <secret>"));
  EXPECT_TRUE(has(diagnostics, "\"plugin_version\": \"<secret>\""));
  EXPECT_TRUE(has(diagnostics, "\"said <secret> debug <secret> json <secret>\""));
  for (const auto& secret : secrets)
    for (const auto& form : {secret, support::debug_escaped(secret), support::json_escaped(secret)})
      for (const std::string* out : std::initializer_list<const std::string*>{&preview.body, &logs, &diagnostics})
        EXPECT_FALSE(has(*out, form)) << form;
}

}  // namespace
}  // namespace tovrin::core::routes::tickets
