#include "core/runtime/runtime.hpp"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <utility>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "common/log.hpp"
#include "common/sanitizers.hpp"

namespace asio = boost::asio;

namespace tovrin::core {

namespace detail {

// The limits of the runtime's tasks in the order they fall due, under one
// timer armed for the first. A limit that ends early leaves the timer armed:
// it fires, finds nothing due and rests, so that a stream of short requests
// costs no timer each. Only while the runtime drains does an empty list stop
// the timer, so the workers can end.
class Deadlines {
 public:
  using Clock = std::chrono::steady_clock;

  void open(asio::io_context& io) {
    std::lock_guard lock(mutex_);
    timer_.emplace(io);
  }

  void arm(Deadline& deadline, Clock::time_point due) {
    deadline.due_ = due;
    std::lock_guard lock(mutex_);
    // Most limits share one length: a new one goes last.
    Deadline* before = last_;
    while (before && before->due_ > deadline.due_) before = before->prev_;
    deadline.prev_ = before;
    deadline.next_ = before ? before->next_ : first_;
    (deadline.next_ ? deadline.next_->prev_ : last_) = &deadline;
    (before ? before->next_ : first_) = &deadline;
    deadline.linked_ = true;
    if (!armed_ || armed_for_ > first_->due_) arm_timer(first_->due_);
  }

  void withdraw(Deadline& deadline) {
    std::lock_guard lock(mutex_);
    if (!deadline.linked_) return;
    unlink(deadline);
    if (!first_ && draining_ && armed_) stop_timer();
  }

  // From now on an empty list stops the timer.
  void drain() {
    std::lock_guard lock(mutex_);
    draining_ = true;
    if (!first_ && armed_) stop_timer();
  }

  // Before the io_context goes: the timer goes first. Limits still withdraw
  // from the list while the io_context drops its handlers.
  void close() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    timer_.reset();
  }

 private:
  void unlink(Deadline& deadline) {  // under mutex_
    (deadline.prev_ ? deadline.prev_->next_ : first_) = deadline.next_;
    (deadline.next_ ? deadline.next_->prev_ : last_) = deadline.prev_;
    deadline.prev_ = deadline.next_ = nullptr;
    deadline.linked_ = false;
  }

  void arm_timer(Clock::time_point at) {  // under mutex_
    if (!timer_) return;
    armed_ = true;
    armed_for_ = at;
    const unsigned round = ++round_;
    timer_->expires_at(at);
    timer_->async_wait([this, round](const boost::system::error_code& ec) {
      if (!ec) fired(round);
    });
  }

  void stop_timer() {  // under mutex_
    armed_ = false;
    ++round_;
    if (timer_) timer_->cancel();
  }

  void fired(unsigned round) {
    std::vector<std::pair<Deadline*, std::shared_ptr<void>>> due;
    {
      std::lock_guard lock(mutex_);
      if (round == round_) armed_ = false;
      const auto now = Clock::now();
      while (first_ && first_->due_ <= now) {
        Deadline* deadline = first_;
        unlink(*deadline);
        // An owner on its way out withdraws on its own; it is not called.
        if (auto held = deadline->hold()) due.emplace_back(deadline, std::move(held));
      }
      if (first_ && (!armed_ || armed_for_ > first_->due_)) arm_timer(first_->due_);
    }
    for (auto& [deadline, held] : due) deadline->expire();
  }

  std::mutex mutex_;
  std::optional<asio::steady_timer> timer_;
  Deadline* first_ = nullptr;
  Deadline* last_ = nullptr;
  bool armed_ = false;
  Clock::time_point armed_for_;
  unsigned round_ = 0;
  bool draining_ = false;
};

}  // namespace detail

struct Runtime::Impl {
  // With one worker, Asio keeps what a handler posts in that thread's own
  // queue, without taking the shared queue's lock.
  explicit Impl(int workers) : io(workers == 1 ? 1 : BOOST_ASIO_CONCURRENCY_HINT_DEFAULT) {}

  detail::Deadlines deadlines;  // outlives io, whose handlers may hold limits
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  std::unique_ptr<asio::thread_pool> pool;
  std::vector<std::thread> workers;
  std::chrono::milliseconds drain{1000};
  std::chrono::milliseconds blocking_drain{3000};
  bool end_process_when_overdue = false;
  std::atomic<int> exit_status{0};
  // Requested first thing at the end; the stop of every task without one.
  std::shared_ptr<StopState> ending = std::make_shared<StopState>();
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
  // The detached tasks not yet ended, newest first.
  std::mutex roots_mutex;
  detail::Root* roots = nullptr;

