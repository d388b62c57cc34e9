/*
 * Exercises the set-up wizard over HTTP: the gate in front of the dashboard, the CS2 folder step,
 * and the remote and local server steps. A test first seeds the saved record with saved() and
 * replaces any port it needs, then calls serve(), and from there steers the fake finder, dialog or
 * game server between requests. Results are checked from both sides: the redirect or markup the
 * browser gets, and the record, secret or flash left in the state. Most redirects lead to /setup,
 * which picks the next step from the saved record, so the tests check that entry as well as the
 * step pages.
 */
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/http/extract.hpp"
#include "core/routes/setup/tests/setup_pages.hpp"
#include "core/state/flash.hpp"
#include "core/tests/english.hpp"

namespace tovrin::core::routes::setup::testing {
namespace {

const i18n::Localizer& texts() { return core::testing::english(); }

// Builds a form body from name and value pairs. A name may occur twice, which the 422 cases use to
// post a repeated field.
std::string form(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  return http::encode_form(http::Pairs(pairs));
}

bool has(const std::string& page, std::string_view text) { return page.find(text) != std::string::npos; }

// The record is empty at first, so the dashboard is gated until `later` is saved.
TEST_F(SetupPages, the_gate_sends_an_unfinished_set_up_to_the_wizard_until_it_is_put_off) {
  serve();
  EXPECT_EQ(get("/dashboard/sets").header("location"), "/setup");
  EXPECT_EQ(get("/dashboard/sets").status, 303);
  // A POST to a gated action does nothing and goes to the wizard too.
  auto posted = post("/dashboard/sets/" + std::string(fakes::samples::kSetId) + "/save", "");
  EXPECT_EQ(posted.status, 303);
  EXPECT_EQ(posted.header("location"), "/setup");
  // A count of zero shows that the gate answered before the save could be passed on to the web
  // service.
  EXPECT_EQ(asked("/v1/me/saved-sets/" + std::string(fakes::samples::kSetId)), 0u);
  EXPECT_EQ(get("/setup").header("location"), "/setup/cs2");

  auto later = post("/setup/later");
  EXPECT_EQ(later.status, 303);
  EXPECT_EQ(later.header("location"), "/dashboard");
  // Putting off is stored in the record, and that alone opens the gate: no folder or server has
  // been chosen yet.
  EXPECT_TRUE(state->setup->load().later);
  EXPECT_EQ(get("/dashboard/sets").status, 200);
  // The entry does not look at `later`.
  EXPECT_EQ(get("/setup").header("location"), "/setup/cs2");
  // No route at all: the not-found page, without the gate.
  saved({});
  // The record was just emptied, so the gate is shut again; a 303 here would mean that the gate
  // ran for a path that matches no route.
  EXPECT_EQ(get("/dashboard/a/b").status, 404);
}

TEST_F(SetupPages, the_gate_and_the_entry_follow_the_saved_record) {
  serve();
  const std::string local = "/setup/server/local", choice = "/setup/server";
  // One saved record and what must follow from it: whether the dashboard is gated, and where
  // /setup leads. The folder counts first, then the server, then `done`. Row seven is done with a
  // local server but has no folder, so it is gated and enters at /setup/cs2; row eight has a
  // folder and is done but has no server, so it enters at the choice page.
  struct Case {
    std::optional<std::filesystem::path> folder;
    core::setup::ServerChoice server;
    bool done;
    bool gated;
    std::string entry;
  } cases[] = {
      {std::nullopt, core::setup::NoServer{}, false, true, "/setup/cs2"},
      {"/games/cs2", core::setup::NoServer{}, false, true, choice},
      {"/games/cs2", core::setup::LocalServer{true}, false, true, local},
      {"/games/cs2", core::setup::RemoteServer{"cs2.example", 27015}, false, true, choice},
      {"/games/cs2", core::setup::RemoteServer{"cs2.example", 27015}, true, false, "/dashboard"},
      {"/games/cs2", core::setup::LocalServer{false}, true, false, "/dashboard"},
      {std::nullopt, core::setup::LocalServer{true}, true, true, "/setup/cs2"},  // a hand-edited file
      {"/games/cs2", core::setup::NoServer{}, true, true, choice},
  };
  // The rows share one running server. Each builds a fresh record and replaces the stored one
  // whole, so nothing carries over from the row before.
  for (const auto& c : cases) {
    core::setup::SetupFile setup;
    setup.cs2_folder = c.folder;
    setup.server = c.server;
    setup.done = c.done;
    saved(setup);
    const auto page = get("/dashboard/sets");
    EXPECT_EQ(page.status, c.gated ? 303 : 200) << c.entry;
    EXPECT_EQ(get("/setup").header("location"), c.entry);
  }
}

TEST_F(SetupPages, a_store_that_cannot_write_keeps_the_wizard_from_being_put_off) {
  class ReadOnly final : public ports::SetupStore {
   public:
    // An empty record keeps the gate shut, so the last check can tell that nothing was put off.
    core::setup::SetupFile load() const override { return {}; }
    // Reports failure without running the change, as a store would that cannot write.
    bool update(ports::SetupChange) override { return false; }
    std::optional<ports::RemoteSecret> rcon_secret() const override { return std::nullopt; }
    bool save_remote_secret(const ports::RemoteSecret&) override { return false; }
    void clear_remote_secret() override {}
  };
  *state = std::move(*state).with_setup(std::make_shared<ReadOnly>(), finder);
  // The store has to be swapped before the pages are served.
  serve();
  auto later = post("/setup/later");
  // The answer leads back to the wizard, not to /dashboard as after a successful write, and the
  // reason travels in the flash.
  EXPECT_EQ(later.header("location"), "/setup");
  ASSERT_EQ(state->take_flash(), web::Flash("server-error-write-denied"));
  EXPECT_EQ(get("/dashboard/sets").header("location"), "/setup");
}

TEST_F(SetupPages, the_cs2_step_shows_what_the_scan_found_and_saves_only_a_folder_still_ready) {
  serve();
  // With two ready folders the page offers a choice, and the first one is preselected.
  finder->found = ports::scan::Ready{{{"/games/one"}, {"/games/two"}}};
  auto page = get("/setup/cs2");
  ASSERT_EQ(page.status, 200);
  EXPECT_TRUE(has(page.body, texts().t("setup-cs2-several")));
  EXPECT_TRUE(has(page.body, R"(<input type="radio" name="root" value="/games/one" checked>)"));
  EXPECT_TRUE(has(page.body, R"(<input type="radio" name="root" value="/games/two">)"));

  // The trailing slash makes this text differ from the scanned "/games/one". The fake finder's
  // check_folder would accept it, since `refuse` is not set, so the refusal shows that the posted
  // folder is matched against the scan.
  auto typed = post("/setup/cs2", form({{"root", "/games/one/"}}));
  EXPECT_EQ(typed.header("location"), "/setup/cs2");
  EXPECT_EQ(state->take_flash(), web::Flash("setup-cs2-not-cs2"));
  EXPECT_FALSE(state->setup->load().cs2_folder);

  auto chosen = post("/setup/cs2", form({{"root", "/games/two"}}));
  // A saved folder leads to /setup, which then works out the next step from the record.
  EXPECT_EQ(chosen.header("location"), "/setup");
  EXPECT_EQ(state->setup->load().cs2_folder, std::filesystem::path("/games/two"));
  EXPECT_EQ(post("/setup/cs2", form({{"root", "a"}, {"root", "b"}})).status, 422);

  // While CS2 is updating there is nothing to choose: the page reloads itself every 5 seconds and
  // offers neither the usual lead text nor an install.
  finder->found = ports::scan::Updating{{{"/games/one"}}};
  page = get("/setup/cs2");
  EXPECT_TRUE(has(page.body, R"(<meta http-equiv="refresh" content="5">)"));
  EXPECT_TRUE(has(page.body, texts().t("setup-cs2-updating")));
  EXPECT_FALSE(has(page.body, texts().t("setup-cs2-lead")));
  EXPECT_FALSE(has(page.body, "/setup/cs2/install"));

  // Without CS2 the page offers the install form and a link to look again. It does not reload by
  // itself, so the player asks for the next scan.
  finder->found = ports::scan::SteamWithoutCs2{};
  page = get("/setup/cs2");
  EXPECT_TRUE(has(page.body, texts().t("setup-cs2-none")));
  EXPECT_TRUE(has(page.body, R"(action="/setup/cs2/install")"));
  EXPECT_TRUE(has(page.body, R"(href="/setup/cs2" class="btn-secondary")"));
  EXPECT_FALSE(has(page.body, "refresh"));
}

// The system's folder dialog: the texts it was opened with, and the folder
// it answers.
class RecordingDialog final : public ports::FolderDialog {
 public:
  // Records the texts in the order title, accept, cancel, language, which the expected list in the
  // test has to follow.
  std::optional<std::filesystem::path> pick_folder(const ports::DialogTexts& texts) override {
    std::lock_guard lock(mutex);
    opened.push_back({texts.title, texts.accept, texts.cancel, texts.language});
    return answer;
  }
  // Hands out a copy made under the lock, so the test can compare it while a later call adds to
  // the list.
  std::vector<std::vector<std::string>> seen() {
    std::lock_guard lock(mutex);
    return opened;
  }
  // What the next pick returns; empty stands for a dialog closed without a folder. The test
  // changes it between requests.
  std::optional<std::filesystem::path> answer;

