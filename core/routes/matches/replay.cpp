/*
 * Builds the replay page's model from an entry of the index and, once the demo is read, the
 * match's header. ReplayView::make picks the waiting, failed or ready form by the entry's state,
 * and build_frame fills in the teams, score, rounds and addresses for the ready one. All of the
 * frame is told from the left team, which is the player's own when the header knows the player and
 * roster 0 otherwise. The script's texts travel along as one JSON object, keyed by message key
 * without its prefix.
 */
#include "core/routes/matches/replay.hpp"

#include <string_view>

#include "common/json.hpp"
#include "contract/records/training.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::matches {
namespace {

using core::matches::index::State;
namespace file = replay::file;

// Texts without arguments that the script gets. The keys have to start with "replay-", because
// member cuts that many characters off without looking at them.
constexpr std::string_view kPlain[] = {
    "replay-you",
    "replay-play",
    "replay-pause",
    "replay-freeze",
    "replay-bomb-planted",
    "replay-round-over",
    "replay-paused",
    "replay-away",
    "replay-kind-smoke",
    "replay-kind-flash",
    "replay-kind-he",
    "replay-kind-fire",
    "replay-kind-decoy",
    "replay-armor",
    "replay-armor-helmet",
    "replay-kit",
    "replay-kit-title",
    "replay-bomb-carried",
    "replay-headshot",
    "replay-wallbang",
    "replay-through-smoke",
    "replay-noscope",
    "replay-attacker-blind",
    "replay-tl-planted",
    "replay-tl-defuse",
    "replay-tl-defused",
    "replay-tl-exploded",
    "replay-copied",
    "replay-copy-failed",
    "replay-marker-untraded_death",
    "replay-marker-team_flash",
    "replay-marker-died_with_grenades",
    "replay-marker-lost_advantage",
    "replay-note",
    "replay-note-delete",
    "replay-note-delete-sure",
    "replay-note-delete-failed",
    "replay-note-error",
    "replay-note-error-empty",
    "replay-note-error-text",
    "replay-note-error-too_many",
    "replay-note-error-strokes",
    "replay-practise-starting",
    "replay-practise-started",
    "replay-practise-error",
    "replay-level-upper",
    "replay-level-lower",
};

// args does not own its pairs. They last as long as the table below, which is static; a WithArgs
// built inside a function and returned would be left with a dangling list.
struct WithArgs {
  std::string_view key;
  std::initializer_list<std::pair<std::string_view, std::string_view>> args;
};

// The values are the placeholders themselves, so a text keeps its {time} or {name} for the script
// to replace.
const WithArgs kWithArgs[] = {
    {"replay-round-n", {{"n", "{n}"}}},
    {"replay-alive", {{"alive", "{alive}"}, {"total", "{total}"}}},
    {"replay-died-at", {{"time", "{time}"}}},
    {"replay-steered-by", {{"name", "{name}"}}},
    {"replay-canvas", {{"n", "{n}"}}},
    {"replay-health", {{"hp", "{hp}"}}},
    {"replay-moment-at", {{"n", "{n}"}, {"time", "{time}"}}},
    {"replay-note-at", {{"n", "{n}"}, {"time", "{time}"}}},
};

// A size of 1 means that out holds just the opening brace, so the first member gets no comma. The
// key loses its seven characters of "replay-": replay-you is written as you.
void member(std::string& out, std::string_view key, std::string_view value) {
  out += out.size() == 1 ? "" : ",";
  common::json::write_string(key.substr(std::string_view("replay-").size()), out);
  out += ':';
  common::json::write_string(value, out);
}

// A value without a case of its own falls to the last return and reads as other; reason_icon does
// the same with its dots.
std::string_view reason_key(file::Reason reason) {
  switch (reason) {
    case file::Reason::elimination: return "replay-reason-elimination";
    case file::Reason::bomb: return "replay-reason-bomb";
    case file::Reason::defuse: return "replay-reason-defuse";
    case file::Reason::time: return "replay-reason-time";
    case file::Reason::other: break;
  }
  return "replay-reason-other";
}

std::string_view reason_icon(file::Reason reason) {
  switch (reason) {
    case file::Reason::elimination: return "gone";
    case file::Reason::bomb: return "bomb";
    case file::Reason::defuse: return "bomb-cut";
    case file::Reason::time: return "hourglass";
    case file::Reason::other: break;
  }
  return "dots";
}

std::string_view buy_key(file::Buy buy) {
  switch (buy) {
    case file::Buy::eco: return "replay-buy-eco";
    case file::Buy::force: return "replay-buy-force";
    case file::Buy::full: return "replay-buy-full";
    case file::Buy::pistol: break;
  }
  return "replay-buy-pistol";
}

std::string source_text(const i18n::Localizer& l10n, file::Source source) {
  switch (source) {
    case file::Source::faceit: return "FACEIT";
    case file::Source::valve: return "Valve";
    case file::Source::other: break;
  }
  return l10n.t("matches-source-other");
}

// left and right are roster indexes and are used for names, scores, buys and sides alike. Mixing
// one of them up with a team's place on the page would swap the teams for players of roster 1.
void build_frame(ReplayView& view, const i18n::Localizer& l10n, const core::matches::index::Entry& entry,
                 const file::MatchHeader& header, const contract::training::TrainingFilters* filters) {
  Frame frame;
  const bool me_set = header.me.has_value();
  std::uint64_t left = 0;
  // The index is checked before it is used. A player at index 3 with roster 1 gives left 1 and
  // right 0, so the player's team still stands on the left.
  if (header.me && *header.me < header.players.size()) left = header.players[*header.me].roster != 0 ? 1 : 0;
  const std::uint64_t right = 1 - left;
  frame.teams[0] = {l10n.t(me_set ? "replay-your-team" : "replay-team-a"), header.rosters[left].name, left};
  frame.teams[1] = {l10n.t(me_set ? "replay-opponents" : "replay-team-b"), header.rosters[right].name, right};

  const auto final_score = header.final_score();
  // Left comes first: scores of 9 for roster 0 and 13 for roster 1 read 13–9 when left is 1.
  frame.score = std::to_string(final_score[left]) + "\u2013" + std::to_string(final_score[right]);
  // Without a known player there is no side to have won or lost, so the frame gets a class but no
  // result text.
  if (!me_set) {
    frame.result_class = "teams";
  } else if (final_score[left] == final_score[right]) {
    frame.result_class = "draw";
    frame.result = l10n.t("matches-result-draw");
  } else if (final_score[left] > final_score[right]) {
    frame.result_class = "won";
    frame.result = l10n.t("matches-result-won");
  } else {
    frame.result_class = "lost";
    frame.result = l10n.t("matches-result-lost");
  }

  for (const auto& round : header.rounds) {
    RoundCell cell;
    const std::string n = std::to_string(round.number);
    const std::string reason = l10n.t(reason_key(round.reason));
    std::string first;
    // A winner is told as won or lost when the player is known, else by the team's label. A round
    // without a winner has its own text, and its cell result stays unset.
    if (round.winner && me_set) {
      first = l10n.ts(*round.winner == left ? "replay-cell-won" : "replay-cell-lost", {{"n", n}, {"reason", reason}});
    } else if (round.winner) {
      const std::string& team = *round.winner == left ? frame.teams[0].label : frame.teams[1].label;
      first = l10n.ts("replay-cell-team", {{"n", n}, {"team", team}, {"reason", reason}});
    } else {
      first = l10n.ts("replay-cell-unknown", {{"n", n}, {"reason", reason}});
    }
    const std::string left_buy = l10n.t(buy_key(round.buy[left]));
    const std::string right_buy = l10n.t(buy_key(round.buy[right]));
    cell.title = first + "\n" +
                 l10n.ts("replay-cell-buys", {{"left", frame.teams[0].label},
                                              {"left_buy", left_buy},
                                              {"right", frame.teams[1].label},
                                              {"right_buy", right_buy}});
    if (round.overtime != 0) cell.title += "\n" + overtime_label(l10n, round.overtime);
    // Seen from the left team even when the player is not known: won then means that roster 0 took
    // the round.
    if (round.winner) cell.result = *round.winner == left ? "won" : "lost";
    cell.icon = reason_icon(round.reason);
    cell.number = round.number;

    const std::string side(file::name_of(round.sides[left]));
    // A round joins the last half while the left team's side and the overtime number both stay the
    // same. Twelve rounds on one side and twelve on the other give two halves, and an overtime
    // that starts on the same side still opens a new one.
    if (!frame.halves.empty() && frame.halves.back().side == side && frame.halves.back().overtime == round.overtime) {
      frame.halves.back().rounds.push_back(std::move(cell));
      continue;
    }
    Half half;
    half.side = side;
    half.overtime = round.overtime;
    // Just the first half of an overtime carries the label: the second follows a half with the
    // same overtime number.
    if (round.overtime != 0 && (frame.halves.empty() || frame.halves.back().overtime != round.overtime))
      half.ot_label = overtime_label(l10n, round.overtime);
    half.rounds.push_back(std::move(cell));
    frame.halves.push_back(std::move(half));
  }

  // The first number is the place on the page and picks the keys; left and right pick the players.
  frame.follow[0] = follow(header.players, 0, left, header.me, l10n);
  frame.follow[1] = follow(header.players, 1, right, header.me, l10n);
  frame.texts = script_texts(l10n);
  const std::string base = "/dashboard/matches/" + entry.id;
  frame.match_url = base + "/match.json";
  frame.rounds_url = base + "/rounds/";
  frame.notes_url = base + "/notes";
  frame.practise_url = base + "/practise";
  // Replaces the entry's name, which make has set as the title, when the map is known.
  if (entry.map) view.title = views::map_label(filters, *entry.map);
  view.frame = std::move(frame);
}

}  // namespace

