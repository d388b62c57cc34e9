// A request head is outside input from any local process: whatever the
// bytes, the server reads a request or names its refusal, the router finds
// one route for it, and the guard judges it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/bridge/guard.hpp"
#include "core/bridge/local_server.hpp"
#include "core/http/router.hpp"

using namespace tovrin::core;

namespace {

Task<http::Response> ok(http::Request) { co_return http::Response::empty(200); }

const http::Router& router() {
  static const http::Router routes = [] {
    http::Router r;
    r.get("/", ok);
    r.get("/dashboard/sets/{id}", ok);
    r.post("/dashboard/sets/{id}/save", ok, 64 * 1024);
    r.get("/assets/{*rest}", ok);
    r.any("/events", ok);
    return r;
  }();
  return routes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto reading = bridge::read_head(bytes);
  if (reading.refusal != 0 && reading.refusal != 400 && reading.refusal != 431) std::abort();
  if (!reading.request) return 0;
  if (reading.refusal != 0) std::abort();
  const http::Request& request = *reading.request;
  if (request.path.empty() || request.path.find('?') != std::string::npos) std::abort();
  const http::Route route = router().match(request.method, request.path);
  (void)route.body_limit();
  bridge::GuardState guard(bridge::LaunchToken::from_text(std::string(43, 'A')), "127.0.0.1:8080");
  (void)bridge::judge(guard, request);
  return 0;
}
