/*
 * Checks the match list from the inside out. The first tests call the join, the filters, the
 * storage bar and the list view directly with hand-made library entries and service matches, so
 * times, ids and download facts are exact. The later ones serve the whole app against a fake
 * service and look for pieces of the HTML. The path is the same in both: entries and matches are
 * joined into rows, and the rows with a context become the view that the page shows. The last test
 * writes pages to disk for a look in a browser.
 */
#include <gtest/gtest.h>

#include "core/matches/view.hpp"
#include "core/routes/matches/list.hpp"
#include "core/routes/matches/tests/match_pages.hpp"
#include "core/tests/english.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::matches {
namespace {

using contract::matches::MatchDemoState;
using core::matches::download::Phase;
using core::matches::download::Stopped;
using core::matches::index::State;
using namespace std::chrono_literals;

const i18n::Localizer& l10n() { return core::testing::english(); }

contract::Timestamp at(std::int64_t seconds) { return contract::Timestamp(std::chrono::seconds(seconds)); }

// A library entry that is ready and the player's own. Tests change only the fields they are about,
// so a state such as "not_yours" or "failed" comes from a line in the test itself.
Entry entry(std::string id, std::int64_t file_time) {
  Entry e;
  e.id = std::move(id);
  e.name = e.id + ".dem";
  e.file_time = at(file_time);
  e.state = State::ready;
  e.mine = true;
  return e;
}

// A service match whose id is zero except for its last byte, n. The join test reads that byte back
// to tell which match a row holds.
ApiMatch api(std::uint8_t n, Source source, std::string source_id, std::int64_t played_at) {
  ApiMatch m;
  m.id.bytes[15] = n;
  m.source = source;
  m.source_match_id = std::move(source_id);
  m.played_at = at(played_at);
  m.played_at_exact = true;
  return m;
}

TEST(MatchJoin, source_ids_pair_first_then_faceit_demos_by_content) {
  // Two entries carry the source id "7", but only "b" also has the map of the service's match. It
  // must win the pairing although "a" comes first in the input and has the newer file.
  auto by_id = entry("a", 100);
  by_id.source_match_id = "7";
  by_id.map = "de_nuke";
  auto same_id_same_map = entry("b", 90);
  same_id_same_map.source_match_id = "7";
  same_id_same_map.map = "de_dust2";
  auto faceit = entry("c", 5000 + 129600);  // exactly 36 h after
  faceit.source = Source::faceit;
  faceit.map = "de_inferno";
  faceit.score = std::array<std::uint32_t, 2>{13, 7};
  // One second beyond the 36 hours: 134601 is 129601 after the match played at 5000. Map and score
  // agree, so the time alone keeps this entry unpaired.
  auto late = entry("d", 5000 + 129601);
  late.source = Source::faceit;
  late.map = "de_inferno";
  late.score = std::array<std::uint32_t, 2>{13, 7};

  auto valve = api(1, Source::valve, "7", 3000);
  valve.map = "de_dust2";
  auto f1 = api(2, Source::faceit, "x", 5000);
  f1.map = "de_inferno";
  f1.score = std::array<std::uint32_t, 2>{13, 7};
  auto f0 = api(3, Source::faceit, "y", 4000);  // earlier, so the later f1 wins
  f0.map = "de_inferno";
  f0.score = std::array<std::uint32_t, 2>{13, 7};

  // Five rows come from four entries and three matches, because two pairs fold into one row each:
  // "b" with match 1 and "c" with match 2.
  const auto rows = join::join({by_id, same_id_same_map, faceit, late}, {valve, f1, f0});
  ASSERT_EQ(rows.size(), 5u);
  // Newest first: the two unpaired entries "d" and "a" by file time, the matches by played time.
  std::vector<std::string> order;
  for (const auto& row : rows)
    order.push_back((row.local ? row.local->id : "-") + "/" + (row.api ? std::to_string(row.api->id.bytes[15]) : "-"));
  // The sort times are 134601, 5000, 4000, 3000 and 100. Row "b/1" shows that a pair goes by its
  // played time: by its file time, 90, it would come after "a".
  EXPECT_EQ(order, (std::vector<std::string>{"d/-", "c/2", "-/3", "b/1", "a/-"}));
}

TEST(MatchListFilters, read_and_written) {
  // A repeated field is read to its end. The unknown second source clears the first, while the
  // second map, which is no map name, leaves "de_a" in place.
  auto f = ListFilters::from_query("source=valve&source=nope&map=de_a&map=BAD");
  EXPECT_FALSE(f.source);
  EXPECT_EQ(f.map, "de_a");
  // The address names the source before the map, whatever the order of the struct's fields, and
  // leaves out a filter that is not set.
  EXPECT_EQ((ListFilters{"de_mirage", Source::faceit}.href()), "/dashboard/matches?source=faceit&map=de_mirage");
  EXPECT_EQ(ListFilters{}.href(), "/dashboard/matches");
  // A name of 65 characters is one over the limit of is_map_name, so it is dropped and not cut
  // short.
  EXPECT_EQ(ListFilters::from_query("map=" + std::string(65, 'a')).map, "");
}

TEST(MatchStorage, cells_follow_the_share_of_the_budget) {
  const std::uint64_t gib = 1073741824;
  // 2.5 of 10 GiB is a quarter, and a quarter of 25 cells is 6.25, which is rounded up to 7.
  auto view = StorageView::make(l10n(), {gib * 5 / 2, gib * 10, 1}, gib * 10, true);
  EXPECT_EQ(std::count(view.cells.begin(), view.cells.end(), true), 7);
  EXPECT_EQ(view.cells.size(), 25u);
  EXPECT_EQ(view.budget_gb, 10u);
  // 11 of 10 GiB would be 27.5 cells, so the count is held at 25. The budget in the form comes
  // from the separate argument: a single byte is shown as 1 GB, not as 0, which would read as no
  // budget.
  view = StorageView::make(l10n(), {gib * 11, gib * 10, 1}, 1, false);
  EXPECT_EQ(std::count(view.cells.begin(), view.cells.end(), true), 25);
  EXPECT_EQ(view.budget_gb, 1u);
  // A budget of zero means there is no share to show, so there are no cells and nothing is divided
  // by it.
  view = StorageView::make(l10n(), {gib, 0, 1}, 0, false);
  EXPECT_TRUE(view.cells.empty());
  EXPECT_FALSE(view.budget);
  EXPECT_EQ(view.budget_gb, 0u);
}

TEST(MatchListView, download_states_of_a_valve_row) {
  auto match = api(9, Source::valve, "3712", 1000);
  match.demo_state = MatchDemoState::available;
  match.share_code = "CSGO-abcde-ABCDE-12345-aB3dE-00000";
  // The row has no library entry, so its state can come only from the service's match and the
  // download facts.
  const std::vector<Row> rows{{std::nullopt, match}};
  struct Case {
    std::string name;
    DownloadFacts facts;
    std::string state_code, action;
    bool cancel, console;  // and with the how-to, its note
  };
  DownloadFacts running;
  // Progress, outcomes and the queue go by the match's own id, while kept parts and gone demos go
  // by the source's match id, "3712". A fact stored under the other key would not reach the row.
  running.progress = core::matches::download::Progress{match.id, Phase::downloading, 50, 200};
  DownloadFacts damaged_and_kept;
  damaged_and_kept.outcomes.emplace(match.id, Stopped::damaged());
  damaged_and_kept.kept.emplace("3712", core::matches::download::files::KeptPart{10, 20});
  DownloadFacts kept_and_slow;
  kept_and_slow.outcomes.emplace(match.id, Stopped::slow());
  kept_and_slow.kept.emplace("3712", core::matches::download::files::KeptPart{10, std::nullopt});
  DownloadFacts queued;
  queued.queued.insert(match.id);
  DownloadFacts gone_running = running;
  gone_running.gone.insert("3712");
  DownloadFacts too_large;
  too_large.outcomes.emplace(match.id, Stopped::too_large());
  // The cases fix which fact wins when several hold. A running download beats a demo marked as
  // gone. Damage beats a kept part, so the player starts again and has nothing to cancel. A kept
  // part beats slowness as the reason for the action, so the download can be resumed or given up.
  const Case cases[] = {
      {"nothing", {}, "no_demo", "start", false, true},
      {"running", running, "downloading", "", true, true},
      {"running and gone", gone_running, "downloading", "", true, true},
      {"queued", queued, "resolving", "", true, true},
      {"damaged over kept", damaged_and_kept, "download_damaged", "again", false, false},
      {"kept over slow", kept_and_slow, "download_stopped", "resume", true, false},
      {"too large", too_large, "download_stopped", "again", false, false},
  };
  std::string note;  // the row's own, before its download
  for (const auto& c : cases) {
    ListContext context;
    context.downloads = c.facts;
    const auto view = ListView::make(l10n(), rows, context);
    ASSERT_EQ(view.rows.size(), 1u);
    const auto& row = view.rows[0];
    EXPECT_EQ(row.state_code, c.state_code) << c.name;
    ASSERT_TRUE(row.download) << c.name;
    EXPECT_EQ(row.download->action, c.action) << c.name;
    EXPECT_EQ(row.download->cancel, c.cancel) << c.name;
    EXPECT_EQ(row.console.has_value(), c.console) << c.name;
    // "nothing" has to stay the first case: its note is the one the running and queued cases are
    // compared with, and before it the string is still empty.
    if (c.name == "nothing") note = row.note;
    if (c.console) EXPECT_EQ(row.note, note) << c.name;
  }
  ListContext context;
  context.downloads = running;
  const auto live = ListView::make(l10n(), rows, context);
  EXPECT_TRUE(live.rows[0].download->live);
  // 50 of 200 bytes is 25 percent, and the state text must carry that number.
  EXPECT_NE(live.rows[0].state.find("25"), std::string::npos);
  EXPECT_TRUE(live.busy);
  EXPECT_EQ(live.download_phase, "downloading");
}

// The page reloads itself as a download moves on and the demo is read: the
// row it came back to keeps its element id through every state.
TEST(MatchListView, a_row_keeps_its_place_from_the_download_to_the_replay) {
  auto match = api(9, Source::valve, "3712", 1000);
  match.demo_state = MatchDemoState::available;
  // The element id is built from the service's match id, which is known before there is a library
  // entry and stays the same once there is one.
  const std::string place = "match-" + match.id.text();
  DownloadFacts running;
  running.progress = core::matches::download::Progress{match.id, Phase::downloading, 50, 200};
  // The entry shares the source id "3712" with the match, so the join makes one row of the two.
  // Without it the view would have two rows, and the size check below would fail.
  const auto read = [](State state) {
    auto e = entry("c8e59085ac47d848732aaace8ff5075a", 1000);
    e.source_match_id = "3712";
    e.state = state;
    return e;
  };
  struct Case {
    std::string name;
    std::optional<Entry> local;
    DownloadFacts facts;
    std::string state_code;
  };
  const Case cases[] = {
      {"offered", std::nullopt, {}, "no_demo"},
      {"downloading", std::nullopt, running, "downloading"},
      {"queued", read(State::queued), {}, "queued"},
      {"reading", read(State::reading), {}, "reading"},
      {"ready", read(State::ready), {}, "ready"},
  };
  for (const auto& c : cases) {
    ListContext context;
    context.downloads = c.facts;
    const auto view = ListView::make(l10n(), join::join(c.local ? std::vector{*c.local} : std::vector<Entry>{}, {match}),
                                     context);
    ASSERT_EQ(view.rows.size(), 1u) << c.name;
    EXPECT_EQ(view.rows[0].state_code, c.state_code) << c.name;
    EXPECT_EQ(view.rows[0].place, place) << c.name;
  }

  // Forgetting a demo comes back to its row while the service's match keeps
  // it, else to the row below, or above for the last.
  auto alone = entry("a", 3000);
  auto last = entry("z", 10);
  // The rows are made by hand in display order: an entry alone, a pair, and another entry alone.
  // Only the pair outlives a forget, since the service still lists its match.
  const std::vector<Row> rows{{alone, std::nullopt}, {read(State::ready), match}, {last, std::nullopt}};
  const auto view = ListView::make(l10n(), rows, {});
  ASSERT_EQ(view.rows.size(), 3u);
  std::vector<std::string> places, forgets;
  for (const auto& row : view.rows) {
    places.push_back(row.place);
    forgets.push_back(row.forget_place);
  }
  EXPECT_EQ(places, (std::vector<std::string>{"match-a", place, "match-z"}));
  // All three lead to the middle row. The first goes to the row below it, the pair stays where it
  // is, and the last has none below and goes to the one above.
  EXPECT_EQ(forgets, (std::vector<std::string>{place, place, place}));
}

// The line above the list names the match being read by its map and day,
// as its row does; a demo nothing knows the map of yet by its file.
TEST(MatchListView, the_demo_being_read_is_named_by_its_match) {
  auto match = api(9, Source::valve, "3712", 1000);
  match.map = "de_mirage";
  // The entry has no map of its own yet, so "Mirage" can come only from the service's match it is
  // joined with.
  auto downloaded = entry("c8e59085ac47d848732aaace8ff5075a", 5000);
  downloaded.name = "match730_003712.dem.bz2";
  downloaded.source_match_id = "3712";
  downloaded.state = State::reading;
  auto dropped = entry("d", 2000);
  dropped.name = "practice.dem";
  dropped.state = State::reading;
  // The day is that of the match, played at 1000, and not that of the file, whose time is 5000.
  const std::string day = l10n().date(at(1000));
  struct Case {
    std::string name;
    std::vector<Row> rows;
    std::string id;
    core::matches::Phase phase;
    std::string progress;
  };
  const Case cases[] = {
      {"a service's match", join::join({downloaded}, {match}), downloaded.id, core::matches::Phase::reading,
       l10n().ts("matches-progress-reading-match", {{"map", "Mirage"}, {"date", day}})},
      {"copied in", join::join({downloaded}, {match}), downloaded.id, core::matches::Phase::copying,
       l10n().ts("matches-progress-copying-match", {{"map", "Mirage"}, {"date", day}})},
      {"a dropped demo", {{dropped, std::nullopt}}, dropped.id, core::matches::Phase::reading,
       l10n().ts("matches-progress-reading", {{"name", "practice.dem"}})},
  };
  for (const auto& c : cases) {
    ListContext context;
    const auto& read = c.rows.front().local;
    // The status gives the file's name in each case. The view has to find the row by the id to
    // name the match instead, and falls back to this name when the row has no map.
    context.status.reading = core::matches::Reading{c.id, read->name, c.phase};
    const auto view = ListView::make(l10n(), c.rows, context);
    EXPECT_EQ(view.progress, c.progress) << c.name;
    // The downloaded file's name starts with "match730", so finding that text would mean the file
    // was named although the match is known.
    if (c.id == downloaded.id) EXPECT_EQ(view.progress.value_or("").find("match730"), std::string::npos) << c.name;
  }
}

TEST(MatchListView, a_stopped_download_says_why) {
  auto match = api(9, Source::valve, "3712", 1000);
  match.demo_state = MatchDemoState::available;
  const std::vector<Row> rows{{std::nullopt, match}};
  // The sentence about a kept part, with 5,000,000 of 20,000,000 bytes received. It needs both
  // sizes, so the cases expect it only where the part's total is known.
  const std::string kept =
      l10n().ts("matches-note-download-kept", {{"received", core::matches::view::size_text(l10n(), 5'000'000)},
                                               {"total", core::matches::view::size_text(l10n(), 20'000'000)}});
  struct Case {
    std::string name;
    std::optional<Stopped> outcome;
    std::optional<core::matches::download::files::KeptPart> part;
    std::string note;
  };
  // The note is the reason for the stop, then the kept part, joined by a space, and either may be
  // missing. A part without a total adds nothing to the reason; a part without an outcome, as
  // after a restart, stands alone.
  const Case cases[] = {
      {"the connection failed", Stopped::http(0, std::nullopt), std::nullopt,
       l10n().t("matches-note-stopped-connection")},
      {"too large", Stopped::too_large(), std::nullopt, l10n().t("matches-note-stopped-too-large")},
      {"not saved", Stopped::io("No space left on device"), std::nullopt, l10n().t("matches-note-stopped-io")},
      {"broke off with a part kept", Stopped::http(5'000'000, 20'000'000),
       core::matches::download::files::KeptPart{5'000'000, 20'000'000},
       l10n().t("matches-note-stopped-connection") + " " + kept},
      {"broke off, the part's size unknown", Stopped::http(5'000'000, std::nullopt),
       core::matches::download::files::KeptPart{5'000'000, std::nullopt}, l10n().t("matches-note-stopped-connection")},
      {"busy with a part kept", Stopped::throttled("demo.busy"),
       core::matches::download::files::KeptPart{5'000'000, 20'000'000},
       l10n().t("matches-note-download-busy") + " " + kept},
      {"a part kept from before this run", std::nullopt, core::matches::download::files::KeptPart{5'000'000, 20'000'000},
       kept},
  };
  for (const auto& c : cases) {
    ListContext context;
    // The outcome and the part are set apart from each other, so a case can have one without the
    // other. The outcome goes by the match's id, the part by its source id.
    if (c.outcome) context.downloads.outcomes.emplace(match.id, *c.outcome);
    if (c.part) context.downloads.kept.emplace("3712", *c.part);
    const auto view = ListView::make(l10n(), rows, context);
    ASSERT_EQ(view.rows.size(), 1u) << c.name;
    EXPECT_EQ(view.rows[0].state_code, "download_stopped") << c.name;
    EXPECT_EQ(view.rows[0].note, c.note) << c.name;
    // Raw codes such as those starting with "download." must be turned into a sentence before they
    // reach the note.
    EXPECT_EQ(view.rows[0].note.find("download."), std::string::npos) << c.name << ": a code shown to the player";
  }
}

TEST(MatchListView, summary_chips_and_the_states_of_library_rows) {
  auto ready = entry("r", 2000);
  ready.map = "de_dust2";
  ready.rounds = 24;
  // For the player's own match, no winner is read as a draw. The entry below that is not the
  // player's has no winner either, yet gets "teams" and an empty result text.
  ready.won = std::nullopt;  // a draw, even without a score
  auto other = entry("o", 1000);
  other.mine = false;
  other.map = "de_anubis";
  other.score = std::array<std::uint32_t, 2>{13, 2};
  auto failed = entry("f", 500);
  failed.state = State::failed;
  failed.error = "demo.csgo";
  ListContext context;
  // No row has this map, so the filter hides all three. The list then counts as filtered and not
  // as empty, and offers the address that clears the filter.
  context.filters.map = "de_vertigo";
  context.status.scanned_at = at(100);
  // 3599 seconds after the scan is one second short of an hour. The summary says 59 minutes, so
  // the age is rounded down.
  context.now = at(100 + 3599);
  const std::vector<Row> rows{{ready, std::nullopt}, {other, std::nullopt}, {failed, std::nullopt}};
  auto view = ListView::make(l10n(), rows, context);
  EXPECT_TRUE(view.rows.empty());
  EXPECT_FALSE(view.empty);
  EXPECT_EQ(view.clear_href, "/dashboard/matches");
  std::vector<std::string> maps;
  for (const auto& chip : view.map_chips) maps.push_back(chip.label + (chip.chosen ? "*" : ""));
  // The chips are sorted by label after the one for all maps. The chosen map keeps its chip
  // although no row has it, and the failed entry, whose map is unknown, adds none.
  EXPECT_EQ(maps, (std::vector<std::string>{l10n().t("matches-map-all"), "Anubis", "Dust2", "Vertigo*"}));
  EXPECT_NE(view.summary.find(l10n().tn("matches-checked-minutes", {{"count", 59}})), std::string::npos);

  context.filters = {};
  view = ListView::make(l10n(), rows, context);
  ASSERT_EQ(view.rows.size(), 3u);
  EXPECT_EQ(view.rows[0].state_code, "ready");
  EXPECT_EQ(view.rows[0].result_code, "draw");
  EXPECT_EQ(view.rows[0].replay_href, "/dashboard/matches/r");
  EXPECT_EQ(view.rows[1].state_code, "not_yours");
  EXPECT_EQ(view.rows[1].result_code, "teams");
  EXPECT_EQ(view.rows[1].result, "");
  EXPECT_EQ(view.rows[1].score, "13\u20132");
  EXPECT_EQ(view.rows[2].state_code, "failed");
  // The entry's error code "demo.csgo" picks this message. A failed demo has no replay to link to,
  // and without a map the row is labelled with its file name.
  EXPECT_EQ(view.rows[2].note, l10n().t("matches-failed-csgo"));
  EXPECT_FALSE(view.rows[2].replay_href);
  EXPECT_EQ(view.rows[2].map_label, "f.dem");
}

}  // namespace
}  // namespace tovrin::core::routes::matches

