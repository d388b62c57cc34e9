// Showcase posters of the cards and rows of training lists: the asks a page
// makes of the showcase, and the poster element of one card or row once
// the showcase has answered.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tovrin::core::views::posters {

enum class Part { poster, lead, all };
std::string_view part_text(Part part);

struct Ask {
  std::string arena;
  std::optional<std::string> lineup;
  std::optional<std::int32_t> revision;
  Part part = Part::poster;

  using Key = std::tuple<std::string, std::optional<std::string>, std::optional<std::int32_t>>;
  Key key() const { return {arena, lineup, revision}; }
};

// Compact JSON, compared as text by the showcase script across redraws:
// arena, lineup (null when absent), part, and revision only when present.
std::string ask_json(const Ask& ask);

struct StillState {
  std::string id;
  std::string kind;
  bool done = false;
};

// The run clip of an entry: frame pictures "gameplay/{n}.jpg" under the
// entry's folder.
struct GameplayState {
  std::uint32_t frames = 0;  // frames the clip will have
  std::uint32_t done = 0;    // frames rendered so far
  std::uint32_t first = 0;   // number of the clip's first frame
  std::uint32_t fps = 0;
  float seconds = 0;         // length of the recorded run
  std::vector<float> marks;  // moments of the run in seconds
  std::string difficulty;
  std::uint32_t kills = 0;
};

// What the showcase answers for one ask.
struct ShowcaseState {
  std::string status;  // "preparing", "rendering", "paused", "ready", "unavailable", "off"
  std::optional<std::string> key;
  std::vector<StillState> stills;
  std::optional<std::string> poster;
  std::string arena = {};
  std::optional<std::string> lineup = std::nullopt;
  // "no_install", "no_map", "no_device", "refused", "not_found", "failed"
  std::optional<std::string> reason = std::nullopt;
  std::optional<GameplayState> gameplay = std::nullopt;
};

// Compact JSON, keys in the order arena, lineup, status, reason, key,
// stills, poster, gameplay; absent values as null.
std::string state_json(const ShowcaseState& state);

// The poster element of one card or row.
struct PosterView {
  std::string slot;
  std::string ask;
  std::string status;
  std::optional<std::string> url;  // the ready picture, without file ending
  std::string tile;                // shown in place of the picture
};

// The ask of one poster.
Ask poster(std::string arena, std::optional<std::string> lineup, std::optional<std::int32_t> revision);

// Asks with an (arena, lineup, revision) already asked earlier dropped,
// order kept; the part does not count.
std::vector<Ask> retain_first(std::vector<Ask> asks);

class Posters {
 public:
  // The i-th state under the i-th ask's key.
  static Posters pair(const std::vector<Ask>& asks, std::vector<ShowcaseState> states);
  // None when no state is held for the ask.
  std::optional<PosterView> view(std::string slot, const Ask& ask, std::string_view tile) const;

 private:
  std::map<Ask::Key, ShowcaseState> states_;
};

}  // namespace tovrin::core::views::posters
