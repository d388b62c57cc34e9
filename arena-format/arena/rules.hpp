// When a run is won, which events fail it, what follows a failed run and how
// long it may last. Carried as read; wins and fails are judged elsewhere.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

enum class WinWhen { AllBotsDead, Kills, Survive, TimeUp, Finish, RoutesPassed, LineupsLanded, TargetsHit, Defused };
enum class FailRule { Died, DamageTaken, SprayBroken, TimeUp, RouteLeft, Exploded };
enum class AfterFail { Restart, Checkpoint, Continue };

std::span<const std::string_view> variant_names(std::type_identity<WinWhen>);
std::span<const std::string_view> variant_names(std::type_identity<FailRule>);
std::span<const std::string_view> variant_names(std::type_identity<AfterFail>);

// The variant's text, as the write check's messages quote it.
std::string_view debug_text(WinWhen when);

struct Win {
  WinWhen when = WinWhen::AllBotsDead;
  std::optional<double> n;  // a count or seconds, by `when`
  KeptMembers kept;
  friend bool operator==(const Win&, const Win&) = default;
};
const RecordDesc& record_desc(std::type_identity<Win>);

// Absent members stand for: win when all bots are dead, fail on "Died",
// restart, no time limit. A present empty "Fail" names no event.
struct Rules {
  std::optional<Win> win;
  std::optional<std::vector<FailRule>> fail;
  std::optional<AfterFail> after_fail;
  std::optional<double> time_limit;  // seconds, 0: none
  KeptMembers kept;
  friend bool operator==(const Rules&, const Rules&) = default;
};
const RecordDesc& record_desc(std::type_identity<Rules>);

}  // namespace arena_format::arena