  // Destroys the tasks still waiting once nothing runs them any more: their
  // frames go, and with them what they hold (a task waiting for a lock keeps
  // the lock's owner alive, and the owner the task). A frame's end may end
  // or start others; the list is taken again until it stays empty.
  void end_roots() {
    for (;;) {
      std::coroutine_handle<> frame;
      {
        std::lock_guard lock(roots_mutex);
        detail::Root* root = roots;
        if (!root) return;
        unlink(*root);
        frame = root->frame;
      }
      frame.destroy();
    }
  }
  void unlink(detail::Root& root) {  // under roots_mutex
    (root.prev ? root.prev->next : roots) = root.next;
    if (root.next) root.next->prev = root.prev;
    root.prev = root.next = nullptr;
    root.listed = false;
  }
};

namespace {

// How long an overdue end waits for its last log lines and flushes.
constexpr std::chrono::seconds kFlushBound{2};

void warn_overdue(std::chrono::milliseconds waited) {
  common::log::warn("tovrin_launcher_core::runtime", "blocking work did not end in time after the end was asked for",
                    {{"waited", std::to_string(waited.count()) + "ms"}});
}

// Ends the process at once with `status`. The warning and the flushes run on
// a thread of their own, waited for a bounded time: a thread blocked writing
// to a full pipe (standard output or error no one reads) holds that stream's
// lock, which a flush would wait for without end. The log files take the
// warning before standard error does, and are written out here if that
// thread still waits on it.
[[noreturn]] void end_process(int status, std::chrono::milliseconds waited) {
  struct Flushed {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  auto flushed = std::make_shared<Flushed>();
  try {
    std::thread([flushed, waited] {
      warn_overdue(waited);
      common::log::flush();
      std::fflush(nullptr);
      std::lock_guard lock(flushed->mutex);
      flushed->done = true;
      flushed->cv.notify_all();
    }).detach();
    bool done = false;
    {
      std::unique_lock lock(flushed->mutex);
      done = flushed->cv.wait_for(lock, kFlushBound, [&] { return flushed->done; });
    }
    if (!done) common::log::flush_files();
  } catch (const std::system_error&) {
    // No thread to flush on: the end stays bounded, unflushed.
  }
  std::_Exit(status);
}

// The cores this process may run on: more workers than that only take turns.
int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : impl_(std::make_unique<Impl>(options.workers > 0 ? options.workers : usable_cores())) {
  impl_->deadlines.open(impl_->io);
  int workers = options.workers > 0 ? options.workers : usable_cores();
  int blocking = options.blocking_threads > 0 ? options.blocking_threads : 16;
  impl_->pool = std::make_unique<asio::thread_pool>(static_cast<std::size_t>(blocking));
  impl_->drain = options.drain;
  impl_->blocking_drain = options.blocking_drain;
  impl_->end_process_when_overdue = options.end_process_when_overdue;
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
  impl_->ending->request();
  impl_->guard.reset();
  impl_->deadlines.drain();
  {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait_for(lock, impl_->drain, [this] { return impl_->running == 0; });
  }
  stop();
  for (auto& worker : impl_->workers)
    if (worker.joinable()) worker.join();
  join_pool();
  impl_->end_roots();
  impl_->deadlines.close();
}

// The pool's threads end once their work does; work that does not heed the
// end is waited for past its time unless the process is to end instead.
void Runtime::join_pool() {
  struct Joined {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  auto joined = std::make_shared<Joined>();
  std::thread joiner([pool = impl_->pool.get(), joined] {
    pool->join();
    std::lock_guard lock(joined->mutex);
    joined->done = true;
    joined->cv.notify_all();
  });
  bool done = false;
  {
    std::unique_lock lock(joined->mutex);
    done = joined->cv.wait_for(lock, impl_->blocking_drain, [&] { return joined->done; });
  }
  if (!done) {
    if (impl_->end_process_when_overdue) end_process(impl_->exit_status.load(), impl_->blocking_drain);
    warn_overdue(impl_->blocking_drain);
  }
  joiner.join();
}

void Runtime::stop() {
  impl_->guard.reset();
  impl_->io.stop();
  impl_->pool->stop();
}

int Runtime::end_with(int status) {
  impl_->exit_status.store(status);
  return status;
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
    } catch (const Cancelled&) {
      // Its stop was asked for (the runtime's end): no failure.
    } catch (const std::exception& e) {
      common::log::error("tovrin_launcher_core::runtime", "background task failed", {{"error", e.what()}});
    } catch (...) {
      common::log::error("tovrin_launcher_core::runtime", "background task failed");
    }
  });
}