namespace tovrin::core::test_pages {
namespace {

class ListPage : public MatchPages {};

TEST_F(ListPage, the_library_beside_the_services_matches) {
  contract::matches::PlayerMatch valve;
  valve.id = *common::Uuid::parse("5b0c3a53-6a43-4f66-9d39-63b0e8b1f0aa");
  valve.source = contract::matches::MatchSource::valve;
  valve.source_match_id = "3712";
  valve.played_at = contract::Timestamp(std::chrono::seconds(1700000000));
  valve.played_at_exact = true;
  valve.map = "de_nuke";
  valve.demo_state = contract::matches::MatchDemoState::available;
  fakes::serve_samples(fake);
  // The service answers with a single match the library has no demo of, so the page must show two
  // rows: the fixture's ready match with its replay link, and this one with a download to start.
  fake.set("GET", "/v1/me/matches", fakes::record_response(contract::matches::PlayerMatchList{{valve}, std::nullopt}));
  serve();
  const auto page = get("/dashboard/matches");
  ASSERT_EQ(page.status, 200) << page.body;
  EXPECT_NE(page.body.find("data-matches data-busy=\"false\""), std::string::npos);
  EXPECT_NE(page.body.find("data-match=\"" + id + "\" data-state=\"ready\""), std::string::npos);
  EXPECT_NE(page.body.find("href=\"/dashboard/matches/" + id + "\" class=\"app-btn app-btn-primary\""),
            std::string::npos);
  // The row a download's form comes back to.
  EXPECT_NE(page.body.find("id=\"match-5b0c3a53-6a43-4f66-9d39-63b0e8b1f0aa\" "
                           "data-download=\"5b0c3a53-6a43-4f66-9d39-63b0e8b1f0aa\" data-state=\"no_demo\" data-keep-place>"),
            std::string::npos);
  EXPECT_NE(page.body.find("data-download-start"), std::string::npos);
  EXPECT_NE(page.body.find("/dashboard/matches/overlays"), std::string::npos);
  // The list remembered the game maker's match, so its download may start.
  EXPECT_EQ(state->downloads->reported(valve.id), "3712");
  // The filter leaves no row, but the library is not empty: the storage bar and the filters stay
  // on the page, so the player can change the choice.
  const auto filtered = get("/dashboard/matches?source=faceit");
  EXPECT_NE(filtered.body.find("class=\"empty-state\""), std::string::npos);
  // The clear link leads to the list without filters.
  EXPECT_NE(filtered.body.find("<a href=\"/dashboard/matches\" class=\"link\">"), std::string::npos);
  EXPECT_NE(filtered.body.find("class=\"match-storage\""), std::string::npos);
  EXPECT_NE(filtered.body.find("match-filters"), std::string::npos);
  EXPECT_EQ(filtered.body.find("data-match=\""), std::string::npos);
}

TEST_F(ListPage, an_empty_library_and_service_list) {
  fakes::serve_samples(fake);
  fake.set("GET", "/v1/me/matches", fakes::record_response(contract::matches::PlayerMatchList{{}, std::nullopt}));
  // The library is opened again on a folder without matches, and this has to happen before the
  // server starts. With nothing on either side the page drops the overlays link and the filters,
  // but keeps the storage bar.
  data = folder.path() / "empty";
  open_library();
  serve();
  const auto page = get("/dashboard/matches");
  ASSERT_EQ(page.status, 200) << page.body;
  EXPECT_NE(page.body.find("aria-labelledby=\"matches-empty-title\""), std::string::npos);
  EXPECT_EQ(page.body.find("/dashboard/matches/overlays"), std::string::npos);
  EXPECT_NE(page.body.find("class=\"match-storage\""), std::string::npos);
  EXPECT_EQ(page.body.find("match-filters"), std::string::npos);
}

TEST_F(ListPage, a_service_that_refuses_the_session_signs_the_player_out) {
  fakes::serve_samples(fake);
  // The library could still be listed without the service, but a 401 must end in a redirect and
  // not in a page with the local matches alone.
  fake.set("GET", "/v1/me/matches", fakes::FakeResponse::json(401, R"({"code":"auth.unauthorized"})"));
  serve();
  const auto page = get("/dashboard/matches");
  EXPECT_EQ(page.status, 303);
}

}  // namespace
}  // namespace tovrin::core::test_pages

