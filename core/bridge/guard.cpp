/*
 * Decides whether a request is answered on the spot or goes on to its route. The boot path is
 * settled first: the right token claims the shared booted flag and gets a redirect to "/" that
 * carries the launch cookie. Other paths must pass the Host check, then the cookie check, then the
 * origin check, and the first that fails ends in an empty 403. GuardState outlives single
 * requests, so the token, the flag and the log limits hold across connections.
 */
#include "core/bridge/guard.hpp"

#include "common/ascii.hpp"
#include "common/random.hpp"
#include "common/try.hpp"

namespace tovrin::core::bridge {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::bridge";

http::Response refuse() { return http::Response::empty(403); }

// A header's value as the log shows it: printable and short.
std::string shown(std::string_view value) {
  if (!http::is_visible_ascii(value)) return "(not text)";
  return std::string(value.substr(0, 100));
}

// Every port of 127.0.0.1 is one site, so the cookie's SameSite lets a page
// of another local server post here: a request that may change something
// must come from this server's own pages (or from no page, as the browser
// tells). Origin is "null" for opaque origins.
std::optional<http::Response> refuse_foreign(GuardState& state, const http::Request& request) {
  // GET and HEAD skip the origin checks, so a route that changes something must not be reachable
  // by them.
  if (request.method == "GET" || request.method == "HEAD") return std::nullopt;
  constexpr std::string_view kScheme = "http://";
  for (auto origin : request.headers.get_all("origin")) {
    if (origin.starts_with(kScheme) && origin.substr(kScheme.size()) == state.host) continue;
    state.foreign_origin_log.warn(kTarget, "refused a request from a page of another origin",
                                  {{"method", shown(request.method)}, {"origin", shown(origin)}});
    return refuse();
  }
  for (auto site : request.headers.get_all("sec-fetch-site")) {
    if (site == "same-origin" || site == "none") continue;
    state.foreign_site_log.warn(kTarget, "refused a request the browser sent for a page of another origin",
                                {{"method", shown(request.method)}, {"sec-fetch-site", shown(site)}});
    return refuse();
  }
  return std::nullopt;
}

bool has_launch_cookie(const GuardState& state, const http::Request& request) {
  const std::string& token = state.token.text();
  for (auto header : request.headers.get_all("cookie")) {
    if (!http::is_visible_ascii(header)) continue;
    std::size_t start = 0;
    // In "a=1; tovrin_launch=T" the first piece ends at index 3, so the next starts at 4 and
    // trimming drops its blank. After a trailing semicolon start equals the size, which gives one
    // empty piece without "=".
    while (start <= header.size()) {
      auto semi = header.find(';', start);
      auto piece = common::ascii_trim(header.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start), common::kAsciiBlank);
      auto eq = piece.find('=');
      if (eq != std::string_view::npos) {
        auto name = common::ascii_trim(piece.substr(0, eq), common::kAsciiBlank);
        auto value = common::ascii_trim(piece.substr(eq + 1), common::kAsciiBlank);
        // A mismatch does not end the scan, so an old cookie of the same name ahead of the right
        // one does no harm.
        if (name == kLaunchCookie && value.size() == token.size() && constant_time_equals(value, token))
          return true;
      }
      if (semi == std::string_view::npos) break;
      start = semi + 1;
    }
  }
  return false;
}

}  // namespace

std::string base64url(const unsigned char* data, std::size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((size * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // Left-over bytes are written without "=" padding: one gives 2 characters, two give 3. For 32
  // bytes, ten full groups give 40 characters and the last two bytes 3, so 43.
  if (size - i == 1) {
    unsigned v = data[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (size - i == 2) {
    unsigned v = (data[i] << 16) | (data[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::expected<LaunchToken, std::error_code> LaunchToken::generate() {
  std::uint8_t bytes[32];
  TRY(common::random_bytes(bytes));
  return LaunchToken(base64url(bytes, sizeof bytes));
}

bool constant_time_equals(std::string_view a, std::string_view b) {
  // Only a difference in length returns early; the position of a differing byte does not change
  // the work done.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return diff == 0;
}

std::string launch_cookie(const LaunchToken& token) {
  return std::string(kLaunchCookie) + "=" + token.text() + "; HttpOnly; SameSite=Strict; Path=/";
}

std::optional<http::Response> judge(GuardState& state, const http::Request& request) {
  std::string_view path = request.path.empty() ? std::string_view("/") : std::string_view(request.path);
  if (path == "/__boot") return refuse();
  constexpr std::string_view kBoot = "/__boot/";
  if (path.starts_with(kBoot)) {
    if (request.method != "GET") return refuse();
    auto rest = path.substr(kBoot.size());
    if (rest.empty() || rest.find('/') != std::string_view::npos) return refuse();
    const std::string& token = state.token.text();
    if (rest.size() != token.size() || !constant_time_equals(rest, token)) return refuse();
    // The exchange comes after the token check, so a wrong token does not use up the boot. Of two
    // simultaneous correct requests, exactly one reads false and goes on.
    if (state.booted.exchange(true)) return refuse();
    std::string cookie = launch_cookie(state.token);
    if (!http::is_visible_ascii(cookie)) return http::Response::empty(500);
    http::Response response = http::Response::empty(303);
    response.headers.add("location", "/");
    response.headers.add("set-cookie", std::move(cookie));
    return response;
  }
  auto host = request.headers.get("host");
  if (!host || !http::is_visible_ascii(*host) || *host != state.host) return refuse();
  if (!has_launch_cookie(state, request)) return refuse();
  return refuse_foreign(state, request);
}

}  // namespace tovrin::core::bridge
