#include "core/web/dashboard.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tovrin::core::dashboard {
namespace {

template <std::size_t N>
std::optional<std::string_view> tab_label(const std::array<SectionTab, N>& tabs, std::string_view slug) {
  for (const auto& tab : tabs)
    if (tab.slug == slug) return tab.label;
  return std::nullopt;
}

// The exact binary value rounded to one decimal, a tie to the even digit:
// printf rounds the exact value under the default rounding mode.
std::string one_decimal(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace

std::string NavItem::href() const {
  if (slug.empty()) return "/dashboard";
  return "/dashboard/" + std::string(slug);
}

const NavItem* nav_item(std::string_view slug) {
  for (const auto& group : NAV_GROUPS)
    for (const auto& item : group.items)
      if (item.slug == slug) return &item;
  if (TEAM.slug == slug) return &TEAM;
  for (const auto& item : ACCOUNT_ITEMS)
    if (item.slug == slug) return &item;
  return nullptr;
}

std::optional<std::string_view> team_tab_label(std::string_view slug) { return tab_label(TEAM_TABS, slug); }
std::optional<std::string_view> community_tab_label(std::string_view slug) {
  return tab_label(COMMUNITY_TABS, slug);
}

std::string trend_point(float value, std::size_t position, float step) {
  const float x = static_cast<float>(position) * step;
  const float c = std::clamp(value, 0.0f, 80.0f);
  const float y = 120.0f - c * 120.0f / 80.0f;
  return one_decimal(x) + "," + one_decimal(y);
}

}  // namespace tovrin::core::dashboard
