/*
 * Builds the text of the content security policy from two configured addresses. Each address is
 * first reduced to its origin in one normal form, so that two spellings of the same origin compare
 * equal and are listed once. An address without a usable http or https origin adds nothing, and
 * the fixed part of the policy still stands. The origins found extend the image and media sources
 * only.
 */
#include "core/routes/csp.hpp"

#include <vector>

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include "common/ascii.hpp"

namespace tovrin::core::csp {
namespace {

constexpr std::string_view kAvatarHost = "https://avatars.steamstatic.com";
constexpr std::string_view kImageDomain = "steamstatic.com";

}  // namespace

std::optional<std::string> origin(std::string_view address) {
  // Leading and trailing spaces and control characters are not part of a URL.
  while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) address.remove_prefix(1);
  while (!address.empty() && static_cast<unsigned char>(address.back()) <= 0x20) address.remove_suffix(1);
  auto parsed = boost::urls::parse_absolute_uri(address);
  if (!parsed) {
    // An absolute URI with a fragment is still an address.
    auto with_fragment = boost::urls::parse_uri(address);
    if (!with_fragment) return std::nullopt;
    // The view points into the caller's text and not into the inner result, so it stays valid
    // after this block.
    parsed = boost::urls::url_view(*with_fragment);
  }
  const boost::urls::url_view& url = *parsed;
  std::string scheme = common::ascii_lower(url.scheme());
  if (scheme != "http" && scheme != "https") return std::nullopt;
  if (!url.has_authority()) return std::nullopt;
  std::string host = common::ascii_lower(url.encoded_host_address());
  // The host address comes without the brackets that an IPv6 host needs in front of a port.
  if (url.host_type() == boost::urls::host_type::ipv6) host = "[" + host + "]";
  if (host.empty() || host == "[]") return std::nullopt;
  std::string result = scheme + "://" + host;
  if (url.has_port() && !url.port().empty()) {
    std::string_view port = url.port();
    while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
    if (port.size() > 5 || std::stoul(std::string(port)) > 65535) return std::nullopt;
    const bool is_default = (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
    if (!is_default) {
      result += ':';
      result += port;
    }
  }
  return result;
}

std::string content_security_policy(std::string_view api_url, std::string_view app_url) {
  std::vector<std::string> taken;
  std::string extra;
  for (auto address : {api_url, app_url}) {
    auto found = origin(address);
    if (!found) continue;
    bool seen = false;
    for (const auto& t : taken) seen = seen || t == *found;
    if (seen) continue;
    taken.push_back(*found);
    // Each origin brings its own leading space, so the list can be appended directly to both
    // directives.
    extra += ' ';
    extra += *found;
  }
  std::string policy = "default-src 'self'; script-src 'self'; style-src 'self'";
  policy += "; ";
  policy += "img-src 'self' data: ";
  policy += kAvatarHost;
  policy += " https://*.";
  policy += kImageDomain;
  policy += extra;
  policy += "; media-src ";
  policy += "'self'";
  policy += extra;
  policy += "; ";
  policy += "connect-src 'self'; frame-ancestors 'none'; form-action 'self'";
  return policy;
}

}  // namespace tovrin::core::csp
