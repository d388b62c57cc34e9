// The development build as a player meets it: the page server against the
// development service (both as their own processes, on ports the system
// chooses), signed in through the service's sign-in page, set-up put off.
// Every link of the dashboard (its sidebar, account menu and own links) and
// every link on those pages answers a page of the shell; what the pages
// change stays with the service across restarts of the page server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <thread>

#include "common/json.hpp"
#include "common/url_encoding.hpp"
#include "contract/records/support.hpp"
#include "core/tests/env_guard.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/e2e/development_pages.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace {

namespace fakes = tovrin::fakes;
using namespace tovrin::e2e;

// The page server's own addresses among a page's links, without fragments.
std::vector<std::string> local_links(std::string_view html) {
  std::vector<std::string> out;
  for (auto tag : tags(html, "a")) {
    auto href = attribute(tag, "href");
    if (!href || !href->starts_with("/") || href->starts_with("//") || href->starts_with("/assets/")) continue;
    href = href->substr(0, href->find('#'));
    if (!href->empty()) out.push_back(*href);
  }
  return out;
}

// The development service as a program on a port the system chooses.
struct Service {
  ChildProcess process{FAKE_SERVICE_PATH, {"0"}};
  int port = 0;
  int replay_port = 0;
  Service() {
    const std::string line = process.read_line().value_or("");
    const auto at = line.find("http://127.0.0.1:");
    if (at != std::string::npos) port = std::stoi(line.substr(at + 17));
    const auto replay = line.find("replay host on port ");
    if (replay != std::string::npos) replay_port = std::stoi(line.substr(replay + 20));
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
  raw_http::Reply get(const std::string& target, const std::string& token = "session-1") const {
    return raw_http::send(port, "GET", target, {{"Host", "127.0.0.1:" + std::to_string(port)},
                                                 {"Authorization", "Bearer " + token}});
  }
};

// The title bar every layout of the shell draws (the error page's too, which
// answers with its error's status).
constexpr std::string_view kShell = "<div class=\"titlebar\"";

class DevelopmentBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(service.port, 0) << "the development service did not start";
    std::filesystem::create_directories(dir / "logs");
    fakes::files::write_text(dir / "logs" / "launcher.2025-06-01.log", "2025-06-01 12:00:00 INFO the launcher started\n");
    env.set("XDG_STATE_HOME", (dir / "state").c_str())
        .set("TOVRIN_API_URL", service.base().c_str())
        .set("TOVRIN_APP_URL", service.base().c_str())
        .set("TOVRIN_DATA_DIR", (dir / "data").c_str())
        .set("TOVRIN_SUPPORT_LOGS", (dir / "logs").c_str())
        .set("TOVRIN_REPLAY_PORT", std::to_string(service.replay_port).c_str())
        .set("LANGUAGE", nullptr)
        .set("LC_ALL", nullptr)
        .set("LC_MESSAGES", nullptr)
        .set("LANG", nullptr);
  }

  // Signs in through the sign-in page in the "browser" and puts set-up off.
  void sign_in(PageServer& pages) { tovrin::e2e::sign_in(pages, service.base(), service.port); }

  fakes::files::TempDir dir;
  Service service;
  EnvGuard env;
};

