// The showcase stage of a training page: what the page draws of it, the
// player data its script reads, and the set page's stage. Pure functions
// over the showcase's states.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/views/form.hpp"
#include "core/views/posters.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::showcase {

using views::posters::GameplayState;
using views::posters::Part;
using views::posters::ShowcaseState;
using views::posters::StillState;
using Status = core::showcase::state::Status;
using Reason = core::showcase::state::Reason;

struct StageLink {
  std::string href;
  std::string label;
};

// The box drawn when there is no picture.
struct Empty {
  std::string title;
  std::string message;
  std::optional<StageLink> link;  // a page address, made a link of the page language when drawn
};

// The big picture area: the empty box, or the picture with its player.
struct ViewPart {
  std::string alt;
  std::optional<std::string> picture;  // ends ".jpg"
  std::optional<std::string> tag;
  std::optional<Empty> empty;
  bool player = false;
};

// One entry of the strip: a link when ready, else disabled with a pending text.
struct Pick {
  std::string label;
  std::optional<std::string> href;
  std::optional<std::string> thumb;    // ends ".thumb.jpg"
  std::optional<std::string> pending;  // "…" or the clip's percentage
  bool current = false;
  bool clip = false;
  bool live = false;
};

struct StageView {
  std::string_view kind;  // "arena", "set" or "lineup"
  std::string data;       // the player data JSON
  ViewPart view;
  std::vector<Pick> picks;
  std::optional<StageLink> more;
  bool chapters = false;
  std::vector<std::string> caption;
  std::optional<std::size_t> live_line;
  std::optional<std::string> note;
};

// One arena of a set stage, as the player script plays it.
struct Chapter {
  std::string_view arena;
  std::string href;
  std::vector<std::string> caption;
};

// What the player script asks for: the part, and one revision per state.
struct AskTemplate {
  Part part = Part::poster;
  std::vector<std::optional<std::int32_t>> revisions;
};

// Compact JSON: kind, asks, states, view, chapters, texts.
std::string data(const i18n::Localizer& l10n, std::string_view kind, const AskTemplate& asks,
                 const std::vector<ShowcaseState>& states, const std::optional<std::string>& view,
                 std::vector<Chapter> chapters);

// The tags of the throw, the flight and the landing.
std::array<std::string, 3> shot_tags(const i18n::Localizer& l10n);

// "/showcase/arena/{arena}/{key}", both as address segments.
std::string base(std::string_view arena, std::string_view key);

// The address (without ending) of the state's start picture: a done
// "start" still, else the done poster still.
std::optional<std::string> start_of(const ShowcaseState& state);

// The query's one non-empty `view` value; none when absent, repeated or
// unreadable.
std::optional<std::string> view_of(std::optional<std::string_view> query);

// Seconds with at most one decimal, in the page language.
std::string seconds(const i18n::Localizer& l10n, double value);

// The no-picture box of a status and reason.
Empty empty(const i18n::Localizer& l10n, Status status, std::optional<Reason> reason, std::string title,
            std::string_view game_link);

// The strip entry of one still; thumb gives a still's address (id, small).
Pick step_pick(std::string label, const StillState& still, std::string_view current,
               const std::function<std::string(std::string_view, bool)>& thumb);

// The arena page's stage: its stills and its run clip. `title` names the
// no-picture box; `no_solution` adds the owner's note.
StageView arena(const i18n::Localizer& l10n, const ShowcaseState& state, std::optional<std::int32_t> revision,
                std::string title, const std::optional<std::string>& view, bool no_solution,
                std::string_view game_link);

// What the lineup page says of its lineup on the stage: the no-picture
// box's title and the two lines under the clip (empty ones are left out).
struct LineupTexts {
  std::string title;
  std::array<std::string, 2> lines;
};

// The lineup page's stage: the stand, aim and landing steps and the throw
// clip. `landing` is the page's caption for a lineup without a landing step.
StageView lineup(const i18n::Localizer& l10n, const ShowcaseState& state, std::optional<std::int32_t> revision,
                 const LineupTexts& texts, const std::optional<std::string>& view,
                 const std::optional<std::string>& landing, std::string_view game_link);

// One arena of a set page's stage.
struct SetArena {
  std::string id;
  std::string name;
  std::string map;  // the map's label
  std::int32_t revision = 0;
};

struct SetStage {
  std::vector<SetArena> arenas;       // the set's first arenas
  std::vector<ShowcaseState> states;  // one per arena, in order
  std::string title;                  // the set's maps
  std::size_t total = 0;              // arenas in the whole set
};

// The caption lines of chapter k of a set stage.
std::vector<std::string> chapter_caption(const i18n::Localizer& l10n, const SetStage& stage, std::size_t k);

// The set page's stage; none when the showcase answered no states.
std::optional<StageView> set(const i18n::Localizer& l10n, const SetStage& stage, const std::optional<std::string>& view,
                             std::string_view game_link);

}  // namespace tovrin::core::routes::training::showcase
