/*
 * Makes the display form of a notice: kind and action together choose the message, and an
 * unpublished notice also gets a link for a set or a hint for an arena.
 */
#include "core/web/notices.hpp"

#include "core/http/extract.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::web {

using contract::training::NoticeAction;
using contract::training::SubjectKind;

NoticeView NoticeView::make(const i18n::Localizer& l10n, const contract::training::OwnerNotice& notice) {
  const bool set = notice.kind == SubjectKind::set;
  const bool unpublished = notice.action == NoticeAction::unpublished;
  // Each test has a plain else: an action other than `unpublished` reads as deleted, and a kind
  // other than `set` as an arena. A value added to either enum would fall there too.
  std::string_view key = unpublished ? (set ? "notice-unpublished-set" : "notice-unpublished-arena")
                                     : (set ? "notice-deleted-set" : "notice-deleted-arena");
  NoticeView view;
  view.id = notice.id.text();
  view.message = l10n.ts(key, {{"name", notice.subject_name}});
  if (notice.reason) {
    auto reason = http::trim_white_space(*notice.reason);
    // A reason of white space alone counts as none and leaves `reason` unset.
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

}  // namespace tovrin::core::web
