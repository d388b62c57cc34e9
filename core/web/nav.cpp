/*
 * Decides on the parsed parts of a URL instead of its text, so a host that merely begins with the
 * local address does not match. port_of brings both ports to one form before is_internal compares
 * them.
 */
#include "core/web/nav.hpp"

#include <boost/url/parse.hpp>

#include <charconv>
#include <optional>

#include "core/http/message.hpp"

namespace tovrin::core::nav {
namespace {

struct Port {
  bool parsed = false;
  std::optional<unsigned> number;  // none: absent or the scheme's default
};

Port port_of(const boost::urls::url_view& url) {
  if (!url.has_port() || url.port().empty()) return {true, std::nullopt};
  const auto text = url.port();
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for `unsigned` sets `ec`; 65536 still fits and is caught by the range test.
  if (ec != std::errc{} || end != text.data() + text.size() || value > 65535) return {false, std::nullopt};
  const bool http = http::iequals(url.scheme(), "http");
  if (http && value == 80) return {true, std::nullopt};
  if (http::iequals(url.scheme(), "https") && value == 443) return {true, std::nullopt};
  return {true, value};
}

}  // namespace

bool is_internal(std::string_view url_text, std::string_view base_text) {
  auto url = boost::urls::parse_absolute_uri(url_text);
  // parse_absolute_uri takes no fragment, so an address with a "#" part is read by this second
  // attempt.
  if (!url) url = boost::urls::parse_uri(url_text);
  auto base = boost::urls::parse_uri(base_text);
  if (!url || !base) return false;
  if (!http::iequals(url->scheme(), "http")) return false;
  if (!url->has_authority() || url->encoded_host() != "127.0.0.1") return false;
  const Port port = port_of(*url);
  const Port base_port = port_of(*base);
  // `parsed` is tested first because a port that could not be read also has no number and would
  // otherwise equal an absent one.
  if (!port.parsed || !base_port.parsed || port.number != base_port.number) return false;
  if (url->has_password() || !url->encoded_user().empty()) return false;
  return true;
}

}  // namespace tovrin::core::nav
