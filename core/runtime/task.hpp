// A lazy coroutine task used by page handlers and layers, and the awaitables
// that reach the runtime (blocking pool, timers) from inside one. Kept free of
// Asio so that handler files compile fast.
#pragma once

#include <atomic>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tovrin::core {

class Runtime;

template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;
  Runtime* runtime = nullptr;
  std::exception_ptr exception;

  std::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      auto next = self.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T take() {
    if (exception) std::rethrow_exception(exception);
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void take() {
    if (exception) std::rethrow_exception(exception);
  }
};

template <class T>
struct TaskAwaiter {
  std::coroutine_handle<Promise<T>> handle;
  bool await_ready() noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    handle.promise().continuation = caller;
    if constexpr (std::is_base_of_v<PromiseBase, P>) handle.promise().runtime = caller.promise().runtime;
    return handle;
  }
  T await_resume() { return handle.promise().take(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using value_type = T;

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a task runs it on the awaiting coroutine's runtime.
  auto operator co_await() && noexcept { return detail::TaskAwaiter<T>{handle_}; }

  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>{std::coroutine_handle<Promise<T>>::from_promise(*this)};
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>{std::coroutine_handle<Promise<void>>::from_promise(*this)};
}

// The runtime services a task may use; implemented by Runtime.
void post(Runtime* runtime, std::function<void()> fn);
void post_blocking(Runtime* runtime, std::function<void()> fn);
void after(Runtime* runtime, std::chrono::nanoseconds delay, std::function<void()> fn);

// Holds the result of work that finishes on another thread.
template <class T>
struct Outcome {
  std::variant<std::monostate, T, std::exception_ptr> value;
  T take() {
    if (auto* e = std::get_if<std::exception_ptr>(&value)) std::rethrow_exception(*e);
    return std::move(std::get<T>(value));
  }
};
struct Unit {};

template <class F>
using BlockingResult = std::invoke_result_t<F&>;

}  // namespace detail

// The runtime of the awaiting task.
struct CurrentRuntime {
  Runtime* runtime = nullptr;
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) noexcept {
    runtime = caller.promise().runtime;
    return false;
  }
  Runtime* await_resume() noexcept { return runtime; }
};
inline CurrentRuntime current_runtime() { return {}; }

namespace detail {

template <class F>
struct BlockingAwaiter {
  using R = BlockingResult<F>;
  using Stored = std::conditional_t<std::is_void_v<R>, Unit, R>;
  F fn;
  std::shared_ptr<Outcome<Stored>> outcome = std::make_shared<Outcome<Stored>>();
  bool await_ready() noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) {
    Runtime* rt = caller.promise().runtime;
    auto work = std::make_shared<F>(std::move(fn));
    post_blocking(rt, [rt, caller, work, out = outcome]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          (*work)();
          out->value.template emplace<1>(Unit{});
        } else {
          out->value.template emplace<1>((*work)());
        }
      } catch (...) {
        out->value.template emplace<2>(std::current_exception());
      }
      post(rt, [caller] { caller.resume(); });
    });
  }
  R await_resume() {
    if constexpr (std::is_void_v<R>)
      outcome->take();
    else
      return outcome->take();
  }
};

struct SleepAwaiter {
  std::chrono::nanoseconds delay;
  bool await_ready() noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) {
    Runtime* rt = caller.promise().runtime;
    after(rt, delay, [rt, caller] { post(rt, [caller] { caller.resume(); }); });
  }
  void await_resume() noexcept {}
};

}  // namespace detail

// co_await blocking(fn): runs fn on the blocking pool and resumes on a worker.
template <class F>
detail::BlockingAwaiter<F> blocking(F fn) {
  return {std::move(fn)};
}

// co_await sleep_for(d): resumes on a worker after d.
inline detail::SleepAwaiter sleep_for(std::chrono::nanoseconds delay) { return {delay}; }

namespace detail {

// A coroutine that starts at once and frees itself when done.
struct Detached {
  struct promise_type : PromiseBase {
    Detached get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
};

struct RuntimeSetter {
  Runtime* runtime;
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> self) noexcept {
    self.promise().runtime = runtime;
    return false;
  }
  void await_resume() noexcept {}
};

template <class T, class Done>
Detached drive(Runtime* runtime, Task<T> task, Done done) {
  co_await RuntimeSetter{runtime};
  using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;
  Outcome<Stored> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      outcome.value.template emplace<1>(Unit{});
    } else {
      outcome.value.template emplace<1>(co_await std::move(task));
    }
  } catch (...) {
    outcome.value.template emplace<2>(std::current_exception());
  }
  done(std::move(outcome));
}

}  // namespace detail

// Starts a task on the runtime; done receives its Outcome on a worker thread.
template <class T, class Done>
void start(Runtime& runtime, Task<T> task, Done done) {
  detail::post(&runtime, [rt = &runtime, t = std::make_shared<Task<T>>(std::move(task)),
                          d = std::move(done)]() mutable {
    detail::drive(rt, std::move(*t), std::move(d));
  });
}

namespace detail {

template <class T>
struct TimeoutState {
  std::atomic<bool> settled{false};
  std::optional<Outcome<T>> outcome;
  std::coroutine_handle<> waiter;

  void finish(Runtime* rt, std::optional<Outcome<T>> result) {
    if (settled.exchange(true)) return;
    outcome = std::move(result);
    post(rt, [h = waiter] { h.resume(); });
  }
};

template <class T>
struct TimeoutAwaiter {
  Task<T> task;
  std::chrono::nanoseconds limit;
  std::shared_ptr<TimeoutState<T>> state = std::make_shared<TimeoutState<T>>();

  bool await_ready() noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) {
    // The caller may resume on another worker before this returns: use locals only.
    Runtime* rt = caller.promise().runtime;
    auto shared = state;
    auto limit_copy = limit;
    shared->waiter = caller;
    start(*rt, std::move(task), [shared, rt](Outcome<T> o) { shared->finish(rt, std::move(o)); });
    after(rt, limit_copy, [shared, rt] { shared->finish(rt, std::nullopt); });
  }
  std::optional<T> await_resume() {
    if (!state->outcome) return std::nullopt;
    return state->outcome->take();
  }
};

}  // namespace detail

// Races a task against a time limit; on time-out the task goes on to its end
// unobserved and the result is empty.
template <class T>
detail::TimeoutAwaiter<T> with_timeout(Task<T> task, std::chrono::nanoseconds limit) {
  return {std::move(task), limit};
}

}  // namespace tovrin::core
