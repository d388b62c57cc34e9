// The middleware layers of the page router.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/http/router.hpp"

namespace tovrin::core::http {

inline constexpr std::string_view kRequestIdHeader = "x-request-id";

// Sets response headers, replacing any value the inner handler set.
Layer set_response_headers(std::vector<std::pair<std::string, std::string>> headers);
Layer set_response_header(std::string name, std::string value);

// Gives a request without "x-request-id" a fresh UUID (version 4), and
// copies the request's id onto the response.
Layer request_id();
// Logs each request inside a span "http" with method, path and request_id.
Layer trace_requests();
// Turns an exception beneath into 500 with a short plain-text body.
Layer catch_panic();
// Answers 408 with an empty body when the response is not ready in time.
Layer time_out(std::chrono::nanoseconds limit);

}  // namespace tovrin::core::http
