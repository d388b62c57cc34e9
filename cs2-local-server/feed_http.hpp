// The feed downloader over HTTP: names resolved against the release
// storage's plugin folder for the channel, bodies capped, files streamed to
// disk as they arrive.
#pragma once

#include <atomic>
#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cs2-local-server/feed.hpp"

namespace tovrin::contract::http {
class Client;
struct Request;
struct Response;
}

namespace cs2_local_server::feed {

class HttpFetch final : public Fetch {
 public:
  // The base: the release address trimmed of white space and trailing "/",
  // then "/plugins/", the channel word ("nightly" for staging builds,
  // "stable" otherwise) and "/". None unless it is http or https with a host.
  static std::optional<std::string> base_for(std::string_view release_url, bool staging);

  // The client feed downloads go through: the user agent
  // "qorva-launcher/<version> (linux)", 10 s to connect, no overall limit,
  // no redirects of its own (the fetch follows those it allows). Null when
  // it cannot be made.
  static std::shared_ptr<const tovrin::contract::http::Client> client_for(std::string_view version);

  // A redirect is followed only within the base's origin and after at most
  // this many earlier ones; any other reaches the caller as "status <code>".
  static constexpr int kMaxRedirects = 5;
  // A transfer that receives nothing for this long fails as offline.
  static constexpr std::chrono::seconds kStallLimit{60};

  // cancelled is asked every 100 ms while a fetch waits; true ends it.
  HttpFetch(std::string base, std::shared_ptr<const tovrin::contract::http::Client> client,
            std::function<bool()> cancelled = {});

  // The address of a name, or "not a path of release storage".
  std::expected<std::string, std::string> url(std::string_view name) const;

  std::expected<std::string, FetchError> text(std::string_view name, std::uint64_t limit) override;
  std::expected<void, FetchError> file(std::string_view name, const fs::path& destination, std::uint64_t limit) override;

 private:
  struct Outcome;
  // The GET of an address, following the redirects it may, watched for
  // cancellation and silence.
  Outcome perform(tovrin::contract::http::Request& request, std::string address) const;

  std::string base_;
  std::shared_ptr<const tovrin::contract::http::Client> client_;
  std::function<bool()> cancelled_;
};

}  // namespace cs2_local_server::feed
