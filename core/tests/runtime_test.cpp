#include "core/runtime/runtime.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <stdexcept>
#include <string>
#include <thread>

#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "common/log.hpp"
#include "core/runtime/asio_await.hpp"
#include "core/runtime/async_mutex.hpp"
#include "core/runtime/interval.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

// AddressSanitizer's own query, present only in a program built with it.
extern "C" int __asan_address_is_poisoned(void const volatile* address) __attribute__((weak));

namespace {

using namespace std::chrono_literals;
using tovrin::core::Runtime;
using tovrin::core::Task;
namespace core = tovrin::core;

Task<std::thread::id> blocking_thread() {
  co_return co_await core::blocking([] { return std::this_thread::get_id(); });
}

Task<int> slow(int value, std::chrono::milliseconds delay) {
  co_await core::sleep_for(delay);
  co_return value;
}

Task<std::optional<int>> raced(std::chrono::milliseconds work, std::chrono::milliseconds limit) {
  co_return co_await core::with_timeout(slow(7, work), limit);
}

Task<int> failing() {
  co_await core::blocking([] { throw std::runtime_error("boom"); });
  co_return 1;
}

TEST(Runtime, blocking_work_runs_off_the_calling_thread) {
  Runtime runtime(Runtime::Options{.workers = 2, .blocking_threads = 2});
  EXPECT_NE(runtime.run(blocking_thread()), std::this_thread::get_id());
}

// The times below are far apart (50 ms against 5 s): a loaded machine may
// answer a limit late, but not by seconds.
TEST(Runtime, time_limit_gives_the_result_or_nothing) {
  Runtime runtime(Runtime::Options{.workers = 2});
  EXPECT_EQ(runtime.run(raced(1ms, 10s)), 7);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runtime.run(raced(5s, 50ms)), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
}

// A pending timer keeps the runtime's workers busy until the drain time: a
// task that ends early must take its time limit's timer with it.
TEST(Runtime, a_task_done_in_time_drops_its_time_limit_at_once) {
  auto runtime = std::make_unique<Runtime>(Runtime::Options{.workers = 2, .drain = 60s});
  for (int i = 0; i < 100; ++i) EXPECT_EQ(runtime->run(raced(0ms, 1h)), 7);
  const auto started = std::chrono::steady_clock::now();
  runtime.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

// Limits of several lengths wait in one list: a short one started after a
// long one still ends on time, and each gives its own result. (About 150 ms
// on a quiet machine; the cut work would take 5 s.)
TEST(Runtime, time_limits_of_different_lengths_each_end_on_time) {
  Runtime runtime(Runtime::Options{.workers = 2});
  auto mixed = []() -> Task<int> {
    auto [in_time, cut_short, cut_later, also_in_time] =
        co_await core::when_all(raced(100ms, 1h), raced(5s, 50ms), raced(5s, 150ms), raced(1ms, 10s));
    co_return (in_time == 7) + 10 * !cut_short + 100 * !cut_later + 1000 * (also_in_time == 7);
  };
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runtime.run(mixed()), 1111);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
  // And again once the list has emptied.
  EXPECT_EQ(runtime.run(raced(5s, 30ms)), std::nullopt);
  EXPECT_EQ(runtime.run(raced(0ms, 10s)), 7);
}

TEST(Runtime, exceptions_of_blocking_work_reach_the_awaiting_task) {
  Runtime runtime(Runtime::Options{.workers = 1});
  EXPECT_THROW(runtime.run(failing()), std::runtime_error);
}

// Every spelling of CO_TRY, in tasks of std::expected and of a plain result.
using Number = std::expected<int, std::string>;
using Check = std::expected<void, std::string>;

Number number(bool ok) {
  if (!ok) return std::unexpected("no number");
  return 20;
}
Check check(bool ok) {
  if (!ok) return std::unexpected("check failed");
  return {};
}
Task<Number> number_later(bool ok) {
  co_await core::sleep_for(1ms);
  co_return number(ok);
}
Task<Check> check_later(bool ok) { co_return check(ok); }

Task<Number> every_spelling(bool a, bool b, bool c, bool d, bool e) {
  const int value = CO_TRY(number(a));             // a value
  CO_TRY(check(b));                                // a void check
  const int awaited = CO_TRY(co_await number_later(c));  // an awaited value
  CO_TRY(co_await check_later(d));                 // an awaited void check
  Number held = number(e);
  CO_TRY(held);                                    // a held expected: checked in place
  co_return value + awaited + *held - 58;
}

// A result that is built from an error, as a page answer is built from a WebError.
struct Answer {
  std::string text;
  Answer(std::string t) : text(std::move(t)) {}  // NOLINT: converting on purpose
};
Task<Answer> answer_of(bool ok) {
  const int n = CO_TRY(co_await number_later(ok));
  co_return Answer(std::to_string(n));
}

TEST(Runtime, co_try_yields_values_and_ends_the_task_with_the_first_failure) {
  Runtime runtime(Runtime::Options{.workers = 2});
  struct Case {
    bool a, b, c, d, e;
    Number want;
  };
  const Case cases[] = {
      {true, true, true, true, true, 2},
      {false, true, true, true, true, std::unexpected("no number")},
      {true, false, true, true, true, std::unexpected("check failed")},
      {true, true, false, true, true, std::unexpected("no number")},
      {true, true, true, false, true, std::unexpected("check failed")},
      {true, true, true, true, false, std::unexpected("no number")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(runtime.run(every_spelling(c.a, c.b, c.c, c.d, c.e)), c.want) << c.a << c.b << c.c << c.d << c.e;
  EXPECT_EQ(runtime.run(answer_of(true)).text, "20");
  EXPECT_EQ(runtime.run(answer_of(false)).text, "no number");
}

TEST(Runtime, a_join_takes_the_time_of_the_slowest_and_gives_every_result) {
  Runtime runtime(Runtime::Options{.workers = 2});
  auto joined = []() -> Task<int> {
    auto [a, b, c] = co_await core::when_all(slow(1, 1s), slow(2, 1s), slow(3, 1s));
    co_return a * 100 + b * 10 + c;
  };
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runtime.run(joined()), 123);
  const auto took = std::chrono::steady_clock::now() - started;
  // One after the other they would take 3 s; a loaded machine has a second.
  EXPECT_GE(took, 1s);
  EXPECT_LT(took, 2s);

  auto six = []() -> Task<int> {
    auto [a, b, c, d, e, f] = co_await core::when_all(slow(1, 1ms), slow(2, 5ms), slow(3, 1ms), slow(4, 1ms),
                                                       slow(5, 2ms), slow(6, 1ms));
    co_return a + b + c + d + e + f;
  };
  EXPECT_EQ(runtime.run(six()), 21);

  auto one_fails = []() -> Task<int> {
    auto [a, b] = co_await core::when_all(slow(1, 1ms), failing());
    co_return a + b;
  };
  EXPECT_THROW(runtime.run(one_fails()), std::runtime_error);
}

TEST(Runtime, a_timed_out_task_stops_at_its_next_await) {
  Runtime runtime(Runtime::Options{.workers = 2});
  auto steps = std::make_shared<std::atomic<int>>(0);
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  auto worker = [](std::shared_ptr<std::atomic<int>> steps, std::shared_ptr<std::atomic<bool>> cancelled) -> Task<int> {
    try {
      for (int i = 0; i < 50; ++i) {
        co_await core::sleep_for(100ms);
        ++*steps;
      }
    } catch (const core::Cancelled&) {
      *cancelled = true;
      throw;
    }
    co_return 1;
  };
  auto limited = [&]() -> Task<std::optional<int>> {
    co_return co_await core::with_timeout(worker(steps, cancelled), 100ms);
  };
  EXPECT_EQ(runtime.run(limited()), std::nullopt);
  // Cancelled at the step after the limit (one on a quiet machine), far
  // from the 50 it would take; no step after that.
  for (int i = 0; i < 100 && !*cancelled; ++i) std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(*cancelled);
  const int after = *steps;
  EXPECT_LT(after, 25);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(*steps, after);
}

TEST(Runtime, an_async_mutex_lets_one_task_in_at_a_time) {
  Runtime runtime(Runtime::Options{.workers = 4});
  core::AsyncMutex mutex;
  std::atomic<int> inside{0}, most{0}, done{0};
  auto visit = [&]() -> Task<int> {
    auto lock = co_await mutex.lock();
    int now = ++inside;
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    co_await core::sleep_for(5ms);
    --inside;
    co_return ++done;
  };
  auto many = [&]() -> Task<int> {
    auto [a, b, c, d, e, f] = co_await core::when_all(visit(), visit(), visit(), visit(), visit(), visit());
    co_return a + b + c + d + e + f;
  };
  EXPECT_EQ(runtime.run(many()), 21);
  EXPECT_EQ(most, 1);
}

// Tasks still waiting when the runtime ends are destroyed with it: one that
// holds a lock and sleeps, one waiting for that lock, and one whose blocking
// work the pool drops. Each holds the lock's owner, as a library's worker
// does; the owner holds the waiters, so nothing else would free them.
TEST(Runtime, its_end_destroys_the_tasks_still_waiting_and_what_they_hold) {
  struct Library {
    core::AsyncMutex lock;
  };
  auto library = std::make_shared<Library>();
  std::weak_ptr<Library> seen = library;
  std::atomic<int> unwound{0};
  struct Unwinds {
    std::atomic<int>* count;
    ~Unwinds() { ++*count; }
  };
  std::atomic<bool> asleep{false}, busy{false};
  {
    Runtime runtime(Runtime::Options{.workers = 1, .blocking_threads = 1, .drain = 50ms});
    auto holder = [](std::shared_ptr<Library> library, std::atomic<int>* unwound,
                     std::atomic<bool>* asleep) -> Task<void> {
      Unwinds unwinds{unwound};
      auto held = co_await library->lock.lock();
      *asleep = true;
      co_await core::sleep_for(1h);
    };
    auto waiter = [](std::shared_ptr<Library> library, std::atomic<int>* unwound) -> Task<void> {
      Unwinds unwinds{unwound};
      auto held = co_await library->lock.lock();
    };
    // The pool's one thread is busy past the drain, so the next work is dropped.
    // (Its frame holds the library, as the others' do.)
    auto dropped = []([[maybe_unused]] std::shared_ptr<Library> library, std::atomic<int>* unwound,
                      std::atomic<bool>* busy) -> Task<void> {
      Unwinds unwinds{unwound};
      co_await core::blocking([busy] {
        *busy = true;
        std::this_thread::sleep_for(300ms);
      });
      co_await core::blocking([] {});
    };
    runtime.spawn(holder(library, &unwound, &asleep));
    for (int i = 0; i < 200 && !asleep; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(asleep);
    runtime.spawn(waiter(library, &unwound));
    runtime.spawn(dropped(library, &unwound, &busy));
    for (int i = 0; i < 200 && !busy; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(busy);
    library.reset();
  }
  EXPECT_EQ(unwound, 3);
  EXPECT_TRUE(seen.expired());
}

// The end of the runtime is a stop that every task without one of its own
// shares: a sleeping task wakes to it at once (and unwinds), so the drain
// does not wait for its timer.
TEST(Runtime, its_end_wakes_a_sleeping_task_which_unwinds) {
  std::atomic<bool> asleep{false}, cancelled{false};
  auto sleeper = [](std::atomic<bool>* asleep, std::atomic<bool>* cancelled) -> Task<void> {
    try {
      *asleep = true;
      co_await core::sleep_for(1h);
    } catch (const core::Cancelled&) {
      *cancelled = true;
      throw;
    }
  };
  auto runtime = std::make_unique<Runtime>(Runtime::Options{.workers = 2, .drain = 60s});
  runtime->spawn(sleeper(&asleep, &cancelled));
  for (int i = 0; i < 1000 && !asleep; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(asleep);
  const auto started = std::chrono::steady_clock::now();
  runtime.reset();
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(cancelled);
  EXPECT_LT(took, 30s) << "the end waited for the sleep's timer (the drain is 60 s)";
}

// Blocking work that takes a stop token sees the awaiting task's stop: a
// limit that answers first, and the runtime's end; work that ignores the
// end is waited for, past the bound only with a line in the log.
TEST(Runtime, blocking_work_sees_its_tasks_stop_and_the_end) {
  auto until_stopped = [](std::stop_token stop) {
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(1ms);
    return stop.stop_requested();
  };
  {
    Runtime runtime(Runtime::Options{.workers = 2, .blocking_threads = 2});
    auto seen = std::make_shared<std::atomic<bool>>(false);
    auto limited = [&]() -> Task<std::optional<bool>> {
      co_return co_await core::with_timeout(
          [](std::shared_ptr<std::atomic<bool>> seen, decltype(until_stopped) work) -> Task<bool> {
            const bool stopped = co_await core::blocking([&seen, work](std::stop_token stop) {
              *seen = work(stop);
              return seen->load();
            });
            co_return stopped;
          }(seen, until_stopped),
          50ms);
    };
    EXPECT_EQ(runtime.run(limited()), std::nullopt);
    for (int i = 0; i < 2000 && !*seen; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(*seen) << "the blocking work did not see the limit";
  }
  std::atomic<bool> running{false}, seen_end{false};
  auto runtime = std::make_unique<Runtime>(Runtime::Options{.workers = 2, .blocking_threads = 2});
  runtime->spawn([](std::atomic<bool>* running, std::atomic<bool>* seen_end, decltype(until_stopped) work) -> Task<void> {
    co_await core::blocking([=](std::stop_token stop) {
      *running = true;
      *seen_end = work(stop);
    });
  }(&running, &seen_end, until_stopped));
  for (int i = 0; i < 1000 && !running; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(running);
  const auto started = std::chrono::steady_clock::now();
  runtime.reset();
  EXPECT_TRUE(seen_end);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);

  common::log::Capture log;
  {
    Runtime deaf(Runtime::Options{.workers = 1, .blocking_threads = 1, .drain = 10ms, .blocking_drain = 50ms});
    std::atomic<bool> started_deaf{false};
    deaf.post_blocking([&started_deaf] {
      started_deaf = true;
      std::this_thread::sleep_for(300ms);
    });
    for (int i = 0; i < 1000 && !started_deaf; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(started_deaf);
  }
  EXPECT_TRUE(log.contains("blocking work did not end in time after the end was asked for"));
}

// A program asks its runtime to end the process rather than wait on for
// blocking work that never hears of the end: with the status the program
// was ending with (a failing start's too), the reason logged.
TEST(RuntimeDeathTest, a_program_ends_with_its_own_status_past_the_bound_of_blocking_work) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int status : {0, 1, 70}) {
    EXPECT_EXIT(
        {
          auto runtime = std::make_unique<Runtime>(Runtime::Options{.workers = 1,
                                                                    .blocking_threads = 1,
                                                                    .drain = 10ms,
                                                                    .blocking_drain = 100ms,
                                                                    .end_process_when_overdue = true});
          std::atomic<bool> started{false};
          runtime->post_blocking([&started] {
            started = true;
            std::this_thread::sleep_for(1h);
          });
          while (!started) std::this_thread::sleep_for(1ms);
          runtime->end_with(status);
          runtime.reset();
          std::_Exit(3);  // never reached: the end of the runtime ends the process
        },
        ::testing::ExitedWithCode(status), "blocking work did not end in time")
        << "the status told: " << status;
  }
}

// Blocking work that waits on a full pipe at standard output holds the
// stream's lock, which a flush of every stream would wait for without end:
// the overdue end still ends the process, with its status and its reason.
TEST(RuntimeDeathTest, a_writer_blocked_on_standard_output_does_not_hold_up_the_overdue_end) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int out[2];
        if (::pipe(out) != 0 || ::dup2(out[1], STDOUT_FILENO) < 0) std::_Exit(4);
        const int room = ::fcntl(out[0], F_GETPIPE_SZ);
        if (room <= 0) std::_Exit(5);
        auto runtime = std::make_unique<Runtime>(Runtime::Options{
            .workers = 1, .blocking_threads = 1, .drain = 10ms, .blocking_drain = 100ms, .end_process_when_overdue = true});
        runtime->post_blocking([room] {
          const std::string line(static_cast<std::size_t>(room) * 2, 'x');
          std::fwrite(line.data(), 1, line.size(), stdout);
          std::fflush(stdout);
        });
        // The pipe full, the writer waits with the rest of its line, inside the stream's lock.
        int held = 0;
        while (::ioctl(out[0], FIONREAD, &held) == 0 && held < room) std::this_thread::sleep_for(1ms);
        // An end that waits for ever dies of this instead of exiting.
        ::alarm(120);
        runtime->end_with(1);
        runtime.reset();
        std::_Exit(3);  // never reached: the end of the runtime ends the process
      },
      ::testing::ExitedWithCode(1), "blocking work did not end in time");
}

// Standard error a full pipe that nobody reads: the overdue end's warning
// still reaches the log file before the process ends, with its status.
TEST(RuntimeOverdueEnd, writes_its_reason_to_the_log_file_while_standard_error_is_a_full_pipe) {
  const tovrin::fakes::files::TempDir folder;
  int error[2];
  ASSERT_EQ(::pipe2(error, O_CLOEXEC), 0);
  // Forked with no other thread running: the suite's only case.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::dup2(error[1], STDERR_FILENO) < 0) std::_Exit(4);
    const int flags = ::fcntl(STDERR_FILENO, F_GETFL);
    if (flags < 0 || ::fcntl(STDERR_FILENO, F_SETFL, flags | O_NONBLOCK) != 0) std::_Exit(5);
    const std::string block(4096, 'x');
    while (::write(STDERR_FILENO, block.data(), block.size()) > 0) {
    }
    if (::fcntl(STDERR_FILENO, F_SETFL, flags) != 0) std::_Exit(6);
    if (!common::log::add_daily_file(folder.path().string(), "overdue", 2)) std::_Exit(8);
    auto runtime = std::make_unique<Runtime>(Runtime::Options{
        .workers = 1, .blocking_threads = 1, .drain = 10ms, .blocking_drain = 100ms, .end_process_when_overdue = true});
    std::atomic<bool> started{false};
    runtime->post_blocking([&started] {
      started = true;
      std::this_thread::sleep_for(1h);
    });
    while (!started) std::this_thread::sleep_for(1ms);
    runtime->end_with(7);
    runtime.reset();
    std::_Exit(3);  // never reached: the end of the runtime ends the process
  }
  ::close(error[1]);
  int status = 0;
  const bool ended = tovrin::fakes::eventually([&] { return ::waitpid(child, &status, WNOHANG) == child; });
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ::close(error[0]);
  ASSERT_TRUE(ended) << "the process did not end within a minute of its overdue end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "wait status " << status;
  std::string logged;
  for (const auto& file : std::filesystem::directory_iterator(folder.path()))
    logged += tovrin::fakes::files::read_text(file.path());
  EXPECT_NE(logged.find("blocking work did not end in time after the end was asked for"), std::string::npos)
      << "the log file holds: \"" << logged << "\"";
}

// A stop's callbacks go with their registrations; a child stops with its
// parent, and a child that is gone is no longer called.
TEST(StopState, callbacks_follow_their_registrations_and_children_their_parent) {
  auto parent = std::make_shared<core::StopState>();
  int called = 0;
  {
    auto dropped = parent->on_request([&] { called += 100; });
  }
  auto kept = parent->on_request([&] { called += 1; });
  auto child = std::make_shared<core::StopState>(parent);
  auto on_child = child->on_request([&] { called += 10; });
  auto gone = std::make_unique<core::StopState>(parent);
  auto on_gone = gone->on_request([&] { called += 1000; });
  on_gone.reset();
  gone.reset();
  EXPECT_FALSE(child->requested());
  parent->request();
  parent->request();
  EXPECT_TRUE(child->requested());
  EXPECT_EQ(called, 11);
  auto late = child->on_request([&] { called += 5; });  // at once: already requested
  EXPECT_EQ(called, 16);
  auto orphan = std::make_shared<core::StopState>(child);
  EXPECT_TRUE(orphan->requested());
}

TEST(Runtime, late_ticks_are_skipped_or_caught_up) {
  using core::MissedTicks;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point t0{};
  const auto at = [&](int ms) { return t0 + std::chrono::milliseconds(ms); };
  struct Case {
    MissedTicks missed;
    int due, taken, next;
  };
  const Case cases[] = {
      {MissedTicks::Skip, 0, 0, 100},      // on time
      {MissedTicks::CatchUp, 0, 0, 100},
      {MissedTicks::Skip, 100, 350, 400},  // late: the ticks of 200 and 300 are dropped
      {MissedTicks::CatchUp, 100, 350, 200},  // late: 200 and 300 follow at once
      {MissedTicks::Skip, 100, 200, 300},  // exactly one period late
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::detail::next_tick(t0, 100ms, at(c.due), at(c.taken), c.missed), at(c.next))
        << static_cast<int>(c.missed) << " " << c.due << " " << c.taken;

  // On the runtime: the first tick is at once, the next one a period later.
  Runtime runtime(Runtime::Options{.workers = 2});
  auto two_ticks = []() -> Task<std::chrono::nanoseconds> {
    core::Interval interval(150ms, MissedTicks::Skip);
    const auto started = Clock::now();
    co_await interval.tick();
    co_await interval.tick();
    co_return Clock::now() - started;
  };
  const auto took = runtime.run(two_ticks());
  EXPECT_GE(took, 150ms);
  EXPECT_LT(took, 5s);  // a tick at all, on a loaded machine
}

TEST(Runtime, asio_timers_and_socket_operations_are_awaited) {
  namespace asio = boost::asio;
  Runtime runtime(Runtime::Options{.workers = 2});
  auto exchange = [&]() -> Task<std::string> {
    asio::steady_timer timer(runtime.io(), 20ms);
    boost::system::error_code waited = co_await timer.async_wait(core::use_task);
    if (waited) co_return "timer: " + waited.message();
    asio::local::stream_protocol::socket a(runtime.io()), b(runtime.io());
    asio::local::connect_pair(a, b);
    auto [wrote, sent] = co_await asio::async_write(a, asio::buffer(std::string_view("ping")), core::use_task);
    std::string got(4, '\0');
    auto [read, n] = co_await asio::async_read(b, asio::buffer(got), core::use_task);
    if (wrote || read || sent != 4 || n != 4) co_return "socket failed";
    co_return got;
  };
  EXPECT_EQ(runtime.run(exchange()), "ping");
}

// Task frames are cached per thread, but not under AddressSanitizer, where a
// frame handed out again would hide a use after free from it.
TEST(Runtime, task_frames_are_cached_except_under_the_address_sanitizer) {
  const bool sanitized = __asan_address_is_poisoned != nullptr;
  for (std::size_t size : {48, 256, 2000}) {
    void* frame = core::detail::allocate_frame(size);
    core::detail::free_frame(frame, size);
    if (sanitized) {
      EXPECT_TRUE(__asan_address_is_poisoned(frame)) << "a freed frame of " << size << " bytes is kept";
    } else {
      void* again = core::detail::allocate_frame(size);
      EXPECT_EQ(again, frame) << "a freed frame of " << size << " bytes is not used again";
      core::detail::free_frame(again, size);
    }
  }
}

}  // namespace
