/*
 * Turns showcase states into what a stage displays: a picture or clip with its picks and caption,
 * or a box with a message when nothing can be shown. set, arena and lineup are the entry points;
 * they choose from the requested view and the finished stills, and hand the same states to the
 * page as JSON through data. A view that is unknown or not ready falls back to something that is,
 * not to an error. Picks link to "?view=" addresses, and view_of reads that value from a query.
 * Nothing is kept between calls.
 */
#include "core/routes/training/stage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/json.hpp"
#include "core/http/extract.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::showcase {
namespace {

// Starts with a comma, so it cannot write the first member of an object. The name goes out
// unescaped and must be a plain key; the text is escaped.
void write_text(std::string_view name, const std::string& text, std::string& out) {
  out += ",\"";
  out += name;
  out += "\":";
  common::json::write_string(text, out);
}

// A clip with zero frames is never complete, even though done >= frames would hold for it.
bool complete(const std::optional<GameplayState>& clip) {
  return clip && clip->frames != 0 && clip->done >= clip->frames;
}

// "N%": how much of the clip is rendered, rounded down.
std::string percentage(const GameplayState& clip) {
  // done is capped at frames so the share cannot pass 100, and the 64-bit product leaves room for
  // the multiplication. With 299 of 300 frames, 29900 / 300 gives "99%", so a clip one frame short
  // does not read as finished.
  const std::uint64_t done = std::min(clip.done, clip.frames);
  const std::uint64_t share = clip.frames == 0 ? 100 : done * 100 / clip.frames;
  return std::to_string(share) + "%";
}

// A still of a stage's strip with its label, as the page lists it.
struct Listed {
  // Points into the state's stills and does not own them, so the state must outlive the list.
  const StillState* still;
  std::string label;
  std::string_view alt;  // a message key; empty where the label is the alt text
};

// Returns the first match as a pointer into the list. Callers finish building the list before they
// search it, because a later push_back could move the entries and leave the pointer dangling.
const Listed* find_still(const std::vector<Listed>& list, const std::function<bool(const Listed&)>& wanted) {
  auto found = std::find_if(list.begin(), list.end(), wanted);
  return found == list.end() ? nullptr : &*found;
}

// The clip's length line: its recorded length, or the part the clip shows.
std::string length_line(const i18n::Localizer& l10n, const GameplayState& clip) {
  // An fps of 0 counts as 1 to keep the division valid. For example, 600 frames at 30 fps show 20
  // seconds.
  const double shown = static_cast<double>(clip.frames) / std::max<std::uint32_t>(clip.fps, 1);
  const double run = clip.seconds;
  // Half a second of slack keeps rounding from looking like a cut. With 20 seconds shown, a run of
  // 20.4 gets the plain line, while a run of 45 is described as its first 20 of 45 seconds.
  if (run > shown + 0.5)
    return l10n.ts("showcase-caption-first", {{"shown", seconds(l10n, shown)}, {"seconds", seconds(l10n, run)}});
  return l10n.ts("showcase-caption-seconds", {{"seconds", seconds(l10n, run)}});
}

std::optional<std::string> level_line(const i18n::Localizer& l10n, const GameplayState& clip) {
  std::string word = clip.difficulty;
  std::transform(word.begin(), word.end(), word.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  // The word becomes part of a message key, so it must be in this list; for another word the
  // caption simply has no level line. Lowercasing first lets "Hard" match "hard".
  constexpr std::string_view kLevels[] = {"easy", "normal", "hard", "expert", "nightmare", "smart"};
  if (std::find(std::begin(kLevels), std::end(kLevels), word) == std::end(kLevels)) return std::nullopt;
  return l10n.ts("showcase-caption-level", {{"name", l10n.t("showcase-difficulty-" + word)}});
}

}  // namespace

// Writes the JSON by hand, with asks and states in the same order, so entry i of both is about the
// same arena. The "shots" texts are added for the kind "lineup" alone.
std::string data(const i18n::Localizer& l10n, std::string_view kind, const AskTemplate& asks,
                 const std::vector<ShowcaseState>& states, const std::optional<std::string>& view,
                 std::vector<Chapter> chapters) {
  std::string out = "{\"kind\":";
  common::json::write_string(kind, out);
  out += ",\"asks\":[";
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (i > 0) out += ',';
    // The ask takes its arena and lineup from the state, but its revision from the template. A
    // template with fewer revisions than states leaves the remaining asks without one.
    views::posters::Ask ask{states[i].arena, states[i].lineup,
                     i < asks.revisions.size() ? asks.revisions[i] : std::nullopt, asks.part};
    out += core::showcase::state::to_json(ask);
  }
  out += "],\"states\":[";
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (i > 0) out += ',';
    out += core::showcase::state::to_json(states[i]);
  }
  out += "],\"view\":";
  if (view) common::json::write_string(*view, out);
  else out += "null";
  out += ",\"chapters\":[";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"arena\":";
    common::json::write_string(chapters[i].arena, out);
    write_text("href", chapters[i].href, out);
    out += ",\"caption\":[";
    for (std::size_t j = 0; j < chapters[i].caption.size(); ++j) {
      if (j > 0) out += ',';
      common::json::write_string(chapters[i].caption[j], out);
    }
    out += "]}";
  }
  out += "],\"texts\":{\"play\":";
  common::json::write_string(l10n.t("showcase-play"), out);
  write_text("pause", l10n.t("showcase-pause"), out);
  write_text("gameplay", l10n.t("showcase-gameplay"), out);
  write_text("start", l10n.t("showcase-still-start"), out);
  write_text("alt_gameplay", l10n.t("showcase-alt-gameplay"), out);
  write_text("alt_start", l10n.t("showcase-alt-start"), out);
  if (kind == "lineup") {
    out += ",\"shots\":[";
    const auto shots = shot_tags(l10n);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      if (i > 0) out += ',';
      common::json::write_string(shots[i], out);
    }
    out += ']';
  }
  out += "}}";
  return out;
}

