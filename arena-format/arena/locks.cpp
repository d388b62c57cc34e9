/*
 * Supplies the document spellings of the practice locks, one for each enumerator and in the same
 * order as PracticeLock, so a new lock needs its name at the matching position.
 */
#include "arena-format/arena/locks.hpp"

namespace arena_format::arena {
namespace {

constexpr std::string_view kPracticeLock[] = {
    "Difficulty",   "AtOnce",       "Wait",     "Repeat", "Weapon", "HeadshotOnly", "XRay",      "ShowPath",
    "Impacts",      "SprayPattern", "InfiniteAmmo", "NoSpread", "Blood",  "Hud",          "TargetSize",
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<PracticeLock>) { return kPracticeLock; }

}  // namespace arena_format::arena
