// The request guard of the local page server: the one-time boot address
// and, for every other path, the exact Host header and the launch cookie;
// a request that would change something must also not come from a page of
// another origin.
#pragma once

#include <atomic>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "common/log.hpp"
#include "core/http/message.hpp"

namespace tovrin::core::bridge {

inline constexpr std::string_view kLaunchCookie = "tovrin_launch";

// 43 base64url characters from 32 random bytes; one per run, memory only.
class LaunchToken {
 public:
  static std::expected<LaunchToken, std::error_code> generate();
  static LaunchToken from_text(std::string text) { return LaunchToken(std::move(text)); }
  const std::string& text() const { return text_; }

 private:
  explicit LaunchToken(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

struct GuardState {
  LaunchToken token;
  std::string host;  // "127.0.0.1:<port>"
  std::atomic<bool> booted{false};
  // One line a minute for each cause of a cross-origin refusal.
  common::log::Limited foreign_origin_log;
  common::log::Limited foreign_site_log;

  GuardState(LaunchToken t, std::string h) : token(std::move(t)), host(std::move(h)) {}
};

// Compares every byte, with no early exit.
bool constant_time_equals(std::string_view a, std::string_view b);

// The Set-Cookie value of the launch cookie.
std::string launch_cookie(const LaunchToken& token);

// The guard's decision, made once per request before its route runs: a
// response when the guard answers (a refusal or the boot redirect), nothing
// when the request goes on to the router.
std::optional<http::Response> judge(GuardState& state, const http::Request& request);

std::string base64url(const unsigned char* data, std::size_t size);

}  // namespace tovrin::core::bridge