// Codes not listed here get the general message, and so does demo.unreadable, which make uses for
// an entry without an error code.
std::string_view failure_message(std::string_view code) {
  if (code == "demo.io") return "matches-failed-io";
  if (code == "demo.csgo") return "matches-failed-csgo";
  if (code == "demo.no_rounds") return "matches-failed-no-rounds";
  if (code == "demo.truncated") return "matches-failed-truncated";
  if (code == "demo.not_a_demo") return "matches-failed-not-a-demo";
  if (code == "demo.unknown_build") return "matches-failed-unknown-build";
  return "matches-failed-unreadable";
}

std::string overtime_label(const i18n::Localizer& l10n, std::uint32_t n) {
  return l10n.ts("replay-overtime", {{"n", std::to_string(n)}});
}

// The object starts as a bare brace because member tells the first text by that length.
std::string script_texts(const i18n::Localizer& l10n) {
  std::string out = "{";
  for (auto key : kPlain) member(out, key, l10n.t(key));
  for (const auto& text : kWithArgs) member(out, text.key, l10n.ts(text.key, text.args));
  out += '}';
  return out;
}

// player is the index in the whole list, while k counts this team alone. If players 0 and 2 are of
// the roster and 1 is not, the options get the keys 1 and 2 on the left but point to players 0 and
// 2.
std::vector<FollowOption> follow(const std::vector<file::Player>& players, std::size_t side, std::uint64_t roster,
                                 std::optional<std::uint64_t> me, const i18n::Localizer& l10n) {
  const std::string_view keys = side == 0 ? "12345" : "67890";
  std::vector<FollowOption> out;
  std::size_t k = 0;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i].roster != roster) continue;
    FollowOption option;
    // A team's sixth player has no key left and is listed by name alone.
    option.label = k < keys.size() ? std::string(1, keys[k]) + " \u00b7 " + players[i].name : players[i].name;
    if (me && *me == i) option.label += " \u00b7 " + l10n.t("replay-you");
    option.player = i;
    out.push_back(std::move(option));
    ++k;
  }
  return out;
}

