/*
 * Judges addresses by scheme and host, for the upload and loopback checks. Both go through
 * `host_of`, which needs an absolute address with an authority, so text that does not parse gives
 * false from either.
 */
#include "contract/records/support.hpp"

#include <boost/url/parse.hpp>

#include "common/ascii.hpp"

namespace tovrin::contract::support {
namespace {

// The host of an absolute address, an IPv6 one without its brackets; none
// when it does not parse.
std::optional<std::string> host_of(std::string_view url, std::string& scheme) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed || !parsed->has_authority()) return std::nullopt;
  scheme = parsed->scheme();
  // Schemes compare without regard to case, so "HTTPS" must match "https" in the caller.
  for (char& c : scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return std::string(parsed->encoded_host_address());
}

}  // namespace

bool is_loopback_url(std::string_view url) {
  std::string scheme;
  const auto host = host_of(url, scheme);
  if (!host) return false;
  const std::string lower = common::ascii_lower(*host);
  return lower == "127.0.0.1" || lower == "::1" || lower == "[::1]" || lower == "localhost";
}

bool is_safe_upload_url(std::string_view url, bool loopback) {
  // Refuses spaces, control characters and non-ASCII bytes before anything is parsed.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return false;
  std::string scheme;
  const auto host = host_of(url, scheme);
  if (!host || host->empty()) return false;
  if (scheme == "https") return true;
  // Plain http needs the caller's `loopback` and a numeric host; "localhost" is refused here
  // though `is_loopback_url` accepts it.
  return scheme == "http" && loopback && (*host == "127.0.0.1" || *host == "::1" || *host == "[::1]");
}

}  // namespace tovrin::contract::support
