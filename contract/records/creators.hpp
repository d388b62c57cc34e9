// Creator programme records: the overview, connections, the application and
// their bodies.
#pragma once

#include "contract/records/record.hpp"

namespace tovrin::contract::creators {

// pending comes first, so CreatorStatus{} is pending and a default-built application does not look
// approved.
enum class CreatorStatus { pending, approved, rejected, revoked };
enum class CreatorPlatform { twitch, kick, tiktok };
enum class ConnectionStatus { active, reauth_required };
enum class MetricKind { subscribers, followers };

// Texts pair with enumerators by position, as in the tables below; add or move both sides
// together.
constexpr auto describe(Tag<CreatorStatus>) {
  return enum_table<CreatorStatus>({"pending", "approved", "rejected", "revoked"});
}
constexpr auto describe(Tag<CreatorPlatform>) { return enum_table<CreatorPlatform>({"twitch", "kick", "tiktok"}); }
constexpr auto describe(Tag<ConnectionStatus>) { return enum_table<ConnectionStatus>({"active", "reauth_required"}); }
constexpr auto describe(Tag<MetricKind>) { return enum_table<MetricKind>({"subscribers", "followers"}); }

// Exact platform text; other cases, white space or empty give none.
inline std::optional<CreatorPlatform> parse_platform(std::string_view text) {
  // Uses the same texts as the table above, so a new platform needs no change here. "twitch" gives
  // CreatorPlatform::twitch, "Twitch" gives none.
  return enum_from_text<CreatorPlatform>(text);
}

struct Discount {
  std::int32_t percent = 0;
  std::int32_t payments = 0;
};
constexpr auto describe(Tag<Discount>) {
  return table("Discount", req("percent", &Discount::percent), req("payments", &Discount::payments));
}

struct DailyCount {
  // A calendar day without time or zone. Value-initialized it is year 0, month 0, day 0, for which
  // ok() is false, so an unset date can be told from a real one.
  std::chrono::year_month_day date{};
  std::int64_t count = 0;
};
constexpr auto describe(Tag<DailyCount>) {
  return table("DailyCount", req("date", &DailyCount::date), req("count", &DailyCount::count));
}

// total and last_30_days are carried as numbers of their own and not summed from daily, so they
// need not be recomputed when the list is shown.
struct ReferralStats {
  std::int64_t total = 0;
  std::int64_t last_30_days = 0;
  std::vector<DailyCount> daily;
};
constexpr auto describe(Tag<ReferralStats>) {
  using R = ReferralStats;
  return table("ReferralStats", req("total", &R::total), req("last_30_days", &R::last_30_days),
               req("daily", &R::daily));
}

struct CreatorConnection {
  CreatorPlatform platform{};
  std::string handle;
  std::string display_name;
  std::string profile_url;
  // Empty when there is no figure, which is not the same as 0 followers. meets_threshold is a
  // separate flag, so it can be read without a figure to compare.
  std::optional<std::int32_t> metric_value;
  bool meets_threshold = false;
  ConnectionStatus status{};
  std::optional<Timestamp> metrics_refreshed_at;
};
constexpr auto describe(Tag<CreatorConnection>) {
  using C = CreatorConnection;
  return table("CreatorConnection", req("platform", &C::platform), req("handle", &C::handle),
               req("display_name", &C::display_name), req("profile_url", &C::profile_url),
               opt("metric_value", &C::metric_value), req("meets_threshold", &C::meets_threshold),
               req("status", &C::status), opt("metrics_refreshed_at", &C::metrics_refreshed_at));
}

// An empty connection means the platform is listed without a linked account. threshold has the
// same 32-bit type as the connection's metric_value, so the two compare directly once a value is
// present.
struct PlatformOverview {
  CreatorPlatform platform{};
  bool available = false;
  MetricKind metric_kind{};
  std::int32_t threshold = 0;
  std::optional<CreatorConnection> connection;
};
constexpr auto describe(Tag<PlatformOverview>) {
  using P = PlatformOverview;
  return table("PlatformOverview", req("platform", &P::platform), req("available", &P::available),
               req("metric_kind", &P::metric_kind), req("threshold", &P::threshold),
               opt("connection", &P::connection));
}

// The requested code and the code itself are separate members, because the second may be missing
// while the first is a req entry. The decision's time and reason are optional too, so a pending
// application can leave them empty.
struct CreatorApplication {
  CreatorStatus status{};
  std::string requested_code;
  std::optional<std::string> code;
  std::optional<std::string> message;
  Timestamp applied_at{};
  std::optional<Timestamp> decided_at;
  std::optional<std::string> decision_reason;
  std::optional<Timestamp> below_threshold_since;
  std::optional<Discount> discount;
};
constexpr auto describe(Tag<CreatorApplication>) {
  using A = CreatorApplication;
  return table("CreatorApplication", req("status", &A::status), req("requested_code", &A::requested_code),
               opt("code", &A::code), opt("message", &A::message), req("applied_at", &A::applied_at),
               opt("decided_at", &A::decided_at), opt("decision_reason", &A::decision_reason),
               opt("below_threshold_since", &A::below_threshold_since), opt("discount", &A::discount));
}

// The top of this group of records: each nested type brings its own describe, so a change to
// PlatformOverview or CreatorApplication shows up here without touching this table.
struct CreatorOverview {
  std::vector<PlatformOverview> platforms;
  bool eligible = false;
  std::optional<CreatorApplication> application;
  std::optional<ReferralStats> stats;
  std::optional<std::string> referral_url;
};
constexpr auto describe(Tag<CreatorOverview>) {
  using O = CreatorOverview;
  return table("CreatorOverview", req("platforms", &O::platforms), req("eligible", &O::eligible),
               opt("application", &O::application), opt("stats", &O::stats), opt("referral_url", &O::referral_url));
}

// state returns under the same name in ConnectCompleteRequest, so keep it beside the url until the
// connection is completed.
struct ConnectStartResponse {
  std::string url;
  std::string state;
};
constexpr auto describe(Tag<ConnectStartResponse>) {
  return table("ConnectStartResponse", req("url", &ConnectStartResponse::url),
               req("state", &ConnectStartResponse::state));
}

struct ApplyRequest {
  std::string code;
  std::optional<std::string> message;  // null when none
};
constexpr auto describe(Tag<ApplyRequest>) {
  // message is an opt entry and code a req one, so an application can go without a message but not
  // without a code.
  return table("ApplyRequest", req("code", &ApplyRequest::code), opt("message", &ApplyRequest::message));
}

// Counterpart of ConnectStartResponse: code and state are both req entries, so a completion needs
// the pair.
struct ConnectCompleteRequest {
  std::string code;
  std::string state;
};
constexpr auto describe(Tag<ConnectCompleteRequest>) {
  return table("ConnectCompleteRequest", req("code", &ConnectCompleteRequest::code),
               req("state", &ConnectCompleteRequest::state));
}

}  // namespace tovrin::contract::creators
