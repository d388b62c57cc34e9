/*
 * Works out which local page a request belongs to, so that a player can be sent back there.
 * return_path and back_path both build a path through candidate, which keeps most GET targets as
 * they came and maps other methods through form_page; they then put the result to safe_back before
 * giving it out. They differ in a refusal: the first gives nothing, the second the dashboard. The
 * other helpers read the request id and build the caller context.
 */
#include "core/web/request.hpp"

#include <array>
#include <utility>

#include "common/utf8.hpp"

namespace tovrin::core::web {
namespace {

constexpr std::string_view kLessonPrefix = "/dashboard/academy/";
constexpr std::string_view kSources = "/sources";

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Looks at decoded code points, not bytes, because a C1 control takes two bytes in UTF-8: C2 85 is
// U+0085 and counts. Bytes that don't decode are stepped over, not reported. The loop relies on a
// decoded length of at least one to move on.
bool has_control_character(std::string_view path) {
  for (std::size_t i = 0; i < path.size();) {
    const auto d = common::decode_utf8(path, i);
    if (d.valid && is_control(d.cp)) return true;
    i += d.length;
  }
  return false;
}

// "/dashboard/tickets/{id}/messages" with a non-empty id holding no "/".
bool is_ticket_messages(std::string_view path) {
  constexpr std::string_view prefix = "/dashboard/tickets/";
  constexpr std::string_view suffix = "/messages";
  if (!path.starts_with(prefix) || !path.ends_with(suffix)) return false;
  // Needed because prefix and suffix can share a "/". "/dashboard/tickets/messages" has 27
  // characters and passes both tests above, but 27 - 19 - 9 would wrap below zero; the shortest
  // accepted path has 29.
  if (path.size() < prefix.size() + suffix.size() + 1) return false;
  const auto id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  return id.find('/') == std::string_view::npos;
}

std::pair<std::string_view, std::string_view> split_target(std::string_view target) {
  const auto q = target.find('?');
  if (q == std::string_view::npos) return {target, {}};
  // The query keeps its "?", so joining the two parts gives the target back unchanged.
  return {target.substr(0, q), target.substr(q)};
}

bool is_lesson_call(std::string_view path) {
  return path.size() >= 19 && path.starts_with(kLessonPrefix) && path.ends_with(kSources);
}

// The path a request came from: a GET as received (the lesson player's calls
// as their lesson), anything else as the page of its form.
std::string candidate(std::string_view method, std::string_view target) {
  // The path is empty for an empty target and for one that starts with "?"; both count as the root
  // page.
  auto [path, query] = split_target(target);
  if (path.empty()) path = "/";
  if (method == "GET") {
    // The query is dropped here: "/dashboard/academy/aim/sources?x=1" becomes
    // "/dashboard/academy/aim".
    if (is_lesson_call(path)) return std::string(form_page(path));
    return std::string(path) + std::string(query);
  }
  return std::string(form_page(path));
}

// Matches whole path segments. Root "/dashboard" covers "/dashboard/sets" and "/dashboard?tab=1"
// but not "/dashboards". The equal-length case must return first, as there is no next character to
// read.
bool under(std::string_view path, std::string_view root) {
  if (!path.starts_with(root)) return false;
  if (path.size() == root.size()) return true;
  const char next = path[root.size()];
  return next == '/' || next == '?';
}

}  // namespace

std::optional<std::string> request_id(const http::Headers& headers) {
  const auto value = headers.get("x-request-id");
  if (!value || !http::is_visible_ascii(*value)) return std::nullopt;
  return std::string(*value);
}

contract::RequestContext api_context(std::string_view accept_language, std::optional<std::string> token,
                                     std::optional<std::string> request_id,
                                     std::optional<std::string> visitor_country) {
  contract::RequestContext ctx;
  ctx.token = std::move(token);
  ctx.request_id = std::move(request_id);
  ctx.accept_language = std::string(accept_language);
  ctx.visitor_country = std::move(visitor_country);
  return ctx;
}

// Browsers can read a leading "//" or "/\" as the start of a host name, so both forms would leave
// this site. The tests cover the query too: "/a?next=//b" is refused. The returned view points
// into the argument, which must outlive it.
std::optional<std::string_view> safe_back(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  if (path.find("//") != std::string_view::npos) return std::nullopt;
  if (path.find('\\') != std::string_view::npos) return std::nullopt;
  if (has_control_character(path)) return std::nullopt;
  return path;
}

std::string back_or(const std::optional<std::string>& candidate, std::string_view fallback) {
  if (candidate)
    if (auto safe = safe_back(*candidate)) return std::string(*safe);
  return std::string(fallback);
}

std::optional<std::string_view> set_action(std::string_view path) {
  std::size_t prefix = 0;
  if (path.starts_with("/dashboard/sets/")) prefix = std::string_view("/dashboard/sets/").size();
  else if (path.starts_with("/dashboard/my-sets/")) prefix = std::string_view("/dashboard/my-sets/").size();
  else return std::nullopt;
  // "/dashboard/sets/42/rename" has its last "/" at 18, past the prefix length of 16, and gives
  // "/dashboard/sets/42". "/dashboard/sets/42" itself has it at 15 and gives none.
  const auto last = path.rfind('/');
  if (last < prefix) return std::nullopt;  // the prefix's own closing "/"
  return path.substr(0, last);
}

std::optional<std::string_view> player_call(std::string_view path) {
  if (!is_lesson_call(path)) return std::nullopt;
  return path.substr(0, path.size() - kSources.size());
}

// The first match wins, so an exact path must stand before a prefix that covers it, as the new
// team set does before "/dashboard/team/". An action that matches nothing is its own page. The
// result may view the argument's characters, so keep that string alive while using it.
std::string_view form_page(std::string_view action) {
  const auto& p = action;
  if (p.starts_with("/dashboard/profile/")) return "/dashboard/profile";
  if (p == "/dashboard/team/sets/new") return "/dashboard/team/sets";
  if (p.starts_with("/dashboard/team/")) return "/dashboard/team";
  if (p == "/dashboard/tickets") return "/dashboard/tickets/new";
  if (is_ticket_messages(p)) return p.substr(0, p.size() - std::string_view("/messages").size());
  if (p == "/dashboard/creator/apply") return "/dashboard/creator";
  if (p.starts_with("/dashboard/game/") && p != "/dashboard/game/status") return "/dashboard/game";
  if (p.starts_with("/setup/cs2")) return "/setup/cs2";
  if (p.starts_with("/setup/server/remote")) return "/setup/server/remote";
  if (p == "/setup/server/local") return "/setup/server/local";
  if (p == "/setup/later") return "/setup";
  if (p == "/editor/open") return "/dashboard";
  if (p == "/update") return "/dashboard";
  if (p.starts_with("/dashboard/academy-progress/")) return "/dashboard/academy";
  if (p.starts_with("/dashboard/matches/")) return "/dashboard/matches";
  if (p.starts_with("/dashboard/connections/")) return "/dashboard/connections";
  if (p == "/dashboard/play") return "/dashboard";
  if (p == "/dashboard/notices/read") return "/dashboard";
  if (p.starts_with("/dashboard/arenas/")) return "/dashboard/sets";
  if (auto set = set_action(p)) return *set;
  if (auto lesson = player_call(p)) return *lesson;
  return p;
}

std::optional<std::string> return_path(std::string_view method, std::string_view target) {
  std::string path = candidate(method, target);
  // Both accepted roots are ten characters long, so a shorter path can't be under either.
  if (path.size() < 10) return std::nullopt;
  if (!under(path, "/dashboard") && !under(path, "/team/join")) return std::nullopt;
  if (!safe_back(path)) return std::nullopt;
  return path;
}

std::string back_path(std::string_view method, std::string_view target) {
  std::string path = candidate(method, target);
  if (!safe_back(path)) return "/dashboard";
  return path;
}

}  // namespace tovrin::core::web
