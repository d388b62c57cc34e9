/*
 * Builds the match list from two sources: the library's demo entries and the service's matches.
 * The service's records are first reduced to ApiMatch, then join pairs them with entries into
 * rows, newest first. DownloadFacts gathers what is known of each downloadable match, and
 * ListView::make turns rows, filters and those facts into finished, translated text, links and
 * state codes. A row carries an entry, a match or both, and much of the code relies on at least
 * one being there.
 */
#include "core/routes/matches/list.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "contract/records/training.hpp"
#include "core/http/extract.hpp"
#include "core/matches/download/files.hpp"
#include "core/matches/view.hpp"
#include "core/routes/matches/replay.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"
#include "i18n/zone.hpp"

namespace tovrin::core::routes::matches {
namespace {

using contract::matches::MatchDemoState;
using core::matches::download::Phase;
using core::matches::download::Stopped;
using core::matches::index::State;
using core::matches::view::size_text;

// Products of byte counts, which may pass 64 bits.
__extension__ using Wide = unsigned __int128;

// Each part stays empty when it is unknown. result is the translated word and result_code its
// fixed counterpart, so the two are set or cleared together.
struct Facts {
  std::string result, score;
  std::optional<std::string> map;
  std::optional<std::string> kda;
  std::string result_code;
};

// A name that fails is_map_name is treated as no map, so labels and filter links are built from
// accepted names alone.
std::optional<std::string> valid_map(const std::optional<std::string>& map) {
  if (map && is_map_name(*map)) return map;
  return std::nullopt;
}

std::string score_text(const std::array<std::uint32_t, 2>& score) {
  return std::to_string(score[0]) + "\u2013" + std::to_string(score[1]);
}

// All three numbers or nothing: with kills 20 and deaths 15 but no assists, the row shows no line
// at all.
std::optional<std::string> kda_text(std::optional<std::uint32_t> k, std::optional<std::uint32_t> d,
                                    std::optional<std::uint32_t> a) {
  if (!k || !d || !a) return std::nullopt;
  return std::to_string(*k) + " / " + std::to_string(*d) + " / " + std::to_string(*a);
}

Facts facts_of_api(const i18n::Localizer& l10n, const ApiMatch& match) {
  Facts facts;
  // An empty optional equals neither false nor true, so an unknown outcome falls through to the
  // score, where only a level one such as 12 to 12 settles it as a draw.
  if (match.won == false) {
    facts.result = l10n.t("matches-result-lost");
    facts.result_code = "lost";
  } else if (match.won == true) {
    facts.result = l10n.t("matches-result-won");
    facts.result_code = "won";
  } else if (match.score && (*match.score)[0] == (*match.score)[1]) {
    facts.result = l10n.t("matches-result-draw");
    facts.result_code = "draw";
  }
  // A score with no outcome is held back: 13 to 7 with won unknown shows neither result nor score.
  if (!facts.result_code.empty() && match.score) facts.score = score_text(*match.score);
  facts.map = valid_map(match.map);
  facts.kda = kda_text(match.kills, match.deaths, match.assists);
  return facts;
}

// Meant for ready entries, where an empty won is read as a draw, whereas facts_of_api asks for a
// level score first.
Facts facts_of_entry(const i18n::Localizer& l10n, const Entry& entry) {
  Facts facts;
  if (entry.won == false) {
    facts.result = l10n.t("matches-result-lost");
    facts.result_code = "lost";
  } else if (entry.won == true) {
    facts.result = l10n.t("matches-result-won");
    facts.result_code = "won";
  } else {
    facts.result = l10n.t("matches-result-draw");
    facts.result_code = "draw";
  }
  if (entry.score) facts.score = score_text(*entry.score);
  facts.map = valid_map(entry.map);
  facts.kda = kda_text(entry.kills, entry.deaths, entry.assists);
  return facts;
}

Facts facts_or_empty(const i18n::Localizer& l10n, const Row& row) {
  return row.api ? facts_of_api(l10n, *row.api) : Facts{};
}

// The match's source wins over the entry's. A row with neither would dereference an empty
// optional; join builds none like that.
Source source_of(const Row& row) { return row.api ? row.api->source : row.local->source; }

bool share_code(std::string_view code) {
  // The length must be exactly 34: the four-letter prefix, then five groups of a dash and five
  // letters or digits. Checking it first keeps every index below in range.
  if (code.size() != 4 + 5 * 6 || !code.starts_with("CSGO")) return false;
  for (std::size_t group = 0; group < 5; ++group) {
    // The dashes sit at 4, 10, 16, 22 and 28, and the last group's characters end at index 33.
    const auto at = 4 + group * 6;
    if (code[at] != '-') return false;
    for (std::size_t i = 1; i <= 5; ++i) {
      const char c = code[at + i];
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
  }
  return true;
}

// Accepts one to twenty decimal digits, which rules out separators and dots before the id is used
// to look for files.
bool game_id(std::string_view id) {
  return !id.empty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Replaces all five parts at once, so a later state leaves nothing of an earlier one behind. It
// does not touch the console line, which callers clear themselves.
void set_state(RowView& row, std::string state, std::string note, std::string code, std::string icon, std::string tone) {
  row.state = std::move(state);
  row.note = std::move(note);
  row.state_code = std::move(code);
  row.icon = std::move(icon);
  row.tone = std::move(tone);
}

// Why a download stopped, as its row says it; the stops that have rows of
// their own (gone, damaged) and a cancel the player made say nothing here.
std::string stop_reason(const i18n::Localizer& l10n, const Stopped& stopped) {
  switch (stopped.kind()) {
    case Stopped::Kind::Throttled:
      // Only the detail tells the player's own quota from a busy service; any other detail reads
      // as busy.
      return l10n.t(stopped.detail() == "demo.player_quota" ? "matches-note-download-quota"
                                                             : "matches-note-download-busy");
    case Stopped::Kind::Unavailable: return l10n.t("matches-note-download-unavailable");
    case Stopped::Kind::Slow: return l10n.t("matches-note-resolving-long");
    case Stopped::Kind::Http: return l10n.t("matches-note-stopped-connection");
    case Stopped::Kind::TooLarge: return l10n.t("matches-note-stopped-too-large");
    case Stopped::Kind::Io: return l10n.t("matches-note-stopped-io");
    case Stopped::Kind::Gone:
    case Stopped::Kind::Damaged:
    case Stopped::Kind::Cancelled: return {};
  }
  return {};
}

// Joins two optional sentences without a stray space when either is empty.
std::string sentences(std::string first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + " " + second;
}

// Runs after build_row has given the row its "no_demo" state. Branches that only set the note
// therefore leave that state, its icon and its tone in place, while the others overwrite it
// through set_state.
void with_download(const i18n::Localizer& l10n, RowView& row, const DownloadFacts& facts, const ApiMatch& match) {
  DownloadView download;
  download.match_id = match.id.text();
  // The value passed is the placeholder itself, so the translated sentence keeps an open slot into
  // which a live figure can be put later.
  download.percent_label = l10n.ts("matches-state-downloading", {{"percent", "{percent}"}});
  download.size_label = l10n.ts("matches-state-downloading-size", {{"size", "{size}"}});
  // Kept files and gone demos are looked up by the source's own match id; progress, queue and
  // outcomes go by the service's id. Mixing the two would find nothing.
  const auto kept = facts.kept.find(match.source_match_id);
  const bool has_kept = kept != facts.kept.end();
  const bool running = facts.progress && facts.progress->match_id == match.id;
  const auto outcome_at = facts.outcomes.find(match.id);
  const Stopped* const stopped = outcome_at == facts.outcomes.end() ? nullptr : &outcome_at->second;
  const auto outcome_is = [stopped](Stopped::Kind kind) { return stopped && stopped->kind() == kind; };
  // Any one of three witnesses is enough: the library's record, the service's state or the last
  // download attempt.
  const bool gone = facts.gone.contains(match.source_match_id) || match.demo_state == MatchDemoState::gone ||
                    outcome_is(Stopped::Kind::Gone);
  // The stopped state's note starts with why it stopped, when that is known.
  const auto stopped_state = [&](const std::string& note) {
    set_state(row, l10n.t("matches-state-download-stopped"),
              sentences(stopped ? stop_reason(l10n, *stopped) : std::string(), note), "download_stopped", "alert",
              "bad");
    row.console.reset();
  };
  // While its demo is on its way the row keeps the note and the how-to (the
  // console line and its steps) it offered the download with, so that it
  // keeps its shape: pressing the download moves no row and closes nothing.
  const std::string keeps = l10n.t("matches-note-valve-keeps");
  // The order of these branches is the priority. Work under way or queued hides an earlier
  // outcome, a gone demo hides anything that could be resumed, and the service's own state counts
  // only when no local fact has decided the row.
  if (running) {
    const auto& progress = *facts.progress;
    if (progress.phase == Phase::resolving) {
      set_state(row, l10n.t("matches-state-resolving"), keeps, "resolving", "dots", "wait");
      download.cancel = true;
    } else if (progress.phase == Phase::downloading) {
      download.live = download.cancel = true;
      std::string state;
      if (progress.total && *progress.total > 0) {
        // Rounds down and stops at 100 even if more arrives than was announced: 150 of 400 bytes
        // gives 37. The product is taken in 128 bits so that it cannot wrap, and a missing or zero
        // total goes to the size text instead of a division.
        const auto percent = std::min<Wide>(
            100, static_cast<Wide>(progress.received) * 100 / *progress.total);
        state = l10n.ts("matches-state-downloading", {{"percent", std::to_string(static_cast<std::uint64_t>(percent))}});
      } else {
        state = l10n.ts("matches-state-downloading-size", {{"size", size_text(l10n, progress.received)}});
      }
      set_state(row, std::move(state), keeps, "downloading", "dots", "wait");
    } else {
      // Any other phase is shown as checking, and here the download can no longer be cancelled.
      set_state(row, l10n.t("matches-state-checking"), keeps, "checking", "dots", "wait");
    }
  } else if (facts.queued.contains(match.id)) {
    // A queued download looks the same as one being resolved, so the row does not change when its
    // turn comes.
    set_state(row, l10n.t("matches-state-resolving"), keeps, "resolving", "dots", "wait");
    download.cancel = true;
  } else if (gone) {
    download.gone = true;
    set_state(row, l10n.t("matches-state-source-gone"), l10n.t("matches-note-source-gone-valve"), "source_gone", "gone",
              "off");
    row.console.reset();
  } else if (outcome_is(Stopped::Kind::Damaged)) {
    // Damage is tested before kept bytes, so the offer is to fetch the demo again and not to
    // resume.
    download.action = "again";
    download.label = l10n.t("matches-download-again");
    set_state(row, l10n.t("matches-state-download-damaged"), "", "download_damaged", "alert", "bad");
    row.console.reset();
  } else if ((outcome_is(Stopped::Kind::Throttled) || outcome_is(Stopped::Kind::Unavailable)) && !has_kept) {
    // No action is offered here, only the reason. With kept bytes the row goes on to the resume
    // branch, where the same reason opens the note.
    row.note = stop_reason(l10n, *stopped);
  } else if (outcome_is(Stopped::Kind::Slow) && !has_kept) {
    download.action = "start";
    download.label = l10n.t("matches-download");
    row.note = stop_reason(l10n, *stopped);
  } else if (has_kept) {
    // Cancel is offered beside resume although nothing is running. When the full size is unknown
    // the note is just the stop reason, or empty if there is none.
    download.action = "resume";
    download.label = l10n.t("matches-download-resume");
    download.cancel = true;
    stopped_state(kept->second.total ? l10n.ts("matches-note-download-kept",
                                               {{"received", size_text(l10n, kept->second.bytes)},
                                                {"total", size_text(l10n, *kept->second.total)}})
                                     : "");
  } else if (stopped) {
    // What is left here is a stop with nothing kept: connection, size, disk or the player's own
    // cancel, the last of which gives an empty note.
    download.action = "again";
    download.label = l10n.t("matches-download-again");
    stopped_state("");
  } else if (match.demo_state == MatchDemoState::unavailable) {
    // The service's word is used only when this program has no outcome of its own for the match.
    row.note = l10n.t("matches-note-download-unavailable");
  } else if (match.demo_state == MatchDemoState::throttled) {
    row.note = l10n.t("matches-note-download-busy");
  } else {
    download.action = "start";
    download.label = l10n.t("matches-download");
    row.note = keeps;
  }
  row.download = std::move(download);
}

// The entry, when there is one, decides the state, and the match fills in facts the entry cannot
// give yet. Download controls come only with a row that has no entry.
RowView build_row(const i18n::Localizer& l10n, const Row& row, const ListContext& context) {
  RowView view;
  view.source = source_label(l10n, source_of(row));
  view.when = when_of(l10n, row);
  Facts facts;
  if (row.local) {
    const Entry& entry = *row.local;
    view.id = entry.id;
    view.forget_href = "/dashboard/matches/" + entry.id + "/forget";
    switch (entry.state) {
      case State::queued:
        set_state(view, l10n.t("matches-state-queued"), l10n.t("matches-note-queued"), "queued", "dots", "wait");
        facts = facts_or_empty(l10n, row);
        break;
      case State::reading: {
        // The library reports one demo in work, so its phase applies only if the ids agree;
        // otherwise the row says reading.
        const bool copying = context.status.reading && context.status.reading->id == entry.id &&
                             context.status.reading->phase == core::matches::Phase::copying;
        set_state(view, l10n.t(copying ? "matches-state-copying" : "matches-state-reading"),
                  l10n.t("matches-note-reading"), "reading", "dots", "wait");
        facts = facts_or_empty(l10n, row);
        break;
      }
      case State::failed:
        set_state(view, l10n.t("matches-state-failed"), l10n.t(failure_message(entry.error.value_or(""))), "failed",
                  "alert", "bad");
        facts = facts_or_empty(l10n, row);
        break;
      case State::ready:
        facts = facts_of_entry(l10n, entry);
        view.replay_href = "/dashboard/matches/" + entry.id;
        if (!entry.mine) {
          set_state(view, l10n.t("matches-state-not-yours"), l10n.t("matches-note-not-yours"), "not_yours",
                    "not-yours", "off");
          // Without the player in the demo there is no won or lost, so the word goes and the code
          // becomes "teams". The score stays.
          facts.result.clear();
          facts.result_code = "teams";
        } else if (entry.demo.gone) {
          // The replay link set above remains, since only the demo is gone and the entry is still
          // ready.
          set_state(view, l10n.t("matches-state-gone"), l10n.t("matches-note-gone"), "gone", "gone", "off");
        } else {
          const std::string rounds = l10n.tn("matches-rounds", {{"count", entry.rounds.value_or(0)}});
          const std::string demo = entry.demo.ours
                                       ? l10n.ts("matches-demo-kept", {{"size", size_text(l10n, entry.demo.bytes)}})
                                       : l10n.t("matches-demo-in-place");
          set_state(view, l10n.t("matches-state-ready"), rounds + " \u00b7 " + demo, "ready", "check", "ok");
        }
        break;
    }
  } else {
    const ApiMatch& match = *row.api;
    facts = facts_of_api(l10n, match);
    const bool valve = match.source == Source::valve;
    set_state(view, l10n.t("matches-state-no-demo"),
              l10n.t(valve                   ? "matches-note-no-demo-valve"
                     : context.watch_downloads ? "matches-note-no-demo-faceit"
                                               : "matches-note-no-demo-faceit-drop"),
              "no_demo", "download", "wait");
    // Only an https address becomes a link; any other scheme is dropped and the row simply has no
    // room.
    if (!valve && match.room_url && match.room_url->starts_with("https://")) view.room = match.room_url;
    // The code is checked in full before it joins a line meant for a console, so that spaces,
    // quotes or a second command cannot ride along.
    if (valve && match.share_code && share_code(*match.share_code))
      view.console = "csgo_download_match " + *match.share_code;
    // Must follow the state, room and console above, because it may overwrite the state and remove
    // the console line.
    if (match.downloadable()) with_download(l10n, view, context.downloads, match);
  }
  // The service's id is preferred, so a row keeps its place when a demo for the match arrives and
  // is paired with it.
  view.place = "match-" + (row.api ? row.api->id.text() : row.local->id);
  // Forgetting the demo of a paired row leaves the match in the list, so the place to return to is
  // the row itself. Rows of the library alone are settled later in ListView::make.
  if (row.api && view.forget_href) view.forget_place = view.place;
  view.map = facts.map;
  // Falls back from the map's label to the demo's file name, then to the word for unknown.
  if (facts.map) view.map_label = views::map_label(context.filters_data, *facts.map);
  else if (row.local) view.map_label = row.local->name;
  else view.map_label = l10n.t("matches-unknown");
  view.result = std::move(facts.result);
  view.score = std::move(facts.score);
  view.kda = std::move(facts.kda);
  view.result_code = std::move(facts.result_code);
  return view;
}

std::string_view source_word(Source source) { return replay::file::name_of(source); }

}  // namespace

// Gives nothing for a match of unknown source, so callers must be ready to leave it out. Any known
// source other than faceit is taken as valve.
std::optional<ApiMatch> ApiMatch::of(const contract::matches::PlayerMatch& match) {
  using contract::matches::MatchResult;
  using contract::matches::MatchSource;
  if (match.source == MatchSource::unknown) return std::nullopt;
  // A negative count means not known. Cast as it is, -1 would become 4294967295.
  const auto count = [](std::optional<std::int16_t> n) -> std::optional<std::uint32_t> {
    if (!n || *n < 0) return std::nullopt;
    return static_cast<std::uint32_t>(*n);
  };
  ApiMatch out;
  out.id = match.id;
  out.source = match.source == MatchSource::faceit ? Source::faceit : Source::valve;
  out.source_match_id = match.source_match_id;
  out.played_at = match.played_at;
  out.played_at_exact = match.played_at_exact;
  out.map = match.map;
  // Any result other than win or loss leaves won empty, and facts_of_api then looks at the score.
  if (match.result == MatchResult::win) out.won = true;
  if (match.result == MatchResult::loss) out.won = false;
  // Own score first, the opponents' second, and only when both are known.
  if (auto team = count(match.team_score), them = count(match.opponent_score); team && them)
    out.score = std::array{*team, *them};
  out.kills = count(match.kills);
  out.deaths = count(match.deaths);
  out.assists = count(match.assists);
  out.share_code = match.share_code;
  out.room_url = match.room_url;
  out.demo_state = match.demo_state;
  return out;
}

// True for gone, throttled and unavailable demos as well, because with_download has rows for
// those. It says that the download part applies, not that a download would succeed.
bool ApiMatch::downloadable() const {
  return source == Source::valve && demo_state && *demo_state != MatchDemoState::other;
}

namespace join {

// Pairs in two passes: first by the source's match id, then by likeness for entries without an id.
// An entry or match paired once is out of reach for the rest, so each shows up in exactly one row.
std::vector<Row> join(std::vector<Entry> entries, const std::vector<ApiMatch>& matches) {
  std::vector<std::optional<std::size_t>> paired(matches.size());  // the entry of each match
  std::vector<bool> taken(entries.size(), false);
  for (std::size_t m = 0; m < matches.size(); ++m) {
    // Several entries can carry the same id, for instance one for each map of a series. The first
    // on the match's map is chosen, else the first with the id; the others stay free for later
    // matches or rows of their own.
    std::optional<std::size_t> first, same_map;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (taken[e] || !entries[e].source_match_id || *entries[e].source_match_id != matches[m].source_match_id)
        continue;
      if (!first) first = e;
      if (!same_map && matches[m].map && entries[e].map == matches[m].map) same_map = e;
    }
    if (auto pick = same_map ? same_map : first) {
      paired[m] = *pick;
      taken[*pick] = true;
    }
  }
  if (!entries.empty() && !matches.empty()) {
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      // Likeness is tried only where there is enough to compare: the player's own ready faceit
      // demo, without an id but with map and score.
      if (taken[e] || entry.source_match_id || entry.state != State::ready || !entry.mine ||
          entry.source != Source::faceit || !entry.map || !entry.score)
        continue;
      std::optional<std::size_t> best;
      for (std::size_t m = 0; m < matches.size(); ++m) {
        const ApiMatch& match = matches[m];
        if (paired[m] || match.source != Source::faceit || match.map != entry.map || match.score != entry.score)
          continue;
        // The file must date from the match or up to 36 hours after it. A gap of 7200 seconds
        // passes; -1 and 129601 do not.
        const auto gap = std::chrono::duration_cast<std::chrono::seconds>(entry.file_time - match.played_at).count();
        if (gap < 0 || gap > 129600) continue;
        // Among several that fit, the latest match wins, being nearest to the file's time; with
        // equal times the later one in the list does.
        if (!best || match.played_at >= matches[*best].played_at) best = m;
      }
      if (best) {
        paired[*best] = e;
        taken[e] = true;
      }
    }
  }
  // Paired entries are copied and only untaken ones are moved from, so no row is built from an
  // emptied entry.
  std::vector<Row> rows;
  for (std::size_t m = 0; m < matches.size(); ++m)
    rows.push_back({paired[m] ? std::optional<Entry>(entries[*paired[m]]) : std::nullopt, matches[m]});
  for (std::size_t e = 0; e < entries.size(); ++e)
    if (!taken[e]) rows.push_back({std::move(entries[e]), std::nullopt});
  // The match's time goes before the file's. The sort is stable, so rows of equal time stay in the
  // order built above, matches before lone entries.
  const auto time_of = [](const Row& row) { return row.api ? row.api->played_at : row.local->file_time; };
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return time_of(a) > time_of(b); });
  return rows;
}

}  // namespace join

