// The dashboard's sections as static data: the navigation groups of the
// rail, sidebar and drawer, the teams link, the account menu, the library
// tab bars, and the point rule of the coach panel's trend lines.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace tovrin::core::dashboard
