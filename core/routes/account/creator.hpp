// The creator programme: GET "/dashboard/creator" (the platform cards, the
// application and, for an approved creator, the code, the referral link and
// the daily referral chart) and its posts: connect a streaming account
// through the system browser, disconnect it, apply for a code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/creators.hpp"
#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/page.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::account {

// "50 subs", "1 follower": the figure with the platform's noun.
std::string metric_text(const i18n::Localizer& l10n, contract::creators::MetricKind kind, std::int64_t figure);

struct ConnectionView {
  std::string handle;
  std::optional<std::string> profile_url;  // https only; else the handle stays text
  std::string metric;
  std::optional<std::string> refreshed;
  bool meets_threshold = false;
  contract::creators::ConnectionStatus status{};
};

struct PlatformCard {
  std::string threshold;
  std::optional<ConnectionView> connection;
  std::string_view slug;
  std::string_view name;
  bool available = false;

  static PlatformCard make(const i18n::Localizer& l10n, const contract::creators::PlatformOverview& platform);
};

struct ApplicationCard {
  std::string requested_code;
  std::string applied;
  std::optional<std::string> code;
  std::optional<std::string> reason;
  std::optional<std::string> below_since;
  std::string_view status;  // "pending", "approved", "rejected", "revoked"
};

// One day's bar, in the chart's coordinates (origin top left).
struct Bar {
  std::string label;
  std::uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct Chart {
  std::string total;
  std::string last_30_days;
  std::vector<Bar> bars;
  std::uint32_t width = 600;
  std::uint32_t height = 120;

  static Chart make(const i18n::Localizer& l10n, const contract::creators::ReferralStats& stats);
};

struct CreatorPage {
  web::Shell shell;
  contract::me::Me me;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view active_nav = "creator";
  std::vector<PlatformCard> platforms;
  std::optional<ApplicationCard> application;
  std::optional<std::string> referral_url;
  std::optional<Chart> chart;
  bool eligible = false;
  bool can_apply = false;
  std::string code;     // the application form's values, after a refusal
  std::string message;
  web::FormErrors errors;

  static CreatorPage make(web::PlayerPage page, const contract::creators::CreatorOverview& overview);
};

Task<web::Page> creator(AppState& state, http::Request& request);
// POST "/dashboard/creator/connect/{platform}", ".../disconnect/{platform}", ".../apply".
Task<web::Page> creator_connect(AppState& state, http::Request& request);
Task<web::Page> creator_disconnect(AppState& state, http::Request& request);
Task<web::Page> creator_apply(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::account
