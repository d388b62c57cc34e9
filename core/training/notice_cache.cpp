/*
 * Asks the web service for a session's notices, keeps the unread ones in a single entry guarded by
 * a mutex, and turns a notice into texts for display. A get() with the token of a fresh entry is
 * answered from it; otherwise the service is asked and the entry replaced. NoticeView::make()
 * works from its arguments alone and needs no lock.
 */
#include "core/training/notice_cache.hpp"

#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::training {

using contract::training::NoticeAction;
using contract::training::SubjectKind;

Task<Notices> NoticeCache::get(const AppState& state, contract::RequestContext ctx) {
  // Copied before ctx is moved into the request; a context without a token gets the empty key.
  std::string key = ctx.token.value_or("");
  {
    // The lock ends with this block, before the co_await, so no caller holds it while the service
    // answers. Callers that miss together each ask, and the last to finish leaves its entry.
    std::lock_guard lock(mutex_);
    if (entry_ && entry_->token == key && std::chrono::steady_clock::now() - entry_->fetched < kNoticeReuse)
      co_return entry_->notices;
  }
  auto list = co_await web::ask(state, &contract::ApiClient::training_notices, std::move(ctx), std::uint32_t{1});
  // Stays null when the request fails; an answer with nothing unread gives a list that is empty
  // but not null.
  Notices notices;
  if (list) {
    std::vector<contract::training::OwnerNotice> unread;
    for (auto& notice : list->items)
      if (!notice.read) unread.push_back(std::move(notice));
    notices = std::make_shared<const std::vector<contract::training::OwnerNotice>>(std::move(unread));
  } else {
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn("tovrin_launcher_core::training::notices", "the notices from staff could not be read",
                      {{"error", list.error().display()}});
  }
  {
    std::lock_guard lock(mutex_);
    entry_ = Entry{std::move(key), std::chrono::steady_clock::now(), notices};
  }
  co_return notices;
}

void NoticeCache::forget() {
  std::lock_guard lock(mutex_);
  entry_.reset();
}

NoticeView NoticeView::make(const i18n::Localizer& l10n, const contract::training::OwnerNotice& notice) {
  const bool set = notice.kind == SubjectKind::set;
  const bool unpublished = notice.action == NoticeAction::unpublished;
  std::string_view key = unpublished ? (set ? "notice-unpublished-set" : "notice-unpublished-arena")
                                     : (set ? "notice-deleted-set" : "notice-deleted-arena");
  NoticeView view;
  view.id = notice.id.text();
  view.message = l10n.ts(key, {{"name", notice.subject_name}});
  if (notice.reason) {
    // A reason of white space only counts as no reason.
    auto reason = http::trim_white_space(*notice.reason);
    if (!reason.empty()) view.reason = l10n.ts("notice-reason", {{"reason", reason}});
  }
  view.date = l10n.date(notice.created_at);
  if (set && unpublished) view.link = "/dashboard/my-sets/" + notice.subject_id;
  view.arena_hint = !set && unpublished;
  return view;
}

namespace notices {
std::string badge(std::uint32_t count) { return count < 10 ? std::to_string(count) : "9+"; }
}  // namespace notices

}  // namespace tovrin::core::training
