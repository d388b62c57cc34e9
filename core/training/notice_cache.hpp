// The staff notices of the signed-in player: a one-minute cache of the
// unread notices of the last session that opened a page, the line of the
// bell menu made from one notice, and the bell counter.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::training {

using Notices = std::shared_ptr<const std::vector<contract::training::OwnerNotice>>;

inline constexpr std::chrono::seconds kNoticeReuse{60};

class NoticeCache {
 public:
  // The unread notices of the context's session, or none when they could
  // not be read (a failure is kept for the same minute as an answer).
  Task<Notices> get(const AppState& state, contract::RequestContext ctx);
  // Empties the cache, so that the next page reads the notices again.
  void forget();

 private:
  struct Entry {
    std::string token;
    std::chrono::steady_clock::time_point fetched;
    Notices notices;
  };
  std::mutex mutex_;
  std::optional<Entry> entry_;
};

struct NoticeView {
  std::string id;
  std::string message;
  std::optional<std::string> reason;
  std::string date;
  std::optional<std::string> link;  // the builder of an unpublished set
  bool arena_hint = false;

  static NoticeView make(const i18n::Localizer& l10n, const contract::training::OwnerNotice& notice);
};

namespace notices {
// "0" to "9", then "9+".
std::string badge(std::uint32_t count);
}  // namespace notices

}  // namespace tovrin::core::training
