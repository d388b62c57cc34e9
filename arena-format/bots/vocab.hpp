// The words of bot behaviour: when a bot is let go, the kind of its recipe,
// and what it does on seeing the player, on losing the player and at the end
// of its motion. None of them carries content; all are written as the
// variant's name.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "arena-format/records/record_table.hpp"

namespace arena_format::bot {

enum class ReleaseWhen { InTurn, Start, ZoneEntered, PointSeen, BotDied, BotHurt, BotOut, Event };
enum class RecipeKind { Wide, Jiggle, JumpPeek, Wackamole, Turtle, Shoulder, Hold, Sidestep };
enum class OnSightMode { Fight, Shoot, Ignore, Rush };
enum class OnLost { Hold, Resume, Rush };
enum class AtEnd { Hold, Loop, Rush };

std::span<const std::string_view> variant_names(std::type_identity<ReleaseWhen>);
std::span<const std::string_view> variant_names(std::type_identity<RecipeKind>);
std::span<const std::string_view> variant_names(std::type_identity<OnSightMode>);
std::span<const std::string_view> variant_names(std::type_identity<OnLost>);
std::span<const std::string_view> variant_names(std::type_identity<AtEnd>);

// The variant's name, as messages of the write check print a trigger.
std::string_view name(ReleaseWhen when);

}  // namespace arena_format::bot
