// The feed downloader over HTTP: names resolved against the release
// storage's plugin folder for the channel, bodies capped, files streamed to
// disk as they arrive.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cs2-local-server/feed.hpp"

namespace tovrin::contract::http {
class Client;
}

namespace cs2_local_server::feed {

class HttpFetch final : public Fetch {
 public:
  // The base: the release address trimmed of white space and trailing "/",
  // then "/plugins/", the channel word ("nightly" for staging builds,
  // "stable" otherwise) and "/". None unless it is http or https with a host.
  static std::optional<std::string> base_for(std::string_view release_url, bool staging);

  // cancelled is asked every 100 ms while a fetch waits; true ends it.
  HttpFetch(std::string base, std::shared_ptr<const tovrin::contract::http::Client> client,
            std::function<bool()> cancelled = {});

  // The address of a name, or "not a path of release storage".
  std::expected<std::string, std::string> url(std::string_view name) const;

  std::expected<std::string, FetchError> text(std::string_view name, std::uint64_t limit) override;
  std::expected<void, FetchError> file(std::string_view name, const fs::path& destination, std::uint64_t limit) override;

 private:
  std::string base_;
  std::shared_ptr<const tovrin::contract::http::Client> client_;
  std::function<bool()> cancelled_;
};

}  // namespace cs2_local_server::feed
