// Sign-in and game-server token records.
#pragma once

#include "contract/records/me.hpp"
#include "contract/records/record.hpp"

namespace tovrin::contract::auth {

// Both texts are req entries, so neither can stand in for the other when it is missing.
struct LauncherRedeemRequest {
  std::string code;
  std::string verifier;
};
constexpr auto describe(Tag<LauncherRedeemRequest>) {
  return table("LauncherRedeemRequest", req("code", &LauncherRedeemRequest::code),
               req("verifier", &LauncherRedeemRequest::verifier));
}

struct SessionResponse {
  std::string token;
  Timestamp expires_at{};
  // Described with dflt, so a session without a locale keeps kDefaultLocale instead of failing.
  std::string locale{kDefaultLocale};
};
constexpr auto describe(Tag<SessionResponse>) {
  using S = SessionResponse;
  return table("SessionResponse", req("token", &S::token), req("expires_at", &S::expires_at),
               dflt("locale", &S::locale));
}

}  // namespace tovrin::contract::auth

namespace tovrin::contract::gameserver {

// Lives in its own namespace, with its describe beside it so that lookup through Tag finds it.
// Unlike SessionResponse it has no locale.
struct GameServerTokenResponse {
  std::string token;
  Timestamp expires_at{};
};
constexpr auto describe(Tag<GameServerTokenResponse>) {
  return table("GameServerTokenResponse", req("token", &GameServerTokenResponse::token),
               req("expires_at", &GameServerTokenResponse::expires_at));
}

}  // namespace tovrin::contract::gameserver
