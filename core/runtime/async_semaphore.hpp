// A counting semaphore that tasks await instead of blocking a worker: at
// most `permits` holders at once, waiters served in arrival order.
#pragma once

#include <coroutine>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "core/runtime/task.hpp"

namespace tovrin::core {

class AsyncSemaphore {
 public:
  explicit AsyncSemaphore(std::size_t permits) : free_(permits) {}

  // Gives its permit back when it goes out of scope.
  class Permit {
   public:
    Permit() = default;
    explicit Permit(AsyncSemaphore* owner) : owner_(owner) {}
    Permit(Permit&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
    Permit& operator=(Permit&& other) noexcept {
      if (this != &other) {
        release();
        owner_ = std::exchange(other.owner_, nullptr);
      }
      return *this;
    }
    ~Permit() { release(); }
    void release() {
      if (auto* o = std::exchange(owner_, nullptr)) o->give_back();
    }

   private:
    AsyncSemaphore* owner_ = nullptr;
  };

  struct Awaiter {
    AsyncSemaphore* owner;
    bool await_ready() { return owner->try_take(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> caller) {
      return owner->wait(caller, caller.promise().runtime);
    }
    Permit await_resume() { return Permit(owner); }
  };

  // co_await semaphore.acquire(): resumes holding a permit.
  Awaiter acquire() { return {this}; }

 private:
  bool try_take() {
    std::lock_guard guard(mutex_);
    if (free_ == 0) return false;
    --free_;
    return true;
  }
  // False when a permit came free meanwhile (taken: go on at once).
  bool wait(std::coroutine_handle<> waiter, Runtime* runtime) {
    std::lock_guard guard(mutex_);
    if (free_ > 0) {
      --free_;
      return false;
    }
    waiters_.emplace_back(waiter, runtime);
    return true;
  }
  // Hands the permit to the first waiter, or makes it free.
  void give_back() {
    std::pair<std::coroutine_handle<>, Runtime*> next;
    {
      std::lock_guard guard(mutex_);
      if (waiters_.empty()) {
        ++free_;
        return;
      }
      next = waiters_.front();
      waiters_.pop_front();
    }
    detail::post(next.second, [h = next.first] { h.resume(); });
  }

  std::mutex mutex_;
  std::size_t free_;
  std::deque<std::pair<std::coroutine_handle<>, Runtime*>> waiters_;
};

}  // namespace tovrin::core