TEST_F(DevelopmentBuild, every_page_a_player_reaches_and_what_they_change_stays) {
  std::string set_id;
  {
    PageServer pages;
    ASSERT_NO_FATAL_FAILURE(sign_in(pages));
    auto [dashboard, at] = pages.visit("/dashboard");
    ASSERT_EQ(dashboard.status, 200) << at;
    EXPECT_EQ(lang_of(dashboard.body), "de") << "the sample player reads German";

    // The dashboard's links (its sidebar and account menu among them), then
    // every link on those pages.
    std::map<std::string, std::string> found_on;  // page, the page that links it
    std::deque<std::pair<std::string, int>> queue;
    std::set<std::string> seen{"/dashboard"};
    for (const auto& link : local_links(dashboard.body))
      if (seen.insert(link).second) {
        queue.emplace_back(link, 1);
        found_on[link] = "/dashboard";
      }
    std::size_t visited = 1;
    std::vector<std::string> failures;
    std::set<std::string> german_labels, english_labels;  // pages showing the filters' labels so
    while (!queue.empty()) {
      auto [target, depth] = queue.front();
      queue.pop_front();
      auto [reply, landed] = pages.visit(target);
      ++visited;
      const bool shell = reply.body.find(kShell) != std::string::npos;
      if (reply.body.find("Rauchgranate") != std::string::npos) german_labels.insert(target);
      if (reply.body.find("Jump throw") != std::string::npos) english_labels.insert(target);
      if (reply.status != 200 || !shell)
        failures.push_back(target + " (linked on " + found_on[target] + ") answered " + std::to_string(reply.status) +
                           " at " + landed + (shell ? "" : " without the shell"));
      if (depth == 2) continue;
      for (const auto& link : local_links(reply.body))
        if (seen.insert(link).second) {
          queue.emplace_back(link, depth + 1);
          found_on[link] = target;
        }
    }
    std::printf("pages visited: %zu\n", visited);
    for (const auto& f : failures) ADD_FAILURE() << f;
    EXPECT_FALSE(german_labels.empty()) << "no page shows the catalogue's filters in German";
    for (const auto& page : english_labels) ADD_FAILURE() << page << " shows a filter label in English";

    // A match's demo from the replay host, read into the library.
    auto [list, _] = pages.visit("/dashboard/matches");
    auto downloads = forms(list.body, "/dashboard/matches/download");
    std::erase_if(downloads, [](const Form& f) { return f.field("match") != "12345678-1234-4234-8234-123456789abd"; });
    ASSERT_EQ(downloads.size(), 1u) << "no download offered for the sample Valve match";
    ASSERT_EQ(pages.post(downloads[0].action, downloads[0].body()).status, 303);
    // Three rounds of real density take seconds to check and read, more
    // under the sanitizers on a busy machine.
    std::string states, match_id;
    tovrin::fakes::eventually([&] {
      const auto now = pages.visit("/dashboard/matches").first.body;
      states.clear();
      for (auto tag : tags(now, "li")) {
        const auto state = attribute(tag, "data-state");
        if (state) states += *state + " ";
        if (state == "ready") match_id = attribute(tag, "data-match").value_or("");
      }
      return !match_id.empty();
    }, std::chrono::minutes(4));
    ASSERT_FALSE(match_id.empty()) << "the downloaded match is not read: " << states;
    // Its replay: the header's rounds and players, and a round in which all
    // ten move.
    ASSERT_EQ(pages.visit("/dashboard/matches/" + match_id).first.status, 200);
    const auto header = pages.get("/dashboard/matches/" + match_id + "/match.json");
    ASSERT_EQ(header.status, 200);
    const auto head = common::json::parse(header.body);
    ASSERT_TRUE(head) << header.body.substr(0, 200);
    ASSERT_TRUE(head->find("rounds") && head->find("players"));
    EXPECT_EQ(head->find("rounds")->items.size(), 3u);
    EXPECT_EQ(head->find("players")->items.size(), 10u);
    const auto round = pages.get("/dashboard/matches/" + match_id + "/rounds/1.json");
    ASSERT_EQ(round.status, 200);
    const auto first = common::json::parse(round.body);
    ASSERT_TRUE(first && first->find("players")) << round.body.substr(0, 200);
    const auto& players = first->find("players")->items;
    ASSERT_EQ(players.size(), 10u);
    for (std::size_t p = 0; p < players.size(); ++p) {
      const auto* xs = players[p].find("x");
      ASSERT_TRUE(xs && xs->items.size() > 1) << "no track of player " << p;
      EXPECT_NE(xs->items.front().text, xs->items[xs->items.size() / 2].text) << "player " << p << " does not move";
    }

    // The language menu: English.
    auto menu = forms(dashboard.body, "/locale");
    ASSERT_FALSE(menu.empty());
    menu[0].set("locale", "en");
    ASSERT_EQ(pages.post(menu[0].action, menu[0].body()).status, 303);
    EXPECT_EQ(lang_of(pages.visit("/dashboard").first.body), "en");
  }
  {
    PageServer pages;
    ASSERT_NO_FATAL_FAILURE(put_off_setup(pages));
    auto [dashboard, at] = pages.visit("/dashboard");
    ASSERT_EQ(dashboard.status, 200) << at;
    EXPECT_EQ(lang_of(dashboard.body), "en") << "the language picked stays after a restart";

    // A new set, and two arenas added from the builder's finder.
    auto [my_sets, _] = pages.visit("/dashboard/my-sets");
    auto create = forms(my_sets.body, "/dashboard/my-sets");
    ASSERT_EQ(create.size(), 1u);
    create[0].set("name", "Evening drills");
    auto created = pages.post(create[0].action, create[0].body());
    ASSERT_EQ(created.status, 303);
    const std::string builder = created.header("location").value_or("");
    ASSERT_TRUE(builder.starts_with("/dashboard/my-sets/")) << builder;
    set_id = builder.substr(19, 36);
    std::vector<std::string> added;
    for (int i = 0; i < 2; ++i) {
      auto page = pages.visit(builder).first;
      ASSERT_EQ(page.status, 200);
      auto offered = forms(page.body, "/add");
      std::erase_if(offered, [&](const Form& f) {
        return std::find(added.begin(), added.end(), f.field("arena").value_or("")) != added.end();
      });
      ASSERT_FALSE(offered.empty()) << "no arena to add";
      added.push_back(offered[0].field("arena").value_or(""));
      auto answer = pages.post(offered[0].action, offered[0].body());
      ASSERT_EQ(answer.status, 303);
    }
    ASSERT_EQ(added.size(), 2u);
  }
  {
    PageServer pages;
    ASSERT_NO_FATAL_FAILURE(put_off_setup(pages));
    const auto my_sets = pages.visit("/dashboard/my-sets").first;
    EXPECT_NE(my_sets.body.find("Evening drills"), std::string::npos) << "the new set on My sets";
    EXPECT_NE(my_sets.body.find(set_id), std::string::npos);
    const auto builder = pages.visit("/dashboard/my-sets/" + set_id).first;
    ASSERT_EQ(builder.status, 200);
    auto removable = forms(builder.body, "/remove");
    EXPECT_EQ(removable.size(), 2u) << "the builder holds both arenas";

    // A ticket with the logs and the diagnostics.
    const auto form_page = pages.visit("/dashboard/tickets/new").first;
    auto ticket_forms = forms(form_page.body, "/dashboard/tickets");
    ASSERT_EQ(ticket_forms.size(), 1u);
    auto ticket = ticket_forms[0];
    ticket.set("kind", "bug");
    ticket.set("title", "The builder lost an arena");
    ticket.set("body", "I added two arenas and one of them went missing after a restart.");
    ticket.set("logs", "1");
    ticket.set("diagnostics", "1");
    auto sent = pages.post(ticket.action, ticket.body());
    ASSERT_EQ(sent.status, 303) << sent.body;
    const std::string thread = sent.header("location").value_or("");
    ASSERT_TRUE(thread.starts_with("/dashboard/tickets/")) << thread;
    auto record = service.get("/v1/me/support/tickets/" + thread.substr(19));
    ASSERT_EQ(record.status, 200);
    auto kept = tovrin::contract::read_body<tovrin::contract::support::SupportTicket>(record.body);
    ASSERT_TRUE(kept) << record.body;
    std::vector<tovrin::contract::support::SupportAttachmentKind> kinds;
    for (const auto& a : kept->attachments) kinds.push_back(a.kind);
    EXPECT_EQ(kinds, (std::vector{tovrin::contract::support::SupportAttachmentKind::logs,
                                  tovrin::contract::support::SupportAttachmentKind::diagnostics}));
    const auto shown = pages.visit(thread).first;
    EXPECT_NE(shown.body.find("Launcher logs"), std::string::npos);
    EXPECT_NE(shown.body.find("Diagnostics"), std::string::npos);

    // A reply in its thread.
    auto answer = forms(shown.body, "/messages");
    ASSERT_EQ(answer.size(), 1u) << "no answer form";
    answer[0].set("body", "Here is one more detail for you.");
    EXPECT_EQ(pages.post(answer[0].action, answer[0].body()).status, 303);
    EXPECT_NE(pages.visit(thread).first.body.find("Here is one more detail for you."), std::string::npos);

    // A team name of one character: the service's refusal under the field.
    const auto team = pages.visit("/dashboard/team").first;
    auto rename = forms(team.body, "/name");
    ASSERT_FALSE(rename.empty());
    rename[0].set("name", "a");
    auto refused = pages.post(rename[0].action, rename[0].body());
    EXPECT_EQ(refused.status, 200);
    EXPECT_NE(refused.body.find("<p class=\"field-error\">A team&#39;s name has 2 to 32 characters.</p>"),
              std::string::npos)
        << refused.body.substr(0, 400);
    EXPECT_NE(pages.visit("/dashboard/team").first.body.find("Velmora Crew"), std::string::npos)
        << "the name stays";
  }
}

