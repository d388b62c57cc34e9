// A mutex that tasks await instead of blocking a worker: for work that must
// not overlap (one check at a time), held across awaits by design. Waiters
// are served in arrival order.
#pragma once

#include <coroutine>
#include <deque>
#include <mutex>
#include <utility>

#include "core/runtime/task.hpp"

namespace tovrin::core {

class AsyncMutex {
 public:
  // Unlocks when it goes out of scope.
  class Lock {
   public:
    Lock() = default;
    explicit Lock(AsyncMutex* mutex) : mutex_(mutex) {}
    Lock(Lock&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}
    Lock& operator=(Lock&& other) noexcept {
      if (this != &other) {
        release();
        mutex_ = std::exchange(other.mutex_, nullptr);
      }
      return *this;
    }
    ~Lock() { release(); }
    void release() {
      if (auto* m = std::exchange(mutex_, nullptr)) m->unlock();
    }

   private:
    AsyncMutex* mutex_ = nullptr;
  };

  struct LockAwaiter {
    AsyncMutex* mutex;
    bool await_ready() { return mutex->try_lock(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> caller) {
      return mutex->enqueue(caller, caller.promise().runtime);
    }
    Lock await_resume() { return Lock(mutex); }
  };

  // co_await mutex.lock(): resumes holding the mutex.
  LockAwaiter lock() { return {this}; }

 private:
  bool try_lock() {
    std::lock_guard guard(guard_);
    if (locked_) return false;
    locked_ = true;
    return true;
  }
  // False when the mutex was free after all (taken, go on at once).
  bool enqueue(std::coroutine_handle<> waiter, Runtime* runtime) {
    std::lock_guard guard(guard_);
    if (!locked_) {
      locked_ = true;
      return false;
    }
    waiters_.emplace_back(waiter, runtime);
    return true;
  }
  // Hands the mutex to the first waiter, still locked, or frees it.
  void unlock() {
    std::pair<std::coroutine_handle<>, Runtime*> next;
    {
      std::lock_guard guard(guard_);
      if (waiters_.empty()) {
        locked_ = false;
        return;
      }
      next = waiters_.front();
      waiters_.pop_front();
    }
    detail::post(next.second, [h = next.first] { h.resume(); });
  }

  std::mutex guard_;
  bool locked_ = false;
  std::deque<std::pair<std::coroutine_handle<>, Runtime*>> waiters_;
};

}  // namespace tovrin::core
