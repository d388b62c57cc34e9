/*
 * Hands links to the system through launch_, or through start_ when Steam runs in a bottle. Web
 * addresses must parse and be http or https; Steam links take their own path, since open refuses
 * their scheme. A connect link is built and checked in full before the way to open it is chosen.
 */
#include "desktop/opener.hpp"

#include <boost/url/parse.hpp>

#include "core/setup/address.hpp"

namespace tovrin::desktop {

std::expected<void, std::string> ShellOpener::open(const std::string& address) {
  auto parsed = boost::urls::parse_absolute_uri(address);
  if (!parsed) return std::unexpected("not an address: " + parsed.error().message());
  const auto scheme = parsed->scheme_id();
  if (scheme != boost::urls::scheme::http && scheme != boost::urls::scheme::https)
    return std::unexpected("refusing to open a " + std::string(parsed->scheme()) + ": address");
  if (auto launched = launch_(address); !launched)
    return std::unexpected("the system browser did not start: " + launched.error());
  return {};
}

std::expected<void, std::string> ShellOpener::open_steam(const std::string& link) {
  if (auto launched = launch_(link); !launched) return std::unexpected("Steam did not open: " + launched.error());
  return {};
}

std::expected<void, std::string> ShellOpener::open_steam_install() { return open_steam("steam://install/730"); }

std::expected<void, std::string> ShellOpener::open_steam_connect(const std::string& host, std::uint16_t port,
                                                                 const std::optional<std::string>& password) {
  auto address = core::setup::address::parse_address(host, std::to_string(port));
  if (!address) return std::unexpected(std::string("not an address Steam can connect to"));
  std::string link = "steam://connect/" + address->host + ":" + std::to_string(address->port);
  if (password) {
    // The password becomes a path segment of the link, so one such as "a/b" is refused, not
    // escaped. With port 27015 and password "ab-1" the link ends in ":27015/ab-1".
    const bool fits = !password->empty() && password->find_first_not_of(
                                                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                                                std::string::npos;
    if (!fits) return std::unexpected(std::string("the password does not fit a Steam address"));
    link += "/" + *password;
  }
  // A bottle goes first: the link then has to be opened inside it, not by the system's own
  // handler.
  if (auto bottle = layer_ ? layer_->layer() : std::nullopt) {
    if (auto started = start_(cs2_server_link::command::open_in_bottle(*bottle, link)); !started)
      return std::unexpected("Steam did not open in the bottle: " + started.error().message());
    return {};
  }
  // Where only a bottle will do, this stops the fall back to the system's Steam.
  if (layer_ && layer_->bottle_only()) return std::unexpected(std::string("no CrossOver bottle holds the game"));
  return open_steam(link);
}

}  // namespace tovrin::desktop