// The order is fixed: lineup uses the first tag as the opening tag of a clip that has marks, and
// data writes all three in this order.
std::array<std::string, 3> shot_tags(const i18n::Localizer& l10n) {
  const auto tag = [&](std::string_view shot) { return l10n.ts("showcase-gameplay-shot", {{"shot", l10n.t(shot)}}); };
  return {tag("showcase-shot-throw"), tag("showcase-shot-flight"), tag("showcase-shot-landing")};
}

std::string base(std::string_view arena, std::string_view key) {
  return "/showcase/arena/" + views::segment(arena) + "/" + views::segment(key);
}

// The address has no file ending; callers add ".jpg" for the picture or ".thumb.jpg" for the
// thumbnail. A finished "start" still is preferred, then the poster still if it is finished.
// Without either there is no address, which set() treats as an arena that is not ready.
std::optional<std::string> start_of(const ShowcaseState& state) {
  // An empty arena id or key has no address of its own.
  if (!state.key || state.key->empty() || state.arena.empty()) return std::nullopt;
  auto still = std::find_if(state.stills.begin(), state.stills.end(),
                            [](const StillState& s) { return s.kind == "start" && s.done; });
  if (still == state.stills.end() && state.poster)
    still = std::find_if(state.stills.begin(), state.stills.end(),
                         [&](const StillState& s) { return s.id == *state.poster && s.done; });
  if (still == state.stills.end()) return std::nullopt;
  return base(state.arena, *state.key) + "/" + still->id;
}

// Returns a view only when the query names exactly one that is not empty. "view=a" gives "a",
// while "view=a&view=b", "view=" and a query that cannot be parsed give none. Other parameters are
// ignored.
std::optional<std::string> view_of(std::optional<std::string_view> query) {
  const auto pairs = http::parse_urlencoded(query.value_or(""));
  if (!pairs) return std::nullopt;
  std::optional<std::string> view;
  for (const auto& [name, value] : *pairs) {
    if (name != "view") continue;
    if (view) return std::nullopt;
    view = value;
  }
  if (view && view->empty()) return std::nullopt;
  return view;
}

std::string seconds(const i18n::Localizer& l10n, double value) {
  // NaN is tested first because std::max(NaN, 0.0) returns NaN. Negative values become 0, and so
  // do values too large for 32 bits, since converting those to an integer would be undefined.
  const double scaled = std::isnan(value) ? 0.0 : std::round(std::max(value, 0.0) * 10.0);
  const std::uint32_t tenths =
      scaled > static_cast<double>(std::numeric_limits<std::uint32_t>::max()) ? 0 : static_cast<std::uint32_t>(scaled);
  // Whole seconds are written without a decimal: 12.34 becomes 123 tenths and keeps one decimal,
  // while 12.0 becomes 120 tenths and is written as 12.
  if (tenths % 10 != 0) return l10n.amount_in(tenths, 1);
  return l10n.number(tenths / 10);
}

