// The showcase's shared state behind its three locks: the worker's queue and
// marks (Work), the cache index, and the per-account and per-document
// bookkeeping (Access). A thread holding two locks takes the index lock
// before the work lock; the access lock is never held with another.
// Included by the showcase's own sources and tests.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ports/ports.hpp"
#include "core/runtime/async_mutex.hpp"
#include "core/runtime/async_semaphore.hpp"
#include "core/showcase/account.hpp"
#include "core/showcase/cache.hpp"
#include "core/showcase/documents.hpp"
#include "core/showcase/index.hpp"
#include "core/showcase/queue.hpp"
#include "core/showcase/state.hpp"

namespace tovrin::core::showcase {

using Instant = std::chrono::steady_clock::time_point;
using queue::EntryId;
using state::Part;
using state::Reason;
using Ask = state::ShowcaseAsk;
using Document = std::shared_ptr<const documents::ArenaDocument>;

inline constexpr std::string_view kTarget = "tovrin_launcher_core::showcase";

struct Work {
  queue::Queue queue;
  std::optional<std::pair<EntryId, Part>> current;
  std::set<EntryId> died;
  std::set<EntryId> troubled;
  std::map<EntryId, std::uint32_t> trouble_counts;
  std::map<std::string, Instant> wanted;       // entry name -> last ask beyond the poster
  std::map<std::string, Reason> failed_now;   // entry name -> this run's failure
  std::uint64_t taken = 0;
  std::uint64_t generation = 0;
  std::uint32_t start_failures = 0;
  std::uint32_t clearing = 0;
  bool helper_running = false;
  bool ending = false;
  bool started = false;
  std::optional<Reason> unavailable;
};

struct Access {
  std::map<Digest, std::set<std::string>> shown;
  std::set<std::pair<Digest, std::string>> not_found;
  std::set<std::pair<Digest, std::string>> fetching;
  std::set<Digest> refused;
  std::set<std::string> confirmed;
  std::set<std::pair<std::string, std::int32_t>> tried;
  std::map<std::string, Instant> not_before;
  std::set<std::pair<std::string, std::int32_t>> unusable;
  std::map<std::string, Document> held;
};

// What one states call learns before it answers.
struct Context {
  std::string build;
  std::filesystem::path install;
  Instant now;
  std::uint32_t renderer = 0;
};

// A fetch the answering wants: an arena at a revision, or its newest.
using WantedDocument = std::pair<std::string, std::optional<std::int32_t>>;

// A value behind a lock, held for the guard's life.
template <class T>
class Guard {
 public:
  Guard(std::mutex& mutex, T& value) : lock(mutex), value_(&value) {}
  T* operator->() const { return value_; }
  T& operator*() const { return *value_; }
  std::unique_lock<std::mutex> lock;

 private:
  T* value_;
};

struct Inner {
  Inner(std::optional<cache::Layout> layout, std::shared_ptr<ports::RenderHelper> helper,
        std::shared_ptr<ports::GameWatch> game, bool render)
      : layout(std::move(layout)), helper(std::move(helper)), game(std::move(game)), render(render) {}

  const std::optional<cache::Layout> layout;
  const std::shared_ptr<ports::RenderHelper> helper;
  const std::shared_ptr<ports::GameWatch> game;
  const std::uint64_t budget = 2147483648;
  AsyncSemaphore fetch_permits{3};
  AsyncMutex prepared_lock;
  std::optional<std::string> prepared;  // held under prepared_lock
  std::condition_variable wake;         // waited on with the work lock
  std::atomic<bool> render;             // written under the work lock

  Guard<Work> work() { return {work_mutex_, work_}; }
  Guard<cache::Index> index() { return {index_mutex_, index_}; }
  Guard<Access> access() { return {access_mutex_, access_}; }

  bool shown(const Digest& digest, const std::string& arena);
  void mark_shown(const Digest& digest, const std::string& arena);

  // The states of the asks and the documents to fetch (answer.cpp). Blocking.
  std::pair<std::vector<state::ShowcaseState>, std::vector<WantedDocument>> answer(const Context& context,
                                                                                   const Digest& digest,
                                                                                   const std::vector<Ask>& asks);
  state::ShowcaseState answer_one(const Context& context, const Digest& digest, const Ask& ask, bool active,
                                  std::vector<WantedDocument>& fetches, std::vector<std::string>& ready);

  // The index of the build and renderer, read or rebuilt. Blocking.
  cache::Index load_index(std::string_view build, std::uint32_t renderer);

  // Documents (documents.cpp); blocking, on the blocking pool.
  std::expected<Document, documents::DocumentError> held(const std::string& arena, std::int32_t revision);
  void keep(const std::string& arena, Document document);
  std::expected<Document, documents::DocumentError> store(const std::string& arena, std::int32_t revision,
                                                          const common::json::Value& value);
  std::optional<std::int32_t> newest(const std::string& arena);
  void forget_held(const std::string& arena, std::int32_t revision);

 private:
  std::mutex work_mutex_;
  Work work_;
  std::mutex index_mutex_;
  cache::Index index_;
  std::mutex access_mutex_;
  Access access_;
};

// Asks the worker to end the render helper and waits for it at most 3 s;
// nothing before the worker started.
void end_helper(Inner& inner);

// A blocking job on the pool; the fallback when it throws.
template <class F, class R>
Task<R> blocking_or(F job, R fallback) {
  try {
    co_return co_await blocking([&job] { return job(); });
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    co_return fallback;
  }
}

}  // namespace tovrin::core::showcase