// A query that cannot be parsed gives no filters. For repeated keys the last source counts, and an
// unknown word clears it, while a bad map name is ignored and leaves an earlier good one standing.
ListFilters ListFilters::from_query(std::optional<std::string_view> query) {
  ListFilters out;
  auto pairs = http::parse_urlencoded(query.value_or(""));
  if (!pairs) return out;
  for (const auto& [key, value] : *pairs) {
    if (key == "source") {
      if (value == "faceit") out.source = Source::faceit;
      else if (value == "valve") out.source = Source::valve;
      else if (value == "other") out.source = Source::other;
      else out.source.reset();
    }
    if (key == "map" && is_map_name(value)) out.map = value;
  }
  return out;
}

// Writes the same keys and words that from_query reads, and leaves unset filters out, so an
// unfiltered list has the plain address.
std::string ListFilters::href() const {
  http::Pairs pairs;
  if (source) pairs.emplace_back("source", std::string(source_word(*source)));
  if (!map.empty()) pairs.emplace_back("map", map);
  if (pairs.empty()) return std::string(kList);
  return std::string(kList) + "?" + http::encode_form(pairs);
}

// A row whose map is unknown passes only while no map is asked for.
bool ListFilters::admits(const Row& row) const {
  if (source && source_of(row) != *source) return false;
  if (map.empty()) return true;
  const auto row_map = map_of(row);
  return row_map && *row_map == map;
}

