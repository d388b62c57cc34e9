// The overlay list's cards and greeting, built from the subscriptions in
// the page's language.
#pragma once

#include <cstddef>
#include <string_view>

#include "contract/records/me.hpp"
#include "core/overlay/overlay.hpp"
#include "core/routes/overlay/pages.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::overlay {

// One of "lime", "dots", "lines", "hatch", from the routine id's bytes.
std::string_view art(std::string_view routine_id);

// `position` counts from 0.
RoutineCard routine_card(const i18n::Localizer& l10n, std::size_t position, const core::overlay::Routine& routine);
BootcampCard bootcamp_card(const i18n::Localizer& l10n, const core::overlay::Bootcamp& bootcamp);

// "<minutes text> · <drills text>".
std::string routine_meta(const i18n::Localizer& l10n, const core::overlay::Routine& routine);

// "Ready, <name>?" with the display name, else the Steam nickname; the
// anonymous greeting when both are blank or the "Steam <id>" placeholder.
std::string greeting(const i18n::Localizer& l10n, const contract::me::Me& me);

}  // namespace tovrin::core::routes::overlay
