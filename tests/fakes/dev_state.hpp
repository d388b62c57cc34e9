// What the development service holds: the records it answers from and the
// sample content it starts with. Shared by the service and its samples only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "contract/records/arenas.hpp"
#include "contract/records/creators.hpp"
#include "contract/records/links.hpp"
#include "contract/records/matches.hpp"
#include "contract/records/me.hpp"
#include "contract/records/support.hpp"
#include "contract/records/teams.hpp"
#include "contract/records/training.hpp"

namespace tovrin::fakes::dev {

using common::Uuid;
using common::json::Value;
using contract::Timestamp;

// A grenade lineup of an arena, as its document and the lineup lists show it.
struct Lineup {
  std::string id;
  std::string name;
  std::string weapon;     // "weapon_smokegrenade"
  std::string grenade;    // the lists' key: "smoke"
  std::string technique;  // "Stand", "Jump", ...
  contract::Point stand{};
  contract::Point target{};
  double pitch = 0;
  double yaw = 0;
};

struct Arena {
  contract::arenas::ArenaSummary summary;  // its `my_vote` and `may_change` are the player's
  std::vector<Lineup> lineups;
};

// A set: the members of its document that the player writes (every member
// but the service's own) and what the service keeps beside them.
struct Set {
  Uuid id;
  Value document;  // an object: Name, ArenaIds, the play settings, unknown members
  std::string owner;       // Steam ID64
  std::string owner_name;
  std::int32_t revision = 1;
  contract::arenas::ArenaVisibility visibility = contract::arenas::ArenaVisibility::private_;
  bool official = false;
  Timestamp updated_at{};
  std::optional<Timestamp> published_at;
  std::optional<contract::teams::TeamRef> team;
  std::vector<std::string> categories;
  std::uint32_t votes_up = 0;
  std::uint32_t votes_down = 0;
  std::optional<contract::arenas::VoteValue> my_vote;
  std::uint64_t saves = 0;
};

struct Lesson {
  Uuid id;
  std::string slug;
  std::string title;
  std::uint32_t duration_seconds = 0;
  std::string blocks;  // a JSON array of content blocks
  bool video = true;
  std::uint32_t position_seconds = 0;
  bool completed = false;
};

struct Module {
  std::string title;
  std::vector<Lesson> lessons;
};

struct Course {
  std::string slug;
  std::string title;
  std::string subtitle;
  std::string level;  // "beginner", "intermediate", "advanced"
  std::string instructor;
  std::string description;  // a JSON array of content blocks
  std::vector<std::string> outcomes;
  std::vector<Module> modules;
  std::optional<std::string> last_lesson;
};

// One help article in one language.
struct Article {
  std::string title;
  std::string summary;
  std::string blocks;  // a JSON array of content blocks
};

struct HelpNode {
  std::string slug;
  std::vector<HelpNode> children;
};

struct HelpSection {
  std::vector<HelpNode> tree;
  std::map<std::string, std::map<std::string, Article>> pages;  // slug, then language
};

struct Ticket {
  contract::support::SupportTicket record;
  bool seen = true;  // the player has read every staff answer
};

struct Upload {
  contract::support::SupportAttachmentKind kind{};
  std::string content_type;
  std::uint64_t size_bytes = 0;
  bool stored = false;  // its bytes arrived at the storage
  bool used = false;    // a ticket holds it
};

struct State {
  contract::me::Me me;
  std::vector<Arena> arenas;
  std::vector<Set> sets;
  std::set<Uuid> saved_sets;
  std::vector<contract::arenas::RunSummary> runs;
  contract::training::TrainingFilters filters;  // labels in English
  // The dictionaries' labels in the other languages: language, then English label.
  std::map<std::string, std::map<std::string, std::string>> filter_labels;
  std::vector<contract::training::OwnerNotice> notices;  // reasons in English
  // The staff's reasons as they wrote them for players of other languages:
  // language, then the English reason.
  std::map<std::string, std::map<std::string, std::string>> notice_reasons;
  std::vector<contract::teams::Team> teams;
  // Teams the player may join: invite code, then team id.
  std::map<std::string, Uuid> invites;
  std::vector<Ticket> tickets;
  std::map<Uuid, Upload> uploads;
  std::vector<contract::matches::PlayerMatch> matches;
  std::optional<contract::valve::ValveLink> valve;
  std::optional<contract::faceit::FaceitAccount> faceit;
  contract::creators::CreatorOverview creator;
  std::vector<Course> courses;
  std::map<std::string, HelpSection> help;  // "guide", "support"
  std::set<std::string> signed_out;         // tokens the service forgot
  std::uint32_t sessions = 0;
};

// The sample player, catalogue, teams, tickets, matches, links and content.
State sample_state();
// The sample player's Steam id.
inline constexpr std::string_view kPlayerSteamId = "76561198000000000";
// The sample match's demo name on the replay host ("/730/<name>.dem.bz2").
inline constexpr std::string_view kDemoName = "003698765432101234567_0123456789";

}  // namespace tovrin::fakes::dev
