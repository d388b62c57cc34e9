/*
 * Holds one set of unread notices, matched by session token and language and reused for under 60
 * seconds. A miss reads the first page with the lock released, then overwrites the entry, so two
 * sessions taking turns each cause a new read.
 */
#include "core/caches/notice_cache.hpp"

#include <cstdint>

#include "common/log.hpp"
#include "core/api/ask.hpp"

namespace tovrin::core::caches {

Task<Notices> NoticeCache::get(const contract::ApiClient& api, contract::RequestContext ctx) {
  std::string token = ctx.token.value_or("");
  std::string language = ctx.accept_language.value_or("");
  {
    std::lock_guard lock(mutex_);
    if (entry_ && entry_->token == token && entry_->language == language &&
        std::chrono::steady_clock::now() - entry_->fetched < kNoticeReuse)
      co_return entry_->notices;
  }
  auto list = co_await api::ask(api, &contract::ApiClient::training_notices, std::move(ctx), std::uint32_t{1});
  Notices notices;
  if (list) {
    std::vector<contract::training::OwnerNotice> unread;
    for (auto& notice : list->items)
      if (!notice.read) unread.push_back(std::move(notice));
    // An empty list means nothing is unread; a null pointer means the read failed.
    notices = std::make_shared<const std::vector<contract::training::OwnerNotice>>(std::move(unread));
  } else {
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn("tovrin_launcher_core::training::notices", "the notices from staff could not be read",
                 {{"error", list.error().display()}});
  }
  {
    std::lock_guard lock(mutex_);
    // Stored after a failure too, with null notices, so a failing service is not asked again on
    // each page. The minute counts from the end of the read.
    entry_ = Entry{std::move(token), std::move(language), std::chrono::steady_clock::now(), notices};
  }
  co_return notices;
}

void NoticeCache::forget() {
  std::lock_guard lock(mutex_);
  entry_.reset();
}

}  // namespace tovrin::core::caches
