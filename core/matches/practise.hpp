// Practise: handing a library match's demo to the arena editor at one
// round, as one player or on one grenade. Checks the request against the
// match header, unpacks a gzip or bzip2 demo into the folder of unpacked
// demos, and gives a demo's path relative to the game folder.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "replay/file.hpp"

namespace tovrin::core::matches::practise {

struct Practise {
  std::uint32_t round = 0;
  std::optional<std::uint64_t> player;
  std::optional<std::uint32_t> grenade;
};

struct CheckedPractise {
  std::size_t round_index = 0;
  std::optional<std::uint64_t> player_steam_id;
  bool operator==(const CheckedPractise&) const = default;
};

enum class Refusal { no_match, demo_gone, demo_unreadable, round, player, grenade, editor_missing, editor_failed };
// "practise." followed by the case's name.
std::string code(Refusal refusal);

std::expected<CheckedPractise, Refusal> checked(const replay::file::MatchHeader& header, const Practise& request);

// The demo itself when it is not gzip or bzip2, else an unpacked copy
// "<id>.dem" in folder (reused while not older than the demo). Blocking.
std::expected<std::filesystem::path, Refusal> for_editor(const std::filesystem::path& demo,
                                                         const std::filesystem::path& folder, std::string_view id);

// Removes "unpacked" in the library folder; failures are logged.
void clear_unpacked(const std::filesystem::path& library_folder);

// The demo's path relative to base ("/" separators), when it lies inside.
std::optional<std::string> game_path(std::string_view demo, std::string_view base);

}  // namespace tovrin::core::matches::practise
