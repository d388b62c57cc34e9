// A lineup of an arena document as the lineup lists' record: what the
// lineup page draws of its own lineup and of the arena's others.
#pragma once

#include <optional>

#include "arena-format/parts/lineup.hpp"
#include "contract/records/arenas.hpp"
#include "contract/records/training.hpp"

namespace tovrin::core::routes::training::lineups {

// None when the lineup's grenade (a smoke without one) is no grenade; the
// technique defaults to "Stand", a blank name counts as none.
std::optional<contract::training::LineupSummary> summary_of(const contract::arenas::ArenaSummary& arena,
                                                            const arena_format::parts::Lineup& lineup);

}  // namespace tovrin::core::routes::training::lineups
