// A lazy coroutine task used by page handlers and layers, and the awaitables
// that reach the runtime from inside one: the blocking pool, timers, joins,
// time limits with cancellation, and CO_TRY. Kept free of Asio so that
// handler files compile fast (Asio operations: core/runtime/asio_await.hpp).
#pragma once

#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tovrin::core {

class Runtime;

template <class T = void>
class Task;

// Thrown at the next await of a task whose work was cancelled (its time limit
// answered first); it unwinds the task's frames.
struct Cancelled : std::exception {
  const char* what() const noexcept override { return "the task was cancelled"; }
};

// A request to stop, shared by a task and the tasks it awaits. A child with
// a stop of its own also stops when its parent's is requested. Tasks that
// have none of their own share their runtime's, which its end requests.
// Work outside the runtime (the blocking pool, a transfer) sees it through
// token(): a std::stop_token, which libraries below the core take.
class StopState {
 public:
  // A callback given to on_request; it is withdrawn when this goes (after
  // it ran, when it is running on another thread).
  using Registration = std::unique_ptr<std::stop_callback<std::function<void()>>>;

  explicit StopState(std::shared_ptr<StopState> parent = nullptr) : parent_(std::move(parent)) {
    if (parent_) link_.emplace(parent_->source_.get_token(), Forward{this});
  }
  StopState(const StopState&) = delete;
  StopState& operator=(const StopState&) = delete;

  // Runs the callbacks (and the children's), once.
  void request() noexcept { source_.request_stop(); }
  bool requested() const noexcept { return source_.stop_requested(); }
  std::stop_token token() const noexcept { return source_.get_token(); }
  // Runs fn when this stop or a parent's is requested; at once if one was.
  // For work that waits outside the runtime (a service call's connection).
  [[nodiscard]] Registration on_request(std::function<void()> fn) const {
    return std::make_unique<std::stop_callback<std::function<void()>>>(source_.get_token(), std::move(fn));
  }

 private:
  struct Forward {
    StopState* child;
    void operator()() const noexcept { child->request(); }
  };
  std::shared_ptr<StopState> parent_;
  std::stop_source source_;
  // After source_: withdrawn from the parent before this stop goes.
  std::optional<std::stop_callback<Forward>> link_;
};

namespace detail {

// Task frames come from a small cache per thread: a request runs a dozen
// short tasks, and a malloc for each frame shows under load.
void* allocate_frame(std::size_t size);
void free_frame(void* frame, std::size_t size) noexcept;

template <class T>
inline constexpr bool is_expected = false;
template <class V, class E>
inline constexpr bool is_expected<std::expected<V, E>> = true;

struct PromiseBase {
  std::coroutine_handle<> continuation;
  Runtime* runtime = nullptr;
  std::shared_ptr<StopState> stop;
  std::exception_ptr exception;

  bool stop_requested() const noexcept { return stop && stop->requested(); }

