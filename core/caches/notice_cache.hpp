// The staff notices of the signed-in player: a one-minute cache of the
// unread notices of the last session and language that opened a page (the
// service words a notice's reason in the request's language). The page
// frame shows them in its bell menu (web::NoticeView).
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::caches {

using Notices = std::shared_ptr<const std::vector<contract::training::OwnerNotice>>;

inline constexpr std::chrono::seconds kNoticeReuse{60};

class NoticeCache {
 public:
  // The unread notices of the context's session in its language, or none
  // when they could not be read (a failure is kept for the same minute as an
  // answer).
  Task<Notices> get(const contract::ApiClient& api, contract::RequestContext ctx);
  // Empties the cache, so that the next page reads the notices again.
  void forget();

 private:
  struct Entry {
    std::string token;
    std::string language;
    std::chrono::steady_clock::time_point fetched;
    Notices notices;
  };
  std::mutex mutex_;
  std::optional<Entry> entry_;
};

}  // namespace tovrin::core::caches
