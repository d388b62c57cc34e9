// The match work that runs after the answer, with nobody waiting: the demo
// picker's task, the download task, what the desktop runs for dropped files,
// and the periodic scan the programs start with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::core::routes::matches {

// The picker on the blocking pool, each chosen file added, `picking`
// cleared, a flash when a file was refused, then the reading loop.
Task<void> pick_task(AppState state, std::optional<std::uint64_t> player);
// With a session: the downloads left from earlier handed over, then the
// queued ones downloaded one by one. Nothing without a session.
Task<void> download_queued(AppState state);
// Offers dropped files to the library when a player is known, then reads in
// the background; false when no player is known (nothing taken).
Task<bool> take_dropped(AppState state, std::vector<std::filesystem::path> files);
// When a player is known: the watched folders scanned, then the queue read.
Task<void> scan_and_read(AppState state);
// The library's start-up work, for every program that keeps one: the queued
// downloads once, and scan_and_read at once and every 60 s (what an earlier
// run left queued is read in its first pass).
void keep_scanning(Runtime& runtime, const AppState& state);

}  // namespace tovrin::core::routes::matches
