/*
 * Turns the vote fields of an arena or set summary into a VoteView and words its result. Both
 * factories share one template and add only their form path and reason keys; both result texts
 * share one function and differ in the key used from five votes on.
 */
#include "core/views/vote_view.hpp"

#include "core/views/form.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views {
namespace {

// The view keeps the reason key as a string_view, so callers must pass text that outlives it, as
// the string literals below do.
template <class Summary>
VoteView of(const Summary& summary, std::string_view player, bool is_set, std::string_view own_key,
            std::string_view other_key) {
  // A summary without an owner belongs to nobody, so the other key applies.
  const bool owns = summary.owner && *summary.owner == player;
  VoteView view;
  if (!summary.can_vote) view.off = owns ? own_key : other_key;
  view.up = summary.votes_up;
  view.down = summary.votes_down;
  view.is_set = is_set;
  view.changed = summary.my_vote.has_value() && summary.my_vote_changed;
  view.hidden = summary.team.has_value() || summary.visibility == contract::arenas::ArenaVisibility::private_;
  view.mine = summary.my_vote;
  return view;
}

std::string summary_text(const i18n::Localizer& l10n, const VoteView& view, std::string_view result_key) {
  // Widened to 64 bits first, so neither this sum nor the multiplication by 100 below can
  // overflow.
  const std::uint64_t total = std::uint64_t{view.up} + view.down;
  if (total == 0) return l10n.t("vote-none");
  if (total < 5) return l10n.tn("vote-count", {{"count", total}});
  // Adding half the total rounds halves up: 1 of 8 gives (100 + 4) / 8 = 13.
  const std::uint64_t share = (std::uint64_t{view.up} * 100 + total / 2) / total;
  return l10n.tn(result_key, {{"share", share}, {"count", total}});
}

}  // namespace

VoteView VoteView::arena(const contract::arenas::ArenaSummary& arena, std::string_view player) {
  VoteView view = of(arena, player, false, "vote-off-own-arena", "vote-off-not-played");
  view.action = "/dashboard/arenas/" + segment(arena.id) + "/vote";
  return view;
}

VoteView VoteView::set(const contract::arenas::SetSummary& set, std::string_view player) {
  VoteView view = of(set, player, true, "vote-off-own-set", "vote-off-not-played-set");
  view.action = "/dashboard/sets/" + set.id.text() + "/vote";
  return view;
}

std::string VoteView::result(const i18n::Localizer& l10n) const { return summary_text(l10n, *this, "vote-result"); }

std::string VoteView::result_label(const i18n::Localizer& l10n) const {
  return summary_text(l10n, *this, "vote-result-label");
}

}  // namespace tovrin::core::views
