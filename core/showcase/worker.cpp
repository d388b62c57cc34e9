/*
 * Runs a single background loop that feeds render jobs to one helper process and records what came
 * of them. The loop takes a job under the work lock, lets go of the lock while run_job talks to
 * the helper, then passes the outcome to finish, which settles it, updates the index and trims the
 * cache. Work, index and access each have their own lock; where two are held together, the index
 * is locked before work. The generation read when a job is taken travels with it, so later steps
 * can tell that the work has moved on meanwhile.
 */
#include "core/showcase/worker.hpp"

#include <exception>
#include <limits>
#include <system_error>

#include "common/log.hpp"

namespace tovrin::core::showcase::worker {
namespace {

namespace fs = std::filesystem;
using Kind = Outcome::Kind;

constexpr std::string_view kTarget = "tovrin_launcher_core::showcase::worker";
constexpr auto kIdleEnd = std::chrono::seconds(60);
constexpr auto kGamePoll = std::chrono::seconds(1);
constexpr auto kIdlePoll = std::chrono::milliseconds(100);

// Whole seconds only, cut towards zero: 59.9 s does not reach a limit of 60, and a start later
// than the end gives false.
bool at_least(Instant from, Instant to, std::chrono::seconds limit) {
  return std::chrono::duration_cast<std::chrono::seconds>(to - from) >= limit;
}

void log_outcome(const Outcome& outcome) {
  switch (outcome.kind) {
    case Kind::Done:
      return;
    case Kind::Failed:
      common::log::info(kTarget, "the render helper could not render an entry",
                        {{"reason", std::string(state::word(outcome.reason.value_or(Reason::Failed)))}});
      return;
    case Kind::DocumentGone:
      common::log::info(kTarget, "a render job's document went (a clear); dropped");
      return;
    default:
      common::log::warn(kTarget, "a render job did not finish", {{"outcome", std::string(name(outcome.kind))}});
  }
}

// Rendering stops for the rest of the run.
void stop(Work& work, std::string_view why) {
  common::log::error(kTarget, why);
  // The loop reads this on its next round, empties the queue and ends the helper.
  work.unavailable = Reason::NoDevice;
}

// The entry fails: for this run, and (when `keep`) in the index.
std::optional<Reason> fail(Work& work, const queue::Job& job, Reason reason, bool keep) {
  // A failure that is not kept is noted as plain Failed, whatever reason came in, and only in this
  // Work.
  work.failed_now[job.name] = keep ? reason : Reason::Failed;
  // Matches by id alone, so waiting jobs for other parts of the same entry go as well.
  work.queue.drop([&](const queue::Job& waiting) { return waiting.id == job.id; });
  return keep ? std::optional(reason) : std::nullopt;
}

// The mark travels with the queued copy, so an entry gets one retry, whether a death or an
// incomplete run used it up.
std::optional<Reason> once_more(Work& work, const queue::Job& job) {
  if (job.retried) return fail(work, job, Reason::Failed, true);
  queue::Job again = job;
  again.retried = true;
  work.queue.put_back(std::move(again));
  return std::nullopt;
}

std::optional<Reason> death(Work& work, const queue::Job& job) {
  // A set of ids: the same job dying twice counts once towards the three.
  work.died.insert(job.id);
  if (work.died.size() >= 3) {
    stop(work, "render helpers died on three jobs in a row; no more this run");
    return std::nullopt;
  }
  return once_more(work, job);
}

// The index after a job: the failure kept, or the done entry's bytes and
// showing; then the older revisions of a finished arena and the budget.
void update_index(Inner& inner, const queue::Job& job, const Outcome& outcome, std::optional<Reason> failure,
                  Instant end, std::uint64_t kept) {
  const auto& layout = *inner.layout;
  const bool done = outcome.kind == Kind::Done;
  // Measured before the index is locked, so walking the folder does not hold up other users of the
  // index.
  const std::uint64_t measured = done ? cache::size_of(job.folder) : 0;
  auto index = inner.index();
  std::uint64_t generation = 0;
  {
    auto work = inner.work();
    generation = work->generation;
  }
  std::error_code ec;
  // The work lock was released after settling, so the generation is compared again; a failure from
  // an earlier one is not written.
  if (failure && generation != kept) return;
  // A done entry whose folder has gone meanwhile must not get an index record.
  if (done && !fs::is_directory(job.folder, ec)) return;
  if (failure) index->failed[job.name] = *failure;
  if (done) {
    index->set_bytes(job.name, measured);
    index->touch(job.name);
    if (!job.id.lineup) {
      auto poster = state::entry_state(job.folder, Part::poster);
      auto renderer = inner.helper->render_version();
      // Older revisions go only once the new poster is complete, so the arena is not left without
      // one. The renderer version is needed to find their folders.
      if (poster && poster->complete && renderer) {
        for (const auto& dropped : layout.drop_older_revisions(job.build, *renderer, job.id.arena, job.id.revision))
          index->forget(dropped);
        auto work = inner.work();
        // Waiting jobs for older revisions would render what was just dropped: with revision 7
        // done, a job for 6 goes and one for 8 stays.
        work->queue.drop([&](const queue::Job& waiting) {
          return waiting.id.arena == job.id.arena && waiting.id.revision < job.id.revision;
        });
      }
    }
  }
  index->save(layout.root());
  if (!done) return;
  cache::Index copy = *index;
  // budget locks the index again, so it has to be released here; the copy is what the plan is made
  // from.
  index.lock.unlock();
  budget(inner, layout, job, std::move(copy), end, kept);
}

}  // namespace

std::string_view name(Kind kind) {
  switch (kind) {
    case Kind::Done: return "Done";
    case Kind::Failed: return "Failed";
    case Kind::LocalFailure: return "LocalFailure";
    case Kind::Incomplete: return "Incomplete";
    case Kind::Death: return "Death";
    case Kind::DeathAfterProgress: return "DeathAfterProgress";
    case Kind::ComputerTrouble: return "ComputerTrouble";
    case Kind::Panic: return "Panic";
    case Kind::Cancelled: return "Cancelled";
    case Kind::Unreadable: return "Unreadable";
    case Kind::DocumentGone: return "DocumentGone";
    case Kind::StartFailed: return "StartFailed";
    case Kind::NoDevice: return "NoDevice";
    case Kind::Broken: return "Broken";
    case Kind::Interrupted: return "Interrupted";
  }
  return "";
}

void end(Inner& inner, Slot& slot) {
  // The slot is emptied before the process is ended, so it no longer refers to a helper on its way
  // out.
  if (auto helper = std::exchange(slot, nullptr)) helper->end();
  {
    auto work = inner.work();
    work->helper_running = false;
    // Clearing the request, even when no helper was running, keeps the loop from ending over and
    // over, and the wake below tells whoever waits for it.
    work->ending = false;
  }
  inner.wake.notify_all();
}

std::optional<Reason> settle(Work& work, const queue::Job& job, const Outcome& outcome) {
  switch (outcome.kind) {
    // Done and Failed both show a helper that works, so they alone break a series of deaths or
    // troubles.
    case Kind::Done:
      work.died.clear();
      work.troubled.clear();
      return std::nullopt;
    case Kind::Failed:
      work.died.clear();
      work.troubled.clear();
      return fail(work, job, outcome.reason.value_or(Reason::Failed), true);
    // The cause is local and not the entry's, so the failure counts for this run and stays out of
    // the index.
    case Kind::LocalFailure:
    case Kind::Unreadable:
      return fail(work, job, Reason::Failed, false);
    case Kind::Incomplete:
    case Kind::Panic:
      return once_more(work, job);
    case Kind::Death:
      return death(work, job);
    case Kind::DeathAfterProgress: {
      // Up to five deaths that each got further are retried freely; the next counts as a plain
      // death.
      if (job.progress_deaths >= 5) return death(work, job);
      queue::Job again = job;
      ++again.progress_deaths;
      work.queue.put_back(std::move(again));
      return std::nullopt;
    }
    case Kind::ComputerTrouble: {
      // Counted by job id and not reset by a later success, so a second trouble for the same job
      // fails it even when others finished between.
      const std::uint32_t count = ++work.trouble_counts[job.id];
      if (count == 1) {
        work.troubled.insert(job.id);
        if (work.troubled.size() >= 3) {
          stop(work, "render helpers ended with the computer's trouble three times in a row; no more this run");
        } else {
          work.queue.put_back(job);
        }
        return std::nullopt;
      }
      common::log::warn(kTarget, "an entry's helper ended with the computer's trouble twice; not again this run");
      return fail(work, job, Reason::Failed, false);
    }
    case Kind::Cancelled:
    case Kind::DocumentGone:
      return std::nullopt;
    case Kind::StartFailed:
      // The third failed start drops the job instead of queueing it again, as rendering has
      // stopped.
      if (++work.start_failures >= 3) stop(work, "three render helpers in a row never started; no more this run");
      else work.queue.put_back(job);
      return std::nullopt;
    case Kind::NoDevice:
      work.unavailable = Reason::NoDevice;
      return std::nullopt;
    case Kind::Broken:
      work.unavailable = Reason::Failed;
      return std::nullopt;
    // Put back unchanged: an interruption costs the job neither its retry nor a count.
    case Kind::Interrupted:
      work.queue.put_back(job);
      return std::nullopt;
  }
  return std::nullopt;
}

void finish(Inner& inner, const queue::Job& job, const Outcome& outcome, Instant end_at, std::uint64_t kept) {
  log_outcome(outcome);
  std::optional<Reason> failure;
  {
    auto work = inner.work();
    // A result from an earlier generation is not settled, so it cannot requeue or fail anything in
    // the new one. Done is let through, since it only clears counters.
    if (work->generation == kept || outcome.kind == Kind::Done) failure = settle(*work, job, outcome);
  }
  inner.wake.notify_all();
  if (outcome.kind == Kind::DocumentGone) {
    auto access = inner.access();
    access->held.erase(job.id.arena);
    access->confirmed.erase(job.id.arena);
    std::erase_if(access->tried, [&](const auto& pair) { return pair.first == job.id.arena; });
  }
  if (!inner.layout) return;
  if (outcome.kind == Kind::Done || failure) update_index(inner, job, outcome, failure, end_at, kept);
  if (outcome.kind == Kind::Done) return;
  bool same = false;
  {
    auto work = inner.work();
    same = work->generation == kept;
  }
  // An unfinished job may have left files behind; their bytes must count towards the budget too.
  if (same) account(inner, job, end_at, kept);
}

void account(Inner& inner, const queue::Job& job, Instant now, std::uint64_t generation) {
  if (!inner.layout) return;
  std::error_code ec;
  if (!fs::is_directory(job.folder, ec)) return;
  const std::uint64_t bytes = cache::size_of(job.folder);
  auto index = inner.index();
  {
    auto work = inner.work();
    // Checked with the index already locked, after the slow measuring, so bytes from an earlier
    // generation are not recorded.
    if (work->generation != generation) return;
  }
  index->set_bytes(job.name, bytes);
  cache::Index copy = *index;
  index.lock.unlock();
  budget(inner, *inner.layout, job, std::move(copy), now, generation);
}

void budget(Inner& inner, const cache::Layout& layout, const queue::Job& job, cache::Index copy, Instant now,
            std::uint64_t generation) {
  const std::uint64_t total = copy.total();
  // One and a half budgets, held at the largest value instead of wrapping round: a budget of 2 GiB
  // gives 3 GiB.
  const std::uint64_t crowded = inner.budget > std::numeric_limits<std::uint64_t>::max() - inner.budget / 2
                                    ? std::numeric_limits<std::uint64_t>::max()
                                    : inner.budget + inner.budget / 2;
  std::set<std::string> spared;
  {
    auto work = inner.work();
    // Also tidies the shared map: requests 60 s old or older are removed for good, not just passed
    // over.
    std::erase_if(work->wanted, [&](const auto& entry) { return at_least(entry.second, now, kIdleEnd); });
    if (total <= crowded)
      for (const auto& [name, when] : work->wanted) spared.insert(name);
    // The job's own entry is spared even when crowded, or a fresh render could be deleted at once.
    spared.insert(job.name);
  }
  auto plan = copy.plan_under(layout, inner.budget, spared);
  {
    auto index = inner.index();
    {
      auto work = inner.work();
      // The plan was made without locks held; if the generation has changed since, neither the
      // index nor the folders are touched.
      if (work->generation != generation) return;
    }
    if (plan) index->apply(*plan);
    index->save(layout.root());
  }
  if (!plan) return;
  // Folders are removed after both locks are released, so slow deletes do not block other threads.
  for (const auto& trim : plan->trims) layout.remove_dir(trim.gameplay);
  for (const auto& drop : plan->drops)
    if (drop.folder) layout.remove_dir(*drop.folder);
}

void run(std::shared_ptr<Inner> inner, std::shared_ptr<ports::Clock> clock) {
  Slot slot;
  Instant idle_since = clock->now();
  for (;;) {
    // The lock is taken afresh each round and every condition checked again, so a wake without
    // cause does no harm.
    auto work = inner->work();
    auto wait = [&] { inner->wake.wait(work.lock); };
    auto wait_for = [&](auto limit) { inner->wake.wait_for(work.lock, limit); };
    bool end_now = false;
    if (work->ending) {
      end_now = true;
    } else if (work->clearing > 0) {
      if (!slot) {
        wait();
        continue;
      }
      end_now = true;
    } else if (work->unavailable || !inner->render.load()) {
      work->queue.clear();
      if (!slot) {
        wait();
        continue;
      }
      // An unknown answer counts as a running game: rendering goes on only when the game is known
      // not to run.
      end_now = true;
    } else if (inner->game->running() != std::optional<bool>(false)) {
      if (!slot) {
        wait_for(kGamePoll);
        continue;
      }
      end_now = true;
    } else if (work->queue.jobs().empty()) {
      if (!slot) {
        wait();
        continue;
      }
      if (!at_least(idle_since, clock->now(), kIdleEnd)) {
        // Idle time is read from the given clock while this wait runs in real time, hence short
        // waits with a fresh look after each.
        wait_for(kIdlePoll);
        continue;
      }
      end_now = true;
    }
    if (end_now) {
      // end takes the work lock itself, so it must be free by then.
      work.lock.unlock();
      end(*inner, slot);
      continue;
    }

    queue::Job job = *work->queue.take();
    work->current = std::pair{job.id, job.part};
    const std::uint64_t number = ++work->taken;
    // Read under the same lock that took the job, so job and generation belong together.
    const std::uint64_t generation = work->generation;
    work.lock.unlock();

    Outcome outcome;
    try {
      outcome = run_job(*inner, *clock, slot, job, number, generation);
    } catch (const std::exception& e) {
      common::log::error(kTarget, "a render job failed unexpectedly", {{"error", e.what()}});
      // After an exception the conversation may have stopped halfway, so the helper is not kept
      // for the next job.
      end(*inner, slot);
      outcome = Outcome{Kind::LocalFailure, std::nullopt};
    }
    finish(*inner, job, outcome, clock->now(), generation);
    {
      // Cleared only after finish, so the job still shows as current while its index and budget
      // work goes on.
      auto after = inner->work();
      after->current.reset();
    }
    inner->wake.notify_all();
    // The idle minute starts after the bookkeeping, not when the helper fell silent.
    idle_since = clock->now();
  }
}

}  // namespace tovrin::core::showcase::worker
