#include "core/views/posters.hpp"

#include <algorithm>
#include <cmath>

#include "common/json.hpp"
#include "core/views/form.hpp"

namespace tovrin::core::views::posters {

std::string_view part_text(Part part) {
  switch (part) {
    case Part::poster: return "poster";
    case Part::lead: return "lead";
    case Part::all: return "all";
  }
  return "poster";
}

std::string ask_json(const Ask& ask) {
  std::string out = "{\"arena\":";
  common::json::write_string(ask.arena, out);
  out += ",\"lineup\":";
  if (ask.lineup) common::json::write_string(*ask.lineup, out);
  else out += "null";
  out += ",\"part\":\"";
  out += part_text(ask.part);
  out += '"';
  if (ask.revision) out += ",\"revision\":" + std::to_string(*ask.revision);
  out += '}';
  return out;
}

namespace {

void write_text_or_null(const std::optional<std::string>& text, std::string& out) {
  if (text) common::json::write_string(*text, out);
  else out += "null";
}

// A number that is not finite has no JSON form: written as 0.
void write_float(float x, std::string& out) { common::json::write_shortest(std::isfinite(x) ? x : 0.0f, out); }

void write_uint(std::string_view name, std::uint32_t n, std::string& out) {
  out += ",\"";
  out += name;
  out += "\":";
  common::json::write_integer(std::uint64_t{n}, out);
}

}  // namespace

std::string state_json(const ShowcaseState& state) {
  std::string out = "{\"arena\":";
  common::json::write_string(state.arena, out);
  out += ",\"lineup\":";
  write_text_or_null(state.lineup, out);
  out += ",\"status\":";
  common::json::write_string(state.status, out);
  out += ",\"reason\":";
  write_text_or_null(state.reason, out);
  out += ",\"key\":";
  write_text_or_null(state.key, out);
  out += ",\"stills\":[";
  for (std::size_t i = 0; i < state.stills.size(); ++i) {
    const auto& still = state.stills[i];
    if (i > 0) out += ',';
    out += "{\"id\":";
    common::json::write_string(still.id, out);
    out += ",\"kind\":";
    common::json::write_string(still.kind, out);
    out += still.done ? ",\"done\":true}" : ",\"done\":false}";
  }
  out += "],\"poster\":";
  write_text_or_null(state.poster, out);
  out += ",\"gameplay\":";
  if (!state.gameplay) {
    out += "null}";
    return out;
  }
  const auto& clip = *state.gameplay;
  out += "{\"frames\":";
  common::json::write_integer(std::uint64_t{clip.frames}, out);
  write_uint("done", clip.done, out);
  write_uint("first", clip.first, out);
  write_uint("fps", clip.fps, out);
  out += ",\"seconds\":";
  write_float(clip.seconds, out);
  out += ",\"marks\":[";
  for (std::size_t i = 0; i < clip.marks.size(); ++i) {
    if (i > 0) out += ',';
    write_float(clip.marks[i], out);
  }
  out += "],\"difficulty\":";
  common::json::write_string(clip.difficulty, out);
  write_uint("kills", clip.kills, out);
  out += "}}";
  return out;
}

Ask poster(std::string arena, std::optional<std::string> lineup, std::optional<std::int32_t> revision) {
  return {std::move(arena), std::move(lineup), revision, Part::poster};
}

std::vector<Ask> retain_first(std::vector<Ask> asks) {
  std::vector<Ask> kept;
  for (auto& ask : asks) {
    bool seen = std::any_of(kept.begin(), kept.end(), [&](const Ask& k) { return k.key() == ask.key(); });
    if (!seen) kept.push_back(std::move(ask));
  }
  return kept;
}

Posters Posters::pair(const std::vector<Ask>& asks, std::vector<ShowcaseState> states) {
  Posters posters;
  for (std::size_t i = 0; i < asks.size() && i < states.size(); ++i)
    posters.states_.insert_or_assign(asks[i].key(), std::move(states[i]));
  return posters;
}

std::optional<PosterView> Posters::view(std::string slot, const Ask& ask, std::string_view tile) const {
  auto found = states_.find(ask.key());
  if (found == states_.end()) return std::nullopt;
  const ShowcaseState& state = found->second;
  Ask as_poster = ask;
  as_poster.part = Part::poster;
  PosterView view{std::move(slot), ask_json(as_poster), state.status, std::nullopt, std::string(tile)};
  if (state.key && state.poster) {
    auto still = std::find_if(state.stills.begin(), state.stills.end(),
                              [&](const StillState& s) { return s.id == *state.poster; });
    // An empty lineup id has no address of its own: no picture rather than
    // an address with an empty segment.
    const bool addressable = !ask.lineup || !ask.lineup->empty();
    if (still != state.stills.end() && still->done && addressable) {
      std::string picture = ask.lineup ? "/showcase/lineup/" + segment(ask.arena) + "/" + segment(*ask.lineup)
                                       : "/showcase/arena/" + segment(ask.arena);
      picture += "/" + segment(*state.key) + "/" + segment(*state.poster);
      view.url = std::move(picture);
    }
  }
  return view;
}

}  // namespace tovrin::core::views::posters
