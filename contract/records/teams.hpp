// Team records, invites and the bodies that change a team.
#pragma once

#include "contract/records/record.hpp"

namespace tovrin::contract::teams {

enum class TeamRole { player, coach, unknown };
enum class TeamState { active, paused, unknown };
// The names stand in the order of the enumerators, and the trailing 2 is the zero-based place of
// "unknown". A role inserted before it moves both the name and that number.
constexpr auto describe(Tag<TeamRole>) { return enum_table<TeamRole>({"player", "coach", "unknown"}, 2); }
constexpr auto describe(Tag<TeamState>) { return enum_table<TeamState>({"active", "paused", "unknown"}, 2); }

struct TeamRef {
  Uuid id;
  std::optional<std::string> name;
};
// A team can be without a name, so only the id is required.
constexpr auto describe(Tag<TeamRef>) { return table("TeamRef", req("id", &TeamRef::id), opt("name", &TeamRef::name)); }

struct TeamPerson {
  Uuid user_id;
  std::string display_name;
  std::optional<std::string> avatar_url;
  // Starts as unknown, so a default-built person does not pass for a player, the first enumerator.
  TeamRole role = TeamRole::unknown;
  // Ownership is a flag beside the role: a TeamRoleChange body cannot move it, TeamOwnerChange
  // does.
  bool owner = false;
  Timestamp joined_at{};
};
constexpr auto describe(Tag<TeamPerson>) {
  using P = TeamPerson;
  return table("TeamPerson", req("user_id", &P::user_id), req("display_name", &P::display_name),
               opt("avatar_url", &P::avatar_url), req("role", &P::role), req("owner", &P::owner),
               req("joined_at", &P::joined_at));
}

struct TeamLibraryCount {
  std::uint32_t arenas = 0;
  std::uint32_t sets = 0;
};
constexpr auto describe(Tag<TeamLibraryCount>) {
  return table("TeamLibraryCount", req("arenas", &TeamLibraryCount::arenas), req("sets", &TeamLibraryCount::sets));
}

struct Team {
  Uuid id;
  std::optional<std::string> name;
  // Required while seats_total is optional, so free seats can be worked out only after checking
  // that the total was sent.
  std::uint16_t seats_taken = 0;
  std::optional<std::uint16_t> seats_total;  // the team pages show seats only when sent
  std::optional<TeamState> state;
  TeamRole my_role = TeamRole::unknown;
  bool i_own = false;
  std::vector<TeamPerson> members;
  std::optional<std::string> invite_code;
  TeamLibraryCount library;
};
constexpr auto describe(Tag<Team>) {
  return table("Team", req("id", &Team::id), opt("name", &Team::name), req("seats_taken", &Team::seats_taken),
               opt("seats_total", &Team::seats_total), opt("state", &Team::state), req("my_role", &Team::my_role),
               req("i_own", &Team::i_own), req("members", &Team::members), opt("invite_code", &Team::invite_code),
               req("library", &Team::library));
}

struct MyTeams {
  std::vector<Team> teams;
};
constexpr auto describe(Tag<MyTeams>) { return table("MyTeams", req("teams", &MyTeams::teams)); }

struct TeamRename {
  std::optional<std::string> name;  // null removes the name
};
// opt writes an unset name as null, so a default-built body is {"name":null}: it asks for the name
// to be removed, not for no change.
constexpr auto describe(Tag<TeamRename>) { return table("TeamRename", opt("name", &TeamRename::name)); }

struct TeamRoleChange {
  // The caller has to pick the role; the default names none.
  TeamRole role = TeamRole::unknown;
};
constexpr auto describe(Tag<TeamRoleChange>) { return table("TeamRoleChange", req("role", &TeamRoleChange::role)); }

struct TeamOwnerChange {
  Uuid user_id;
};
constexpr auto describe(Tag<TeamOwnerChange>) {
  return table("TeamOwnerChange", req("user_id", &TeamOwnerChange::user_id));
}

struct TeamInviteAccept {
  // accept_team_invite called with {} sends {"notice_version":1}, so this default has to match the
  // notice that was shown.
  std::uint16_t notice_version = 1;  // the notice the join page shows
};
constexpr auto describe(Tag<TeamInviteAccept>) {
  return table("TeamInviteAccept", req("notice_version", &TeamInviteAccept::notice_version));
}

}  // namespace tovrin::contract::teams

namespace tovrin::contract::me_access {

struct InviteLink {
  std::string code;
};
// Stands in the struct's own namespace because the argument Tag<InviteLink> makes lookup search
// there. The alias in teams names the same type and needs no table of its own.
constexpr auto describe(Tag<InviteLink>) { return table("InviteLink", req("code", &InviteLink::code)); }

struct TeamInvite {
  std::string owner_display_name;
  std::uint16_t seats_total = 0;
  std::uint16_t seats_taken = 0;
  // The id and the name are optional separately, so an id may come without a name.
  std::optional<Uuid> team_id;
  std::optional<std::string> team_name;
  // Starts at 0 while TeamInviteAccept starts at 1, so an unset version here cannot be taken for
  // the accept body's default.
  std::uint16_t notice_version = 0;
};
constexpr auto describe(Tag<TeamInvite>) {
  using I = TeamInvite;
  return table("TeamInvite", req("owner_display_name", &I::owner_display_name), req("seats_total", &I::seats_total),
               req("seats_taken", &I::seats_taken), opt("team_id", &I::team_id), opt("team_name", &I::team_name),
               dflt("notice_version", &I::notice_version));
}

}  // namespace tovrin::contract::me_access

namespace tovrin::contract::teams {
using me_access::InviteLink;
using me_access::TeamInvite;
}  // namespace tovrin::contract::teams
