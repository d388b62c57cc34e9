// The one way a page handler runs a port call that may block (a scan, the
// folder dialog, a game-server request): as one job on the runtime's
// blocking pool, awaited. A job that throws is logged and answered as a
// failure, which a page handler's CO_TRY turns into the internal error
// page.
//
//   auto job = [finder = state.cs2_finder] { return finder->scan(); };
//   auto scan = CO_TRY(co_await server::off_runtime(std::move(job)));
#pragma once

#include <exception>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/runtime/task.hpp"

namespace tovrin::core::server {

// A blocking job that ended by throwing; web::Page answers it with 500.
struct JobFailed {
  std::string error;
};

namespace detail {
void log_job_failure(const std::string& error);
std::string what(std::exception_ptr failure);
template <class F>
using JobResult = std::invoke_result_t<F&>;
template <class F>
using JobAnswer = std::conditional_t<std::is_void_v<JobResult<F>>, std::monostate, JobResult<F>>;
}  // namespace detail

// The job holds what it captured, so it runs to its end even when the
// request that waits for it is dropped.
template <class F>
Task<std::expected<detail::JobAnswer<F>, JobFailed>> off_runtime(F job) {
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<detail::JobResult<F>>) {
      co_await blocking([&job] { job(); });
      co_return std::monostate{};
    } else {
      co_return co_await blocking([&job] { return job(); });
    }
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  JobFailed failed{detail::what(failure)};
  detail::log_job_failure(failed.error);
  co_return std::unexpected(std::move(failed));
}

}  // namespace tovrin::core::server
