/*
 * Cuts a link into scheme, host, path and query, then lets the host decide which path and query
 * values are required. Each step answers nullopt at the first thing it does not accept, so a
 * DeepLink exists only once its whole shape has matched. The path segments are views into the
 * split parts, which therefore stay alive in parse until the needed pieces are copied out.
 */
#include "core/deeplink/parse.hpp"

#include <vector>

#include "common/url_encoding.hpp"
#include "core/http/extract.hpp"

namespace tovrin::core::deeplink {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What the URL Standard's parser reads of a URL of a scheme that is not
// special: the scheme, an opaque host, the path and the query.
struct Parts {
  std::string scheme;
  std::string host;
  std::string path;
  std::string query;
};

// Bytes the URL Standard percent-encodes in hosts, paths and queries of
// these schemes: controls, space and everything outside ASCII.
std::string encode_outside_ascii(std::string_view text) {
  // The percent sign lies in the kept range, so escapes already in the link are not encoded a
  // second time.
  return common::percent_encode(text, [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

std::optional<Parts> split_url(std::string_view input) {
  // Leading and trailing controls and spaces go; tabs and line breaks anywhere.
  while (!input.empty() && static_cast<unsigned char>(input.front()) <= 0x20) input.remove_prefix(1);
  while (!input.empty() && static_cast<unsigned char>(input.back()) <= 0x20) input.remove_suffix(1);
  std::string text;
  for (char c : input)
    if (c != '\t' && c != '\n' && c != '\r') text.push_back(c);

  Parts parts;
  // The scheme is lowered as it is copied but the host keeps its case: TOVRIN matches later, while
  // a host written AUTH does not.
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || !is_alpha(text[0])) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = text[i];
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    parts.scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  std::string_view rest = std::string_view(text).substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;  // no host
  rest.remove_prefix(2);

  const auto authority_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view{} : rest.substr(authority_end);
  // Whatever stands before the last "@" is dropped: `user@auth` leaves the host `auth`.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  if (!host.starts_with('[')) {
    // A port is checked and then dropped: `auth:80` and `auth:` both give `auth`, while `auth:x`
    // is refused.
    if (auto port_at = host.rfind(':'); port_at != std::string_view::npos) {
      std::string_view port = host.substr(port_at + 1);
      for (char c : port)
        if (!is_digit(c)) return std::nullopt;
      // The digit check above and the five-digit limit keep std::stoul from throwing; 65535 passes
      // and 65536 does not.
      if (port.size() > 5 || (!port.empty() && std::stoul(std::string(port)) > 65535)) return std::nullopt;
      host = host.substr(0, port_at);
    }
  }
  // The list holds "[", so a bracketed host, which skipped the port step, is refused here.
  for (char c : host)
    if (std::string_view(" #/:<>?@[\\]^|").find(c) != std::string_view::npos) return std::nullopt;
  parts.host = encode_outside_ascii(host);

  // The fragment goes before the query is sought, so a "?" after "#" starts no query: `/a?x=1#b?c`
  // gives path `/a` and query `x=1`.
  const auto fragment = rest.find('#');
  rest = rest.substr(0, fragment);
  const auto question = rest.find('?');
  parts.path = encode_outside_ascii(rest.substr(0, question));
  if (question != std::string_view::npos) parts.query = encode_outside_ascii(rest.substr(question + 1));
  return parts;
}

// `/join/abc` gives "join" and "abc", `/` gives one empty segment, and an empty path gives none. A
// trailing slash adds an empty segment, so `/join/abc/` has three and fails the count in parse.
std::vector<std::string_view> segments_of(std::string_view path) {
  std::vector<std::string_view> out;
  if (path.empty() || path.front() != '/') return out;
  path.remove_prefix(1);
  while (true) {
    auto slash = path.find('/');
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

// The first pair of that name; an empty value counts as absent.
std::optional<std::string> query_value(std::string_view query, std::string_view name) {
  auto pairs = http::parse_urlencoded(query);
  if (!pairs) return std::nullopt;
  for (auto& [key, value] : *pairs) {
    if (key != name) continue;
    // The first match decides: `code=&code=x` gives none, not "x".
    if (value.empty()) return std::nullopt;
    return std::move(value);
  }
  return std::nullopt;
}

}  // namespace

bool is_invite_code(std::string_view text) {
  if (text.size() != 16) return false;
  for (char c : text)
    if (!is_alpha(c) && !is_digit(c) && c != '-' && c != '_') return false;
  return true;
}

std::optional<DeepLink> parse(std::string_view link) {
  auto parts = split_url(link);
  if (!parts || (parts->scheme != "tovrin" && parts->scheme != "qorva")) return std::nullopt;
  if (parts->host.empty()) return std::nullopt;
  // Segments are compared as written, without decoding: `jo%69n` is not "join".
  const auto segments = segments_of(parts->path);

  if (parts->host == "auth") {
    // An empty path and a lone slash are both accepted.
    if (!segments.empty() && !(segments.size() == 1 && segments[0].empty())) return std::nullopt;
    auto code = query_value(parts->query, "code");
    if (!code) return std::nullopt;
    return Auth{std::move(*code)};
  }
  if (segments.size() != 2) return std::nullopt;
  if (parts->host == "team") {
    if (segments[0] != "join" || !is_invite_code(segments[1])) return std::nullopt;
    return TeamJoin{std::string(segments[1])};
  }
  if (parts->host == "creator") {
    auto platform = contract::creators::parse_platform(segments[0]);
    if (segments[1] != "callback" || !platform) return std::nullopt;
    // A callback without a code or state still parses; handle_creator_callback refuses it, so the
    // player gets a message.
    return CreatorCallback{*platform, query_value(parts->query, "code"), query_value(parts->query, "state"),
                           query_value(parts->query, "error")};
  }
  return std::nullopt;
}

}  // namespace tovrin::core::deeplink
