/*
 * Looks through the process list every two seconds for a running game and passes changes on to
 * followers. The watch loop writes each result into GameWatchState, which drops repeats and posts
 * a call to the runtime for each follower. The follower's call then reads the current value itself
 * and runs its action only if that differs from what it last saw. A watch that cannot go on writes
 * false before it ends, so followers are not left believing the game runs.
 */
#include "desktop/game/watch.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "core/runtime/runtime.hpp"
#include "core/runtime/task.hpp"
#include "desktop/processes.hpp"

namespace tovrin::desktop::game::watch {

void SystemProcessList::refresh() {
  // Emptied first, so a failed listing leaves no entries and reads as no game running.
  entries_.clear();
  arguments_.clear();
  auto all = processes::list();
  if (!all) return;
  for (auto& process : *all) entries_.push_back({process.pid, std::move(process.name)});
}

void SystemProcessList::refresh_arguments(const std::vector<std::uint32_t>& pids) {
  for (std::uint32_t pid : pids) {
    // The old arguments go before the new read, so a process whose arguments can no longer be read
    // has none instead of stale ones.
    std::erase_if(arguments_, [pid](const auto& kept) { return kept.first == pid; });
    if (auto args = processes::arguments(pid)) arguments_.emplace_back(pid, std::move(*args));
  }
}

std::optional<std::vector<std::string>> SystemProcessList::arguments(std::uint32_t pid) const {
  for (const auto& [id, args] : arguments_)
    if (id == pid) return args;
  return std::nullopt;
}

bool is_game(std::string_view name, const std::vector<std::string>& arguments) {
  if (!common::iequals(name, "cs2")) return false;
  return std::none_of(arguments.begin(), arguments.end(),
                      [](const std::string& argument) { return common::iequals(argument, "-dedicated"); });
}

// Works in two passes, so arguments are read only for processes with the right name. Given 10
// "cs2", 11 "cs2" with "-dedicated" and 12 "bash", it asks for the arguments of 10 and 11 and
// returns 10. A process whose arguments cannot be read, perhaps because it has just ended, is left
// out.
std::vector<std::uint32_t> game_pids(ProcessList& list) {
  list.refresh();
  std::vector<std::uint32_t> named;
  std::vector<std::string> names;
  for (const auto& entry : list.entries())
    if (common::iequals(entry.name, "cs2")) {
      named.push_back(entry.pid);
      names.push_back(entry.name);
    }
  if (named.empty()) return {};
  list.refresh_arguments(named);
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < named.size(); ++i) {
    auto args = list.arguments(named[i]);
    if (args && is_game(names[i], *args)) out.push_back(named[i]);
  }
  return out;
}

}  // namespace tovrin::desktop::game::watch

namespace tovrin::desktop::game {

struct GameWatchState::Follower {
  core::Runtime* runtime = nullptr;
  std::function<void(bool)> action;
  std::mutex mutex;  // one call at a time
  // Guarded by mutex. Starting at false means a follower hears nothing until the game is first
  // seen running.
  bool last = false;
};

std::shared_ptr<GameWatchState> GameWatchState::create() { return std::make_shared<GameWatchState>(); }

std::optional<bool> GameWatchState::running() const {
  std::lock_guard lock(mutex_);
  return value_;
}

std::uint64_t GameWatchState::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

void GameWatchState::write(bool running) {
  std::vector<std::shared_ptr<Follower>> followers;
  {
    std::lock_guard lock(mutex_);
    // An empty value_ does not equal false, so the first write is stored and counted even when the
    // game is closed.
    if (value_ == running) return;
    value_ = running;
    ++version_;
    followers = followers_;
  }
  // Done on a copy after the lock is released, because the follower's call takes mutex_ again
  // through running().
  for (const auto& follower : followers) tell(follower);
}

void GameWatchState::add_follower(core::Runtime& runtime, std::function<void(bool)> action) {
  auto follower = std::make_shared<Follower>();
  follower->runtime = &runtime;
  follower->action = std::move(action);
  {
    std::lock_guard lock(mutex_);
    followers_.push_back(follower);
  }
  // Tells a follower that joins while the game already runs. Should a write slip in before this,
  // the extra call finds nothing new and does nothing.
  tell(follower);
}

// Each call reads the value anew, so calls that run late still see the
// changes in order and a change back and forth in between calls nothing.
void GameWatchState::tell(const std::shared_ptr<Follower>& follower) {
  // Weak, so a queued call does not keep the state alive. This needs the state to be owned by a
  // shared pointer, as create() makes it.
  std::weak_ptr<GameWatchState> weak = weak_from_this();
  follower->runtime->post([weak, follower] {
    auto state = weak.lock();
    if (!state) return;
    // Taken before the value is read; otherwise two calls could read in one order and act in the
    // other.
    std::lock_guard lock(follower->mutex);
    const bool now = state->running().value_or(false);
    if (now == follower->last) return;
    follower->last = now;
    follower->action(now);
  });
}

}  // namespace tovrin::desktop::game

namespace tovrin::desktop::game::watch {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher::game::watch";
constexpr auto kPeriod = std::chrono::seconds(2);

core::Task<void> watch_loop(std::shared_ptr<GameWatchState> state, ListMaker make_list) {
  auto made = make_list();
  if (!made) {
    common::log::error(kTarget, "the CS2 watch cannot read processes; counted as closed", {{"error", made.error()}});
    state->write(false);
    co_return;
  }
  std::unique_ptr<ProcessList> list = std::move(*made);
  bool last = false;
  auto due = std::chrono::steady_clock::now();
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (due > now) co_await core::sleep_for(due - now);
    // A late look moves the schedule back instead of bunching looks up.
    due = std::max(due, std::chrono::steady_clock::now()) + kPeriod;
    // A look that throws counts as a failed look.
    std::optional<bool> looked;
    co_await core::blocking([&] {
      try {
        looked = !game_pids(*list).empty();
      } catch (...) {
        looked.reset();
      }
    });
    if (!looked) {
      common::log::error(kTarget, "the CS2 watch stopped; counted as closed from now on");
      state->write(false);
      co_return;
    }
    // last serves only these log lines; write() does its own check for repeats.
    if (!last && *looked) common::log::info(kTarget, "CS2 started");
    if (last && !*looked) common::log::info(kTarget, "CS2 stopped");
    state->write(*looked);
    last = *looked;
  }
}

}  // namespace

ListMaker system_list() {
  // The check for /proc runs when the watch loop calls the maker, not when system_list() is
  // called.
  return []() -> std::expected<std::unique_ptr<ProcessList>, std::string> {
    if (!std::filesystem::is_directory("/proc")) return std::unexpected(std::string("/proc is not mounted"));
    return std::make_unique<SystemProcessList>();
  };
}

void spawn(core::Runtime& runtime, std::shared_ptr<GameWatchState> state, ListMaker make_list) {
  runtime.spawn(watch_loop(std::move(state), std::move(make_list)));
}

void follow(core::Runtime& runtime, const std::shared_ptr<GameWatchState>& state, std::function<void(bool)> action) {
  state->add_follower(runtime, std::move(action));
}

}  // namespace tovrin::desktop::game::watch
