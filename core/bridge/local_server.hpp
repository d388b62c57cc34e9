// The local page server: HTTP on 127.0.0.1 at a port the system picks,
// serving the guarded router until the process ends.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/http/router.hpp"
#include "core/runtime/runtime.hpp"

namespace tovrin::core::bridge {

struct LocalServer {
  std::string base_url;  // "http://127.0.0.1:<port>"
  std::string boot_url;  // base_url + "/__boot/<token>"
};

struct StartError {
  std::error_code code;
  std::string message;
};

// Binds, draws the launch token, and starts serving on the runtime.
std::expected<LocalServer, StartError> start(Runtime& runtime, http::Router router);

// How the server reads a request head, for tests and fuzzing: the request
// without its body, or the status a faulty head is answered with (400, 431),
// or neither while the head is incomplete.
struct HeadReading {
  std::optional<http::Request> request;
  int refusal = 0;
  std::optional<std::uint64_t> content_length;
};
HeadReading read_head(std::string_view bytes);

// The status line and header lines the server writes before an answer's
// body, into `out`: the bytes Beast writes for the same message, with the
// Content-Length of the body and the Connection header keep_alive calls
// for. False, with `out` untouched, for an answer with framing headers of
// its own (Content-Length, Connection, Transfer-Encoding) or a status Beast
// would not write: those answers go through Beast.
bool write_answer_head(std::string& out, const http::Response& response, unsigned version, bool keep_alive);

}  // namespace tovrin::core::bridge
