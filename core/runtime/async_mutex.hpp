// A mutual-exclusion lock for tasks: a task that finds it held is parked,
// not its thread, and resumes on a worker when the holder lets go.
#pragma once

#include <coroutine>
#include <deque>
#include <mutex>
#include <utility>

#include "core/runtime/task.hpp"

namespace tovrin::core {

class AsyncMutex {
 public:
  class Guard {
   public:
    Guard() = default;
    explicit Guard(AsyncMutex* m) : mutex_(m) {}
    Guard(Guard&& o) noexcept : mutex_(std::exchange(o.mutex_, nullptr)) {}
    Guard& operator=(Guard&& o) noexcept {
      if (this != &o) {
        release();
        mutex_ = std::exchange(o.mutex_, nullptr);
      }
      return *this;
    }
    ~Guard() { release(); }
    void release() {
      if (auto* m = std::exchange(mutex_, nullptr)) m->unlock();
    }

   private:
    AsyncMutex* mutex_ = nullptr;
  };

  struct LockAwaiter {
    AsyncMutex* mutex;
    Runtime* runtime = nullptr;
    bool await_ready() noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> caller) {
      runtime = caller.promise().runtime;
      std::lock_guard lock(mutex->state_);
      if (!mutex->held_) {
        mutex->held_ = true;
        return false;
      }
      mutex->waiters_.push_back({caller, runtime});
      return true;
    }
    Guard await_resume() noexcept { return Guard(mutex); }
  };

  // co_await lock(): the guard frees the lock when it goes.
  LockAwaiter lock() { return LockAwaiter{this}; }

  bool held() const {
    std::lock_guard lock(state_);
    return held_;
  }

 private:
  struct Waiter {
    std::coroutine_handle<> handle;
    Runtime* runtime;
  };

  void unlock() {
    Waiter next{};
    {
      std::lock_guard lock(state_);
      if (waiters_.empty()) {
        held_ = false;
        return;
      }
      // The lock passes straight to the next waiter.
      next = waiters_.front();
      waiters_.pop_front();
    }
    detail::post(next.runtime, [h = next.handle] { h.resume(); });
  }

  mutable std::mutex state_;
  bool held_ = false;
  std::deque<Waiter> waiters_;
};

}  // namespace tovrin::core
