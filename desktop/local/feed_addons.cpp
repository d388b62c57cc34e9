/*
 * Ties the Linux addon look-up and install to the shared command generation through a cancel test
 * that the downloads carry.
 */
#include "desktop/local/feed_addons.hpp"

namespace tovrin::desktop::local {

namespace feed = cs2_local_server::feed;

// The cancel test holds both counters by shared pointer and not this object. It copies number_,
// which is declared before fetch_ and so already set.
FeedAddons::FeedAddons(std::string base, std::shared_ptr<const contract::http::Client> client,
                       std::shared_ptr<std::atomic<std::uint64_t>> generation, std::filesystem::path home,
                       feed::FeedKey key, cs2_server_link::Channel channel)
    : generation_(generation),
      number_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      fetch_(std::move(base), std::move(client),
             [generation, number = number_] { return generation->load() != number->load(); }),
      home_(std::move(home)),
      key_(std::move(key)),
      channel_(channel) {}

std::optional<feed::AddonsId> FeedAddons::current() {
  return feed::current_addons(cs2_local_server::ServerPlatform::Linux, home_);
}

std::expected<feed::Installed, feed::SetupCode> FeedAddons::install(std::uint64_t generation,
                                                                     const feed::Progress& step) {
  // Must come before the install: with 0 still here and a generation of 1, the cancel test would
  // be true from the start.
  number_->store(generation);
  return feed::install_addons(fetch_, key_, cs2_local_server::ServerPlatform::Linux, channel_, home_, step);
}

}  // namespace tovrin::desktop::local
