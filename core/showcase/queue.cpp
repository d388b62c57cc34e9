/*
 * Jobs lie unsorted in a vector and take scans for the next one. ask numbers jobs upwards and
 * put_back downwards from zero, so returned jobs sort first, the latest of them foremost.
 */
#include "core/showcase/queue.hpp"

#include <algorithm>

namespace tovrin::core::showcase::queue {

bool Queue::ask(Job job) {
  auto same = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.id == job.id; });
  if (same != jobs_.end()) {
    if (same->part >= job.part) return false;
    // A bigger ask replaces the waiting job but inherits its retry and death marks, so asking
    // again does not reset them.
    job.retried = same->retried;
    job.progress_deaths = same->progress_deaths;
    jobs_.erase(same);
  }
  job.seq = ++next_;
  jobs_.push_back(std::move(job));
  return true;
}

bool Queue::has(const EntryId& entry, Part part) const {
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.id == entry && j.part >= part; });
}

void Queue::put_back(Job job) {
  auto same = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.id == job.id; });
  if (same != jobs_.end()) {
    same->part = std::max(same->part, job.part);
    same->retried = same->retried || job.retried;
    same->progress_deaths = std::max(same->progress_deaths, job.progress_deaths);
    return;
  }
  job.seq = --front_;
  jobs_.push_back(std::move(job));
}

std::optional<Job> Queue::take() {
  if (jobs_.empty()) return std::nullopt;
  auto best = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
    // Reversed on purpose: min_element then yields the greatest part.
    if (a.part != b.part) return a.part > b.part;
    return a.seq < b.seq;
  });
  Job taken = std::move(*best);
  jobs_.erase(best);
  return taken;
}

}  // namespace tovrin::core::showcase::queue