// The entry's map settles it even when its name is not accepted; the match's is used only if the
// entry has none.
std::optional<std::string> map_of(const Row& row) {
  if (row.local && row.local->map) return valid_map(row.local->map);
  if (row.api) return valid_map(row.api->map);
  return std::nullopt;
}

std::string source_label(const i18n::Localizer& l10n, Source source) {
  switch (source) {
    case Source::faceit: return "FACEIT";
    case Source::valve: return "Valve";
    case Source::other: break;
  }
  return l10n.t("matches-source-other");
}

std::optional<contract::Timestamp> played_at(const Row& row) {
  if (row.api) return row.api->played_at;
  if (row.local) return row.local->file_time;
  return std::nullopt;
}

// An inexact time is shown as a date with no clock, worded as when the match was found.
std::string when_of(const i18n::Localizer& l10n, const Row& row) {
  if (row.api && !row.api->played_at_exact) return l10n.ts("matches-found-on", {{"date", l10n.date(row.api->played_at)}});
  const auto at = played_at(row);
  if (!at) return {};
  const auto local = i18n::zone::local(*at);
  char clock[8];
  // The remainders hold each number to two digits, so "23:05" and its end mark fit the eight
  // bytes.
  std::snprintf(clock, sizeof clock, "%02u:%02u", local.hour % 100, local.minute % 100);
  return l10n.date(*at) + " \u00b7 " + clock;
}

