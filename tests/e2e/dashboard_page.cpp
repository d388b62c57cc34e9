// Writes a signed-in dashboard page as the shell templates render it over
// the real message catalogues: the page the browser tests take a picture of
// to see the styled shell.
//
//   dashboard_page <file.html>
#include <cstdio>
#include <fstream>

#include "common/program.hpp"
#include "contract/records/me.hpp"
#include "core/state/flash.hpp"
#include "core/web/html.hpp"
#include "core/web/shell.hpp"
#include "i18n/catalog.hpp"
#include "i18n/texts.hpp"
#include "templates/layouts/dashboard.hpp"

// Builds one fixed page from sample data held in the code, so what varies between runs comes from
// the catalogues and templates. The texts feed the shell, and the shell and the player record feed
// the render. Each step that can fail is checked before its result is used: a wrong argument count
// returns 2, unread catalogues or a failed render return 1.
int main(int argc, char** argv) {
  common::start_program();
  using namespace tovrin::core;
  namespace i18n = tovrin::i18n;
  if (argc != 2) {
    std::fprintf(stderr, "usage: dashboard_page <file.html>\n");
    return 2;
  }
  auto catalog = i18n::catalog::load_folder(TOVRIN_SOURCE_DIR "/locales");
  if (!catalog) {
    std::fprintf(stderr, "could not read the message catalogues\n");
    return 1;
  }
  auto texts = i18n::TextSet::build(*catalog, i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1},
                                                             {"pl", "Polski", "pl", i18n::LocaleStatus::Public, {}, 2}}));
  // The shell is given this object's address, so it is a named local, declared first and destroyed
  // after the shell.
  const web::Flash flash("flash-welcome");
  web::Shell shell = web::Shell::make(web::Lang::make(texts, "en"), &flash, "Ana", "/dashboard", "1.2.3", "1.3.0");
  // The two notices differ in shape: the first has a second text and ends in true, the other
  // leaves that text empty.
  shell.notices.push_back({"n1", "Your set Warm-up was hidden.", "It names an arena that is gone.", "2026-12-01", {}, true});
  shell.notices.push_back({"n2", "A new season starts.", {}, "2026-12-02", {}, false});
  web::GameStatus status;
  status.state = "ready";
  status.tone = "ok";
  status.label = status.title = "The game server is running";
  status.pill = "Running";
  status.poll_ms = 5000;
  // The status is moved from here, so its fields must be set above.
  shell.status = std::move(status);
  shell.tickets = 2;
  shell.tickets_known = true;
  shell.tickets_offered = true;
  shell.play_available = true;

  tovrin::contract::me::Me me;
  me.display_name = "Ana";
  me.steam.steam_id64 = "76561197960287930";
  me.steam.nickname = "ana";

  auto page = web::render<tovrin::templates::layouts::dashboard>(shell, me, std::string_view(""));
  if (!page) {
    std::fprintf(stderr, "the dashboard did not render: %s\n", page.error().message.c_str());
    return 1;
  }
  // Opened only after a successful render, so a failure above leaves an existing file untouched.
  // The temporary stream closes at the end of this statement.
  std::ofstream(argv[1], std::ios::binary) << *page;
  return 0;
}
