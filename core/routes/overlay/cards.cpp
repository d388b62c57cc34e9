/*
 * Turns subscription records into display-ready card models: links, padded numbers, localized
 * texts and an art word. routine_card and bootcamp_card share the helpers of the unnamed
 * namespace, and a bootcamp card also takes its meta text and art from today's routine. greeting
 * works apart from the cards and picks the first usable name. Nothing here keeps state; the art
 * words are views of static literals, so they outlive the cards that hold them.
 */
#include "core/routes/overlay/cards.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "common/white_space.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::overlay {
namespace {

constexpr std::array<std::string_view, 4> kArts{"lime", "dots", "lines", "hatch"};

std::string two_digits(unsigned n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

std::string play_href(std::string_view kind, std::string_view id) {
  return "/overlay/play/" + std::string(kind) + "/" + std::string(id);
}

std::string minutes_text(const i18n::Localizer& l10n, const core::overlay::Routine& routine) {
  return l10n.tn("overlay-minutes", {{"count", routine.minutes}});
}
std::string drills_text(const i18n::Localizer& l10n, const core::overlay::Routine& routine) {
  return l10n.tn("overlay-drills", {{"count", routine.drills}});
}

// The name when it is neither blank nor the placeholder.
std::optional<std::string> usable(std::string_view name, std::string_view placeholder) {
  auto trimmed = common::trim_white_space(name);
  // Compared after trimming, so a placeholder with spaces around it is refused too.
  if (trimmed.empty() || trimmed == placeholder) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace

std::string_view art(std::string_view routine_id) {
  std::uint8_t sum = 0;
  // The sum wraps at 256, a multiple of 4, so the two low bits that pick the word survive it: two
  // 0xff bytes give 510, kept as 254, and 254 & 3 is 2, "lines".
  for (char c : routine_id) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
  return kArts[sum & 3u];
}

RoutineCard routine_card(const i18n::Localizer& l10n, std::size_t position, const core::overlay::Routine& routine) {
  RoutineCard card;
  card.href = play_href("routine", routine.id);
  card.number = two_digits(static_cast<unsigned>(position + 1));
  card.title = routine.title;
  card.author = l10n.ts("overlay-by", {{"author", routine.author}});
  for (const auto& map : routine.maps) card.maps.push_back(views::readable_map(map));
  // Stays unset for a routine without maps, since front() needs at least one element.
  if (!card.maps.empty()) card.map = card.maps.front();
  card.minutes = minutes_text(l10n, routine);
  card.drills = drills_text(l10n, routine);
  card.art = art(routine.id);
  return card;
}

BootcampCard bootcamp_card(const i18n::Localizer& l10n, const core::overlay::Bootcamp& bootcamp) {
  unsigned shown = 0;
  // Clamped to 1..days: day 0 of 3 shows 1, day 9 of 2 shows 2, and a bootcamp without days shows
  // 0.
  if (bootcamp.days != 0) shown = bootcamp.day == 0 ? 1 : bootcamp.day > bootcamp.days ? bootcamp.days : bootcamp.day;
  BootcampCard card;
  card.href = play_href("bootcamp", bootcamp.id);
  card.title = bootcamp.title;
  card.author = l10n.ts("overlay-by", {{"author", bootcamp.author}});
  card.day = two_digits(shown);
  card.days = two_digits(bootcamp.days);
  card.day_label = l10n.tn("overlay-bootcamp-day", {{"day", shown}, {"days", bootcamp.days}});
  for (auto state : bootcamp.segments(static_cast<std::uint8_t>(shown))) card.segments.push_back(core::overlay::day_class(state));
  // Without days both numbers are 0 and equal, so the first test is what keeps such a card from
  // being final.
  card.final = bootcamp.days != 0 && shown == bootcamp.days;
  card.today_title = bootcamp.today.title;
  card.today_meta = routine_meta(l10n, bootcamp.today);
  card.art = art(bootcamp.today.id);
  return card;
}

std::string routine_meta(const i18n::Localizer& l10n, const core::overlay::Routine& routine) {
  return minutes_text(l10n, routine) + " · " + drills_text(l10n, routine);
}

std::string greeting(const i18n::Localizer& l10n, const contract::me::Me& me) {
  const std::string placeholder = "Steam " + me.steam.steam_id64;
  auto name = usable(me.display_name, placeholder);
  if (!name) name = usable(me.steam.nickname, placeholder);
  if (!name) return l10n.t("overlay-greeting-anonymous");
  return l10n.ts("overlay-greeting", {{"name", *name}});
}

}  // namespace tovrin::core::routes::overlay