StorageView StorageView::make(const i18n::Localizer& l10n, const core::matches::Usage& usage,
                              std::uint64_t budget_bytes, bool watch_downloads) {
  StorageView view;
  view.kept = size_text(l10n, usage.bytes);
  // A zero budget leaves the budget text and the cells empty, and also keeps the division below
  // from dividing by zero.
  if (usage.budget != 0) {
    view.budget = size_text(l10n, usage.budget);
    // Rounds up to whole cells, so a single kept byte already fills one: 50 of 100 gives 1250,
    // then 1349 / 100 = 13 of 25. Use beyond the budget stops at 25.
    const Wide scaled = static_cast<Wide>(usage.bytes) * 25;
    const auto filled = std::min<Wide>(25, (scaled + usage.budget - 1) / usage.budget);
    for (std::size_t i = 0; i < 25; ++i) view.cells.push_back(i < filled);
  }
  // Rounds up to whole units of 1073741824 bytes: one and a half become 2, and zero stays 0.
  view.budget_gb = budget_bytes / 1073741824 + (budget_bytes % 1073741824 != 0);
  view.watch_downloads = watch_downloads;
  return view;
}

// Without a downloader only the library's gone demos are filled in, and the other sets stay empty.
DownloadFacts DownloadFacts::gather(const core::matches::download::Downloads* downloads,
                                    core::matches::Matches& library, const std::vector<ApiMatch>& matches) {
  DownloadFacts facts;
  if (downloads) facts.progress = downloads->progress();
  for (const auto& match : matches) {
    if (!match.downloadable()) continue;
    if (downloads) {
      if (downloads->is_queued(match.id)) facts.queued.insert(match.id);
      if (auto outcome = downloads->outcome(match.id)) facts.outcomes.emplace(match.id, *outcome);
      // The id is checked before it is used to search the folder; one that is not a plain number
      // is never looked up on disk.
      if (downloads->folder() && game_id(match.source_match_id))
        if (auto kept = core::matches::download::files::kept(*downloads->folder(), match.source_match_id))
          facts.kept.emplace(match.source_match_id, *kept);
    }
    if (library.source_gone(Source::valve, match.source_match_id)) facts.gone.insert(match.source_match_id);
  }
  return facts;
}

