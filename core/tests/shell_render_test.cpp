// The common page shell as the templates write it, over the real message
// catalogues: escaping, the current navigation entry, the bell, the
// account menu, the language menu, the server pill and the error page.
#include <gtest/gtest.h>


#include "contract/records/me.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/error_layer.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "core/web/html.hpp"
#include "core/web/shell.hpp"
#include "core/web/web_error.hpp"
#include "core/web/error_page.hpp"
#include "templates/error-page.hpp"
#include "i18n/catalog.hpp"
#include "i18n/texts.hpp"
#include "templates/components/server-pill.hpp"
#include "templates/layouts/dashboard.hpp"

namespace {

using namespace tovrin::core;
using tovrin::contract::me::Me;
namespace i18n = tovrin::i18n;

// The catalogue is loaded once and kept for the whole run, while each call builds a new text set
// over it. An empty locale list is a case of its own: the page then has no other language to
// offer.
std::shared_ptr<const i18n::TextSet> texts(std::vector<i18n::LocaleInfo> locales = {}) {
  static const auto catalog = *i18n::catalog::load_folder(TOVRIN_SOURCE_DIR "/locales");
  return i18n::TextSet::build(catalog, i18n::Locales(std::move(locales)));
}

// Defaults to English as the one listed language, with no flash message and no update. The path is
// fixed at /dashboard/sets, so tests of the current section must get their result from nav_key.
web::Shell shell(std::string code = "en", std::vector<i18n::LocaleInfo> locales = {
                                              {"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}) {
  return web::Shell::make(web::Lang::make(texts(std::move(locales)), code), nullptr, "Ana", "/dashboard/sets",
                          "1.2.3", std::nullopt);
}

// Both addresses are https and so pass the page's address check. Tests of refused addresses
// overwrite them on their own copy.
Me player() {
  Me me;
  me.display_name = "Ana";
  me.steam.steam_id64 = "7656";
  me.steam.nickname = "ana";
  me.steam.avatar_url = "https://avatars.example/a.jpg";
  me.steam.profile_url = "https://steamcommunity.example/id/ana";
  return me;
}

// The dashboard layout with an empty page content.
std::string dashboard(const web::Shell& s, const Me& me, std::string_view nav_key) {
  auto page = web::render<tovrin::templates::layouts::dashboard>(s, me, nav_key);
  // A failed drawing comes back as an empty string, in which a search for something that must be
  // absent would succeed. This expectation is what makes such a test fail.
  EXPECT_TRUE(page) << (page ? "" : page.error().message);
  return page.value_or("");
}

// Counts matches that don't overlap, moving on by the length of the part: "aa" is found twice in
// "aaaa". The part must not be empty, or the search would stay in place for ever.
std::size_t count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The hrefs of the links marked current.
std::vector<std::string> current_links(const std::string& page) {
  std::vector<std::string> out;
  // Only links with href as their first attribute are found, so the templates have to keep writing
  // it first.
  for (auto at = page.find("<a href=\""); at != std::string::npos; at = page.find("<a href=\"", at + 1)) {
    const auto tag_end = page.find('>', at);
    // The search for the mark is limited to the opening tag, so a mark on a later element isn't
    // credited to this link.
    const std::string tag = page.substr(at, tag_end - at);
    if (tag.find("aria-current=\"page\"") == std::string::npos) continue;
    // 9 is the length of the opening text up to and including the quote before the address.
    const auto start = at + 9;
    out.push_back(page.substr(start, page.find('"', start) - start));
  }
  return out;
}

TEST(ShellMarkup, escapes_every_value_from_data) {
  web::Shell s = shell();
  // One value with all five characters that matter in HTML text and attributes. Each must come out
  // as a numeric reference, such as &#60; for the opening angle bracket.
  s.search = "<b>&\"'";
  const std::string page = dashboard(s, player(), "");
  EXPECT_NE(page.find(R"(value="&#60;b&#62;&#38;&#34;&#39;")"), std::string::npos);
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
}

TEST(ShellMarkup, marks_the_current_section_in_rail_sidebar_and_drawer) {
  // The lists keep duplicates and page order: "sets" is marked in three places, "team" in two and
  // "profile" in one. An empty key means the dashboard's own entry, and an unknown key marks
  // nothing, even though the shell's path is that of the sets page.
  const struct {
    std::string_view nav_key;
    std::vector<std::string> current;
  } cases[] = {
      {"sets", {"/dashboard/sets", "/dashboard/sets", "/dashboard/sets"}},
      {"team", {"/dashboard/team", "/dashboard/team"}},
      {"", {"/dashboard", "/dashboard", "/dashboard"}},
      {"profile", {"/dashboard/profile"}},
      {"nothing", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(current_links(dashboard(shell(), player(), c.nav_key)), c.current) << c.nav_key;
}

TEST(ShellMarkup, rail_separators_and_badges) {
  const std::string page = dashboard(shell(), player(), "");
  EXPECT_EQ(count(page, R"(<span class="my-1 h-px w-6 bg-edge" aria-hidden="true"></span>)"), 2u);
  // Two beta sections and one new one, in the sidebar and the drawer only.
  EXPECT_EQ(count(page, R"(<span class="badge badge-beta ml-auto">)"), 4u);
  EXPECT_EQ(count(page, R"(<span class="badge badge-new ml-auto">)"), 2u);
}

TEST(ShellMarkup, bell_counts_notices_and_offers_dismiss_all_from_two) {
  // The rows sit on the limits: one notice has no dismiss-all, two have it, and twelve are shown
  // as "9+". With no notices, a failed load has a different line from an empty list.
  const struct {
    std::size_t notices;
    bool failed;
    std::string_view count;  // empty: no count
    bool dismiss_all;
    std::string_view line;
  } cases[] = {
      {0, false, "", false, "notice-empty"},
      {0, true, "", false, "notice-failed"},
      {1, false, "1", false, ""},
      {2, false, "2", true, ""},
      {12, false, "9+", true, ""},
  };
  const auto l10n = shell().lang.localizer;
  for (const auto& c : cases) {
    web::Shell s = shell();
    s.notices_failed = c.failed;
    for (std::size_t i = 0; i < c.notices; ++i) s.notices.push_back({"n" + std::to_string(i), "m", {}, "d", {}, false});
    const std::string page = dashboard(s, player(), "");
    const std::string bell = R"(<span class="bell-count" aria-hidden="true">)";
    if (c.count.empty()) {
      EXPECT_EQ(page.find(bell), std::string::npos) << c.notices;
    } else {
      EXPECT_NE(page.find(bell + std::string(c.count) + "</span>"), std::string::npos) << c.notices;
    }
    // The button counts as absent only if neither the raw key nor its translated text is found, so
    // a key printed without its text is noticed too.
    EXPECT_EQ(page.find("notice-dismiss-all") == std::string::npos &&
                  page.find(l10n->t("notice-dismiss-all")) == std::string::npos,
              !c.dismiss_all)
        << c.notices;
    // Shortening the number on the bell must not shorten the list: the row of twelve still expects
    // twelve notices.
    EXPECT_EQ(count(page, "data-notice=\""), c.notices);
    if (!c.line.empty()) {
      EXPECT_NE(page.find(l10n->t(c.line)), std::string::npos) << c.line;
    }
  }
}

TEST(ShellMarkup, account_menu_tickets_and_service_addresses) {
  const auto l10n = shell().lang.localizer;
  const std::string tickets_label = l10n->t("nav-tickets");
  // The badge before its first count, counted, and kept from the player by the service.
  const struct {
    support::BadgeValue badge;
    bool entry, dot;
  } cases[] = {
      {{.count = 0, .shown = false}, true, false},
      {{.count = 3, .shown = true}, true, true},
      {{.count = 0, .shown = true}, true, false},
      {{.count = 0, .shown = false, .off = true}, false, false},
  };
  for (const auto& c : cases) {
    web::Shell s = shell();
    s.show_tickets(c.badge);
    const std::string page = dashboard(s, player(), "");
    const std::string row = std::to_string(c.badge.count) + (c.badge.shown ? " counted" : "") + (c.badge.off ? " off" : "");
    // The closing quote ends the address, so a link to a page below tickets isn't taken for the
    // menu entry.
    EXPECT_EQ(page.find("/dashboard/tickets\"") != std::string::npos, c.entry) << row;
    EXPECT_EQ(page.find(R"(<span class="avatar-dot" aria-hidden="true"></span>)") != std::string::npos, c.dot) << row;
    // The number is written as 3 because the only row that expects a dot has that count. Another
    // such row would need its own number here.
    EXPECT_EQ(page.find(R"(<span class="badge badge-new ml-auto">3</span>)") != std::string::npos, c.dot) << row;
  }
  // Only http and https addresses of the service reach an href or src.
  Me me = player();
  me.steam.avatar_url = "javascript:alert(1)";
  me.steam.profile_url = "data:text/html,x";
  std::string page = dashboard(shell(), me, "");
  EXPECT_EQ(page.find("javascript:"), std::string::npos);
  EXPECT_EQ(page.find("data:text"), std::string::npos);
  // A refused avatar address leaves out the whole image, not just its source.
  EXPECT_EQ(page.find("<img"), std::string::npos);
  page = dashboard(shell(), player(), "");
  // The same page with good addresses has the avatar twice, which shows that its absence above
  // came from the check.
  EXPECT_EQ(count(page, R"(<img src="https://avatars.example/a.jpg")"), 2u);
  EXPECT_NE(page.find(R"(<a href="https://steamcommunity.example/id/ana" class="menu-item" target="_blank" rel="noopener noreferrer">)"),
            std::string::npos);
  EXPECT_EQ(count(page, l10n->t("dashboard-soon")), 2u);  // the launch button and privacy
}

TEST(ShellMarkup, language_menu_only_with_a_choice_or_a_preview) {
  // Polish is not in this list, yet the page must offer it next to English. German is hidden, so
  // it can be viewed when chosen but is not put on the menu.
  const std::vector<i18n::LocaleInfo> two{{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1},
                                          {"de", "Deutsch", "de", i18n::LocaleStatus::Hidden, {}, 2}};
  // With an empty list Polish is the only language, so there is nothing to choose and the form is
  // left out.
  EXPECT_EQ(dashboard(shell("pl", {}), player(), "").find("action=\"/locale\""), std::string::npos);
  const std::string page = dashboard(shell("en", two), player(), "");
  EXPECT_NE(page.find(R"(value="pl" lang="pl" class="text-left font-medium text-fg-muted hover:text-fg">)"),
            std::string::npos);
  EXPECT_NE(page.find(R"(value="en" lang="en" class="text-left font-medium text-fg" aria-current="true">English)"),
            std::string::npos);
  EXPECT_EQ(page.find("value=\"de\""), std::string::npos);  // hidden languages are not offered
  const std::string preview = dashboard(shell("de", two), player(), "");
  // Viewing a hidden language shows its name even though the menu doesn't offer it.
  EXPECT_NE(preview.find("Deutsch · "), std::string::npos);
}

TEST(ShellMarkup, server_pill_dot_follows_play_line_then_tone) {
  // The first four rows have no play line, so the tone picks the colour. The last three set the
  // two against each other: a failed play line turns an "ok" server red, and a ready one turns a
  // "bad" server to the accent colour.
  const struct {
    std::string tone;
    std::optional<web::PlayLine> play;
    std::string_view dot;
  } cases[] = {
      {"busy", std::nullopt, "animate-pulse bg-warn"},
      {"bad", std::nullopt, "bg-danger"},
      {"ok", std::nullopt, "bg-accent"},
      {"idle", std::nullopt, "bg-fg-subtle"},
      {"ok", web::PlayLine{"failed to play", "fail", std::nullopt, true}, "bg-danger"},
      {"bad", web::PlayLine{"ready", "go", "/dashboard/game", false}, "bg-accent"},
      {"ok", web::PlayLine{"starting", "wait", std::nullopt, false}, "animate-pulse bg-warn"},
  };
  const web::Lang lang = shell().lang;
  for (const auto& c : cases) {
    web::GameStatus status;
    status.state = "running";
    status.tone = c.tone;
    status.title = "Server title";
    status.pill = "label";
    status.poll_ms = 3000;
    status.play = c.play;
    const std::string pill = *web::render<tovrin::templates::components::server_pill>(lang, status);
    // The text before and the quote after pin the end of the class list, so a pulse on a dot that
    // should be still, or a missing one, fails the check.
    EXPECT_NE(pill.find("rounded-full " + std::string(c.dot) + "\""), std::string::npos) << pill;
    EXPECT_NE(pill.find(R"(data-state="running" data-poll="3000" data-status-url="/dashboard/game/status")"),
              std::string::npos);
    // A play line's text replaces the server's title in both the tooltip and the text for screen
    // readers.
    const std::string title = c.play ? c.play->text : status.title;
    EXPECT_NE(pill.find("title=\"" + title + "\""), std::string::npos);
    EXPECT_NE(pill.find("<span class=\"sr-only\">" + title + "</span>"), std::string::npos);
  }
}

// The request id holds angle brackets, so the rows that show it also prove that it is escaped. The
// not-found row must leave it out.
TEST(ErrorPage, title_text_status_and_request_id_by_kind) {
  const auto l10n = shell().lang.localizer;
  const struct {
    web::WebError error;
    int status;
    std::string_view title;
    bool shows_id;
  } cases[] = {
      {web::WebError::not_found(), 404, "status-not-found-title", false},
      {web::WebError::unavailable(), 503, "status-unavailable-title", true},
      {web::WebError::internal(), 500, "status-internal-title", true},
  };
  for (const auto& c : cases) {
    const http::Response response = web::error_page(c.error, "req-<1>", shell().lang);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.headers.get("content-type"), "text/html; charset=utf-8");
    const std::string& page = response.body;
    EXPECT_NE(page.find("<title>" + l10n->t(c.title) + " · Velmora</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1 class=\"page-title\">" + l10n->t(c.title) + "</h1>"), std::string::npos);
    EXPECT_EQ(page.find("<code>req-&#60;1&#62;</code>") != std::string::npos, c.shows_id);
    EXPECT_EQ(page.find(l10n->t("account-hero-title")), std::string::npos);  // never the hero
    EXPECT_NE(page.find("<span class=\"titlebar-version border border-edge px-1.5 font-mono text-[10px] font-normal "
                        "text-fg-subtle\">v"),
              std::string::npos);
  }
}

// The not-found page carries no request id, so it is drawn once per
// language over one snapshot of the texts: every answer is the bytes a fresh
// drawing gives, and another language, another href prefix or a new
// snapshot whose texts changed is drawn anew.
TEST(ErrorPage, a_not_found_page_is_the_fresh_drawing_of_its_language_and_texts) {
  // Draws the page straight from the template without going through error_page, so the result
  // can't come from a page drawn earlier and serves as the measure.
  const auto fresh = [](web::Lang lang) {
    web::ErrorPage page{web::Shell::bare(std::move(lang)), "", "", std::nullopt};
    // The texts are read through the page's own shell because `lang` has been moved into it by
    // now.
    page.title = page.shell.l10n().t("status-not-found-title");
    page.message = page.shell.l10n().t("status-not-found");
    return *web::render<tovrin::templates::error_page>(page);
  };
  const std::vector<i18n::LocaleInfo> listed = {{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1},
                                                {"pl", "Polski", "pl", i18n::LocaleStatus::Public, {}, 2}};
  // Read as plain sources, so that one text can be changed before a catalogue is made of them.
  auto sources = *i18n::catalog::read_folder(TOVRIN_SOURCE_DIR "/locales");
  for (auto& language : sources)
    for (auto& file : language.files)
      if (language.code == "en" && file.name == "errors") {
        const std::string before = "status-not-found-title = Page not found";
        // This must stop the test when the line is missing, since replacing at a position that
        // wasn't found would throw.
        ASSERT_NE(file.text.find(before), std::string::npos);
        file.text.replace(file.text.find(before), before.size(), "status-not-found-title = Nothing here");
      }
  const auto renamed = i18n::TextSet::build(*i18n::Catalog::create(sources), i18n::Locales(listed));
  const auto first = texts(listed);

  web::Lang prefixed = web::Lang::make(first, "en");
  // Same language and same texts, with only the prefix different, so a page kept by language and
  // texts alone would be wrong for it.
  prefixed.prefix = "/en";
  // The order matters. English returns after Polish, then with a prefix, then over changed texts,
  // and last over the first texts again, so each row follows one whose page must not be handed out
  // in its place.
  const struct {
    std::string name;
    web::Lang lang;
  } cases[] = {
      {"en", web::Lang::make(first, "en")},
      {"pl", web::Lang::make(first, "pl")},
      {"en again", web::Lang::make(first, "en")},
      {"en with a prefix", prefixed},
      {"en over changed texts", web::Lang::make(renamed, "en")},
      {"pl over changed texts", web::Lang::make(renamed, "pl")},
      {"en over the first texts", web::Lang::make(first, "en")},
  };
  // The second round meets whatever the first one left behind, so the first row now follows a full
  // pass through the others.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      const http::Response response = web::error_page(web::WebError::not_found(), "req-1", c.lang);
      EXPECT_EQ(response.status, 404) << c.name;
      EXPECT_EQ(response.body, fresh(c.lang)) << c.name;
    }
  }
  // These three prove that the drawings really differ by texts, by language and by prefix. If they
  // were alike, the comparisons above would pass even with the wrong page.
  EXPECT_NE(fresh(web::Lang::make(renamed, "en")).find("Nothing here"), std::string::npos);
  EXPECT_NE(fresh(web::Lang::make(first, "en")), fresh(web::Lang::make(first, "pl")));
  EXPECT_NE(fresh(prefixed), fresh(web::Lang::make(first, "en")));
}

TEST(ShellData, flash_tone_language_name_and_bare_shell) {
  web::Flash flash("launcher-editor-missing");
  // "xx" is no known language, so Polish is used. The flash is passed by pointer and the player is
  // left out.
  web::Shell s = web::Shell::make(web::Lang::make(texts(), "xx"), &flash, std::nullopt, "/p", "1.0", "2.0");
  EXPECT_EQ(s.lang.code, "pl");
  // Must hold before the pair is read: its first part is the translated text, its second the tone.
  ASSERT_TRUE(s.flash);
  EXPECT_EQ(s.flash->second, "error");
  EXPECT_EQ(s.flash->first, s.l10n().t("launcher-editor-missing"));
  EXPECT_EQ(s.launch_label, s.l10n().t("game-launch"));
  // With no locales listed, the fallback language is the only entry, and it has to be marked as
  // current.
  ASSERT_EQ(s.languages.size(), 1u);
  EXPECT_TRUE(s.languages[0].current);
  web::Shell bare = web::Shell::bare(web::Lang::make(texts(), "pl"));
  EXPECT_EQ(bare.path, "/");
  // The bare shell is what the error page is drawn with, so it has to do without a player, a flash
  // or an update.
  EXPECT_FALSE(bare.flash || bare.player || bare.update);
}

}  // namespace
