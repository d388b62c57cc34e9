// The program's one asynchronous runtime: an io_context run by worker
// threads, and a pool for blocking work. Created once at start and handed
// down; tasks reach it through co_await blocking(...) and sleep_for(...).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

#include "core/runtime/task.hpp"

namespace boost::asio {
class io_context;
}

namespace tovrin::core {

class Runtime {
 public:
  struct Options {
    int workers = 0;           // 0: one per core the process may run on
    int blocking_threads = 0;  // 0: 16
    // On destruction, how long work in flight may go on before it is dropped.
    std::chrono::milliseconds drain{1000};
    // Then how long blocking work may take to end once told of the end.
    std::chrono::milliseconds blocking_drain{3000};
    // Past blocking_drain the process ends at once, with the status its
    // owner told (end_with), rather than wait on: for a program, whose files
    // are each written whole (a name lookup never hears of the end).
    bool end_process_when_overdue = false;
  };

  Runtime();
  explicit Runtime(Options options);
  // Requests the end: tasks stop at their next await (Cancelled), sleeps end
  // at once, blocking work that takes a stop token sees it requested. Lets
  // work in flight finish (up to the drain time), then stops, waits for the
  // blocking work (see blocking_drain), and destroys the detached tasks
  // still waiting (their frames unwind).
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The status the program ends with, told before the runtime goes: an end
  // past blocking_drain ends the process with it (0 until told). Answers
  // it, for `return runtime.end_with(status);`.
  int end_with(int status);

  void post(std::function<void()> fn);
  void post_blocking(std::function<void()> fn);
  std::shared_ptr<detail::Alarm> after(std::chrono::nanoseconds delay, std::function<void()> fn);

  // Starts a task detached; its failure is logged.
  void spawn(Task<void> task);

  // Runs a task to its end from a thread that is not a worker.
  template <class T>
  T run(Task<T> task);

  boost::asio::io_context& io();

  // Requested first thing at the end: work outside the tasks (a job posted
  // to the pool, a thread of its own) and the transfers it makes end with it.
  std::stop_token ending() const;

  // Stops the workers; pending work is dropped (the tasks it would resume
  // stay until the destructor).
  void stop();

 private:
  friend void detail::arm(Runtime* runtime, detail::Deadline& deadline, std::chrono::steady_clock::time_point due);
  friend void detail::withdraw(Runtime* runtime, detail::Deadline& deadline);
  friend void detail::enlist(Runtime* runtime, detail::Root& root);
  friend void detail::delist(detail::Root& root) noexcept;
  friend std::shared_ptr<StopState> detail::ending(Runtime* runtime);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void wait_for(std::function<void(std::function<void()>)> begin);
  void join_pool();
};

template <class T>
T Runtime::run(Task<T> task) {
  using Stored = std::conditional_t<std::is_void_v<T>, detail::Unit, T>;
  detail::Outcome<Stored> result;
  wait_for([&](std::function<void()> finished) {
    start(*this, std::move(task), [&result, finished](detail::Outcome<Stored> o) {
      result = std::move(o);
      finished();
    });
  });
  if constexpr (std::is_void_v<T>)
    result.take();
  else
    return result.take();
}

}  // namespace tovrin::core
