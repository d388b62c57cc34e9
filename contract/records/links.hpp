// The Valve match-history link and the FACEIT account link.
#pragma once

#include "contract/records/record.hpp"

namespace tovrin::contract::valve {

// Enumerators and texts are tied by position, so the two lists must change together. `describe`
// passes no catch-all index, so a status outside these three is refused by `Codec<E>::read` with
// "unknown variant" and the accepted texts.
enum class ValveLinkStatus { active, code_rejected, share_code_expired };
constexpr auto describe(Tag<ValveLinkStatus>) {
  return enum_table<ValveLinkStatus>({"active", "code_rejected", "share_code_expired"});
}

struct ValveLink {
  // `{}` makes this `active`, the first enumerator, until a read or a caller sets it. The member
  // is required, so a record without it is refused instead of passing as active.
  ValveLinkStatus status{};
  std::int64_t matches_found = 0;
  std::optional<Timestamp> last_synced_at;
  Timestamp linked_at{};
};
constexpr auto describe(Tag<ValveLink>) {
  using L = ValveLink;
  return table("ValveLink", req("status", &L::status), req("matches_found", &L::matches_found),
               opt("last_synced_at", &L::last_synced_at), req("linked_at", &L::linked_at));
}

struct ValveOverview {
  bool available = false;
  // Nothing here ties this to `available`, so test the optional itself before using the link.
  std::optional<ValveLink> link;
};
constexpr auto describe(Tag<ValveOverview>) {
  return table("ValveOverview", req("available", &ValveOverview::available), opt("link", &ValveOverview::link));
}

struct ValveLinkRequest {
  std::string auth_code;
  std::string share_code;
};
constexpr auto describe(Tag<ValveLinkRequest>) {
  return table("ValveLinkRequest", req("auth_code", &ValveLinkRequest::auth_code),
               req("share_code", &ValveLinkRequest::share_code));
}

}  // namespace tovrin::contract::valve

namespace tovrin::contract::faceit {

enum class FaceitSyncStatus { active, steam_mismatch, not_found };
constexpr auto describe(Tag<FaceitSyncStatus>) {
  return enum_table<FaceitSyncStatus>({"active", "steam_mismatch", "not_found"});
}

struct FaceitAccount {
  std::string player_id;
  std::string nickname;
  std::string profile_url;
  // Held to 16 bits on reading: 40000 is refused, not wrapped. Absent and null both give none,
  // which stays distinct from a level of 0.
  std::optional<std::int16_t> skill_level;
  std::optional<std::int32_t> elo;
  FaceitSyncStatus status{};
  std::int64_t matches_synced = 0;
  std::optional<Timestamp> last_synced_at;
  Timestamp linked_at{};
};
constexpr auto describe(Tag<FaceitAccount>) {
  using A = FaceitAccount;
  // Each row pairs a JSON name with its member; a struct member without a row would be neither
  // read nor written.
  return table("FaceitAccount", req("player_id", &A::player_id), req("nickname", &A::nickname),
               req("profile_url", &A::profile_url), opt("skill_level", &A::skill_level), opt("elo", &A::elo),
               req("status", &A::status), req("matches_synced", &A::matches_synced),
               opt("last_synced_at", &A::last_synced_at), req("linked_at", &A::linked_at));
}

struct FaceitOverview {
  bool available = false;
  std::optional<FaceitAccount> account;
};
constexpr auto describe(Tag<FaceitOverview>) {
  return table("FaceitOverview", req("available", &FaceitOverview::available),
               opt("account", &FaceitOverview::account));
}

}  // namespace tovrin::contract::faceit
