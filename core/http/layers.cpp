/*
 * Wraps handlers in steps that act before and after the inner call: the request moves inward and
 * the response comes back out. Each step is a coroutine taking its state as by-value parameters,
 * so its frame keeps the inner handler alive while a request is suspended. Nesting order matters,
 * because a step sees only what the layers outside it did to the request and what those inside did
 * to the response. The log limiters are shared by all requests.
 */
#include "core/http/layers.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "common/log.hpp"
#include "common/uuid.hpp"

namespace tovrin::core::http {
namespace {

constexpr std::string_view kTraceTarget = "tovrin_launcher_core::http::trace";
constexpr std::string_view kPanicTarget = "tovrin_launcher_core::http::panic";

// Lines that can come once per request: a cause that fails every request
// writes one a minute, not one a request.
common::log::Limited g_no_request_id;
common::log::Limited g_panicked;
// Failed responses, one cause for each status from 500 to 599.
std::array<common::log::Limited, 100> g_failed;

// The handler beneath a layer, shared by its calls: a call copies a pointer,
// not the chain of handlers with what each one holds.
using Next = std::shared_ptr<const Handler>;

// One allocation holds the handler and its headers; it is const because concurrent requests share
// it.
struct HeaderStep {
  Handler next;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Headers are applied in list order through set, so when a name is listed twice the last value
// wins. An exception from the inner handler skips them.
Task<Response> set_headers_step(Request request, std::shared_ptr<const HeaderStep> step) {
  Response response = co_await step->next(std::move(request));
  for (const auto& [name, value] : step->headers) response.headers.set(name, value);
  co_return response;
}

// The id is made before the inner handler is called, so that it sees it,
// and copied onto the response after.
Task<Response> request_id_step(Request request, Next next) {
  std::optional<std::string> id;
  if (auto value = request.headers.get(kRequestIdHeader)) {
    // Copied because the header's view would not outlive the move of the request below.
    id = std::string(*value);
  } else if (auto made = common::Uuid::random()) {
    id = made->text();
    request.headers.add(std::string(kRequestIdHeader), *id);
  } else {
    // Without random bytes the request goes on without an id.
    g_no_request_id.warn(kTraceTarget, "no request id was made", {{"error", made.error().message()}});
  }
  Response response = co_await (*next)(std::move(request));
  if (id) response.headers.set(kRequestIdHeader, std::move(*id));
  co_return response;
}

// Method, path and id are copied first, since the request is moved away before the closing line is
// written.
Task<Response> trace_step(Request request, Next next) {
  std::string method = request.method;
  std::string path = request.path.empty() ? "/" : request.path;
  std::string id = "-";
  // An id with line breaks or other control bytes is logged as "-", though the request still
  // carries it unchanged.
  if (auto value = request.headers.get(kRequestIdHeader); value && is_visible_ascii(*value)) id = std::string(*value);
  const auto started = std::chrono::steady_clock::now();
  // The fields of a line that is not written are not made.
  const bool debug = common::log::level() <= common::log::Level::Debug;
  // The level was read once, so a change during the request can't leave a finish line without its
  // start line.
  if (debug)
    common::log::debug(kTraceTarget, "started processing request",
                       {{"span", "http"}, {"method", method}, {"path", path}, {"request_id", id}});
  Response response = co_await (*next)(std::move(request));
  // Responses below 500 leave here unless debug lines are on, which spares the clock reading and
  // the strings.
  if (response.status < 500 && !debug) co_return response;
  auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  const std::string ms = std::to_string(latency.count()) + " ms";
  if (response.status >= 500) {
    // Status 503 uses slot 3, and 599 or anything above uses slot 99, so the index stays inside
    // the array.
    auto& failed = g_failed[static_cast<std::size_t>(std::min(response.status, 599) - 500)];
    failed.error(kTraceTarget, "response failed",
                 {{"span", "http"}, {"method", method}, {"path", path}, {"request_id", id},
                  {"classification", "Status code: " + std::to_string(response.status)},
                  {"latency", ms}});
  } else if (debug) {
    common::log::debug(kTraceTarget, "finished processing request",
                       {{"span", "http"}, {"method", method}, {"path", path}, {"request_id", id},
                        {"status", std::to_string(response.status)}, {"latency", ms}});
  }
  co_return response;
}

// The inner call and its await both sit inside the try, so an exception is caught whether it comes
// before or after the first suspension. Layers outside get an ordinary 500 response; trace_step,
// for one, could not log its failure line if the exception passed through it.
Task<Response> panic_step(Request request, Next next) {
  std::string message;
  try {
    co_return co_await (*next)(std::move(request));
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown panic";
  }
  // The exception's text goes to the log only; the client gets a fixed body.
  g_panicked.error(kPanicTarget, "request handler panicked", {{"panic", message}});
  co_return Response::text(500, "Service panicked");
}

// An empty result means the limit passed first. The 408 then travels out through the outer layers
// like any other response.
Task<Response> timeout_step(Request request, Next next, std::chrono::nanoseconds limit) {
  auto result = co_await with_timeout((*next)(std::move(request)), limit);
  if (!result) co_return Response::empty(408);
  co_return std::move(*result);
}

}  // namespace

Layer set_response_headers(std::vector<std::pair<std::string, std::string>> headers) {
  return [headers = std::move(headers)](Handler inner) -> Handler {
    // The headers are copied, not moved, because one layer may wrap several handlers.
    auto step = std::make_shared<const HeaderStep>(HeaderStep{std::move(inner), headers});
    return [step](Request&& request) { return set_headers_step(std::move(request), step); };
  };
}

Layer set_response_header(std::string name, std::string value) {
  return set_response_headers({{std::move(name), std::move(value)}});
}

Layer request_id() {
  return [](Handler inner) -> Handler {
    return [next = std::make_shared<const Handler>(std::move(inner))](Request&& request) {
      return request_id_step(std::move(request), next);
    };
  };
}

// Belongs inside request_id: the id is read before the inner call, so with the order reversed a
// request that brought no id would be logged with "-".
Layer trace_requests() {
  return [](Handler inner) -> Handler {
    return [next = std::make_shared<const Handler>(std::move(inner))](Request&& request) {
      return trace_step(std::move(request), next);
    };
  };
}

// Covers only what it wraps; an exception thrown by a layer outside it is not caught here.
Layer catch_panic() {
  return [](Handler inner) -> Handler {
    return [next = std::make_shared<const Handler>(std::move(inner))](Request&& request) {
      return panic_step(std::move(request), next);
    };
  };
}

Layer time_out(std::chrono::nanoseconds limit) {
  return [limit](Handler inner) -> Handler {
    return [next = std::make_shared<const Handler>(std::move(inner)), limit](Request&& request) {
      return timeout_step(std::move(request), next, limit);
    };
  };
}

}  // namespace tovrin::core::http