// The reason counts only for an unavailable status; one without a reason, or with a reason not
// handled here, gets the general failure message. A status that is neither paused nor unavailable
// reads as preparing. The link to the game page comes with NoInstall alone.
Empty empty(const i18n::Localizer& l10n, Status status, std::optional<Reason> reason, std::string title,
            std::string_view game_link) {
  Empty box{std::move(title), {}, std::nullopt};
  if (status == Status::paused) {
    box.message = l10n.t("showcase-paused");
  } else if (status == Status::unavailable) {
    if (reason == Reason::NoInstall) {
      box.message = l10n.t("showcase-no-install");
      box.link = StageLink{std::string(game_link), l10n.t("game-title")};
    } else if (reason == Reason::NoMap) {
      box.message = l10n.t("showcase-no-map");
    } else if (reason == Reason::NoDevice) {
      box.message = l10n.t("showcase-no-device");
    } else {
      box.message = l10n.t("showcase-failed");
    }
  } else {
    box.message = l10n.t("showcase-preparing");
  }
  return box;
}

// A still that is not done gets an ellipsis in place of a link and a thumbnail, and can never be
// marked current.
Pick step_pick(std::string label, const StillState& still, std::string_view current,
               const std::function<std::string(std::string_view, bool)>& thumb) {
  Pick pick;
  pick.label = std::move(label);
  if (still.done) {
    pick.href = "?view=" + views::segment(still.id);
    pick.thumb = thumb(still.id, true);
    pick.current = still.id == current;
  } else {
    pick.pending = "\u2026";
  }
  return pick;
}

std::vector<std::string> chapter_caption(const i18n::Localizer& l10n, const SetStage& stage, std::size_t k) {
  if (k >= stage.arenas.size()) return {};
  const auto& arena = stage.arenas[k];
  std::vector<std::string> lines{l10n.tn("showcase-caption-chapter", {{"n", k + 1}, {"count", stage.total}}),
                                 arena.name, arena.map};
  // One paused state anywhere in the set adds the line to every chapter, not just to the paused
  // arena's own.
  const bool paused = std::any_of(stage.states.begin(), stage.states.end(),
                                  [](const ShowcaseState& s) { return s.status == Status::paused; });
  if (paused) lines.push_back(l10n.t("showcase-paused"));
  return lines;
}

