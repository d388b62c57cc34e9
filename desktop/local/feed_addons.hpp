// The task's addons over the plugin feed: the installed release in the
// server home, and an install whose downloads give up once a shutdown
// raises the command generation past the install's own number.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "cs2-local-server/feed.hpp"
#include "cs2-local-server/feed_http.hpp"
#include "desktop/local/worker.hpp"

namespace tovrin::desktop::local {

class FeedAddons final : public Addons {
 public:
  FeedAddons(std::string base, std::shared_ptr<const contract::http::Client> client,
             std::shared_ptr<std::atomic<std::uint64_t>> generation, std::filesystem::path home,
             cs2_local_server::feed::FeedKey key, cs2_server_link::Channel channel);

  std::optional<cs2_local_server::feed::AddonsId> current() override;
  std::expected<cs2_local_server::feed::Installed, cs2_local_server::feed::SetupCode> install(
      std::uint64_t generation, const cs2_local_server::feed::Progress& step) override;

 private:
  std::shared_ptr<std::atomic<std::uint64_t>> generation_;
  std::shared_ptr<std::atomic<std::uint64_t>> number_;
  cs2_local_server::feed::HttpFetch fetch_;
  std::filesystem::path home_;
  cs2_local_server::feed::FeedKey key_;
  cs2_server_link::Channel channel_;
};

}  // namespace tovrin::desktop::local
