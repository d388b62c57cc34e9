#include "core/routes/training/stage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/json.hpp"
#include "core/http/extract.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::showcase {
namespace {

void write_text(std::string_view name, const std::string& text, std::string& out) {
  out += ",\"";
  out += name;
  out += "\":";
  common::json::write_string(text, out);
}

}  // namespace

std::string data(const i18n::Localizer& l10n, std::string_view kind, const AskTemplate& asks,
                 const std::vector<ShowcaseState>& states, const std::optional<std::string>& view,
                 std::vector<Chapter> chapters) {
  std::string out = "{\"kind\":";
  common::json::write_string(kind, out);
  out += ",\"asks\":[";
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (i > 0) out += ',';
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

std::array<std::string, 3> shot_tags(const i18n::Localizer& l10n) {
  const auto tag = [&](std::string_view shot) { return l10n.ts("showcase-gameplay-shot", {{"shot", l10n.t(shot)}}); };
  return {tag("showcase-shot-throw"), tag("showcase-shot-flight"), tag("showcase-shot-landing")};
}

std::string base(std::string_view arena, std::string_view key) {
  return "/showcase/arena/" + views::segment(arena) + "/" + views::segment(key);
}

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
  const double scaled = std::isnan(value) ? 0.0 : std::round(std::max(value, 0.0) * 10.0);
  const std::uint32_t tenths =
      scaled > static_cast<double>(std::numeric_limits<std::uint32_t>::max()) ? 0 : static_cast<std::uint32_t>(scaled);
  if (tenths % 10 != 0) return l10n.amount_in(tenths, 1);
  return l10n.number(tenths / 10);
}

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
  const bool paused = std::any_of(stage.states.begin(), stage.states.end(),
                                  [](const ShowcaseState& s) { return s.status == Status::paused; });
  if (paused) lines.push_back(l10n.t("showcase-paused"));
  return lines;
}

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
