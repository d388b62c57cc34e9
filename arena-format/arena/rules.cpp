/*
 * Gives the win and rules records their keys and spells out the win conditions, fail rules and
 * follow-ups. A Win is nested in Rules under "Win", yet each has its own description, found by
 * type tag.
 */
#include "arena-format/arena/rules.hpp"

namespace arena_format::arena {
namespace {

// In the order of WinWhen, which debug_text relies on.
constexpr std::string_view kWinWhen[] = {"AllBotsDead",  "Kills",         "Survive",    "TimeUp",  "Finish",
                                         "RoutesPassed", "LineupsLanded", "TargetsHit", "Defused"};
// "TimeUp" is also a win condition; the two are separate enumerators at different positions, so
// values must not be cast between the enums.
constexpr std::string_view kFailRule[] = {"Died", "DamageTaken", "SprayBroken", "TimeUp", "RouteLeft", "Exploded"};
constexpr std::string_view kAfterFail[] = {"Restart", "Checkpoint", "Continue"};

constexpr FieldDesc kWin[] = {
    field<&Win::when>("When"),
    field<&Win::n>("N"),
};

constexpr FieldDesc kRules[] = {
    field<&Rules::win>("Win"),
    field<&Rules::fail>("Fail"),
    field<&Rules::after_fail>("AfterFail"),
    field<&Rules::time_limit>("TimeLimit"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<WinWhen>) { return kWinWhen; }
std::span<const std::string_view> variant_names(std::type_identity<FailRule>) { return kFailRule; }
std::span<const std::string_view> variant_names(std::type_identity<AfterFail>) { return kAfterFail; }

// Indexes by the enumerator's value, so WinWhen::Survive, value 2, gives "Survive". The view
// refers to a string literal and stays valid for the whole program.
std::string_view debug_text(WinWhen when) { return kWinWhen[static_cast<std::size_t>(when)]; }

const RecordDesc& record_desc(std::type_identity<Win>) {
  static const RecordDesc desc{"Win", kWin, kept_of<&Win::kept>};
  return desc;
}

const RecordDesc& record_desc(std::type_identity<Rules>) {
  static const RecordDesc desc{"Rules", kRules, kept_of<&Rules::kept>};
  return desc;
}

}  // namespace arena_format::arena