  static void* operator new(std::size_t size) { return allocate_frame(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { free_frame(frame, size); }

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
  // The early return of CO_TRY: the task's result becomes the failure.
  template <class E>
  void fail(E&& error) {
    if constexpr (is_expected<T>)
      value.emplace(std::unexpect, std::forward<E>(error));
    else
      value.emplace(std::forward<E>(error));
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
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
      handle.promise().runtime = caller.promise().runtime;
      handle.promise().stop = caller.promise().stop;
    }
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
// A call that after() will make; cancel() drops it, and what it holds, at once.
class Alarm {
 public:
  virtual ~Alarm() = default;
  virtual void cancel() = 0;
};
std::shared_ptr<Alarm> after(Runtime* runtime, std::chrono::nanoseconds delay, std::function<void()> fn);

// A task's time limit as the runtime keeps it: in one list by due time under
// one timer, so that a limit that ends early costs no timer of its own.
class Deadline {
 public:
  virtual ~Deadline() = default;
  // Called once, on a worker, when the limit passes before it is withdrawn.
  virtual void expire() = 0;
  // Keeps the owner alive while expire runs; empty when it is going away.
  virtual std::shared_ptr<void> hold() = 0;

 private:
  friend class Deadlines;
  Deadline* prev_ = nullptr;
  Deadline* next_ = nullptr;
  std::chrono::steady_clock::time_point due_;
  bool linked_ = false;
};
void arm(Runtime* runtime, Deadline& deadline, std::chrono::steady_clock::time_point due);
// Safe to call more than once, and after the limit expired.
void withdraw(Runtime* runtime, Deadline& deadline);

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

// Blocking work may take the awaiting task's stop, to end early once it is
// requested (the runtime's end among others).
template <class F>
inline constexpr bool takes_stop = std::is_invocable_v<F&, std::stop_token>;

template <class F>
using BlockingResult =
    typename std::conditional_t<takes_stop<F>, std::invoke_result<F&, std::stop_token>, std::invoke_result<F&>>::type;

// The stop of tasks started without one: the runtime's end.
std::shared_ptr<StopState> ending(Runtime* runtime);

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

// The stop of the awaiting task: its own, or its runtime's end (empty only
// for a task not started on a runtime).
struct CurrentStop {
  const std::shared_ptr<StopState>* stop = nullptr;
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) noexcept {
    stop = &caller.promise().stop;
    return false;
  }
  std::shared_ptr<StopState> await_resume() noexcept { return *stop; }
};
inline CurrentStop current_stop() { return {}; }

namespace detail {

// The part of every waiting awaiter that notes the caller's runtime and stop,
// and turns a stop into Cancelled when the caller resumes.
struct Waiting {
  Runtime* runtime = nullptr;
  std::shared_ptr<StopState> stop;
  template <class P>
  bool note(std::coroutine_handle<P> caller) {
    runtime = caller.promise().runtime;
    stop = caller.promise().stop;
    return !(stop && stop->requested());
  }
  void check() const {
    if (stop && stop->requested()) throw Cancelled{};
  }
};

template <class F>
struct BlockingAwaiter : Waiting {
  using R = BlockingResult<F>;
  using Stored = std::conditional_t<std::is_void_v<R>, Unit, R>;
  F fn;
  std::shared_ptr<Outcome<Stored>> outcome = std::make_shared<Outcome<Stored>>();
  explicit BlockingAwaiter(F f) : fn(std::move(f)) {}
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) {
    if (!note(caller)) return false;
    Runtime* rt = runtime;
    auto work = std::make_shared<F>(std::move(fn));
    post_blocking(rt, [rt, caller, work, out = outcome, token = stop ? stop->token() : std::stop_token()]() mutable {
      auto call = [&]() -> decltype(auto) {
        if constexpr (takes_stop<F>)
          return (*work)(token);
        else
          return (*work)();
      };
      try {
        if constexpr (std::is_void_v<R>) {
          call();
          out->value.template emplace<1>(Unit{});
        } else {
          out->value.template emplace<1>(call());
        }
      } catch (...) {
        out->value.template emplace<2>(std::current_exception());
      }
      post(rt, [caller] { caller.resume(); });
    });
    return true;
  }
  R await_resume() {
    check();
    if constexpr (std::is_void_v<R>)
      outcome->take();
    else
      return outcome->take();
  }
};

// A sleep ends at its time or, earlier, when its stop is requested: the
// runtime's end then finds no sleeper's timer that keeps its workers busy.
struct SleepState {
  enum Phase { Starting, Waiting, Ended };
  std::atomic<int> phase{Starting};
  Runtime* runtime = nullptr;
  std::coroutine_handle<> waiter;
  std::mutex mutex;
  std::shared_ptr<Alarm> alarm;

  // The alarm's call or the stop's: the sleeper goes on once (at once, if
  // it has not suspended yet).
  void end() {
    if (phase.exchange(Ended) == Waiting) post(runtime, [h = waiter] { h.resume(); });
  }
  void stopped() {
    end();
    std::shared_ptr<Alarm> held;
    {
      std::lock_guard lock(mutex);
      held = std::move(alarm);
    }
    if (held) held->cancel();
  }
};

struct SleepAwaiter : Waiting {
  std::chrono::nanoseconds delay;
  std::shared_ptr<SleepState> state = std::make_shared<SleepState>();
  StopState::Registration woken;
  explicit SleepAwaiter(std::chrono::nanoseconds d) : delay(d) {}
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) {
    if (!note(caller)) return false;
    // Nothing of this awaiter is touched once the phase says Waiting: the
    // caller may then resume on another worker.
    auto s = state;
    Runtime* rt = runtime;
    s->runtime = rt;
    s->waiter = caller;
    if (stop) woken = stop->on_request([s] { s->stopped(); });
    auto alarm = after(rt, delay, [s] { s->end(); });
    bool cut = false;
    {
      std::lock_guard lock(s->mutex);
      if (s->phase.load() == SleepState::Ended)
        cut = true;
      else
        s->alarm = alarm;
    }
    if (cut) alarm->cancel();
    int starting = SleepState::Starting;
    return s->phase.compare_exchange_strong(starting, SleepState::Waiting);
  }
  void await_resume() const { check(); }
};

}  // namespace detail

// co_await blocking(fn): runs fn on the blocking pool and resumes on a worker.
template <class F>
detail::BlockingAwaiter<F> blocking(F fn) {
  return detail::BlockingAwaiter<F>{std::move(fn)};
}

// co_await sleep_for(d): resumes on a worker after d.
inline detail::SleepAwaiter sleep_for(std::chrono::nanoseconds delay) { return detail::SleepAwaiter{delay}; }

namespace detail {

// A detached task's place in its runtime's list of them: the runtime's end
// destroys the ones still waiting, with what their frames hold.
struct Root {
  Runtime* owner = nullptr;
  Root* prev = nullptr;
  Root* next = nullptr;
  bool listed = false;
  std::coroutine_handle<> frame;
};
void enlist(Runtime* runtime, Root& root);
void delist(Root& root) noexcept;

// A coroutine that starts at once and frees itself when done. Its first
// parameter is the runtime whose list it joins.
struct Detached {
  struct promise_type : PromiseBase, Root {
    template <class... Rest>
    explicit promise_type(Runtime* rt, Rest&...) noexcept {
      owner = rt;
    }
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() { delist(*this); }
    Detached get_return_object() {
      frame = std::coroutine_handle<promise_type>::from_promise(*this);
      enlist(owner, *this);
      return {};
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
};

struct ContextSetter {
  Runtime* runtime;
  std::shared_ptr<StopState>* stop;  // see CurrentStop
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> self) noexcept {
    self.promise().runtime = runtime;
    self.promise().stop = std::move(*stop);
    return false;
  }
  void await_resume() noexcept {}
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <class T, class Done>
Detached drive(Runtime* runtime, std::shared_ptr<StopState> stop, Task<T> task, Done done) {
  co_await ContextSetter{runtime, &stop};
  Outcome<Stored<T>> outcome;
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
// A stop, when given, cancels the task at its next await once requested.
// Without a stop of its own, the task stops at the runtime's end.
template <class T, class Done>
void start(Runtime& runtime, Task<T> task, Done done, std::shared_ptr<StopState> stop = nullptr) {
  if (!stop) stop = detail::ending(&runtime);
  detail::post(&runtime, [rt = &runtime, t = std::make_shared<Task<T>>(std::move(task)), d = std::move(done),
                          s = std::move(stop)]() mutable {
    detail::drive(rt, std::move(s), std::move(*t), std::move(d));
  });
}

// The same from a worker thread, without the trip through the queue: the
// task runs here up to its first wait, and done may be called before this
// returns (a task that never waits ends here).
template <class T, class Done>
void start_here(Runtime& runtime, Task<T> task, Done done, std::shared_ptr<StopState> stop = nullptr) {
  if (!stop) stop = detail::ending(&runtime);
  detail::drive(&runtime, std::move(stop), std::move(task), std::move(done));
}

namespace detail {

template <class T>
struct TimeoutState final : Deadline, std::enable_shared_from_this<TimeoutState<T>> {
  // Where the waiting task is: still starting the work (an end then needs
  // no resume), suspended, or resumed.
  enum Phase { Starting, Waiting, Ended };
  std::atomic<bool> settled{false};
  std::atomic<bool> armed{false};  // the limit was given to the runtime
  std::atomic<int> phase{Starting};
  std::optional<Outcome<T>> outcome;
  std::coroutine_handle<> waiter;
  Runtime* runtime = nullptr;  // set with the limit, before the task starts
  // The work's stop, a child of the caller's; shared with the work as a
  // part of this state, without an allocation of its own.
  std::optional<StopState> stop;

  ~TimeoutState() override {
    if (armed.load()) withdraw(runtime, *this);
  }
  // Settle first: the work the stop cuts short must not answer instead.
  void expire() override {
    finish(nullptr);
    stop->request();
  }
  std::shared_ptr<void> hold() override { return this->weak_from_this().lock(); }

  // The work's end, with its outcome, withdraws the limit at once; the
  // limit's end has none.
  void finish(Outcome<T>* result) {
    if (settled.exchange(true)) return;
    if (result) {
      outcome.emplace(std::move(*result));
      if (armed.load()) withdraw(runtime, *this);
    }
    if (phase.exchange(Ended) == Waiting) post(runtime, [h = waiter] { h.resume(); });
  }
};

template <class T>
struct TimeoutAwaiter {
  Task<T> task;
  std::chrono::nanoseconds limit;
  std::shared_ptr<TimeoutState<T>> state = std::make_shared<TimeoutState<T>>();

  bool await_ready() noexcept { return false; }
  // The work starts on this thread; when it ends before its first wait, the
  // caller goes on at once, and the limit was never handed to the runtime.
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) {
    // The caller may resume on another worker once the phase says Waiting: use locals only.
    Runtime* rt = caller.promise().runtime;
    auto shared = state;
    shared->stop.emplace(caller.promise().stop);
    std::shared_ptr<StopState> stop(shared, &*shared->stop);
    shared->waiter = caller;
    shared->runtime = rt;
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit);
    start_here(*rt, std::move(task), [shared](Outcome<T>&& o) { shared->finish(&o); }, std::move(stop));
    if (!shared->settled.load()) {
      // An end on another worker meanwhile sees armed and withdraws, or is seen here.
      shared->armed.store(true);
      arm(rt, *shared, due);
      if (shared->settled.load()) withdraw(rt, *shared);
    }
    int starting = TimeoutState<T>::Starting;
    return shared->phase.compare_exchange_strong(starting, TimeoutState<T>::Waiting);
  }
  std::optional<T> await_resume() {
    if (!state->outcome) return std::nullopt;
    return state->outcome->take();
  }
};

template <class... Ts>
struct WhenAllState {
  std::tuple<std::optional<Outcome<Stored<Ts>>>...> outcomes;
  std::atomic<std::size_t> remaining{sizeof...(Ts)};
  std::coroutine_handle<> waiter;
  Runtime* runtime = nullptr;
};

template <class... Ts>
struct WhenAllAwaiter : Waiting {
  std::tuple<Task<Ts>...> tasks;
  std::shared_ptr<WhenAllState<Ts...>> state = std::make_shared<WhenAllState<Ts...>>();

