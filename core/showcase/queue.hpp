// The showcase's render jobs waiting for the worker: one per entry, the
// biggest part first, put-back jobs ahead of asked ones of the same part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/showcase/state.hpp"

namespace tovrin::core::showcase::queue {

using state::Part;

// One entry: an arena, or one of its lineups, at one document revision.
struct EntryId {
  std::string arena;
  std::optional<std::string> lineup;
  std::int32_t revision = 0;
  friend bool operator==(const EntryId&, const EntryId&) = default;
  friend auto operator<=>(const EntryId&, const EntryId&) = default;
};

struct Job {
  EntryId id;
  std::filesystem::path folder;    // the entry folder
  std::string name;                // its entry name
  std::filesystem::path document;  // the stored document of (arena, revision)
  std::filesystem::path install;   // the game installation's root
  std::string build;
  std::int64_t seq = 0;
  Part part = Part::poster;
  bool retried = false;
  std::uint8_t progress_deaths = 0;
};

class Queue {
 public:
  // False when a job of the entry for at least this part waits already.
  bool ask(Job job);
  bool has(const EntryId& entry, Part part) const;
  void put_back(Job job);
  // The waiting job of the greatest part, the smallest seq among equals.
  std::optional<Job> take();
  void clear() { jobs_.clear(); }
  // Drops the waiting jobs the predicate picks.
  template <class Pick>
  void drop(Pick pick) {
    std::erase_if(jobs_, pick);
  }
  const std::vector<Job>& jobs() const { return jobs_; }

 private:
  std::vector<Job> jobs_;
  std::int64_t next_ = 0;
  std::int64_t front_ = 0;
};

}  // namespace tovrin::core::showcase::queue
