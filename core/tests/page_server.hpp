// The page server for tests, on loopback: a router started on a runtime and
// booted (the window's port, Host and launch cookie), requests sent through
// the window, and the router's own layer stack around test pages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/http/router.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/tests/raw_http.hpp"

namespace tovrin::core::test_pages {

using Headers = std::vector<std::pair<std::string, std::string>>;

// The pages under the layers every request of the page server passes.
inline http::Router with_own_layers(const LauncherConfig& config, http::Router pages) {
  http::Router app(routes::global_layers(config));
  app.merge(std::move(pages));
  return app;
}

class PageServer {
 public:
  // Starts the router and visits the boot address, which must answer 303.
  ::testing::AssertionResult start(Runtime& runtime, http::Router router) {
    auto started = bridge::start(runtime, std::move(router));
    if (!started) return ::testing::AssertionFailure() << "the page server did not start";
    auto window = raw_http::boot(started->base_url, started->boot_url);
    port = window.port;
    host = window.host;
    cookie = window.cookie;
    if (window.boot_status != 303) return ::testing::AssertionFailure() << "the boot answered " << window.boot_status;
    return ::testing::AssertionSuccess();
  }

  // An admitted request head, without its blank line.
  std::string head(std::string_view method, std::string_view target) const {
    return std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: " + host + "\r\nCookie: " + cookie +
           "\r\n";
  }

  raw_http::Reply get(std::string_view target, Headers extra = {}) const {
    return raw_http::send(port, "GET", target, admitted(std::move(extra)));
  }

  // A form, posted.
  raw_http::Reply post(std::string_view target, std::string_view body = {}, Headers extra = {}) const {
    extra.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return raw_http::send(port, "POST", target, admitted(std::move(extra)), body);
  }

  int port = 0;
  std::string host, cookie;

 private:
  Headers admitted(Headers extra) const {
    Headers out{{"Host", host}, {"Cookie", cookie}};
    for (auto& header : extra) out.push_back(std::move(header));
    return out;
  }
};

}  // namespace tovrin::core::test_pages
