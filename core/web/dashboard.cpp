/*
 * Resolves slugs against the static section tables and turns sample metrics into chart points and
 * localized percentages. Lookups are linear scans that compare the whole slug; the pointers and
 * labels they return refer to constants, so they stay valid for the whole run. For a chart,
 * polyline fixes one step for the series and trend_point places each value with it. The soon
 * function moves a page the caller has already filled into a section model and renders it.
 */
#include "core/web/dashboard.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/web/extractors.hpp"
#include "i18n/localizer.hpp"
#include "templates/account/section.hpp"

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

// Whole and tenth go to the message as separate integers: 413 gives 41 and 3.
std::string percent(std::uint16_t tenths, const i18n::Localizer& l10n) {
  return l10n.tn("coach-percent", {{"whole", tenths / 10u}, {"tenth", tenths % 10u}});
}

}  // namespace

std::string NavItem::href() const {
  if (slug.empty()) return "/dashboard";
  return "/dashboard/" + std::string(slug);
}

// An empty slug finds the overview, whose slug is empty; an unknown one gives null.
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
  // The y axis runs downwards, so 0 lands at 120 and 80 at 0. A value of 67.5 gives 120 - 101.25 =
  // 18.75, printed as 18.8.
  const float y = 120.0f - c * 120.0f / 80.0f;
  return one_decimal(x) + "," + one_decimal(y);
}

std::string polyline(std::span<const float> series) {
  if (series.empty()) return {};
  constexpr std::size_t kMostGaps = std::numeric_limits<std::uint16_t>::max();
  // The lower bound of 1 keeps a single value from dividing by zero; ten values have 9 gaps and a
  // step of about 33.3.
  const std::size_t gaps = std::clamp<std::size_t>(series.size() - 1, 1, kMostGaps);
  const float step = 300.0f / static_cast<float>(gaps);
  std::string points;
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (i > 0) points += ' ';
    points += trend_point(series[i], i, step);
  }
  return points;
}

std::string CoachMetric::yours_text(const i18n::Localizer& l10n) const { return percent(yours, l10n); }
std::string CoachMetric::target_text(const i18n::Localizer& l10n) const { return percent(target, l10n); }
std::string CoachMetric::delta_text(const i18n::Localizer& l10n) const { return percent(delta, l10n); }

const NavItem* section_in_progress(std::string_view slug) {
  const NavItem* item = nav_item(slug);
  return item != nullptr && !item->ready ? item : nullptr;
}

std::expected<http::Response, web::WebError> soon(web::PlayerPage page, const NavItem& item) {
  SectionPage model{std::move(page.shell), std::move(page.me), nullptr, item.slug, &item};
  // Read from the model's shell, because page.shell has already been moved from.
  model.localizer = model.shell.lang.localizer;
  return web::render_page<templates::account::section>(model);
}

}  // namespace tovrin::core::dashboard
