// The showcase's worker thread: takes the queued render jobs one at a time,
// keeps one render helper process from job to job (ended after 60 s without
// work, while the game runs, while the cache is cleared, while rendering is
// off or stopped, and when an end is asked), runs each job through the
// helper's line protocol and settles its outcome, and keeps the cache index
// and the byte budget.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/showcase/inner.hpp"

namespace tovrin::core::showcase::worker {

struct Outcome {
  enum class Kind : std::uint8_t {
    Done,
    Failed,  // with the entry's reason: no_map, refused or failed
    LocalFailure,
    Incomplete,
    Death,
    DeathAfterProgress,
    ComputerTrouble,
    Panic,
    Cancelled,
    Unreadable,
    DocumentGone,
    StartFailed,
    NoDevice,
    Broken,
    Interrupted,
  };
  Kind kind = Kind::Done;
  std::optional<Reason> reason;  // Failed only
};
std::string_view name(Outcome::Kind kind);

// The worker's render helper, when one runs.
using Slot = std::shared_ptr<ports::HelperProcess>;

// The thread's body; never returns.
[[noreturn]] void run(std::shared_ptr<Inner> inner, std::shared_ptr<ports::Clock> clock);

// Ends the helper in the slot, if any, and confirms the end.
void end(Inner& inner, Slot& slot);
// Records the entry folder's bytes in the index, then keeps the budget.
void account(Inner& inner, const queue::Job& job, Instant now, std::uint64_t generation);
// Gives up clips, then entries, until the index fits the budget; entries
// asked for in the last 60 s and the job's own are spared unless the cache
// holds more than one and a half budgets.
void budget(Inner& inner, const cache::Layout& layout, const queue::Job& job, cache::Index copy, Instant now,
            std::uint64_t generation);
// A job's settling under the work lock; gives the failure the index is to
// keep, if any.
std::optional<Reason> settle(Work& work, const queue::Job& job, const Outcome& outcome);
// A job's end after its run: settling, index bookkeeping and budget.
void finish(Inner& inner, const queue::Job& job, const Outcome& outcome, Instant end, std::uint64_t generation);

// One job through the helper (job.cpp): starts and greets a helper when the
// slot is empty, sends the job line and follows the helper's lines.
Outcome run_job(Inner& inner, ports::Clock& clock, Slot& slot, const queue::Job& job, std::uint64_t number,
                std::uint64_t generation);
// An end was asked, or the game is not known not to run.
bool interrupted(Inner& inner);
// The clip frame files in the entry folder's "gameplay".
std::uint32_t frames_present(const std::filesystem::path& folder);
Outcome failed(const std::filesystem::path& document, std::string_view code, const std::optional<std::string>& detail);

}  // namespace tovrin::core::showcase::worker
