// The page of one grenade lineup: its facts and note, the play form, the
// showcase stage, its throw on the map's radar and the arena's other
// lineups. The lineup is taken out of its arena's document.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arena-format/parts/lineup.hpp"
#include "contract/records/arenas.hpp"
#include "contract/records/me.hpp"
#include "core/routes/training/radar.hpp"
#include "core/routes/training/stage.hpp"
#include "core/runtime/task.hpp"
#include "core/showcase/documents.hpp"
#include "core/views/cards.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/shell.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::core::web {
struct PlayerPage;
class Page;
}  // namespace tovrin::core::web

namespace tovrin::core::routes::training::lineups {

struct LineupPage {
  web::Shell shell;
  contract::me::Me me;
  std::string arena_id;
  std::string lineup_id;
  std::string title;
  std::string map;
  std::optional<std::string> category;
  std::string grenade;
  std::string technique;
  std::string click;
  std::string arena_name;
  std::string arena_href;  // without the language prefix
  std::optional<std::string> note;
  std::optional<std::string> landing;  // the stage's caption for an unchecked landing
  std::vector<views::LineupRow> others;
  std::optional<radar::MapView> map_view;
  std::optional<showcase::StageView> stage;
  std::string_view nav = "lineups";
  const dashboard::NavItem* nav_item = nullptr;
  bool official = false;
};

// The lineup's author note when it holds more than white space, untrimmed.
std::optional<std::string> note_of(const arena_format::parts::Lineup& lineup);
// None for a lineup with a landing point; else the note's pointer or the
// unchecked caption.
std::optional<std::string> landing_caption(const i18n::Localizer& l10n, const arena_format::parts::Lineup& lineup);

using core::showcase::documents::ArenaDocument;

// The page of `lineup_id` among the document's lineups, as drawn for the
// arena's summary; not found for a lineup that is missing, disabled or of
// no known grenade.
Task<std::expected<LineupPage, web::WebError>> page_of(AppState& state, web::PlayerPage page,
                                                       const contract::arenas::ArenaSummary& arena,
                                                       const ArenaDocument& document, std::string_view lineup_id,
                                                       const contract::training::TrainingFilters* filters,
                                                       std::optional<std::string_view> query);

// GET "/dashboard/lineups/{arena_id}/{lineup_id}".
Task<web::Page> show(AppState& state, web::PlayerPage page, std::string arena_id, std::string lineup_id,
                     std::optional<std::string_view> query);

}  // namespace tovrin::core::routes::training::lineups