// Returns nothing when there are no states. Otherwise an arena counts as ready if start_of finds a
// picture for it, and the stage shows the requested ready arena, else the first ready one, else a
// box with a message.
std::optional<StageView> set(const i18n::Localizer& l10n, const SetStage& stage, const std::optional<std::string>& view,
                             std::string_view game_link) {
  if (stage.states.empty()) return std::nullopt;
  std::vector<std::optional<std::string>> starts;
  for (const auto& state : stage.states) starts.push_back(start_of(state));
  const std::size_t n = std::min(starts.size(), stage.arenas.size());

  std::optional<std::size_t> chosen;
  if (view)
    for (std::size_t k = 0; k < n && !chosen; ++k)
      if (stage.arenas[k].id == *view && starts[k]) chosen = k;
  for (std::size_t k = 0; k < n && !chosen; ++k)
    if (starts[k]) chosen = k;

  StageView stage_view;
  stage_view.kind = "set";
  stage_view.chapters = true;
  if (!chosen) {
    const auto& states = stage.states;
    Status status = Status::preparing;
    std::optional<Reason> reason;
    // The box speaks for the whole set, so it says unavailable only if every arena is. Reasons
    // that differ become Failed: NoMap twice stays NoMap, but NoMap and NoDevice give Failed. If
    // just some are unavailable, one paused arena makes the box paused, and otherwise it says
    // preparing.
    const bool all_unavailable =
        std::all_of(states.begin(), states.end(), [](const ShowcaseState& s) { return s.status == Status::unavailable; });
    if (all_unavailable) {
      status = Status::unavailable;
      const bool shared = std::all_of(states.begin(), states.end(),
                                      [&](const ShowcaseState& s) { return s.reason == states.front().reason; });
      reason = shared ? states.front().reason : std::optional(Reason::Failed);
    } else if (std::any_of(states.begin(), states.end(), [](const ShowcaseState& s) { return s.status == Status::paused; })) {
      status = Status::paused;
    }
    stage_view.view.empty = empty(l10n, status, reason, stage.title, game_link);
  } else {
    const std::size_t i = *chosen;
    stage_view.view.picture = *starts[i] + ".jpg";
    stage_view.view.alt = l10n.t("showcase-alt-start");
    stage_view.view.tag = l10n.t("showcase-still-start");
    stage_view.view.player = true;
    // The strip has eight places, and the last one goes to the "more" link when the set is larger.
    // A total of 8 gives up to 8 picks and no link; a total of 12 gives up to 7 picks and a link
    // that counts 5. An arena chosen beyond the limit is still shown, but no pick is marked
    // current.
    const std::size_t limit = stage.total <= 8 ? 8 : 7;
    for (std::size_t k = 0; k < n && k < limit; ++k) {
      Pick pick;
      pick.label = std::to_string(k + 1);
      if (starts[k]) {
        pick.href = "?view=" + views::segment(stage.arenas[k].id);
        pick.thumb = *starts[k] + ".thumb.jpg";
        pick.current = k == i;
      } else {
        pick.pending = "\u2026";
      }
      stage_view.picks.push_back(std::move(pick));
    }
    if (stage.total > 8)
      stage_view.more = StageLink{"#arenas-heading", l10n.tn("showcase-more", {{"count", stage.total - 7}})};
    stage_view.caption = chapter_caption(l10n, stage, i);
  }

  // Revisions and chapters cover all arenas of the stage, including those past the picks' limit
  // and those whose picture is not ready. They follow the arenas' order, which data relies on when
  // it matches revisions to states by index.
  AskTemplate asks{Part::lead, {}};
  std::vector<Chapter> chapters;
  for (std::size_t k = 0; k < stage.arenas.size(); ++k) {
    const auto& arena = stage.arenas[k];
    asks.revisions.push_back(arena.revision);
    chapters.push_back({arena.id, "?view=" + views::segment(arena.id), chapter_caption(l10n, stage, k)});
  }
  stage_view.data = data(l10n, "set", asks, stage.states, view, std::move(chapters));
  return stage_view;
}

}  // namespace tovrin::core::routes::training::showcase

