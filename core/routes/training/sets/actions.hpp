// The form actions on a set or an arena: save, unsave and copy a set, votes
// and reports. Each asks the service and ends as a redirect with an
// optional flash, or as a page failure; the route applies the ending.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "contract/client/api_client.hpp"
#include "contract/records/training.hpp"
#include "core/runtime/task.hpp"
#include "core/state/flash.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::core::web {
class Page;
}
namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::sets {

// A redirect (303) with the flash to store first, if any.
struct Ending {
  std::optional<web::Flash> flash;
  std::string location;
  friend bool operator==(const Ending&, const Ending&) = default;
};
using Outcome = std::expected<Ending, web::WebError>;

// The answer of an ending: the flash stored, then the redirect.
web::Page answer(const AppState& state, Outcome outcome);

// Back with a flash of `key` (its tone follows from the key).
Ending back(std::optional<std::string> key, const std::optional<std::string>& next, std::string_view fallback);

inline constexpr std::string_view kSetsFallback = "/dashboard/sets";
inline constexpr std::string_view kVotesFallback = "/dashboard/arenas";
inline constexpr std::size_t kNoteChars = 280;
inline constexpr std::size_t kSetNameChars = 80;

// Trimmed, at most 80 characters.
std::string set_name(std::string_view text);
// The copy of a set document: "Name" (the copy's name), "ArenaIds", then
// the play settings the document has with a value other than null.
common::json::Value copy_body(const common::json::Value& document, const i18n::Localizer& l10n);

// The body of a set's save: the document without the members the service
// keeps ("Id", "Revision", "Owner", "Arenas", "Mode", removed in that order,
// each removal moving the last member into its place).
common::json::Value saved_body(common::json::Value document);

// The report of a form: the reason by its exact name ("wrong_category" only
// for arenas), the note trimmed, left out when blank, refused past 280
// characters.
std::optional<contract::training::ReportRequest> read_report(std::string_view reason, std::string_view note,
                                                             bool arena);

Task<Outcome> save(const AppState& state, contract::RequestContext ctx, std::string_view id,
                   std::optional<std::string> next);
Task<Outcome> unsave(const AppState& state, contract::RequestContext ctx, std::string_view id,
                     std::optional<std::string> next);
Task<Outcome> copy(const AppState& state, contract::RequestContext ctx, const i18n::Localizer& l10n,
                   std::string_view id, std::optional<std::string> next);
Task<Outcome> vote_set(const AppState& state, contract::RequestContext ctx, std::string_view id,
                       std::string_view value, std::optional<std::string> next);
Task<Outcome> vote_arena(const AppState& state, contract::RequestContext ctx, std::string_view id,
                         std::string_view value, std::optional<std::string> next);
Task<Outcome> report_set(const AppState& state, contract::RequestContext ctx, std::string_view id,
                         std::string_view reason, std::string_view note, std::optional<std::string> next);
Task<Outcome> report_arena(const AppState& state, contract::RequestContext ctx, std::string_view id,
                           std::string_view reason, std::string_view note, std::optional<std::string> next);

}  // namespace tovrin::core::routes::training::sets
