// The signed-in player's account, and the bodies that change it.
#pragma once

#include "contract/records/creators.hpp"
#include "contract/records/record.hpp"

namespace tovrin::contract {
// The base language, also the default of the records' `locale` members.
inline constexpr std::string_view kDefaultLocale = "pl";
}  // namespace tovrin::contract

namespace tovrin::contract::me {

using creators::Discount;

struct SteamAccount {
  // The id is held as text, so a JSON number here is refused as an invalid type even when its
  // digits are right.
  std::string steam_id64;
  std::string nickname;
  std::optional<std::string> avatar_url;
  std::optional<std::string> profile_url;
};
constexpr auto describe(Tag<SteamAccount>) {
  using S = SteamAccount;
  return table("SteamAccount", req("steam_id64", &S::steam_id64), req("nickname", &S::nickname),
               opt("avatar_url", &S::avatar_url), opt("profile_url", &S::profile_url));
}

struct MeReferral {
  std::string code;
  Discount discount;
  // The reader checks only the 32-bit range, so a negative count is not refused.
  std::int32_t payments_used = 0;
};
constexpr auto describe(Tag<MeReferral>) {
  using R = MeReferral;
  return table("MeReferral", req("code", &R::code), req("discount", &R::discount),
               req("payments_used", &R::payments_used));
}

struct Me {
  Uuid id;
  std::string display_name;
  std::optional<std::string> email;
  std::optional<std::string> pending_email;
  bool has_password = false;
  SteamAccount steam;
  // None when absent or null. An object that is present must be complete, since all three members
  // of `MeReferral` are required.
  std::optional<MeReferral> referral;
  // Braces are needed: the `std::string` constructor from a `string_view` is explicit, so `=
  // kDefaultLocale` would not compile.
  std::string locale{kDefaultLocale};
};
constexpr auto describe(Tag<Me>) {
  // `email` and `pending_email` accept null as none, but `locale` is `dflt`: left out, it stays
  // "pl", and null is an error.
  return table("Me", req("id", &Me::id), req("display_name", &Me::display_name), opt("email", &Me::email),
               opt("pending_email", &Me::pending_email), req("has_password", &Me::has_password),
               req("steam", &Me::steam), opt("referral", &Me::referral), dflt("locale", &Me::locale));
}

struct UpdateMeRequest {
  std::optional<std::string> locale;
};
constexpr auto describe(Tag<UpdateMeRequest>) {
  return table("UpdateMeRequest", omit("locale", &UpdateMeRequest::locale));
}

struct ChangeEmailRequest {
  std::string email;
  std::optional<std::string> current_password;
};
constexpr auto describe(Tag<ChangeEmailRequest>) {
  return table("ChangeEmailRequest", req("email", &ChangeEmailRequest::email),
               omit("current_password", &ChangeEmailRequest::current_password));
}

struct CheckInboxResponse {
  // Plain text and not an enumeration, so the reader accepts any string, and code that compares it
  // must handle unexpected ones.
  std::string status;
};
constexpr auto describe(Tag<CheckInboxResponse>) {
  return table("CheckInboxResponse", req("status", &CheckInboxResponse::status));
}

}  // namespace tovrin::contract::me
