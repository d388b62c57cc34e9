/*
 * Wraps the constant-evaluable build for run-time callers: make returns its error as a string,
 * while the lookups by weapon name read table() and abort the process on an error.
 */
#include "arena-format/movement/params.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace arena_format::movement {
namespace {

Params built(std::string_view weapon) {
  auto params = Params::make(table(), weapon, false);
  if (!params) {
    // Unreachable for the carried table, whose parameters are checked at build.
    std::fprintf(stderr, "%s\n", params.error().c_str());
    std::abort();
  }
  return *params;
}

}  // namespace

std::expected<Params, std::string> Params::make(const MovementTable& table, std::string_view weapon, bool scoped) {
  auto params = build(table, weapon, scoped);
  if (!params) return std::unexpected(params.error().str());
  return *params;
}

Params Params::for_weapon(std::string_view weapon) { return built(weapon); }

Params Params::rifle() {
  // Each thread fills its own cache on first use, so no locking is needed.
  thread_local std::optional<Params> cached;
  if (!cached) cached = built(kFallbackWeapon);
  return *cached;
}

}  // namespace arena_format::movement
