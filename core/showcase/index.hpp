// The showcase cache's bookkeeping, kept as "index.json": the bytes of every
// entry folder and when its pictures were last shown (a sequence number),
// the entries whose rendering failed, and the byte-budget plan that gives up
// clips first and then whole entries. No lock of its own: the service keeps
// the shared index behind one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/showcase/cache.hpp"
#include "core/showcase/state.hpp"

namespace tovrin::core::showcase::cache {

struct IndexEntry {
  std::uint64_t bytes = 0;
  std::uint64_t shown = 0;  // the index's seq when last shown; 0 not since made
  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

struct Eviction {
  struct Trim {
    std::string name;
    std::uint64_t kept = 0;  // what the entry holds without its clip
    path gameplay;
  };
  struct Drop {
    std::string name;
    std::optional<path> folder;  // none for a name that is no place
  };
  std::vector<Trim> trims;
  std::vector<Drop> drops;
};

struct Index {
  std::map<std::string, IndexEntry> entries;  // by entry name, byte order
  std::map<std::string, state::Reason> failed;
  std::uint64_t seq = 0;

  // "index.json" of the showcase folder, records of ill-formed names
  // dropped; none when it cannot be read.
  static std::optional<Index> read(const path& folder);
  // Writes "index.json"; a failure is logged.
  void save(const path& folder) const;
  std::string to_json() const;

  std::uint64_t total() const;
  // Advances the clock and marks the entry shown, making it when unknown.
  void touch(const std::string& name);
  void set_bytes(const std::string& name, std::uint64_t bytes);
  // Every entry and failure equal to the prefix or below it.
  void forget(const std::string& prefix);
  // None within the budget; else clips of the longest unshown entries first,
  // then whole entries, until the total fits. Changes nothing.
  std::optional<Eviction> plan_under(const Layout& layout, std::uint64_t budget,
                                     const std::set<std::string>& protected_names) const;
  void apply(const Eviction& eviction);

  friend bool operator==(const Index&, const Index&) = default;
};

}  // namespace tovrin::core::showcase::cache