 private:
  // Guards `opened`, which pick_folder fills and seen() reads.
  std::mutex mutex;
  std::vector<std::vector<std::string>> opened;
};

TEST_F(SetupPages, the_folder_dialog_of_the_cs2_step_and_the_game_page_speaks_the_pages_language) {
  auto dialog = std::make_shared<RecordingDialog>();
  *state = std::move(*state).with_folder_dialog(dialog);
  serve();
  dialog->answer = "/games/picked";
  EXPECT_EQ(post("/setup/cs2/pick", "").header("location"), "/setup");
  EXPECT_EQ(state->setup->load().cs2_folder, std::filesystem::path("/games/picked"));
  // From here on the dialog yields no folder, so the game page's pick just leads back to that
  // page.
  dialog->answer.reset();
  // The folder is saved but no server is, so the dashboard is still gated. Without putting the
  // wizard off, the next post would be sent to /setup and never reach the dialog.
  ASSERT_EQ(post("/setup/later").header("location"), "/dashboard");
  EXPECT_EQ(post("/dashboard/game/cs2/pick", "").header("location"), "/dashboard/game");
  // Its title and both buttons from the catalogue, and the language its
  // toolkit's own words are to follow.
  const std::vector<std::string> opened{"Choose the CS2 folder", "Choose", "Cancel", "en"};
  EXPECT_EQ(opened[0], texts().t("setup-cs2-pick-title"));
  // Two identical entries: both pages opened the dialog once with the same texts, also when no
  // folder came back.
  EXPECT_EQ(dialog->seen(), (std::vector<std::vector<std::string>>{opened, opened}));
}

TEST_F(SetupPages, a_folder_that_is_not_utf8_is_shown_replaced_and_can_still_be_chosen) {
  serve();
  // The byte 0xff cannot occur in UTF-8, so this path cannot be written into the page as it is.
  finder->found = ports::scan::Ready{{{std::string("/games/cs\xff")}}};
  auto page = get("/setup/cs2");
  // The bytes ef bf bd are U+FFFD, the replacement character, standing in for 0xff.
  EXPECT_TRUE(has(page.body, "value=\"/games/cs\xef\xbf\xbd\""));
  // The browser can only send back the replaced text, so the choice has to be matched by the shown
  // form of the scanned folders.
  EXPECT_EQ(post("/setup/cs2", form({{"root", "/games/cs\xef\xbf\xbd"}})).header("location"), "/setup");
  // The folder saved is the scanned one with its raw byte; the replaced text would name a
  // different folder.
  EXPECT_EQ(state->setup->load().cs2_folder, std::filesystem::path(std::string("/games/cs\xff")));
}

TEST_F(SetupPages, the_remote_test_checks_the_form_and_asks_for_the_outside_address_first) {
  // The server steps need a saved folder; without one they redirect to /setup/cs2.
  saved(with_folder());
  serve();
  // An address outside the private ranges needs a confirmation first: the page shows the
  // `public_ack` box and no test result, and the game server is not contacted.
  auto outside = post("/setup/server/remote/test", form({{"host", "203.0.113.5"}, {"port", "27015"}, {"rcon", "x"}}));
  ASSERT_EQ(outside.status, 200);
  EXPECT_TRUE(has(outside.body, R"(name="public_ack" value="1" required>)"));
  EXPECT_FALSE(has(outside.body, "data-test-result"));
  EXPECT_TRUE(game_server->tested().empty());

  // A loopback address needs no confirmation. The fake has no answer set yet, so the test fails
  // and the save button stays disabled.
  auto failed = post("/setup/server/remote/test", form({{"host", "127.0.0.1"}, {"port", "27015"}, {"rcon", "x"}}));
  EXPECT_TRUE(has(failed.body, R"(data-test-result="failed">The server does not answer at this address and port.)"));
  EXPECT_TRUE(has(failed.body, R"(<button type="submit" class="btn-primary self-start" disabled>)"));
  EXPECT_FALSE(has(failed.body, "public_ack"));

  game_server->test_answer = "1.4.0";
  // The form is normalised before use: the spaces around the host go and "+27015" is read as
  // 27015, so the server is asked at "cs2box:27015".
  auto ok = post("/setup/server/remote/test", form({{"host", " cs2box "}, {"port", "+27015"}, {"rcon", "x"}}));
  EXPECT_TRUE(has(ok.body, R"(data-test-result="ok">)"));
  EXPECT_TRUE(has(ok.body, R"(name="host" value="cs2box")"));
  EXPECT_TRUE(has(ok.body, R"(<button type="submit" class="btn-primary self-start">)"));
  EXPECT_EQ(game_server->tested().back(), "cs2box:27015 x");

  // Three number groups are neither a full IPv4 address nor accepted as a host name.
  auto bad = post("/setup/server/remote/test", form({{"host", "10.0.0"}, {"port", "27015"}, {"rcon", "x"}}));
  EXPECT_TRUE(has(bad.body, R"(<div class="flash flash-error" role="alert" data-form-error>This is not an address or a host name.</div>)"));
  // The join password has its own field error, shown although the host is wrong too.
  auto join = post("/setup/server/remote/test",
                   form({{"host", "10.0.0"}, {"port", "27015"}, {"rcon", "x"}, {"join", "a b"}}));
  EXPECT_TRUE(has(join.body, R"(<p class="field-error">The password may not contain spaces, quotes or semicolons.</p>)"));
  auto no_rcon = post("/setup/server/remote/test", form({{"host", "cs2box"}, {"port", "27015"}, {"rcon", ""}}));
  EXPECT_TRUE(has(no_rcon.body, "<p class=\"field-error\">Enter the server&#39;s RCON password.</p>"));
  EXPECT_EQ(game_server->tested().size(), 2u);
  EXPECT_EQ(post("/setup/server/remote/test", form({{"host", "a"}, {"host", "b"}})).status, 422);
}

TEST_F(SetupPages, saving_a_remote_server_tests_it_again_and_finishes_the_wizard) {
  saved(with_folder());
  serve();
  const auto body = form({{"host", "cs2box"}, {"port", "27016"}, {"rcon", "pw"}, {"join", ""}});
  // Saving runs the test itself and does not rely on an earlier one. With no answer set it fails,
  // so the form comes back with status 200 and no secret is stored.
  auto refused = post("/setup/server/remote", body);
  EXPECT_EQ(refused.status, 200);
  EXPECT_TRUE(has(refused.body, R"(data-test-result="failed")"));
  EXPECT_FALSE(state->setup->rcon_secret());

  game_server->test_answer = "1.4.0";
  auto saved_page = post("/setup/server/remote", body);
  EXPECT_EQ(saved_page.status, 303);
  EXPECT_EQ(saved_page.header("location"), "/dashboard");
  const auto setup = state->setup->load();
  EXPECT_EQ(setup.server, core::setup::ServerChoice(core::setup::RemoteServer{"cs2box", 27016}));
  EXPECT_TRUE(setup.done);
  EXPECT_FALSE(setup.later);
  // The password is kept as the remote secret, apart from the set-up record, and the empty join
  // field becomes no join password at all.
  EXPECT_EQ(state->setup->rcon_secret(), (ports::RemoteSecret{"pw", std::nullopt}));

  auto again = get("/setup/server/remote");
  EXPECT_TRUE(has(again.body, R"(name="host" value="cs2box")"));
  EXPECT_TRUE(has(again.body, R"(name="port" value="27016")"));
  // Host and port are filled in from the record, but the stored RCON password is not sent back to
  // the page.
  EXPECT_TRUE(has(again.body, R"(name="rcon" value="")"));
}

TEST_F(SetupPages, without_a_cs2_folder_every_server_step_goes_back_to_step_one) {
  serve();
  // A form that is valid as it stands, so the redirects below come from the missing folder and not
  // from the fields.
  const auto body = form({{"host", "cs2box"}, {"port", "27015"}, {"rcon", "x"}});
  EXPECT_EQ(get("/setup/server/remote").header("location"), "/setup/cs2");
  EXPECT_EQ(post("/setup/server/remote/test", body).header("location"), "/setup/cs2");
  EXPECT_EQ(post("/setup/server/remote", body).header("location"), "/setup/cs2");
  EXPECT_EQ(get("/setup/server").header("location"), "/setup/cs2");
  EXPECT_EQ(get("/setup/server/local").header("location"), "/setup/cs2");
  EXPECT_EQ(post("/setup/server/local").header("location"), "/setup/cs2");
  // The folder is checked before any test, so the game server is never contacted.
  EXPECT_TRUE(game_server->tested().empty());
}

TEST_F(SetupPages, choosing_the_local_server_prepares_it_and_the_progress_page_follows_its_state) {
  // Starts from a finished wizard with a remote server and its secret, to show what switching to
  // the local server changes and when.
  auto setup = with_folder();
  setup.server = core::setup::RemoteServer{"cs2box", 27015};
  setup.done = true;
  saved(setup);
  state->setup->save_remote_secret({"pw", std::nullopt});
  // Set after SetUp, which clears the reason, so the local choice starts out disabled.
  game_server->unavailable = server::UnavailableReason::NoLayer;
  serve();
  auto choice = get("/setup/server");
  EXPECT_TRUE(has(choice.body, R"(data-choice="local" aria-disabled="true")"));
  EXPECT_TRUE(has(choice.body, texts().t("setup-server-unavailable-layer")));
  EXPECT_TRUE(has(choice.body, R"(href="https://app.example/go/self-hosted-server")"));
  EXPECT_EQ(post("/setup/server/local").header("location"), "/setup/server");
  // The refused choice left the record alone: the finished remote set-up still stands.
  EXPECT_TRUE(state->setup->load().done);

  game_server->unavailable.reset();
  EXPECT_EQ(post("/setup/server/local").header("location"), "/setup/server/local");
  EXPECT_EQ(state->setup->load().server, core::setup::ServerChoice(core::setup::LocalServer{true}));
  // Switching reopens the wizard, and the remote server's secret goes with the remote choice.
  EXPECT_FALSE(state->setup->load().done);
  EXPECT_FALSE(state->setup->rcon_secret());
  // One prepare in all, so the refused attempt above started none.
  EXPECT_EQ(game_server->prepares.load(), 1);

  // Verify comes after the download, so the download step shows as done and verify as current, and
  // the page reloads every 2 seconds to follow along.
  game_server->stand(server::state::Preparing{server::PrepareStep::Verify});
  auto page = get("/setup/server/local");
  EXPECT_TRUE(has(page.body, R"(<meta http-equiv="refresh" content="2">)"));
  EXPECT_TRUE(has(page.body, "data-step-state=\"done\"><span class=\"h-2 w-2 shrink-0 rounded-full bg-accent\" "
                             "aria-hidden=\"true\"></span>" + texts().t("server-prepare-download")));
  EXPECT_TRUE(has(page.body, "data-step-state=\"current\"><span class=\"h-2 w-2 shrink-0 rounded-full animate-pulse "
                             "bg-warn\" aria-hidden=\"true\"></span>" + texts().t("server-prepare-verify")));
  EXPECT_FALSE(has(page.body, texts().t("server-retry")));

  // A failure ends the reloading. The page shows the kept output lines, one to a line, with the
  // reason and a retry.
  game_server->stand(server::state::Failed{{"a", "b", "c"}, server::ServerError::Exited});
  page = get("/setup/server/local");
  EXPECT_FALSE(has(page.body, "refresh"));
  EXPECT_TRUE(has(page.body, ">a\nb\nc\n</pre>"));
  EXPECT_TRUE(has(page.body, texts().t("server-error-exited")));
  EXPECT_TRUE(has(page.body, texts().t("server-retry")));

  // Marks the set-up as finished by hand; the progress page then has nothing left to show and
  // leads on to the dashboard.
  state->setup->update([](core::setup::SetupFile& s) { s.done = true; });
  EXPECT_EQ(get("/setup/server/local").header("location"), "/dashboard");
}

}  // namespace
}  // namespace tovrin::core::routes::setup::testing
