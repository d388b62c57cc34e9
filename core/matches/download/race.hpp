// Waits of demo downloads that race a cancel flag and a time limit:
// blocking work run on the pool, and plain pauses. A lost race leaves the
// blocking work to finish unobserved. The awaiting task's stop (the
// runtime's end) ends a race too: it resumes with Cancelled, as every await
// of a stopped task does.
#pragma once

#include <atomic>
#include <chrono>
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "core/runtime/task.hpp"

namespace tovrin::core::matches::download {

using Cancel = std::shared_ptr<const std::atomic<bool>>;
using Clock = std::chrono::steady_clock;

enum class RaceEnd { Done, Cancelled, TimedOut };

namespace detail {

inline constexpr std::chrono::milliseconds kPoll{20};

template <class R>
struct RaceState {
  std::mutex m;
  bool settled = false;
  RaceEnd end = RaceEnd::Done;
  std::shared_ptr<StopState> stop;  // the awaiting task's
  std::optional<R> value;
  std::exception_ptr failure;
  std::coroutine_handle<> waiter;
  Runtime* runtime = nullptr;

  bool settle(RaceEnd why) {
    {
      std::lock_guard lock(m);
      if (settled) return false;
      settled = true;
      end = why;
    }
    core::detail::post(runtime, [h = waiter] { h.resume(); });
    return true;
  }
};

template <class R>
void poll(std::shared_ptr<RaceState<R>> state, Cancel cancel, std::optional<Clock::time_point> until) {
  {
    std::lock_guard lock(state->m);
    if (state->settled) return;
  }
  if ((cancel && cancel->load()) || (state->stop && state->stop->requested())) {
    state->settle(RaceEnd::Cancelled);
    return;
  }
  if (until && Clock::now() >= *until) {
    state->settle(RaceEnd::TimedOut);
    return;
  }
  Runtime* rt = state->runtime;
  core::detail::after(rt, kPoll, [state, cancel, until] { poll(state, cancel, until); });
}

template <class F>
struct RaceAwaiter {
  using R = std::invoke_result_t<F&>;
  F fn;
  Cancel cancel;
  std::optional<Clock::time_point> until;
  std::shared_ptr<RaceState<R>> state = std::make_shared<RaceState<R>>();

  bool await_ready() noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) {
    // Once the work is posted the caller may resume on another thread and
    // free this awaiter with its frame: nothing of it is read after that.
    auto s = state;
    Cancel flag = cancel;
    const std::optional<Clock::time_point> deadline = until;
    s->runtime = caller.promise().runtime;
    s->stop = caller.promise().stop;
    s->waiter = caller;
    auto work = std::make_shared<F>(std::move(fn));
    Runtime* rt = s->runtime;
    core::detail::post_blocking(rt, [s, work] {
      std::optional<R> value;
      std::exception_ptr failure;
      try {
        value.emplace((*work)());
      } catch (...) {
        failure = std::current_exception();
      }
      {
        std::lock_guard lock(s->m);
        if (s->settled) return;
        s->value = std::move(value);
        s->failure = failure;
      }
      s->settle(RaceEnd::Done);
    });
    poll(s, std::move(flag), deadline);
  }
  // Done: the value (a failure of the work is rethrown).
  std::pair<RaceEnd, std::optional<R>> await_resume() {
    if (state->stop && state->stop->requested()) throw Cancelled{};
    if (state->end == RaceEnd::Done && state->failure) std::rethrow_exception(state->failure);
    return {state->end, std::move(state->value)};
  }
};

}  // namespace detail

// co_await race(fn, cancel, until): fn on the blocking pool against the
// cancel flag and an optional time point.
template <class F>
detail::RaceAwaiter<F> race(F fn, Cancel cancel, std::optional<Clock::time_point> until = std::nullopt) {
  return {std::move(fn), std::move(cancel), until};
}

// Sleeps for d unless the flag rises first; false when cancelled.
inline Task<bool> pause(std::chrono::nanoseconds d, Cancel cancel) {
  auto until = Clock::now() + d;
  for (;;) {
    if (cancel && cancel->load()) co_return false;
    auto now = Clock::now();
    if (now >= until) co_return true;
    co_await sleep_for(std::min<std::chrono::nanoseconds>(until - now, detail::kPoll));
  }
}

}  // namespace tovrin::core::matches::download