asio::io_context& Runtime::io() { return impl_->io; }

std::stop_token Runtime::ending() const { return impl_->ending->token(); }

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

namespace {

// Freed frames by size, in steps of kFrameStep bytes, a bounded number each.
// The sanitizers see every frame on its own: no cache under them.
constexpr bool kCacheFrames = !COMMON_ADDRESS_SANITIZER;
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameSizes = 32;  // frames up to 2 KiB
constexpr std::uint16_t kFramesPerSize = 64;
constexpr std::size_t kCachedBytes = 256 * 1024;

struct FreeFrame {
  FreeFrame* next;
};

// Plain data, so it outlives the thread's other objects; drained at thread exit.
struct FrameCache {
  FreeFrame* heads[kFrameSizes];
  std::uint16_t counts[kFrameSizes];
  std::size_t bytes;
  bool drain_set;
  bool gone;
};
constinit thread_local FrameCache t_frames{};

struct FrameDrain {
  ~FrameDrain() {
    FrameCache& cache = t_frames;
    cache.gone = true;
    for (auto& head : cache.heads) {
      while (FreeFrame* frame = head) {
        head = frame->next;
        ::operator delete(frame);
      }
    }
  }
};

std::size_t frame_class(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

}  // namespace

void* allocate_frame(std::size_t size) {
  const std::size_t kind = frame_class(size);
  if (!kCacheFrames || kind >= kFrameSizes) return ::operator new(size);
  FrameCache& cache = t_frames;
  if (FreeFrame* frame = cache.heads[kind]) {
    cache.heads[kind] = frame->next;
    --cache.counts[kind];
    cache.bytes -= kind * kFrameStep;
    return frame;
  }
  return ::operator new(kind * kFrameStep);
}

void free_frame(void* frame, std::size_t size) noexcept {
  const std::size_t kind = frame_class(size);
  if (!kCacheFrames || kind >= kFrameSizes) return ::operator delete(frame);
  FrameCache& cache = t_frames;
  if (cache.gone || cache.counts[kind] >= kFramesPerSize || cache.bytes + kind * kFrameStep > kCachedBytes)
    return ::operator delete(frame);
  if (!cache.drain_set) {
    cache.drain_set = true;
    thread_local FrameDrain drain;
    (void)drain;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = cache.heads[kind];
  cache.heads[kind] = free;
  ++cache.counts[kind];
  cache.bytes += kind * kFrameStep;
}

void post(Runtime* runtime, std::function<void()> fn) { runtime->post(std::move(fn)); }
void post_blocking(Runtime* runtime, std::function<void()> fn) { runtime->post_blocking(std::move(fn)); }
std::shared_ptr<Alarm> after(Runtime* runtime, std::chrono::nanoseconds delay, std::function<void()> fn) {
  return runtime->after(delay, std::move(fn));
}
void arm(Runtime* runtime, Deadline& deadline, std::chrono::steady_clock::time_point due) {
  runtime->impl_->deadlines.arm(deadline, due);
}
void withdraw(Runtime* runtime, Deadline& deadline) { runtime->impl_->deadlines.withdraw(deadline); }
std::shared_ptr<StopState> ending(Runtime* runtime) { return runtime->impl_->ending; }
void enlist(Runtime* runtime, Root& root) {
  auto& impl = *runtime->impl_;
  std::lock_guard lock(impl.roots_mutex);
  root.next = impl.roots;
  if (root.next) root.next->prev = &root;
  impl.roots = &root;
  root.listed = true;
}
void delist(Root& root) noexcept {
  auto& impl = *root.owner->impl_;
  std::lock_guard lock(impl.roots_mutex);
  if (root.listed) impl.unlink(root);
}
}  // namespace detail

}  // namespace tovrin::core
