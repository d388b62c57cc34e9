// A match library folder for tests and benchmarks: a synthetic match of
// eight rounds read into "<data folder>/matches" by the library itself, for
// the signed-in player of the fake web service.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/store.hpp"

namespace tovrin::fakes::sample_matches {

// The Steam id of the fake service's player.
inline constexpr std::uint64_t kPlayer = 76561198000000000ull;

// Rounds 1 to 8 at 64 ticks a second, round 1 from tick 1000; ten players,
// the first the player; roster 0 named `<b>&"`; a death of the player at
// tick 1160 of round 1.
replay::MatchFile eight_rounds();

// Reads a stand-in demo named `name` holding `match` into the library of the
// data folder; gives the match id. `read` false leaves it queued.
std::string add_match(const std::filesystem::path& data_folder, const replay::MatchFile& match,
                      const std::string& name = "sample.dem", bool read = true);

// A library of many matches: `count` stand-in demos named "<prefix><k>.dem",
// each holding `match`, read into the library of the data folder with
// `notes` notes on each; gives the match ids in the order added.
std::vector<std::string> add_matches(const std::filesystem::path& data_folder, const replay::MatchFile& match,
                                     std::size_t count, std::size_t notes, const std::string& prefix = "match-");

}  // namespace tovrin::fakes::sample_matches