// Chips, counts and the progress line are drawn from all the rows, and the filters narrow only the
// rows shown. A demo being read is thus still named while its row is filtered out.
ListView ListView::make(const i18n::Localizer& l10n, const std::vector<Row>& rows, const ListContext& context) {
  ListView view;
  const ListFilters& filters = context.filters;
  const std::pair<std::string, std::optional<Source>> sources[] = {{l10n.t("matches-source-all"), std::nullopt},
                                                                  {source_label(l10n, Source::faceit), Source::faceit},
                                                                  {source_label(l10n, Source::valve), Source::valve},
                                                                  {source_label(l10n, Source::other), Source::other}};
  // Each chip's link changes its own filter and carries the other along.
  for (const auto& [label, source] : sources)
    view.source_chips.push_back({label, ListFilters{filters.map, source}.href(), source == filters.source});
  std::vector<std::pair<std::string, std::string>> maps;
  for (const auto& row : rows)
    if (auto map = map_of(row)) maps.emplace_back(views::map_label(context.filters_data, *map), *map);
  // The chosen map gets a chip even when no row has it, so the active filter stays visible.
  if (!filters.map.empty()) maps.emplace_back(views::map_label(context.filters_data, filters.map), filters.map);
  std::sort(maps.begin(), maps.end());
  // Removes neighbours only, so it depends on the sort before it. The sort goes by label, then by
  // map name.
  maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
  view.map_chips.push_back({l10n.t("matches-map-all"), ListFilters{"", filters.source}.href(), filters.map.empty()});
  for (const auto& [label, map] : maps)
    view.map_chips.push_back({label, ListFilters{map, filters.source}.href(), map == filters.map});

  std::size_t ready = 0;
  for (const auto& row : rows) {
    // Counted before the filter is applied, to match the total in the summary.
    ready += row.local && row.local->state == State::ready;
    if (filters.admits(row)) view.rows.push_back(build_row(l10n, row, context));
  }
  // A demo of the library alone leaves the list with its row: the row below
  // takes its place, else the one above.
  for (std::size_t i = 0; i < view.rows.size(); ++i) {
    RowView& row = view.rows[i];
    // Needs the finished list, as the neighbours are those on screen. If the row is the only one,
    // its place stays empty.
    if (!row.forget_href || !row.forget_place.empty()) continue;
    if (i + 1 < view.rows.size()) row.forget_place = view.rows[i + 1].place;
    else if (i > 0) row.forget_place = view.rows[i - 1].place;
  }
  view.summary = l10n.tn("matches-count", {{"count", rows.size()}}) + " \u00b7 " +
                 l10n.tn("matches-count-ready", {{"count", ready}});
  if (context.status.scanned_at) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(context.now - *context.status.scanned_at).count();
    std::string age;
    // Whole units, rounded down: 59 seconds is now, 3599 is 59 minutes and 3600 is one hour. A
    // scan time ahead of the clock also counts as now.
    if (seconds < 60) age = l10n.t("matches-checked-now");
    else if (seconds < 3600) age = l10n.tn("matches-checked-minutes", {{"count", static_cast<std::uint64_t>(seconds / 60)}});
    else age = l10n.tn("matches-checked-hours", {{"count", static_cast<std::uint64_t>(seconds / 3600)}});
    view.summary += " \u00b7 " + age;
  }
  if (filters.source || !filters.map.empty()) view.clear_href = std::string(kList);
  if (context.downloads.progress)
    view.download_phase = std::string(core::matches::download::name_of(context.downloads.progress->phase));
  const auto& status = context.status;
  // One line for one activity: reading goes before the queue, and the queue before the picker.
  if (status.reading) {
    const bool copying = status.reading->phase == core::matches::Phase::copying;
    // The match by its map and day, as its row shows them; a demo whose map
    // nothing knows yet by its file.
    const auto read = std::find_if(rows.begin(), rows.end(),
                                   [&](const Row& row) { return row.local && row.local->id == status.reading->id; });
    const auto map = read == rows.end() ? std::nullopt : map_of(*read);
    const auto at = read == rows.end() ? std::nullopt : played_at(*read);
    if (map && at)
      view.progress = l10n.ts(copying ? "matches-progress-copying-match" : "matches-progress-reading-match",
                              {{"map", views::map_label(context.filters_data, *map)}, {"date", l10n.date(*at)}});
    else
      view.progress = l10n.ts(copying ? "matches-progress-copying" : "matches-progress-reading",
                              {{"name", status.reading->name}});
  } else if (status.queued > 0) {
    view.progress = l10n.tn("matches-progress-queued", {{"count", status.queued}});
  } else if (context.picking) {
    view.progress = l10n.t("matches-progress-picking");
  }
  // Downloads count here too, though the progress line above does not mention them.
  view.busy = status.queued > 0 || status.reading || context.picking || context.downloads.progress ||
              !context.downloads.queued.empty();
  if (context.reported == Reported::newest) view.reported = l10n.t("matches-reported-newest");
  if (context.reported == Reported::unknown) view.reported = l10n.t("matches-reported-unknown");
  view.storage = StorageView::make(l10n, context.usage, context.budget_bytes, context.watch_downloads);
  view.revision = status.revision;
  // Tells of a list with nothing in it at all; when filters hide every row this stays false.
  view.empty = rows.empty();
  return view;
}

}  // namespace tovrin::core::routes::matches