// Staff unpublished the sample player's "Old warm-up" and told them so;
// the player deletes the set instead of changing it.
TEST_F(DevelopmentBuild, deleting_a_set_leaves_no_notice_that_leads_to_an_error_page) {
  const std::string set = "77777777-8888-4999-8aaa-bbbbbbbbbbbb";
  const std::string builder = "/dashboard/my-sets/" + set;
  const std::string notice = "data-notice=\"8a000000-0000-4000-8000-000000000001\"";
  PageServer pages;
  ASSERT_NO_FATAL_FAILURE(sign_in(pages));
  auto [dashboard, at] = pages.visit("/dashboard");
  ASSERT_EQ(dashboard.status, 200) << at;
  ASSERT_NE(dashboard.body.find(notice), std::string::npos) << "the sample notice is listed";
  auto links_builder = [&](std::string_view html) { return std::ranges::count(local_links(html), builder) > 0; };
  ASSERT_TRUE(links_builder(dashboard.body)) << "the notice links the set's builder";

  auto [page, shown] = pages.visit(builder);
  ASSERT_EQ(page.status, 200) << shown;
  auto remove = forms(page.body, "/delete");
  ASSERT_EQ(remove.size(), 1u);
  auto deleted = pages.post(remove[0].action, remove[0].body());
  ASSERT_EQ(deleted.status, 303);
  EXPECT_EQ(deleted.header("location"), "/dashboard/my-sets");

  // The notice is gone from the bell's menu, on every page.
  for (const std::string target : {"/dashboard", "/dashboard/my-sets", "/dashboard/sets"}) {
    auto [after, landed] = pages.visit(target);
    EXPECT_EQ(after.status, 200) << landed;
    EXPECT_EQ(after.body.find(notice), std::string::npos) << target << " lists the notice";
    EXPECT_FALSE(links_builder(after.body)) << target << " still links the deleted set";
  }
  // Its old link, kept by the window's history: My sets says the set is
  // gone, within the app's frame and its navigation.
  auto [old, landed] = pages.visit(builder);
  EXPECT_EQ(old.status, 200);
  EXPECT_EQ(landed, "/dashboard/my-sets");
  EXPECT_NE(old.body.find(kShell), std::string::npos);
  EXPECT_NE(old.body.find("Dieses Set gibt es nicht oder es ist nicht mehr verfügbar."), std::string::npos);
  EXPECT_EQ(old.body.find("Seite nicht gefunden"), std::string::npos);
  EXPECT_NE(old.body.find("href=\"/dashboard/sets\""), std::string::npos) << "the navigation";
}

}  // namespace
