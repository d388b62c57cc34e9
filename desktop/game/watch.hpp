// Which running processes are the CS2 game client: a process named "cs2"
// (any letter case) that is not a dedicated server.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/ports.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop::game::watch {

struct Entry {
  std::uint32_t pid = 0;
  std::string name;  // the short name the kernel reports
};

// The process table, read in two steps: first ids and names of all
// processes, then the command lines of a few.
class ProcessList {
 public:
  virtual ~ProcessList() = default;
  // Reads the whole table again, without command lines.
  virtual void refresh() = 0;
  virtual std::vector<Entry> entries() const = 0;
  // Reads the command lines of these processes; none for one that is gone.
  virtual void refresh_arguments(const std::vector<std::uint32_t>& pids) = 0;
  virtual std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const = 0;
};

// Over /proc.
class SystemProcessList final : public ProcessList {
 public:
  void refresh() override;
  std::vector<Entry> entries() const override { return entries_; }
  void refresh_arguments(const std::vector<std::uint32_t>& pids) override;
  std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const override;

 private:
  std::vector<Entry> entries_;
  std::vector<std::pair<std::uint32_t, std::vector<std::string>>> arguments_;
};

// Whether a process of this short name and command line is the game.
bool is_game(std::string_view name, const std::vector<std::string>& arguments);

// Refreshes the list and gives the ids of the running game clients, in the
// table's order.
std::vector<std::uint32_t> game_pids(ProcessList& list);

// Makes the watcher's process list; an error text when the table cannot be
// read at all.
using ListMaker = std::function<std::expected<std::unique_ptr<ProcessList>, std::string>()>;
ListMaker system_list();

}  // namespace tovrin::desktop::game::watch

namespace tovrin::desktop::game {

// Whether the game runs: no answer yet, not running or running. Written by
// the watcher alone; followers hear of each change.
class GameWatchState final : public core::ports::GameWatch, public std::enable_shared_from_this<GameWatchState> {
 public:
  static std::shared_ptr<GameWatchState> create();
  GameWatchState() = default;

  std::optional<bool> running() const override;
  // Stores the flag; followers are told only when it changed.
  void write(bool running);
  // Raised by every change.
  std::uint64_t version() const;
  // See watch::follow.
  void add_follower(core::Runtime& runtime, std::function<void(bool)> action);

 private:
  struct Follower;
  void tell(const std::shared_ptr<Follower>& follower);
  mutable std::mutex mutex_;
  std::optional<bool> value_;
  std::uint64_t version_ = 0;
  std::vector<std::shared_ptr<Follower>> followers_;
};

}  // namespace tovrin::desktop::game

namespace tovrin::desktop::game::watch {

// Starts the watcher on the runtime and returns at once: a look every 2 s
// (the first at once) on the blocking pool, "CS2 started" and "CS2 stopped"
// in the log, the flag written after each look. The list maker is for tests.
void spawn(core::Runtime& runtime, std::shared_ptr<GameWatchState> state, ListMaker make_list = system_list());

// Calls the action with the new flag each time the game starts or stops
// (no answer yet counts as not running; nothing is called for it). Calls
// run on the runtime, one at a time, in order.
void follow(core::Runtime& runtime, const std::shared_ptr<GameWatchState>& state, std::function<void(bool)> action);

}  // namespace tovrin::desktop::game::watch
