/*
 * Checks how the state of showcase pictures and clips turns into addresses, captions, JSON data
 * and finally the HTML of the showcase figure. Small builders make ShowcaseState values, which go
 * through set, arena or lineup; the StageView that comes back is checked field by field or
 * rendered through the page templates. Cases sit in tables, and the case name or input is printed
 * on failure because one loop runs them all. Expected texts are partly looked up with l.t and
 * partly written out in English, so rewording a locale entry can break tests here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/routes/training/sets/show.hpp"
#include "core/routes/training/stage.hpp"
#include "core/routes/training/tests/support.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/html.hpp"
#include "core/web/shell.hpp"
#include "i18n/texts.hpp"
#include "templates/training/_showcase.hpp"
#include "templates/training/set.hpp"

namespace tovrin::core::routes::training {
namespace {

using namespace showcase;
using testing::english;

// Builds a state without checking that its parts agree, so tests can pair a ready status with a
// missing key or a poster with a still that is not done. The poster is the id of a still, not an
// address.
ShowcaseState state(std::string arena, std::optional<std::string> key, std::vector<StillState> stills,
                    std::optional<std::string> poster = std::nullopt, Status status = Status::ready) {
  ShowcaseState s;
  s.arena = std::move(arena);
  s.key = std::move(key);
  s.stills = std::move(stills);
  s.poster = std::move(poster);
  s.status = status;
  return s;
}

// A missing reason is a case of its own: it stands for a picture that is unavailable without
// saying why.
ShowcaseState unavailable(std::string arena, std::optional<Reason> reason) {
  auto s = state(std::move(arena), std::nullopt, {}, std::nullopt, Status::unavailable);
  s.reason = reason;
  return s;
}

TEST(StageAddresses, encode_every_segment_and_build_none_that_is_empty) {
  // The slash inside the arena id becomes %2F, so an id cannot add a path segment. The é is
  // encoded as its two UTF-8 bytes, while the characters - . _ ~ pass unchanged.
  EXPECT_EQ(base("a b/é", "k~1-._"), "/showcase/arena/a%20b%2F%C3%A9/k~1-._");
  struct Case {
    const char* name;
    ShowcaseState in;
    std::optional<std::string> out;
  } cases[] = {
      {"start before poster", state("a/1", "k 1", {{"p", "view", true}, {"s", "start", true}}, "p"),
       "/showcase/arena/a%2F1/k%201/s"},
      {"start not done is skipped", state("a", "k", {{"s", "start", false}, {"p", "view", true}}, "p"),
       "/showcase/arena/a/k/p"},
      {"poster not done", state("a", "k", {{"s", "start", false}, {"p", "view", false}}, "p"), std::nullopt},
      {"no poster, no start", state("a", "k", {{"p", "view", true}}), std::nullopt},
      {"no key", state("a", std::nullopt, {{"s", "start", true}}), std::nullopt},
      {"empty key", state("a", "", {{"s", "start", true}}), std::nullopt},
      {"empty arena", state("", "k", {{"s", "start", true}}), std::nullopt},
  };
  // A done start still wins even when it is listed after the poster. Otherwise the poster is used,
  // but just when the still it names is done; a done view that is not the poster gives no address.
  // The result has no file ending, because the stage appends .jpg or .thumb.jpg to it.
  for (const auto& c : cases) EXPECT_EQ(start_of(c.in), c.out) << c.name;
}

TEST(StageQuery, reads_one_non_empty_view) {
  struct Case {
    std::optional<std::string_view> query;
    std::optional<std::string> view;
  } cases[] = {
      {std::nullopt, std::nullopt},     {"", std::nullopt},          {"view=", std::nullopt},
      {"view=a&view=b", std::nullopt},  {"view=a%2Fb&x=1", "a/b"},   {"x=1&view=gameplay", "gameplay"},
      {"view=a+b", "a b"},              {"other=view", std::nullopt},
  };
  // A repeated view counts as none rather than picking the first or last. Values are decoded after
  // the query is split, so a%2Fb gives a/b and a plus sign gives a space; other parameters are
  // ignored wherever they stand.
  for (const auto& c : cases) EXPECT_EQ(view_of(c.query), c.view) << c.query.value_or("(none)");
}

TEST(StageTexts, seconds_keep_at_most_one_decimal) {
  const auto& l = english();
  struct Case {
    double in;
    std::string_view out;
  } cases[] = {
      {12.34, "12.3"}, {12.04, "12"}, {12.05, "12.1"}, {0.05, "0.1"}, {-3, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"}, {5e8, "0"}, {429496729.6, "0"}, {429496729.5, "429,496,729.5"}, {10, "10"},
  };
  // Rounds to tenths and drops a zero decimal: 12.04 gives 12, while 12.05 gives 12.1. Negative,
  // NaN and too large inputs all print 0. The upper limit is tight: 429496729.5 is 4294967295
  // tenths, the largest 32-bit unsigned value, and one tenth more already falls back to 0.
  for (const auto& c : cases) EXPECT_EQ(seconds(l, c.in), c.out) << c.in;
}

TEST(StageTexts, the_empty_box_names_why_there_is_no_picture) {
  const auto& l = english();
  struct Case {
    // The status is weighed before the reason. Paused hides a NoInstall reason, and off with
    // Failed still reads as preparing, so the reason matters just for unavailable. Refused and a
    // missing reason share the general failure text.
    Status status;
    std::optional<Reason> reason;
    std::string_view message;
    bool link;
  } cases[] = {
      {Status::paused, Reason::NoInstall, "showcase-paused", false},
      {Status::unavailable, Reason::NoInstall, "showcase-no-install", true},
      {Status::unavailable, Reason::NoMap, "showcase-no-map", false},
      {Status::unavailable, Reason::NoDevice, "showcase-no-device", false},
      {Status::unavailable, Reason::Refused, "showcase-failed", false},
      {Status::unavailable, std::nullopt, "showcase-failed", false},
      {Status::rendering, std::nullopt, "showcase-preparing", false},
      {Status::off, Reason::Failed, "showcase-preparing", false},
  };
  for (const auto& c : cases) {
    auto box = empty(l, c.status, c.reason, "Mirage · Nuke", "/dashboard/game");
    EXPECT_EQ(box.title, "Mirage · Nuke");
    EXPECT_EQ(box.message, l.t(c.message)) << c.message;
    // This has to be an ASSERT, because the lines below dereference the link when the case expects
    // one. The link to the game page belongs to the missing install alone, the one case here with
    // a page to offer.
    ASSERT_EQ(box.link.has_value(), c.link) << c.message;
    if (c.link) {
      EXPECT_EQ(box.link->href, "/dashboard/game");
      EXPECT_EQ(box.link->label, l.t("game-title"));
    }
  }
}

TEST(StageTexts, shot_tags_and_step_picks) {
  const auto& l = english();
  const auto tags = shot_tags(l);
  EXPECT_EQ(tags[0], "Gameplay · throw");
  EXPECT_EQ(tags[2], "Gameplay · landing");

  // Stands in for the address builder that a stage passes in. It receives the raw id and does no
  // encoding, which is why the thumb below keeps the space of "a b" while the href made by
  // step_pick has %20.
  const auto thumb = [](std::string_view id, bool small) {
    return "/t/" + std::string(id) + (small ? ".thumb.jpg" : ".jpg");
  };
  auto ready = step_pick("1 · Aim", {"a b", "aim", true}, "a b", thumb);
  EXPECT_EQ(ready.label, "1 · Aim");
  EXPECT_EQ(ready.href, "?view=a%20b");
  EXPECT_EQ(ready.thumb, "/t/a b.thumb.jpg");
  EXPECT_TRUE(ready.current);
  EXPECT_EQ(ready.pending, std::nullopt);
  // A pick is current when its own id equals the id of the shown still, so the same done still
  // with another shown id is not marked.
  EXPECT_FALSE(step_pick("x", {"a", "aim", true}, "b", thumb).current);
  // The shown id equals this still's id, yet the pick must not be current: a still that is not
  // done has no link and no thumb, just an ellipsis in their place.
  auto waiting = step_pick("2 · Landing", {"l", "landing", false}, "l", thumb);
  EXPECT_EQ(waiting.href, std::nullopt);
  EXPECT_EQ(waiting.thumb, std::nullopt);
  EXPECT_EQ(waiting.pending, "\u2026");
  EXPECT_FALSE(waiting.current || waiting.clip || waiting.live);
}

TEST(StageData, is_compact_json_with_its_keys_in_order) {
  const auto& l = english();
  // The quote in the arena id checks JSON escaping. The second still is not done and must still be
  // listed, with done set to false.
  auto one = state("a\"1", "k", {{"s", "start", true}, {"v", "view", false}}, "s");
  // The values follow the order of the JSON keys below: frames, done, first, fps, seconds, marks,
  // difficulty, kills.
  one.gameplay = GameplayState{300, 120, 5, 30, 10.5, {1.25, 2.0}, "Hard", 3};
  auto two = unavailable("b", Reason::NoMap);
  two.lineup = "7";
  const std::string texts =
      R"("texts":{"play":"Play the gameplay","pause":"Pause","gameplay":"Gameplay","start":"Start",)"
      R"("alt_gameplay":"Gameplay of the arena","alt_start":"The arena at the start")";
  // Revisions pair with states by position. One revision for two states gives the first ask
  // "revision":4, and the second ask leaves the key out instead of writing null. A missing lineup
  // or view, in contrast, is written as null. The comparison is on the whole string, so a changed
  // key order or added white space fails too.
  EXPECT_EQ(data(l, "arena", {Part::all, {4}}, {one, two}, std::nullopt, {}),
            R"({"kind":"arena","asks":[{"arena":"a\"1","lineup":null,"part":"all","revision":4},)"
            R"({"arena":"b","lineup":"7","part":"all"}],"states":[)"
            R"({"arena":"a\"1","lineup":null,"status":"ready","reason":null,"key":"k","stills":[)"
            R"({"id":"s","kind":"start","done":true},{"id":"v","kind":"view","done":false}],"poster":"s",)"
            R"("gameplay":{"frames":300,"done":120,"first":5,"fps":30,"seconds":10.5,"marks":[1.25,2.0],)"
            R"("difficulty":"Hard","kills":3}},)"
            R"({"arena":"b","lineup":"7","status":"unavailable","reason":"no_map","key":null,"stills":[],)"
            R"("poster":null,"gameplay":null}],"view":null,"chapters":[],)" +
                texts + "}}");

  std::vector<Chapter> chapters{{"x/y", "?view=x%2Fy", {"1 of 2", "Arena"}}};
  // The lineup kind adds the shot tags at the end of the texts; the arena kind above has none.
  // Empty asks and states stay as empty arrays, so the keys are present in both cases.
  EXPECT_EQ(data(l, "lineup", {Part::lead, {}}, {}, "gameplay", std::move(chapters)),
            R"({"kind":"lineup","asks":[],"states":[],"view":"gameplay",)"
            R"("chapters":[{"arena":"x/y","href":"?view=x%2Fy","caption":["1 of 2","Arena"]}],)" +
                texts + R"(,"shots":["Gameplay · throw","Gameplay · flight","Gameplay · landing"]}})");
}

// The number of arenas and the total are separate because a long set stages just its first arenas
// while still counting the rest. Each revision equals the index, so a0 has revision 0.
SetStage stage_of(std::size_t arenas, std::size_t total, std::vector<ShowcaseState> states) {
  SetStage stage;
  for (std::size_t i = 0; i < arenas; ++i)
    stage.arenas.push_back({"a" + std::to_string(i), "Arena " + std::to_string(i), "Mirage", std::int32_t(i)});
  stage.states = std::move(states);
  stage.title = "Mirage";
  stage.total = total;
  return stage;
}

// The ids match those from stage_of, so state i belongs to arena i. Every state has a done start
// still and therefore a picture.
std::vector<ShowcaseState> started(std::size_t n) {
  std::vector<ShowcaseState> states;
  for (std::size_t i = 0; i < n; ++i) states.push_back(state("a" + std::to_string(i), "k", {{"s", "start", true}}));
  return states;
}

TEST(SetStageView, numbers_its_chapters_and_links_the_rest_of_a_long_set) {
  const auto& l = english();
  struct Case {
    std::size_t arenas, total, picks;
    std::optional<std::string> more;
  } cases[] = {{8, 8, 8, std::nullopt}, {12, 12, 7, "+5"}, {20, 30, 7, "+23"}, {3, 3, 3, std::nullopt}};
  // Up to eight arenas get a pick each. A longer set shows seven picks and gives the eighth place
  // to the link for the rest, counted from the total and not from the staged arenas: 20 staged of
  // 30 gives 30 - 7 = +23.
  for (const auto& c : cases) {
    auto stage = set(l, stage_of(c.arenas, c.total, started(c.arenas)), std::nullopt, "/dashboard/game");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->kind, "set");
    ASSERT_EQ(stage->picks.size(), c.picks) << c.total;
    // Picks are numbered from 1, so the last label equals their count.
    EXPECT_EQ(stage->picks.back().label, std::to_string(c.picks));
    EXPECT_EQ(stage->more ? std::optional(stage->more->label) : std::nullopt, c.more) << c.total;
    if (stage->more) {
      EXPECT_EQ(stage->more->href, "#arenas-heading");
    }
    EXPECT_TRUE(stage->chapters);
    EXPECT_TRUE(stage->picks.front().current);
    EXPECT_EQ(stage->view.picture, "/showcase/arena/a0/k/s.jpg");
    EXPECT_EQ(stage->picks[1].thumb, "/showcase/arena/a1/k/s.thumb.jpg");
    // The position is told against the total of the set, so 20 staged arenas of 30 read "1 of 30".
    EXPECT_EQ(stage->caption, (std::vector<std::string>{"1 of " + std::to_string(c.total), "Arena 0", "Mirage"}));
  }
}

TEST(SetStageView, shows_the_asked_arena_only_when_it_has_a_start) {
  const auto& l = english();
  auto states = started(3);
  // Arena a1 loses its picture and is paused, while its neighbours stay ready. This one state
  // drives both the fallback and the pause line checked below.
  states[1].stills[0].done = false;
  states[1].status = Status::paused;
  const auto input = stage_of(3, 3, states);
  struct Case {
    std::optional<std::string> view;
    std::size_t shown;
  } cases[] = {{"a2", 2}, {"a1", 0}, {"zz", 0}, {std::nullopt, 0}};
  // An asked arena without a picture (a1) and an unknown id (zz) both fall back to the first arena
  // that has one, instead of giving an empty view.
  for (const auto& c : cases) {
    auto stage = set(l, input, c.view, "/dashboard/game");
    ASSERT_TRUE(stage);
    EXPECT_TRUE(stage->picks[c.shown].current) << c.view.value_or("(none)");
    // The arena without a picture keeps its place in the strip as a waiting pick, so the numbers
    // still match the order of the set.
    EXPECT_EQ(stage->picks[1].href, std::nullopt);
    EXPECT_EQ(stage->picks[1].pending, "\u2026");
    // The shown arena is ready itself; the pause line comes from a1. One paused state is enough to
    // add it to the caption.
    EXPECT_EQ(stage->caption.back(), l.t("showcase-paused"));
    EXPECT_EQ(stage->view.alt, l.t("showcase-alt-start"));
    EXPECT_EQ(stage->view.tag, l.t("showcase-still-start"));
    EXPECT_TRUE(stage->view.player);
  }
  auto stage = set(l, input, "a2", "/dashboard/game");
  // The set asks for the lead part, where the arena data above asks for all. Revision 0 must be
  // written out, as it is a value and not a missing one.
  EXPECT_NE(stage->data.find(R"("asks":[{"arena":"a0","lineup":null,"part":"lead","revision":0},)"), std::string::npos);
  // Each chapter carries its finished caption, including the pause line, so the text for a0 is in
  // the data although a2 is the arena on view.
  EXPECT_NE(stage->data.find(R"("view":"a2","chapters":[{"arena":"a0","href":"?view=a0","caption":["1 of 3",)"
                             R"("Arena 0","Mirage","Pictures are paused while CS2 runs."]},)"),
            std::string::npos);
}

TEST(SetStageView, without_a_start_shows_one_summary_of_all_states) {
  const auto& l = english();
  // The done view is not named as poster and there is no start, so start_of finds nothing even
  // though the state is ready.
  auto ready_without_start = state("a0", "k", {{"p", "view", true}});
  auto paused = state("a1", std::nullopt, {}, std::nullopt, Status::paused);
  struct Case {
    const char* name;
    std::vector<ShowcaseState> states;
    std::string_view message;
    bool link;
  } cases[] = {
      {"all no_install", {unavailable("a0", Reason::NoInstall), unavailable("a1", Reason::NoInstall)}, "showcase-no-install", true},
      {"reasons differ", {unavailable("a0", Reason::NoInstall), unavailable("a1", Reason::NoMap)}, "showcase-failed", false},
      {"one paused", {ready_without_start, paused}, "showcase-paused", false},
      {"still rendering", {ready_without_start, unavailable("a1", Reason::NoMap)}, "showcase-preparing", false},
  };
  // With no picture anywhere, the states are merged into one message. Any paused state decides
  // first, then a state that may still produce a picture gives the preparing text. If all are
  // unavailable, a shared reason is kept with its link, and differing reasons become the general
  // failure.
  for (const auto& c : cases) {
    auto stage = set(l, stage_of(2, 2, c.states), std::nullopt, "/dashboard/game");
    ASSERT_TRUE(stage) << c.name;
    ASSERT_TRUE(stage->view.empty) << c.name;
    EXPECT_EQ(stage->view.empty->message, l.t(c.message)) << c.name;
    EXPECT_EQ(stage->view.empty->title, "Mirage");
    EXPECT_EQ(stage->view.empty->link.has_value(), c.link) << c.name;
    EXPECT_TRUE(stage->picks.empty());
    EXPECT_TRUE(stage->caption.empty());
    EXPECT_EQ(stage->view.picture, std::nullopt);
    EXPECT_FALSE(stage->view.player);
    // The chapters flag stays set even without picks, so it marks the kind of stage and must not
    // be read as a sign that the strip has entries.
    EXPECT_TRUE(stage->chapters);
  }
}

TEST(SetStageView, no_states_make_no_stage) {
  // Three arenas but no states: the result is empty as a whole, unlike the case above, where
  // states without pictures still give a stage with a box.
  EXPECT_FALSE(set(english(), stage_of(3, 3, {}), std::nullopt, "/dashboard/game"));
}

TEST(SetStageView, the_set_page_stages_its_first_twenty_arenas) {
  // More rows than fit on the stage, and a total of 30 beyond the 25 rows, so the three numbers
  // cannot be mixed up unnoticed.
  std::vector<views::ArenaRow> rows(25);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].id = "a" + std::to_string(i);
    rows[i].name = "Arena";
    rows[i].map = "Nuke";
    rows[i].revision = std::int32_t(i) + 1;
  }
  auto stage = sets::set_stage(rows, started(25), "Nuke", 30);
  ASSERT_EQ(stage.arenas.size(), sets::kStageArenas);
  // The states are cut to the same length as the arenas, because the two lists are matched by
  // position.
  EXPECT_EQ(stage.states.size(), sets::kStageArenas);
  EXPECT_EQ(stage.arenas[19].id, "a19");
  // Revisions were filled in as index + 1, so index 19 must carry 20; any shift between rows and
  // stage shows up here.
  EXPECT_EQ(stage.arenas[19].revision, 20);
  EXPECT_EQ(stage.arenas[19].map, "Nuke");
  EXPECT_EQ(stage.total, 30u);
  EXPECT_EQ(stage.title, "Nuke");
}


// The pages in English; `prefix` stands before the page links.
web::Lang english_lang(std::string prefix = "") {
  // Static, so the locale folder is read once and shared by the tests that render pages.
  static const i18n::Catalog catalog =
      *i18n::catalog::load_folder(std::filesystem::path(TOVRIN_SOURCE_DIR) / "locales");
  auto lang = web::Lang::make(
      i18n::TextSet::build(catalog, i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}})), "en");
  lang.prefix = std::move(prefix);
  return lang;
}

// Renders the whole set page around an optional stage. A failed render is reported here and
// returns an empty string, so the searches for markup in the caller fail as well instead of
// reading an error value.
std::string set_page(std::optional<StageView> stage) {
  sets::SetPage page;
  page.shell = web::Shell::make(english_lang(), nullptr, "Ana", "/dashboard/sets/s", "1.2.3", std::nullopt);
  page.section = "community";
  page.nav = dashboard::nav_item("community");
  page.id = "s";
  page.name = "Warm-up";
  page.stage = std::move(stage);
  auto body = web::render<templates::training::set>(page);
  EXPECT_TRUE(body) << body.error().message;
  return body.value_or("");
}

TEST(SetStageMarkup, the_stage_stands_between_the_back_link_and_the_header) {
  const auto plain = set_page(std::nullopt);
  // Without a stage the back link sits inside the page header. With one it moves in front of the
  // hero block, as the ordered list below expects.
  EXPECT_NE(plain.find("<header class=\"page-header\">\n<a href=\"/dashboard/community\" class=\"page-back\">"),
            std::string::npos);
  EXPECT_EQ(plain.find("showcase"), std::string::npos);

  auto states = started(3);
  states[1].stills[0].done = false;
  states[1].status = Status::rendering;
  const auto body = set_page(set(english(), stage_of(3, 3, states), std::nullopt, "/dashboard/game"));
  // These pieces must occur in this order, with other markup allowed between them. The middle
  // arena has no picture, so its list entry is a disabled span with an ellipsis and no pick index,
  // while the third keeps index 2.
  const std::vector<std::string> in_order{
      "class=\"page-back\">",
      "<div class=\"showcase-hero\">\n<figure class=\"showcase\" data-showcase=\"{&#34;kind&#34;:&#34;set&#34;,",
      "\" data-showcase-kind=\"set\">\n<div class=\"showcase__frame\" data-showcase-frame>",
      "<div class=\"showcase__view\" data-showcase-view tabindex=\"-1\"><img src=\"/showcase/arena/a0/k/s.jpg\" alt=\"" +
          english().t("showcase-alt-start") + "\" data-showcase-picture>",
      "<canvas class=\"showcase__canvas\" width=\"960\" height=\"540\" hidden data-showcase-canvas></canvas>",
      "<span class=\"showcase__tag\" data-showcase-tag>" + english().t("showcase-still-start") + "</span>",
      "<button type=\"button\" class=\"showcase__play\" aria-label=\"Play the gameplay\" hidden data-showcase-play>",
      "<div class=\"showcase__bar\" hidden data-showcase-bar><button type=\"button\" aria-label=\"Pause\" "
      "data-showcase-toggle>",
      "data-showcase-toggle-icon/></svg></button><span data-showcase-time>0:00 / 0:00</span>"
      "<div class=\"showcase__track\" data-showcase-track><input type=\"range\" min=\"0\" max=\"1000\" value=\"0\" "
      "step=\"1\" aria-label=\"Gameplay time\" data-showcase-seek><i data-showcase-fill></i></div>"
      "<button type=\"button\" aria-label=\"Full screen\" data-showcase-fullscreen>",
      "<ol class=\"showcase__strip showcase__strip--chapters\" data-showcase-strip>",
      "<li><a href=\"?view=a0\" class=\"showcase__pick\" aria-current=\"true\" data-showcase-pick=\"0\"><span>"
      "<img src=\"/showcase/arena/a0/k/s.thumb.jpg\" alt=\"\"></span><span>1</span></a></li>",
      "<li><span class=\"showcase__pick\" aria-disabled=\"true\"><span><span class=\"showcase__more\">\u2026</span>"
      "</span><span>2</span></span></li>",
      "<li><a href=\"?view=a2\" class=\"showcase__pick\" data-showcase-pick=\"2\"><span>",
      "</ol>\n<figcaption class=\"showcase__caption\" data-showcase-caption><span>1 of 3</span><span>Arena 0</span>"
      "<span>Mirage</span></figcaption>\n</figure>\n<header class=\"page-header\">",
      "<h1 class=\"page-title\">Warm-up</h1>",
      "</header>\n</div>\n<section",
  };
  std::size_t at = 0;
  for (const auto& text : in_order) {
    // Each search starts where the previous match ended, which is what proves the order. That
    // position is at most the length of the body, so the excerpt printed on failure is a valid
    // substring.
    const auto found = body.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << "\n" << body.substr(at, 600);
    at = found + text.size();
  }
  // Looks from the hero block onwards, since the one permitted back link stands before it.
  EXPECT_EQ(body.find("class=\"page-back\">", body.find("showcase-hero")), std::string::npos);
  EXPECT_EQ(body.find("showcase__empty"), std::string::npos);
  EXPECT_EQ(body.find("showcase__note"), std::string::npos);
}

TEST(SetStageMarkup, the_figure_draws_each_part_of_its_view_escaped) {
  StageView empty_linked;
  empty_linked.kind = "set";
  empty_linked.data = "{}";
  empty_linked.view.empty = Empty{"Mirage", "No game.", StageLink{"/dashboard/game", "Set it up"}};
  empty_linked.chapters = true;

  // Copied from the linked box so that the two cases differ just in the link and in a title that
  // needs escaping.
  StageView empty_plain = empty_linked;
  empty_plain.view.empty->link.reset();
  empty_plain.view.empty->title = "<Nuke>";

  StageView full;
  full.kind = "lineup";
  // JSON with quotes, angle brackets and an ampersand, which has to survive inside an HTML
  // attribute.
  full.data = R"({"a":"<'&>"})";
  full.view.picture = "/p\"q.jpg";
  full.view.alt = "a <b>";
  full.view.tag = "Tag & more";
  // The three flags are current, clip and live, in that order. Live puts the progress marker on
  // the percentage, clip adds an icon over the thumb, and none is current, which is why
  // aria-current must be absent.
  full.picks.push_back({"Live", std::nullopt, std::nullopt, "40%", false, false, true});
  full.picks.push_back({"Clip", "?view=g&x=\"1\"", "/t.thumb.jpg", std::nullopt, false, true, false});
  full.picks.push_back({"Wait", std::nullopt, std::nullopt, std::nullopt, false, false, false});
  full.more = StageLink{"#arenas-heading", "+5"};
  full.caption = {"a", "b<", "c"};
  // Counts from zero: 1 marks the second caption line, "b<", as the one that shows progress.
  full.live_line = 1;
  full.note = "n & m";

  struct Case {
    const char* name;
    StageView stage;
    std::vector<std::string_view> shown;
    std::vector<std::string_view> absent;
  } cases[] = {
      {"empty with a link",
       empty_linked,
       {"<figure class=\"showcase\" data-showcase=\"{}\" data-showcase-kind=\"set\">\n"
        "<div class=\"showcase__frame\" data-showcase-frame>\n<div class=\"showcase__empty map-tile\" data-showcase-empty>"
        "<strong>Mirage</strong><span>No game. <a href=\"/pl/dashboard/game\" class=\"text-accent\">Set it up</a></span>"
        "</div>\n</div>\n</figure>"},
       {"showcase__view", "showcase__strip", "figcaption", "showcase__note"}},
      {"empty without a link",
       empty_plain,
       {"<strong>&#60;Nuke&#62;</strong><span>No game.</span></div>"},
       {"text-accent"}},
      {"picture without a player",
       full,
       {"data-showcase=\"{&#34;a&#34;:&#34;&#60;&#39;&#38;&#62;&#34;}\" data-showcase-kind=\"lineup\"",
        "<img src=\"/p&#34;q.jpg\" alt=\"a &#60;b&#62;\" data-showcase-picture>"
        "<span class=\"showcase__tag\" data-showcase-tag>Tag &#38; more</span>\n</div>",
        "<ol class=\"showcase__strip\" data-showcase-strip>",
        "<li><span class=\"showcase__pick\" aria-disabled=\"true\"><span><span class=\"showcase__more\" "
        "data-showcase-progress>40%</span></span><span>Live</span></span></li>",
        "<li><a href=\"?view=g&#38;x=&#34;1&#34;\" class=\"showcase__pick\" data-showcase-pick=\"1\"><span>"
        "<img src=\"/t.thumb.jpg\" alt=\"\"><svg",
        "<li><span class=\"showcase__pick\" aria-disabled=\"true\"><span><span class=\"showcase__more\"></span></span>"
        "<span>Wait</span></span></li>",
        "<li><a href=\"#arenas-heading\" class=\"showcase__more\">+5</a></li>\n</ol>",
        "<figcaption class=\"showcase__caption\" data-showcase-caption><span>a</span>"
        "<span data-showcase-progress>b&#60;</span><span>c</span></figcaption>",
        "<p class=\"showcase__note\">n &#38; m</p>\n</figure>"},
       {"showcase__canvas", "data-showcase-play", "data-showcase-bar", "showcase__empty", "aria-current"}},
  };
  // The prefix changes the link in the empty box to /pl/dashboard/game. Image addresses and the
  // ?view= and # links must come out without it.
  const auto lang = english_lang("/pl");
  for (const auto& c : cases) {
    auto drawn = web::render<templates::training::_showcase>(c.stage, lang);
    ASSERT_TRUE(drawn) << c.name;
    for (auto text : c.shown) EXPECT_NE(drawn->find(text), std::string::npos) << c.name << ": " << text << "\n" << *drawn;
    for (auto text : c.absent) EXPECT_EQ(drawn->find(text), std::string::npos) << c.name << ": " << text;
  }
}


// --- the arena and lineup stages ------------------------------------------

GameplayState clip(std::uint32_t frames, std::uint32_t done, double run = 10.4, std::string difficulty = "") {
  GameplayState g;
  g.frames = frames;
  g.done = done;
  g.fps = 30;
  g.seconds = run;
  g.difficulty = std::move(difficulty);
  g.kills = 2;
  return g;
}

// Flattens each pick to label, link, pending text and a star for the current one, so that one
// comparison covers the order and state of the whole strip.
std::vector<std::string> pick_labels(const StageView& stage) {
  std::vector<std::string> out;
  for (const auto& p : stage.picks) out.push_back(p.label + (p.href ? " " + *p.href : "") + (p.pending ? " " + *p.pending : "") +
                                                   (p.current ? " *" : ""));
  return out;
}

TEST(ArenaStageView, shows_the_complete_clip_over_the_poster_else_a_still) {
  const auto& l = english();
  auto s = state("ar 1", "k", {{"a", "start", true}, {"p", "view", true}, {"o", "overview", false}}, "p");
  s.gameplay = clip(300, 300);
  // No view is asked for, so the complete clip is shown, with the poster still p as the picture
  // beneath it and as its thumb.
  auto shown = arena(l, s, 4, "Mirage", std::nullopt, false, "/dashboard/game");
  EXPECT_EQ(shown.kind, "arena");
  EXPECT_TRUE(shown.view.player);
  EXPECT_EQ(shown.view.picture, "/showcase/arena/ar%201/k/p.jpg");
  EXPECT_EQ(shown.view.alt, l.t("showcase-alt-gameplay"));
  EXPECT_EQ(shown.view.tag, l.t("showcase-gameplay"));
  // Plain views are named by their position among the stills: p is second, hence "Still 2". The
  // overview is not done and waits without a link.
  EXPECT_EQ(pick_labels(shown), (std::vector<std::string>{"Gameplay ?view=gameplay *", "Start ?view=a",
                                                          "Still 2 ?view=p", "From above \u2026"}));
  EXPECT_EQ(shown.picks[0].thumb, "/showcase/arena/ar%201/k/p.thumb.jpg");
  EXPECT_TRUE(shown.picks[0].clip);
  EXPECT_EQ(shown.caption, (std::vector<std::string>{"A recorded clear", "10.4 s", "2 kills"}));
  EXPECT_FALSE(shown.note);
  EXPECT_NE(shown.data.find(R"("asks":[{"arena":"ar 1","lineup":null,"part":"all","revision":4}])"), std::string::npos)
      << shown.data;

  // The asked still; an incomplete clip asked for gives the poster still.
  auto asked = arena(l, s, 4, "Mirage", std::string("a"), false, "/dashboard/game");
  EXPECT_FALSE(asked.view.player);
  EXPECT_EQ(asked.view.picture, "/showcase/arena/ar%201/k/a.jpg");
  EXPECT_EQ(asked.view.alt, l.t("showcase-alt-start"));
  EXPECT_EQ(asked.view.tag, "Start");
  // Half of the frames are done, 150 of 300, so the clip cannot play. Although the query asks for
  // it, the poster still is shown with its own alt text.
  s.gameplay = clip(300, 150);
  auto rendering = arena(l, s, 4, "Mirage", std::string("gameplay"), false, "/dashboard/game");
  EXPECT_FALSE(rendering.view.player);
  EXPECT_EQ(rendering.view.picture, "/showcase/arena/ar%201/k/p.jpg");
  EXPECT_EQ(rendering.view.alt, "Still 2");
  EXPECT_EQ(pick_labels(rendering)[0], "Gameplay 50%");
  EXPECT_TRUE(rendering.picks[0].live);
  EXPECT_EQ(rendering.caption, (std::vector<std::string>{"Rendering\u2026", "50%"}));
  // Points at the "50%" line, the one that changes as frames arrive.
  EXPECT_EQ(rendering.live_line, 1u);
}

TEST(ArenaStageView, a_clip_without_stills_plays_over_nothing) {
  auto s = state("a", "k", {});
  // Complete clip, no stills: the player must be there without a picture or thumb, and not be
  // replaced by the empty box.
  s.gameplay = clip(300, 300);
  auto shown = arena(english(), s, std::nullopt, "Mirage", std::nullopt, false, "/g");
  EXPECT_TRUE(shown.view.player);
  EXPECT_FALSE(shown.view.picture);
  ASSERT_EQ(shown.picks.size(), 1u);
  EXPECT_FALSE(shown.picks[0].thumb);
}

TEST(ArenaStageView, without_a_picture_shows_the_box_of_its_status_with_the_owners_note) {
  const auto& l = english();
  struct Case {
    const char* name;
    ShowcaseState in;
    std::string message;
  } cases[] = {
      {"rendering, nothing done", state("a", "k", {{"s", "start", false}}, std::nullopt, Status::rendering),
       l.t("showcase-preparing")},
      {"paused", state("a", "k", {}, std::nullopt, Status::paused), l.t("showcase-paused")},
      {"no key", state("a", std::nullopt, {{"s", "start", true}}), l.t("showcase-preparing")},
      {"unavailable", unavailable("a", Reason::NoMap), l.t("showcase-no-map")},
  };
  for (const auto& c : cases) {
    // The true argument asks for the owner's note, which must appear beside the box whatever the
    // status is.
    auto shown = arena(l, c.in, 1, "Mirage", std::nullopt, true, "/dashboard/game");
    ASSERT_TRUE(shown.view.empty) << c.name;
    EXPECT_EQ(shown.view.empty->title, "Mirage") << c.name;
    EXPECT_EQ(shown.view.empty->message, c.message) << c.name;
    EXPECT_TRUE(shown.picks.empty()) << c.name;
    EXPECT_TRUE(shown.caption.empty()) << c.name;
    EXPECT_EQ(shown.note, l.t("showcase-owner-no-solution")) << c.name;
  }
}

TEST(ArenaStageView, lists_four_stills_numbered_among_all_and_tells_the_clip) {
  const auto& l = english();
  // Six stills for four places. The landing is left out of the strip but keeps its number, so v1
  // in fourth position is "Still 4", and v3 falls off the end.
  auto s = state("a", "k",
                 {{"s", "start", true}, {"x", "landing", true}, {"o", "overview", true}, {"v1", "view", true},
                  {"v2", "view", true}, {"v3", "view", true}},
                 std::nullopt, Status::paused);
  auto shown = arena(l, s, 1, "Mirage", std::nullopt, false, "/g");
  EXPECT_EQ(pick_labels(shown), (std::vector<std::string>{"Start ?view=s *", "From above ?view=o", "Still 4 ?view=v1",
                                                          "Still 5 ?view=v2"}));
  EXPECT_EQ(shown.caption, (std::vector<std::string>{l.t("showcase-caption-stills"), l.t("showcase-paused")}));

  // The clip lasts 300 / 30 = 10 s. A run of 10.4 s is told by its own length, while one of 12 s
  // is told as the first 10 s of it. A difficulty that is not known, such as "impossible", is
  // dropped from the caption.
  struct Case {
    double run;
    std::string difficulty;
    std::vector<std::string> caption;
  } cases[] = {
      {10.4, "Hard", {"A recorded clear", "10.4 s", "Bots: hard", "2 kills"}},
      {12.0, "impossible", {"A recorded clear", "The first 10 s of 12 s", "2 kills"}},
  };
  for (const auto& c : cases) {
    auto with_clip = state("a", "k", {{"s", "start", true}});
    with_clip.gameplay = clip(300, 300, c.run, c.difficulty);
    EXPECT_EQ(arena(l, with_clip, 1, "Mirage", std::nullopt, false, "/g").caption, c.caption) << c.run;
  }
}

// The first text is the title of the empty box, and "Smoke" opens the caption when the clip is
// shown.
LineupTexts lineup_texts() { return {"Nuke", {"Smoke", ""}}; }

TEST(LineupStageView, shows_the_aim_step_first_and_the_clip_once_a_step_is_done) {
  const auto& l = english();
  // The stand still comes first in the list, yet the aim still must be the one shown. The start
  // still is not a step of a lineup and gets no pick.
  auto s = state("ar", "k", {{"st", "stand", true}, {"aim", "aim", true}, {"x", "start", true}});
  s.lineup = "l 1";
  auto aim = lineup(l, s, 2, lineup_texts(), std::nullopt, std::string("see the note"), "/g");
  EXPECT_EQ(aim.kind, "lineup");
  EXPECT_EQ(aim.view.picture, "/showcase/lineup/ar/l%201/k/aim.jpg");
  EXPECT_EQ(aim.view.alt, l.t("showcase-alt-aim"));
  EXPECT_EQ(aim.view.tag, "2 \u00b7 Aim");
  // The given note closes the caption here because this lineup has no landing still.
  EXPECT_EQ(aim.caption, (std::vector<std::string>{"2 \u00b7 Aim", l.t("showcase-caption-aim"), "see the note"}));
  EXPECT_EQ(pick_labels(aim), (std::vector<std::string>{"1 \u00b7 Position ?view=st", "2 \u00b7 Aim ?view=aim *"}));
  EXPECT_EQ(aim.picks[0].thumb, "/showcase/lineup/ar/l%201/k/st.thumb.jpg");
  EXPECT_NE(aim.data.find(R"("shots":[)"), std::string::npos);

  // 90 frames at 30 fps make 3 s, and a run of 3.04 s rounds to "3 s". The aim still now serves as
  // the picture under the clip.
  s.gameplay = clip(90, 90, 3.04);
  s.gameplay->marks = {1.0};
  auto played = lineup(l, s, 2, lineup_texts(), std::nullopt, std::nullopt, "/g");
  EXPECT_TRUE(played.view.player);
  EXPECT_EQ(played.view.picture, "/showcase/lineup/ar/l%201/k/aim.jpg");
  EXPECT_EQ(played.view.alt, l.t("showcase-alt-lineup-gameplay"));
  EXPECT_EQ(played.view.tag, shot_tags(l)[0]);
  EXPECT_EQ(played.caption, (std::vector<std::string>{"Smoke", "3 s"}));
  EXPECT_EQ(pick_labels(played)[0], "Gameplay ?view=gameplay *");

  // Asking for a step takes precedence over the complete clip, whose pick stays in the strip but
  // loses the star.
  auto stand = lineup(l, s, 2, lineup_texts(), std::string("st"), std::nullopt, "/g");
  EXPECT_FALSE(stand.view.player);
  EXPECT_EQ(stand.caption, (std::vector<std::string>{"1 \u00b7 Position"}));
  EXPECT_EQ(pick_labels(stand), (std::vector<std::string>{"Gameplay ?view=gameplay", "1 \u00b7 Position ?view=st *",
                                                          "2 \u00b7 Aim ?view=aim"}));
}

TEST(LineupStageView, waits_for_its_steps_and_keeps_the_landing_note_for_a_lineup_without_one) {
  const auto& l = english();
  // The clip is complete, but no step is done, and a lineup does not play its clip before one is.
  // The box also leaves out the note.
  auto nothing = state("ar", "k", {{"st", "stand", false}});
  nothing.gameplay = clip(90, 90);
  auto box = lineup(l, nothing, 1, lineup_texts(), std::nullopt, std::string("note"), "/g");
  ASSERT_TRUE(box.view.empty);
  EXPECT_EQ(box.view.empty->title, "Nuke");
  EXPECT_TRUE(box.picks.empty());
  EXPECT_TRUE(box.caption.empty());

  // One done step is enough to play, but without an aim still there is no picture behind the clip.
  // Its pick then has no link and shows 100%, and is not live because no frames are left to wait
  // for.
  auto stand_only = state("ar", "k", {{"st", "stand", true}});
  stand_only.gameplay = clip(90, 90);
  auto played = lineup(l, stand_only, 1, lineup_texts(), std::nullopt, std::nullopt, "/g");
  EXPECT_TRUE(played.view.player);
  EXPECT_FALSE(played.view.picture);
  ASSERT_FALSE(played.picks.empty());
  EXPECT_EQ(played.picks[0].pending, "100%");
  EXPECT_FALSE(played.picks[0].live);
  EXPECT_FALSE(played.picks[0].href);

  auto rendering = state("ar", "k", {{"st", "stand", true}, {"ld", "landing", false}}, std::nullopt, Status::paused);
  rendering.gameplay = clip(90, 30);
  auto step = lineup(l, rendering, 1, lineup_texts(), std::nullopt, std::string("note"), "/g");
  EXPECT_EQ(step.caption, (std::vector<std::string>{"1 \u00b7 Position", "Rendering\u2026", "33%", l.t("showcase-paused")}));
  EXPECT_EQ(step.live_line, 2u);
  EXPECT_TRUE(step.picks[0].live);
  // Removes the landing still; the note now follows the step name and pushes the progress lines
  // down.
  rendering.stills.pop_back();
  EXPECT_EQ(lineup(l, rendering, 1, lineup_texts(), std::nullopt, std::string("note"), "/g").caption[1], "note");
}

}  // namespace
}  // namespace tovrin::core::routes::training
