/*
 * Runs two blocking shutdown calls side by side and stops waiting for them after a limit. The
 * public function puts the pair under a timeout, and each call runs as its own coroutine that logs
 * what it throws, so one failure does not keep the other from finishing. The exception-to-text and
 * logging helpers also serve off_runtime.
 */
#include "core/server/shutdown.hpp"

#include <exception>

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "core/server/off_runtime.hpp"
#include "core/showcase/showcase.hpp"

namespace tovrin::core::server {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::server";

// The job on the blocking pool; a failure is logged, never passed on.
template <class F>
Task<void> job(F work, std::string_view failed) {
  std::exception_ptr failure;
  try {
    co_await blocking([&work] { work(); });
  } catch (const Cancelled&) {
    // A cancellation is no failure of the work, so it goes on to the caller unlogged.
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) common::log::error(kTarget, failed, {{"error", detail::what(failure)}});
}

Task<bool> both(std::shared_ptr<ports::GameServer> game_server, std::shared_ptr<showcase::Showcase> showcase) {
  // Each lambda holds its own shared_ptr and job takes the lambda by value, so the target lives at
  // least as long as that job's frame.
  auto stop_server = [game_server] { game_server->shutdown(); };
  auto end_helper = [showcase] { showcase->end_helper(); };
  co_await when_all(job(stop_server, "the server's shutdown did not finish"),
                    job(end_helper, "the render helper's end did not finish"));
  // True even when a job failed: the value only lets shutdown tell a finished pair from a timeout.
  co_return true;
}

}  // namespace

namespace detail {

// Rethrows to get at the exception's type, so `failure` must not be null. A thrown value outside
// std::exception gets the fixed text.
std::string what(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

void log_job_failure(const std::string& error) {
  common::log::error(kTarget, "a blocking task of a port failed", {{"error", error}});
}

}  // namespace detail

Task<void> shutdown(std::shared_ptr<ports::GameServer> game_server, std::shared_ptr<showcase::Showcase> showcase,
                    std::chrono::nanoseconds wait) {
  auto done = co_await with_timeout(both(std::move(game_server), std::move(showcase)), wait);
  if (!done)
    common::log::warn(kTarget, "the server's shutdown is still running; going on without it",
                      {{"waited_ms", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count())}});
}

}  // namespace tovrin::core::server
