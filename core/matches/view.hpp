// Texts of the match pages' models that other pages share.
#pragma once

#include <cstdint>
#include <string>

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::matches::view {

// A byte count as MB (a started MiB counts whole, at most 1023) below 1 GiB,
// else as GB to the nearest tenth.
std::string size_text(const i18n::Localizer& l10n, std::uint64_t bytes);

}  // namespace tovrin::core::matches::view
