#include "core/runtime/runtime.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tovrin::core::Runtime;
using tovrin::core::Task;

Task<std::thread::id> blocking_thread() {
  co_return co_await tovrin::core::blocking([] { return std::this_thread::get_id(); });
}

Task<int> slow(int value, std::chrono::milliseconds delay) {
  co_await tovrin::core::sleep_for(delay);
  co_return value;
}

Task<std::optional<int>> raced(std::chrono::milliseconds work, std::chrono::milliseconds limit) {
  co_return co_await tovrin::core::with_timeout(slow(7, work), limit);
}

Task<int> failing() {
  co_await tovrin::core::blocking([] { throw std::runtime_error("boom"); });
  co_return 1;
}

TEST(Runtime, blocking_work_runs_off_the_calling_thread) {
  Runtime runtime(Runtime::Options{.workers = 2, .blocking_threads = 2});
  EXPECT_NE(runtime.run(blocking_thread()), std::this_thread::get_id());
}

TEST(Runtime, time_limit_gives_the_result_or_nothing) {
  Runtime runtime(Runtime::Options{.workers = 2});
  EXPECT_EQ(runtime.run(raced(1ms, 2s)), 7);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runtime.run(raced(400ms, 50ms)), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 300ms);
}

TEST(Runtime, exceptions_of_blocking_work_reach_the_awaiting_task) {
  Runtime runtime(Runtime::Options{.workers = 1});
  EXPECT_THROW(runtime.run(failing()), std::runtime_error);
}

}  // namespace
