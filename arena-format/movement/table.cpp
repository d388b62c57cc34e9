#include "arena-format/movement/table.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "arena-format/movement/params.hpp"
#include "arena-format/movement/table_text.hpp"

namespace arena_format::movement {
namespace {

// The carried table must read and must give the parameters every weapon
// needs; a broken table stops the build here instead of a thread at run time.
constexpr bool carried_table_builds() {
  auto table = read_table_text(kTableText);
  if (!table) return false;
  auto rifle = Params::build(*table, kFallbackWeapon, false);
  if (!rifle) return false;
  return table->tick_rate.value > 0 && rifle->weapon_speed > 0 && rifle->top_weapon_speed >= rifle->weapon_speed &&
         rifle->tick == 0.015625 && rifle->input_latency >= 0 && rifle->duck_down_time > 0 &&
         rifle->duck_up_time > 0 && rifle->hull_standing.maxs.z > rifle->hull_crouched.maxs.z;
}
static_assert(carried_table_builds(), "the carried movement table must read and give the movement parameters");

}  // namespace

std::expected<MovementTable, std::string> read_table(std::string_view source) {
  auto table = read_table_text(source);
  if (!table) return std::unexpected(table.error().str());
  return std::move(*table);
}

const MovementTable& table() {
  thread_local std::optional<MovementTable> cached;
  if (!cached) {
    auto read = read_table(kTableText);
    if (!read) {
      // Unreachable: the same reading is proven when the program is built.
      std::fprintf(stderr, "shared/cs-movement.json is valid: %s\n", read.error().c_str());
      std::abort();
    }
    cached = std::move(*read);
  }
  return *cached;
}

}  // namespace arena_format::movement
