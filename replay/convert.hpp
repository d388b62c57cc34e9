// Turns the demo reader's record into a match file: round windows, rosters
// and sides, round headers, player tracks on a fixed grid, event rows,
// totals, points, takeovers and review markers. Pure computation.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include "cs2-demo/demo.hpp"
#include "replay/file.hpp"
#include "replay/intake.hpp"
#include "replay/store.hpp"

namespace replay::convert {

// The server names of FACEIT match servers begin with this.
inline constexpr std::string_view kFaceitDomain = "FACEIT.com";

struct Window {
  uint32_t start = 0, from = 0, live = 0, decided = 0, to = 0, end = 0;
};

std::expected<MatchFile, ReadError> convert(const cs2_demo::Demo& demo, std::optional<uint64_t> me,
                                            const NameHint& hint);

// Exposed for tests.
Window window_of(const cs2_demo::Round& round, const cs2_demo::Demo& demo, double rate);
std::vector<file::PathPoint> thin(const std::vector<std::pair<uint32_t, std::array<float, 3>>>& flight);
std::optional<file::PlayerTrack> track(const cs2_demo::Player& player, const Window& w, uint32_t step, uint32_t n,
                                       uint32_t ticks_per_second);

// Float to integer: nearest, halves away from zero, saturated; NaN gives 0.
uint32_t to_u32(double v);
int32_t to_i32(double v);
int16_t to_i16(double v);  // out of range gives 0

}  // namespace replay::convert