namespace tovrin::core::routes::training::showcase {

StageView arena(const i18n::Localizer& l10n, const ShowcaseState& state, std::optional<std::int32_t> revision,
                std::string title, const std::optional<std::string>& view, bool no_solution,
                std::string_view game_link) {
  StageView stage;
  stage.kind = "arena";
  if (no_solution) stage.note = l10n.t("showcase-owner-no-solution");
  // Written before the first return, so a stage that ends as a box still carries its states and
  // asks.
  stage.data = data(l10n, "arena", AskTemplate{Part::all, {revision}}, {state}, view, {});
  // Resets the view but keeps the kind, note and data already set. It moves title away, so it may
  // run once at most; both callers return its result at once.
  const auto boxed = [&] {
    stage.view = ViewPart{};
    stage.view.empty = empty(l10n, state.status, state.reason, std::move(title), game_link);
    return stage;
  };
  if (!state.key || state.status == Status::unavailable) return boxed();

  const std::string at = base(state.arena, *state.key);
  std::vector<Listed> list;
  // Takes up to four stills of known kinds. A "view" still is numbered by its place among all
  // stills, so after a start and an overview the first view is number 3.
  for (std::size_t i = 0; i < state.stills.size() && list.size() < 4; ++i) {
    const auto& still = state.stills[i];
    if (still.kind == "start") list.push_back({&still, l10n.t("showcase-still-start"), "showcase-alt-start"});
    else if (still.kind == "overview")
      list.push_back({&still, l10n.t("showcase-still-overview"), "showcase-alt-overview"});
    else if (still.kind == "view") list.push_back({&still, l10n.tn("showcase-still-view", {{"n", i + 1}}), {}});
  }
  // Finds finished stills only, so a view or poster that names an unfinished one counts as not
  // found.
  const auto done_with = [&](std::string_view id) {
    return find_still(list, [&](const Listed& l) { return l.still->done && l.still->id == id; });
  };
  const Listed* poster = state.poster ? done_with(*state.poster) : nullptr;
  const Listed* first_done = find_still(list, [](const Listed& l) { return l.still->done; });
  const Listed* cover = poster ? poster : first_done;  // the picture under the clip
  const bool clip_ready = complete(state.gameplay);

  bool clip = false;
  const Listed* shown = nullptr;
  // A finished clip is the default, and a view that names a finished still overrides it.
  // "gameplay" before the clip is complete normally matches no still and falls through to the
  // cover.
  if (view && *view == "gameplay" && clip_ready) {
    clip = true;
  } else {
    if (view) shown = done_with(*view);
    if (!shown && clip_ready) clip = true;
    else if (!shown) shown = cover;
  }
  if (!clip && shown == nullptr) return boxed();

  if (clip) {
    stage.view.player = true;
    // A clip can be ready before any still is; the stage then plays without a picture under it.
    if (cover) stage.view.picture = at + "/" + cover->still->id + ".jpg";
    stage.view.alt = l10n.t("showcase-alt-gameplay");
    stage.view.tag = l10n.t("showcase-gameplay");
  } else {
    stage.view.picture = at + "/" + shown->still->id + ".jpg";
    stage.view.alt = shown->alt.empty() ? shown->label : l10n.t(shown->alt);
    stage.view.tag = shown->label;
  }

  // The clip's pick comes before the stills. Until the clip is complete it has no link and shows
  // the percentage, flagged as live.
  if (state.gameplay) {
    Pick pick;
    pick.label = l10n.t("showcase-gameplay");
    if (clip_ready) {
      pick.href = "?view=gameplay";
      if (cover) pick.thumb = at + "/" + cover->still->id + ".thumb.jpg";
      pick.clip = true;
      pick.current = clip;
    } else {
      pick.pending = percentage(*state.gameplay);
      pick.live = true;
    }
    stage.picks.push_back(std::move(pick));
  }
  for (const auto& entry : list) {
    Pick pick;
    pick.label = entry.label;
    if (entry.still->done) {
      pick.href = "?view=" + views::segment(entry.still->id);
      pick.thumb = at + "/" + entry.still->id + ".thumb.jpg";
      // Compares addresses, which works because shown points into this same list and entry is a
      // reference to its element, not a copy.
      pick.current = !clip && &entry == shown;
    } else {
      pick.pending = "\u2026";
    }
    stage.picks.push_back(std::move(pick));
  }

  if (!state.gameplay) {
    stage.caption.push_back(l10n.t("showcase-caption-stills"));
  } else if (!clip_ready) {
    stage.caption.push_back(l10n.t("showcase-rendering"));
    stage.caption.push_back(percentage(*state.gameplay));
    // The index of the percentage line in the caption, counted from 0. The caption is empty before
    // this block, so a line added ahead of these two would have to move the index.
    stage.live_line = 1;
  } else {
    stage.caption.push_back(l10n.t("showcase-caption-solution"));
    stage.caption.push_back(length_line(l10n, *state.gameplay));
    if (auto level = level_line(l10n, *state.gameplay)) stage.caption.push_back(std::move(*level));
    stage.caption.push_back(l10n.tn("showcase-caption-kills", {{"count", state.gameplay->kills}}));
  }
  if (state.status == Status::paused) stage.caption.push_back(l10n.t("showcase-paused"));
  return stage;
}

// Differs from arena in what it falls back on: a lineup prefers its aim still as the picture, and
// plays its clip only if at least one step still is finished.
StageView lineup(const i18n::Localizer& l10n, const ShowcaseState& state, std::optional<std::int32_t> revision,
                 const LineupTexts& texts, const std::optional<std::string>& view,
                 const std::optional<std::string>& landing, std::string_view game_link) {
  StageView stage;
  stage.kind = "lineup";
  stage.data = data(l10n, "lineup", AskTemplate{Part::all, {revision}}, {state}, view, {});
  const auto boxed = [&] {
    stage.view = ViewPart{};
    stage.view.empty = empty(l10n, state.status, state.reason, texts.title, game_link);
    return stage;
  };
  if (!state.key || state.status == Status::unavailable) return boxed();

  const std::string at = "/showcase/lineup/" + views::segment(state.arena) + "/" +
                         views::segment(state.lineup.value_or("")) + "/" + views::segment(*state.key);
  struct Step {
    std::string_view kind;
    std::string_view message;
    std::string_view alt;
  };
  constexpr Step kSteps[] = {{"stand", "showcase-step-stand", "showcase-alt-stand"},
                             {"aim", "showcase-step-aim", "showcase-alt-aim"},
                             {"landing", "showcase-step-landing", "showcase-alt-landing"}};
  // Steps keep the order of the stills, not that of kSteps, and stills of other kinds are left
  // out. The number in a label counts the steps kept so far, so an unknown still between two steps
  // leaves no gap.
  std::vector<Listed> steps;
  bool has_landing = false;
  for (const auto& still : state.stills)
    for (const auto& step : kSteps)
      if (still.kind == step.kind) {
        steps.push_back({&still, std::to_string(steps.size() + 1) + " \u00b7 " + l10n.t(step.message), step.alt});
        has_landing = has_landing || step.kind == "landing";
      }
  // The fallback is the finished aim still, then the finished poster, then the first finished
  // step. done_aim stays separate because the clip's picture and thumbnail accept the aim still
  // alone.
  const auto done_aim = find_still(steps, [](const Listed& l) { return l.still->done && l.still->kind == "aim"; });
  const Listed* fallback = done_aim;
  if (!fallback && state.poster)
    fallback = find_still(steps, [&](const Listed& l) { return l.still->done && l.still->id == *state.poster; });
  if (!fallback) fallback = find_still(steps, [](const Listed& l) { return l.still->done; });
  const bool clip_ready = complete(state.gameplay);

  bool clip = false;
  const Listed* shown = nullptr;
  // "gameplay" needs no branch of its own: it normally matches no step, and the clip is then
  // chosen below if it is ready.
  if (view) shown = find_still(steps, [&](const Listed& l) { return l.still->done && l.still->id == *view; });
  if (!shown) {
    if (clip_ready && fallback) clip = true;
    else shown = fallback;
  }
  if (!clip && shown == nullptr) return boxed();

  if (clip) {
    stage.view.player = true;
    if (done_aim) stage.view.picture = at + "/" + done_aim->still->id + ".jpg";
    stage.view.alt = l10n.t("showcase-alt-lineup-gameplay");
    stage.view.tag = state.gameplay->marks.empty() ? l10n.t("showcase-gameplay") : shot_tags(l10n)[0];
    for (const auto& line : texts.lines)
      if (!line.empty()) stage.caption.push_back(line);
    stage.caption.push_back(l10n.ts("showcase-caption-seconds", {{"seconds", seconds(l10n, state.gameplay->seconds)}}));
  } else {
    stage.view.picture = at + "/" + shown->still->id + ".jpg";
    stage.view.alt = l10n.t(shown->alt);
    stage.view.tag = shown->label;
    stage.caption.push_back(shown->label);
    if (shown->still->kind == "aim") stage.caption.push_back(l10n.t("showcase-caption-aim"));
    // The landing text stands in for a missing landing step. A landing still that is listed but
    // not finished already suppresses it, since has_landing ignores done.
    if (landing && !has_landing) stage.caption.push_back(*landing);
    if (state.gameplay && !clip_ready) {
      stage.caption.push_back(l10n.t("showcase-rendering"));
      // Taken just before the push, so it is the index of the percentage line. It cannot be a
      // constant as in arena, because the number of lines ahead of it varies.
      stage.live_line = stage.caption.size();
      stage.caption.push_back(percentage(*state.gameplay));
    }
    if (state.status == Status::paused) stage.caption.push_back(l10n.t("showcase-paused"));
  }

  if (state.gameplay) {
    Pick pick;
    pick.label = l10n.t("showcase-gameplay");
    // The thumbnail is the aim still, so the link waits for that still as well as for the clip. A
    // complete clip without it shows its percentage, which is no longer live because it will not
    // rise further.
    if (clip_ready && done_aim) {
      pick.href = "?view=gameplay";
      pick.thumb = at + "/" + done_aim->still->id + ".thumb.jpg";
      pick.clip = true;
      pick.current = clip;
    } else {
      pick.pending = percentage(*state.gameplay);
      pick.live = !clip_ready;
    }
    stage.picks.push_back(std::move(pick));
  }
  // While the clip is shown, the empty id keeps the steps from being marked current. Otherwise
  // shown is not null here, as that case has already returned a box.
  const std::string current = clip ? std::string() : shown->still->id;
  const auto thumb = [&](std::string_view id, bool) { return at + "/" + std::string(id) + ".thumb.jpg"; };
  for (const auto& step : steps) stage.picks.push_back(step_pick(step.label, *step.still, current, thumb));
  return stage;
}

}  // namespace tovrin::core::routes::training::showcase
