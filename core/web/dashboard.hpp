// The dashboard's sections as static data: the navigation groups of the
// rail, sidebar and drawer, the teams link, the account menu, the library
// tab bars, the coach panel's sample metrics and their chart lines; and the
// shared page of a section still being built, which other areas also show
// as their empty state.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "contract/records/me.hpp"
#include "core/web/shell.hpp"

namespace tovrin::i18n {
class Localizer;
}
namespace tovrin::core::http {
struct Response;
}
namespace tovrin::core::web {
struct PlayerPage;
struct WebError;
}  // namespace tovrin::core::web

namespace tovrin::core::dashboard {

struct NavItem {
  std::string_view slug;   // path segment under "/dashboard"; empty for the overview
  std::string_view label;  // message identifiers from here on
  std::string_view lead;
  std::string_view icon;   // icon name of the shell's set
  std::optional<std::string_view> badge;
  bool ready;              // false: marked "soon", its address shows "coming soon"

  // "/dashboard/<slug>", or "/dashboard" for the overview.
  std::string href() const;
};

struct NavGroup {
  std::string_view label;
  std::span<const NavItem> items;
};

struct SectionTab {
  std::string_view slug;
  std::string_view href;
  std::string_view label;
};

namespace detail {
inline constexpr NavItem kPlay[] = {
    {"", "nav-dashboard", "nav-dashboard", "home", std::nullopt, true},
    {"matchmaking", "nav-matchmaking", "lead-matchmaking", "swords", "badge-beta", false},
    {"bootcamp", "nav-bootcamp", "lead-bootcamp", "flag", std::nullopt, false},
};
inline constexpr NavItem kTrain[] = {
    {"academy", "nav-academy", "lead-academy", "graduation", std::nullopt, true},
    {"sets", "nav-sets", "lead-sets", "list-checks", std::nullopt, true},
    {"arenas", "nav-arenas", "lead-arenas", "crosshair", std::nullopt, true},
    {"lineups", "nav-lineups", "lead-lineups", "bomb", std::nullopt, true},
    {"my-sets", "nav-my-sets", "lead-my-sets", "library", std::nullopt, true},
    {"community", "nav-community", "lead-community", "users", std::nullopt, true},
    {"coach", "nav-coach", "lead-coach", "target", "badge-new", false},
};
inline constexpr NavItem kResults[] = {
    {"matches", "nav-matches", "lead-matches", "gamepad", std::nullopt, true},
    {"sessions", "nav-sessions", "lead-sessions", "clock", "badge-beta", false},
    {"leaderboards", "nav-leaderboards", "lead-leaderboards", "trophy", std::nullopt, false},
};
}  // namespace detail

inline constexpr std::array<NavGroup, 3> NAV_GROUPS{{
    {"nav-group-play", detail::kPlay},
    {"nav-group-train", detail::kTrain},
    {"nav-group-results", detail::kResults},
}};

inline constexpr NavItem TEAM{"team", "nav-team", "nav-team", "users", std::nullopt, true};

inline constexpr std::array<NavItem, 8> ACCOUNT_ITEMS{{
    {"profile", "nav-profile", "nav-profile", "user", std::nullopt, true},
    {"creator", "nav-creator", "nav-creator", "radio", std::nullopt, true},
    {"connections", "nav-connections", "nav-connections", "link", std::nullopt, true},
    {"game", "game-title", "game-title", "gamepad", std::nullopt, true},
    {"privacy", "nav-privacy", "lead-privacy", "shield", std::nullopt, false},
    {"guide", "nav-guide", "lead-guide", "book", std::nullopt, true},
    {"support", "nav-support", "lead-support", "life-buoy", std::nullopt, true},
    {"tickets", "nav-tickets", "lead-tickets", "ticket", std::nullopt, true},
}};

inline constexpr std::array<SectionTab, 4> TEAM_TABS{{
    {"members", "/dashboard/team", "team-tab-members"},
    {"sets", "/dashboard/team/sets", "team-tab-sets"},
    {"arenas", "/dashboard/team/arenas", "team-tab-arenas"},
    {"lineups", "/dashboard/team/lineups", "team-tab-lineups"},
}};

inline constexpr std::array<SectionTab, 3> COMMUNITY_TABS{{
    {"sets", "/dashboard/community", "community-tab-sets"},
    {"arenas", "/dashboard/community/arenas", "community-tab-arenas"},
    {"lineups", "/dashboard/community/lineups", "community-tab-lineups"},
}};

// The item with exactly this slug among the groups, TEAM and the account
// menu; the same static value wherever it is found.
const NavItem* nav_item(std::string_view slug);

std::optional<std::string_view> team_tab_label(std::string_view slug);
std::optional<std::string_view> community_tab_label(std::string_view slug);

// One point of a trend line in the 300 by 120 box for values 0 to 80:
// "x,y" with one decimal each.
std::string trend_point(float value, std::size_t position, float step);

// The points of a series in that box, evenly spaced across its width, one
// space between points; "" for no values.
std::string polyline(std::span<const float> series);

// One metric of the coach panel, in tenths of a percent; the series in
// percent, oldest session first.
struct CoachMetric {
  std::string_view slug;
  std::string_view label;
  std::uint16_t yours;
  std::uint16_t target;
  std::uint16_t delta;  // |yours - target|
  bool better;          // yours above target
  std::array<float, 10> yours_series;
  std::array<float, 10> target_series;

  // "coach-percent" of the value: 667 reads 66.7% in English.
  std::string yours_text(const i18n::Localizer& l10n) const;
  std::string target_text(const i18n::Localizer& l10n) const;
  std::string delta_text(const i18n::Localizer& l10n) const;
};

// Example figures: the panel shows them marked as sample data.
inline constexpr std::array<CoachMetric, 3> COACH_SAMPLE{{
    {"strafe", "coach-strafe", 667, 662, 5, true,
     {67.5f, 69.2f, 68.1f, 66.4f, 70.3f, 69.8f, 70.1f, 71.4f, 64.2f, 66.7f},
     {62.0f, 62.5f, 63.1f, 62.8f, 63.5f, 64.0f, 64.4f, 65.1f, 65.8f, 66.2f}},
    {"spotted", "coach-spotted", 413, 450, 37, false,
     {38.2f, 40.1f, 39.5f, 42.8f, 41.0f, 43.6f, 40.4f, 39.9f, 42.1f, 41.3f},
     {44.0f, 44.2f, 44.3f, 44.5f, 44.6f, 44.7f, 44.8f, 44.9f, 45.0f, 45.0f}},
    {"recoil", "coach-recoil", 589, 554, 35, true,
     {52.3f, 54.0f, 55.8f, 53.9f, 56.7f, 57.2f, 55.1f, 58.4f, 59.6f, 58.9f},
     {53.0f, 53.4f, 53.8f, 54.1f, 54.4f, 54.7f, 54.9f, 55.1f, 55.3f, 55.4f}},
}};

// The entry with exactly this slug when it is still being built (`ready`
// false); none for a live section and any other text.
const NavItem* section_in_progress(std::string_view slug);

// The "coming soon" page of one navigation entry.
struct SectionPage {
  web::Shell shell;
  contract::me::Me me;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view active_nav;  // the entry's slug
  const NavItem* item = nullptr;
};

// The page of `item` (ready or not: the caller chooses) in the player's
// frame; the internal error when the template fails. Asks the service
// nothing.
std::expected<http::Response, web::WebError> soon(web::PlayerPage page, const NavItem& item);

}  // namespace tovrin::core::dashboard