  explicit WhenAllAwaiter(Task<Ts>... t) : tasks(std::move(t)...) {}
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) {
    if (!note(caller)) return false;
    // The caller may resume on another worker once the last task is started:
    // only locals are touched after that.
    auto shared = state;
    shared->waiter = caller;
    shared->runtime = runtime;
    Runtime* rt = runtime;
    auto stop = this->stop;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (start(*rt, std::move(std::get<I>(tasks)),
             [shared](Outcome<Stored<Ts>> o) {
               std::get<I>(shared->outcomes).emplace(std::move(o));
               if (shared->remaining.fetch_sub(1) == 1)
                 post(shared->runtime, [h = shared->waiter] { h.resume(); });
             },
             stop),
       ...);
    }(std::index_sequence_for<Ts...>{});
    return true;
  }
  std::tuple<Stored<Ts>...> await_resume() {
    check();
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<Stored<Ts>...>{std::get<I>(state->outcomes)->take()...};
    }(std::index_sequence_for<Ts...>{});
  }
};

// CO_TRY's awaiter: ready with the value, or the early return of the failure.
template <class X>
struct Propagate {
  X result;  // the expected itself, or a reference to the caller's
  using Expected = std::remove_cvref_t<X>;
  using Value = typename Expected::value_type;

  bool await_ready() const noexcept { return result.has_value(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) {
    static_assert(!std::is_void_v<decltype(self.promise().take())>, "CO_TRY needs a task with a result");
    self.promise().fail(std::move(result.error()));
    // The task ends here: its awaiter resumes and later destroys this frame.
    auto next = self.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  decltype(auto) await_resume() {
    if constexpr (std::is_void_v<Value>)
      return;
    else if constexpr (std::is_lvalue_reference_v<X>)
      return (*result);
    else
      return Value(std::move(*result));
  }
};

template <class X>
Propagate<X> propagate(X&& result) {
  return Propagate<X>{std::forward<X>(result)};
}

}  // namespace detail

// Races a task against a time limit. On time-out the result is empty and the
// task is cancelled: it stops at its next await.
template <class T>
detail::TimeoutAwaiter<T> with_timeout(Task<T> task, std::chrono::nanoseconds limit) {
  return {std::move(task), limit};
}

// co_await when_all(a(), b(), ...): runs the tasks at once and gives all
// their results, in order, when the last one ends (a void task gives
// detail::Unit). The first exception among them is rethrown.
template <class... Ts>
detail::WhenAllAwaiter<Ts...> when_all(Task<Ts>... tasks) {
  static_assert(sizeof...(Ts) >= 1);
  return detail::WhenAllAwaiter<Ts...>{std::move(tasks)...};
}

}  // namespace tovrin::core

// One-line propagation inside a task, for std::expected values and awaited
// calls alike:
//
//   auto filters = CO_TRY(SetFilters::from_query(request.query));
//   auto me = CO_TRY(co_await ask(state, &ApiClient::me, ctx));
//   CO_TRY(page);    // an expected held by the caller: checked, not moved
//
// yields the value, or ends the task with the error as its result: as
// std::unexpected for a task of std::expected, else converted to the
// task's result type (a page answer from a WebError). It is an await, not
// a statement expression, so it nests in expressions that await.
#define CO_TRY(...) (co_await ::tovrin::core::detail::propagate(__VA_ARGS__))