namespace tovrin::core::test_pages {
namespace {

// The match pages as the page server answers them, kept for a look in a
// browser beside the other pages' screenshots.
TEST_F(ListPage, pages_kept_for_the_browser) {
  fakes::serve_samples(fake);
  // The second match is added to the data folder before the library is opened again, so that the
  // library finds it. Its page is the one kept as "waiting".
  const auto queued = sample::add_match(data, sample::eight_rounds(), "later.dem", false);
  open_library();
  serve();
  const auto folder_out = std::filesystem::path(TOVRIN_BINARY_DIR) / "e2e-artefacts" / "matches";
  std::filesystem::create_directories(folder_out);
  const std::pair<std::string, std::string> pages[] = {{"list", "/dashboard/matches"},
                                                       {"overlays", "/dashboard/matches/overlays"},
                                                       {"waiting", "/dashboard/matches/" + queued},
                                                       {"replay", match()}};
  for (const auto& [name, target] : pages) {
    const auto page = get(target);
    // The check comes before the file is written, so an error page is never kept under a page's
    // name. Binary mode keeps the bytes as they were served.
    ASSERT_EQ(page.status, 200) << target;
    std::ofstream(folder_out / (name + ".html"), std::ios::binary) << page.body;
  }
}

}  // namespace
}  // namespace tovrin::core::test_pages
