#include "core/runtime/runtime.hpp"

#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "common/log.hpp"

namespace asio = boost::asio;

namespace tovrin::core {

struct Runtime::Impl {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  std::unique_ptr<asio::thread_pool> pool;
  std::vector<std::thread> workers;
  std::chrono::milliseconds drain{1000};
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
};

namespace {

// The cores this process may run on: more workers than that only take turns.
int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : impl_(std::make_unique<Impl>()) {
  int workers = options.workers > 0 ? options.workers : usable_cores();
  int blocking = options.blocking_threads > 0 ? options.blocking_threads : 16;
  impl_->pool = std::make_unique<asio::thread_pool>(static_cast<std::size_t>(blocking));
  impl_->drain = options.drain;
  impl_->running = workers;
  for (int i = 0; i < workers; ++i) {
    impl_->workers.emplace_back([this] {
      impl_->io.run();
      std::lock_guard lock(impl_->mutex);
      --impl_->running;
      impl_->idle.notify_all();
    });
  }
}

Runtime::~Runtime() {
  impl_->guard.reset();
  {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait_for(lock, impl_->drain, [this] { return impl_->running == 0; });
  }
  stop();
  for (auto& worker : impl_->workers)
    if (worker.joinable()) worker.join();
  impl_->pool->join();
}

void Runtime::stop() {
  impl_->guard.reset();
  impl_->io.stop();
  impl_->pool->stop();
}

void Runtime::post(std::function<void()> fn) { asio::post(impl_->io, std::move(fn)); }

void Runtime::post_blocking(std::function<void()> fn) { asio::post(*impl_->pool, std::move(fn)); }

namespace {

struct TimerAlarm final : detail::Alarm {
  TimerAlarm(asio::io_context& io, std::chrono::nanoseconds delay) : timer(io, delay) {}
  void cancel() override { timer.cancel(); }
  asio::steady_timer timer;
};

}  // namespace

std::shared_ptr<detail::Alarm> Runtime::after(std::chrono::nanoseconds delay, std::function<void()> fn) {
  auto alarm = std::make_shared<TimerAlarm>(impl_->io, delay);
  alarm->timer.async_wait([alarm, fn = std::move(fn)](const boost::system::error_code& ec) {
    if (!ec) fn();
  });
  return alarm;
}

void Runtime::spawn(Task<void> task) {
  start(*this, std::move(task), [](detail::Outcome<detail::Unit> outcome) {
    try {
      outcome.take();
    } catch (const std::exception& e) {
      common::log::error("tovrin_launcher_core::runtime", "background task failed", {{"error", e.what()}});
    } catch (...) {
      common::log::error("tovrin_launcher_core::runtime", "background task failed");
    }
  });
}

asio::io_context& Runtime::io() { return impl_->io; }

void Runtime::wait_for(std::function<void(std::function<void()>)> begin) {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  begin([&] {
    std::lock_guard lock(mutex);
    done = true;
    cv.notify_one();
  });
  std::unique_lock lock(mutex);
  cv.wait(lock, [&] { return done; });
}

namespace detail {
void post(Runtime* runtime, std::function<void()> fn) { runtime->post(std::move(fn)); }
void post_blocking(Runtime* runtime, std::function<void()> fn) { runtime->post_blocking(std::move(fn)); }
std::shared_ptr<Alarm> after(Runtime* runtime, std::chrono::nanoseconds delay, std::function<void()> fn) {
  return runtime->after(delay, std::move(fn));
}
}  // namespace detail

}  // namespace tovrin::core
