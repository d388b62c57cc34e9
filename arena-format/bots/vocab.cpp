/*
 * Keeps the spellings of the bot enums in static tables and hands them out by type: the caller
 * passes a type_identity tag, overload resolution picks the table, and the returned span stays
 * valid for the whole run.
 */
#include "arena-format/bots/vocab.hpp"

namespace arena_format::bot {
namespace {

// Each word must stand at its enumerator's position in vocab.hpp, because name() indexes by value:
// BotDied is 4 and picks the fifth word.
constexpr std::string_view kReleaseWhen[] = {"InTurn",  "Start",   "ZoneEntered", "PointSeen",
                                             "BotDied", "BotHurt", "BotOut",      "Event"};
constexpr std::string_view kRecipeKind[] = {"Wide",   "Jiggle",   "JumpPeek", "Wackamole",
                                            "Turtle", "Shoulder", "Hold",     "Sidestep"};
constexpr std::string_view kOnSight[] = {"Fight", "Shoot", "Ignore", "Rush"};
constexpr std::string_view kOnLost[] = {"Hold", "Resume", "Rush"};
constexpr std::string_view kAtEnd[] = {"Hold", "Loop", "Rush"};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<ReleaseWhen>) { return kReleaseWhen; }
std::span<const std::string_view> variant_names(std::type_identity<RecipeKind>) { return kRecipeKind; }
std::span<const std::string_view> variant_names(std::type_identity<OnSightMode>) { return kOnSight; }
std::span<const std::string_view> variant_names(std::type_identity<OnLost>) { return kOnLost; }
std::span<const std::string_view> variant_names(std::type_identity<AtEnd>) { return kAtEnd; }

// There is no range check, so the value must be a declared enumerator.
std::string_view name(ReleaseWhen when) { return kReleaseWhen[static_cast<std::size_t>(when)]; }

}  // namespace arena_format::bot
