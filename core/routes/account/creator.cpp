#include "core/routes/account/creator.hpp"

#include <algorithm>
#include <cstdio>

#include "common/log.hpp"
#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/account/common.hpp"
#include "core/runtime/task.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/account/creator.hpp"

namespace tovrin::core::routes::account {
namespace {

using contract::ClientError;
using contract::creators::CreatorPlatform;
using contract::creators::CreatorStatus;
using contract::creators::MetricKind;

constexpr std::string_view kCreatorPage = "/dashboard/creator";

struct ApplyForm {
  std::string code;
  std::string message;
};
const http::Fields<ApplyForm> kApplyForm{http::text("code", &ApplyForm::code),
                                         http::text("message", &ApplyForm::message)};

std::string_view slug_of(CreatorPlatform platform) {
  switch (platform) {
    case CreatorPlatform::twitch: return "twitch";
    case CreatorPlatform::kick: return "kick";
    case CreatorPlatform::tiktok: return "tiktok";
  }
  return "";
}

std::string_view name_of(CreatorPlatform platform) {
  switch (platform) {
    case CreatorPlatform::twitch: return "Twitch";
    case CreatorPlatform::kick: return "Kick";
    case CreatorPlatform::tiktok: return "TikTok";
  }
  return "";
}

std::string_view status_word(CreatorStatus status) {
  switch (status) {
    case CreatorStatus::pending: return "pending";
    case CreatorStatus::approved: return "approved";
    case CreatorStatus::rejected: return "rejected";
    case CreatorStatus::revoked: return "revoked";
  }
  return "";
}

// "dd.mm: count".
std::string bar_label(const contract::creators::DailyCount& day) {
  char text[48];
  std::snprintf(text, sizeof text, "%02u.%02u: %lld", static_cast<unsigned>(day.date.day()),
                static_cast<unsigned>(day.date.month()), static_cast<long long>(day.count));
  return text;
}

std::optional<std::string_view> start_refusal(const ClientError& error) {
  if (error.kind() != ClientError::Kind::Api) return std::nullopt;
  switch (*error.status()) {
    case 400: return "flash-error-creator-state";
    case 409: return "flash-error-creator-taken";
    case 422:
      if (error.problem() != nullptr && error.problem()->code == "creator.scope_missing") return "flash-error-creator-scope";
      return std::nullopt;
    case 429: return "flash-error-rate-limited";
    case 502:
    case 503: return "flash-error-creator-platform";
    default: return std::nullopt;
  }
}

}  // namespace

std::string metric_text(const i18n::Localizer& l10n, MetricKind kind, std::int64_t figure) {
  const std::string_view noun = kind == MetricKind::subscribers ? "creator-metric-subscribers" : "creator-metric-followers";
  return l10n.number(figure) + " " + l10n.tn(noun, {{"count", magnitude(figure)}});
}

PlatformCard PlatformCard::make(const i18n::Localizer& l10n, const contract::creators::PlatformOverview& platform) {
  PlatformCard card;
  card.slug = slug_of(platform.platform);
  card.name = name_of(platform.platform);
  card.available = platform.available;
  card.threshold = metric_text(l10n, platform.metric_kind, platform.threshold);
  if (const auto& connection = platform.connection) {
    card.connection = ConnectionView{
        connection->handle,
        profile_link(connection->profile_url),
        metric_text(l10n, platform.metric_kind, connection->metric_value.value_or(0)),
        connection->metrics_refreshed_at ? std::optional(l10n.date(*connection->metrics_refreshed_at)) : std::nullopt,
        connection->meets_threshold,
        connection->status};
  }
  return card;
}

Chart Chart::make(const i18n::Localizer& l10n, const contract::creators::ReferralStats& stats) {
  Chart chart;
  chart.total = l10n.number(stats.total);
  chart.last_30_days = l10n.number(stats.last_30_days);
  std::int64_t top = 1;
  for (const auto& day : stats.daily) top = std::max(top, day.count);
  const auto slot = static_cast<std::uint32_t>(600 / std::max<std::size_t>(stats.daily.size(), 1));
  const std::uint32_t width = std::max<std::uint32_t>(slot < 2 ? 0 : slot - 2, 1);
  chart.bars.reserve(stats.daily.size());
  for (std::size_t i = 0; i < stats.daily.size(); ++i) {
    const std::int64_t count = stats.daily[i].count;
    const auto scaled = static_cast<std::uint32_t>(std::clamp<std::int64_t>(count, 0, top) * 120 / top);
    const std::uint32_t height = count <= 0 ? 0 : std::max<std::uint32_t>(scaled, 2);
    chart.bars.push_back({bar_label(stats.daily[i]), static_cast<std::uint32_t>(i) * slot + 1, 120 - height, width, height});
  }
  return chart;
}

CreatorPage CreatorPage::make(web::PlayerPage page, const contract::creators::CreatorOverview& overview) {
  CreatorPage model;
  model.localizer = page.shell.lang.localizer;
  const auto& l10n = *model.localizer;
  for (const auto& platform : overview.platforms) model.platforms.push_back(PlatformCard::make(l10n, platform));
  if (const auto& application = overview.application) {
    model.application = ApplicationCard{
        application->requested_code,
        l10n.date(application->applied_at),
        application->code,
        application->decision_reason,
        application->below_threshold_since ? std::optional(l10n.date(*application->below_threshold_since)) : std::nullopt,
        status_word(application->status)};
  }
  if (overview.stats) model.chart = Chart::make(l10n, *overview.stats);
  model.referral_url = overview.referral_url;
  model.eligible = overview.eligible;
  model.can_apply = !overview.application || overview.application->status == CreatorStatus::rejected ||
                    overview.application->status == CreatorStatus::revoked;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return model;
}

Task<web::Page> creator(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto overview = CO_TRY(co_await web::ask(state, &contract::ApiClient::creator_overview, page.context));
  co_return CO_TRY(web::render_page<templates::account::creator>(CreatorPage::make(std::move(page), overview)));
}

Task<web::Page> creator_connect(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const auto platform = contract::creators::parse_platform(request.param("platform").value_or(""));
  if (!platform) co_return web::WebError::not_found();
  auto started = co_await web::ask(state, &contract::ApiClient::creator_connect_start, page.context, *platform);
  if (!started) {
    if (auto flash = start_refusal(started.error())) co_return co_await flash_and_show(state, kCreatorPage, *flash);
    co_return started.error();
  }
  // The browser's start may take a while: on the blocking pool, not a page's worker.
  auto opened = co_await blocking([opener = state.opener, url = started->url] { return opener->open(url); });
  if (!opened) {
    common::log::warn(kLogTarget, "failed to open browser for creator connect", {{"error", opened.error()}});
    co_return co_await flash_and_show(state, kCreatorPage, "launcher-browser-failed");
  }
  // Kept only once the browser was asked: the callback then finds it.
  state.with_pending([&](Pending& pending) { pending.creator = PendingCreator{std::move(started->state), *platform}; });
  co_return co_await flash_and_show(state, kCreatorPage, "launcher-creator-continue-in-browser");
}

Task<web::Page> creator_disconnect(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const auto platform = contract::creators::parse_platform(request.param("platform").value_or(""));
  if (!platform) co_return web::WebError::not_found();
  auto removed = co_await web::ask(state, &contract::ApiClient::creator_disconnect, page.context, *platform);
  if (gone(removed))
    co_return co_await flash_and_show(state, kCreatorPage, "flash-creator-disconnected");
  co_return removed.error();
}

Task<web::Page> creator_apply(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto form = CO_TRY(http::read_form(request, kApplyForm));
  contract::creators::ApplyRequest body{form.code, std::nullopt};
  if (!common::trim_white_space(form.message).empty()) body.message = form.message;
  auto applied = co_await web::ask(state, &contract::ApiClient::creator_apply, page.context, body);
  if (applied) co_return co_await flash_and_show(state, kCreatorPage, "flash-creator-applied");
  const ClientError& error = applied.error();
  const auto status = error.status().value_or(0);
  if (error.kind() != ClientError::Kind::Api || (status != 409 && status != 422 && status != 429)) co_return error;

  auto overview = CO_TRY(co_await web::ask(state, &contract::ApiClient::creator_overview, page.context));
  auto model = CreatorPage::make(std::move(page), overview);
  static constexpr std::string_view kFields[] = {"code", "message"};
  model.errors = web::FormErrors::from_problem(*error.problem(), error.retry_after(), *model.localizer, kFields);
  model.code = std::move(form.code);
  model.message = std::move(form.message);
  auto response = CO_TRY(web::render_page<templates::account::creator>(model));
  response.status = status;
  co_return response;
}

}  // namespace tovrin::core::routes::account