// header may be null: it is read just for a ready entry, and the other states leave the frame
// unset.
ReplayView ReplayView::make(const i18n::Localizer& l10n, const core::matches::index::Entry& entry,
                            const file::MatchHeader* header, const contract::training::TrainingFilters* filters,
                            std::uint64_t revision) {
  ReplayView view;
  view.id = entry.id;
  view.title = entry.name;
  view.date = l10n.date(entry.file_time);
  view.source = source_text(l10n, entry.source);
  view.status_url = "/dashboard/matches/status";
  view.back_url = "/dashboard/matches";
  view.revision = revision;
  // Shared by two cases: a demo that failed and a ready entry whose header could not be had.
  const auto failed = [&] {
    view.wait = "failed";
    view.notice = std::pair{l10n.t("replay-failed-title"), l10n.t(failure_message(entry.error.value_or("demo.unreadable")))};
  };
  switch (entry.state) {
    case State::queued:
      view.wait = "waiting";
      view.notice = std::pair{l10n.t("replay-queued-title"), l10n.t("replay-reading-note")};
      break;
    case State::reading:
      view.wait = "waiting";
      view.notice = std::pair{l10n.t("replay-reading-title"), l10n.t("replay-reading-note")};
      break;
    case State::ready:
      if (header) {
        view.wait = "ready";
        build_frame(view, l10n, entry, *header, filters);
      } else {
        // The index calls the match ready, but there is nothing to build a frame from, so the page
        // shows the failure instead of an empty replay.
        failed();
      }
      break;
    case State::failed: failed(); break;
  }
  return view;
}

}  // namespace tovrin::core::routes::matches
