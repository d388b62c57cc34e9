/*
 * Takes records from body text to value and back to text and compares whole strings, so a changed
 * member name, order, default or null rule shows as a text difference. read_write gives different
 * record types one function type, which lets kRows hold them side by side; the first two tests
 * walk that table, once for accepted bodies and once for repeated, missing or wrongly shaped ones.
 * The later tests build their own inputs: bodies that must be refused, unfamiliar enumeration
 * texts, and requests and list queries written from values. The tests share only constants, so
 * they do not depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "contract/problem.hpp"
#include "contract/records/arenas.hpp"
#include "contract/records/auth.hpp"
#include "contract/records/creators.hpp"
#include "contract/records/links.hpp"
#include "contract/records/matches.hpp"
#include "contract/records/me.hpp"
#include "contract/records/record.hpp"
#include "contract/records/support.hpp"
#include "contract/records/teams.hpp"
#include "contract/records/training.hpp"

namespace {

using namespace tovrin::contract;

// The quotes are part of the macro, so it drops into a body by the joining of adjacent string
// literals, which a variable could not do. Keep the spaces around it: U written directly against
// an opening quote is the prefix of a char32_t literal, and written directly after a closing quote
// it is read as a literal suffix.
#define U "\"6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f\""
// T and Z are the same instant: 10:00 at +02:00 is 08:00 UTC. Bodies are fed T and the full forms
// expect Z, which shows that times are written back in UTC. While these macros are defined, the
// single letters U, T and Z cannot name anything else, so headers are included above them and the
// template below calls its parameter R.
#define T "\"2025-01-01T10:00:00+02:00\""
#define Z "\"2025-01-01T08:00:00Z\""

// The same UUID as in U, without the quotes, so a request built from kId can be compared with a
// text built from U. Change both together. The result is dereferenced with no check while the
// program starts, so the text has to stay a valid UUID.
const Uuid kId = *Uuid::parse("6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f");

// Reads a body as the record and writes it back in full: every member in
// declaration order, none as null, defaults as taken.
using ReadWrite = std::function<std::expected<std::string, std::string>(std::string_view)>;

// R appears only inside the lambda, so the returned function has the same type for all records and
// can sit in a table. The lambda captures nothing, so a stored copy depends on no other object's
// lifetime.
template <class R>
ReadWrite read_write() {
  // The return type is spelled out because the two returns differ in type, an unexpected error and
  // the written text, and deduction would fail. The body is only viewed during the call and the
  // result owns its string, so callers may pass a temporary.
  return [](std::string_view body) -> std::expected<std::string, std::string> {
    auto record = read_body<R>(body);
    // Of the error only the message is kept. The repeated-key and missing-key checks compare it
    // word for word, so rewording a message in the reader means changing those tests too.
    if (!record) return std::unexpected(record.error().message);
    return to_json(*record);
  };
}

// One record with two bodies for it, the smallest accepted one and the complete one it turns into.
// A new record needs just one row here to be covered by both tests that walk the table.
struct Row {
  // More than a label for failures: the reader's error for a body of the wrong shape must contain
  // "struct " and this name, so it has to be spelled as the reader reports the type.
  const char* name;
  ReadWrite read;
  // Must be an object whose first member is required, because one test erases that member and
  // expects it to be named as missing. Optional and defaulted members are left out here so that
  // the full form shows what they become.
  const char* required_only;
  // The exact text written back, in declaration order and with no spaces between members. It must
  // also be a fixed point: reading it again has to give the same text.
  const char* full;
};

// Several rows carry edge values on purpose. A total of 4294967296 needs more than 32 bits, while
// 4294967295, 2147483647 and 65535 are the largest 32-bit unsigned, 32-bit signed and 16-bit
// unsigned numbers. A time of 42 returns as 42.0. The texts "escalated" for a ticket status,
// "steam" for a match source and "owner" for a team role are accepted and return as "unknown". An
// absent locale becomes "pl". An applied_at of 10:00 at +01:00 becomes 09:00 UTC, unlike the 08:00
// that T gives.
const Row kRows[] = {
    {"ArenaSummary", read_write<arenas::ArenaSummary>(),
     R"({"id":"de-1","name":"N","map":"de_dust2","tags":[],"format":2,"revision":-1,"visibility":"published",)"
     R"("official":false,"rated":true,"updated_at":)" T "}",
     R"({"id":"de-1","name":"N","map":"de_dust2","tags":[],"ranked":null,"format":2,"owner":null,"owner_name":null,)"
     R"("revision":-1,"rules_revision":null,"visibility":"published","official":false,"rated":true,"updated_at":)" Z
     R"(,"category":null,"brief":null,"lineup_count":0,"published_at":null,"changes_required":false,"votes_up":0,)"
     R"("votes_down":0,"my_vote":null,"my_vote_changed":false,"can_vote":false,"team":null,"author":null,)"
     R"("author_name":null,"may_change":false})"},
    {"ArenaListResponse", read_write<arenas::ArenaListResponse>(),
     R"({"items":[],"page":1,"per_page":24,"total":4294967296})",
     R"({"items":[],"page":1,"per_page":24,"total":4294967296})"},
    {"ArenaSaved", read_write<arenas::ArenaSaved>(), R"({"id":"a","revision":1,"rules_revision":"r","warnings":[]})",
     R"({"id":"a","revision":1,"rules_revision":"r","warnings":[]})"},
    {"RunSummary", read_write<arenas::RunSummary>(),
     R"({"id":)" U R"(,"steam_id":"s","arena_id":"a","revision":1,"rules_revision":"r","difficulty":"hard",)"
     R"("cleared":true,"time":42,"kills":3,"deaths":0,"score_kind":"k","is_ranked":false,"trusted":true,)"
     R"("public":false,"created_at":)" T "}",
     R"({"id":)" U R"(,"steam_id":"s","arena_id":"a","revision":1,"rules_revision":"r","ranked":null,)"
     R"("difficulty":"hard","cleared":true,"time":42.0,"kills":3,"deaths":0,"reaction":null,"time_to_damage":null,)"
     R"("time_to_kill":null,"accuracy":null,"headshots":null,"score_kind":"k","score":null,"is_ranked":false,)"
     R"("trusted":true,"public":false,"elo_before":null,"elo_after":null,"created_at":)" Z "}"},
    {"VoteState", read_write<arenas::VoteState>(), R"({"votes_up":1,"votes_down":2,"my_vote_changed":false})",
     R"({"votes_up":1,"votes_down":2,"my_vote":null,"my_vote_changed":false})"},
    {"SetSummary", read_write<arenas::SetSummary>(),
     R"({"id":)" U R"(,"name":"S","map":"de_mirage","revision":3,"visibility":"private","official":true,)"
     R"("updated_at":)" T R"(,"arena_ids":["a","b"]})",
     R"({"id":)" U R"(,"name":"S","map":"de_mirage","owner":null,"owner_name":null,"revision":3,)"
     R"("visibility":"private","official":true,"updated_at":)" Z R"(,"arena_ids":["a","b"],"maps":[],)"
     R"("description":null,"categories":[],"arena_count":0,"saves":0,"saved":false,"published_at":null,)"
     R"("changes_required":false,"votes_up":0,"votes_down":0,"my_vote":null,"my_vote_changed":false,)"
     R"("can_vote":false,"team":null,"author":null,"author_name":null,"may_change":false})"},
    {"SetListResponse", read_write<arenas::SetListResponse>(), R"({"items":[],"page":1,"per_page":24,"total":0})",
     R"({"items":[],"page":1,"per_page":24,"total":0})"},
    {"SetSaved", read_write<arenas::SetSaved>(), R"({"id":)" U R"(,"revision":4})", R"({"id":)" U R"(,"revision":4})"},
    {"ValveOverview", read_write<valve::ValveOverview>(), R"({"available":true})",
     R"({"available":true,"link":null})"},
    {"ValveLink", read_write<valve::ValveLink>(),
     R"({"status":"code_rejected","matches_found":-2,"linked_at":)" T "}",
     R"({"status":"code_rejected","matches_found":-2,"last_synced_at":null,"linked_at":)" Z "}"},
    {"FaceitOverview", read_write<faceit::FaceitOverview>(), R"({"available":false})",
     R"({"available":false,"account":null})"},
    {"FaceitAccount", read_write<faceit::FaceitAccount>(),
     R"({"player_id":"p","nickname":"n","profile_url":"u","status":"steam_mismatch","matches_synced":7,)"
     R"("linked_at":)" T "}",
     R"({"player_id":"p","nickname":"n","profile_url":"u","skill_level":null,"elo":null,"status":"steam_mismatch",)"
     R"("matches_synced":7,"last_synced_at":null,"linked_at":)" Z "}"},
    {"TrainingFilters", read_write<training::TrainingFilters>(),
     R"({"maps":[],"categories":[],"tags":[],"grenades":[],"techniques":[],"blocked":[]})",
     R"({"maps":[],"categories":[],"tags":[],"grenades":[],"techniques":[],"blocked":[]})"},
    {"MapFilter", read_write<training::MapFilter>(),
     R"({"id":"de_nuke","label":" ","official_sets":0,"community_sets":4294967295,"lineups":1})",
     R"({"id":"de_nuke","label":" ","official_sets":0,"community_sets":4294967295,"lineups":1})"},
    {"DictionaryLabel", read_write<training::DictionaryLabel>(), R"({"key":"aim","label":"Aim"})",
     R"({"key":"aim","label":"Aim"})"},
    {"LineupSummary", read_write<training::LineupSummary>(),
     R"({"arena_id":"a","lineup_id":"l","grenade":"smoke","technique":"jump","map":"m","arena_name":"A",)"
     R"("official":true,"updated_at":)" T "}",
     R"({"arena_id":"a","lineup_id":"l","name":null,"grenade":"smoke","technique":"jump","map":"m",)"
     R"("arena_name":"A","category":null,"owner":null,"owner_name":null,"official":true,"stand":null,)"
     R"("target":null,"updated_at":)" Z R"(,"team":null})"},
    {"LineupListResponse", read_write<training::LineupListResponse>(),
     R"({"items":[],"page":1,"per_page":30,"total":0})", R"({"items":[],"page":1,"per_page":30,"total":0})"},
    {"OwnerNotice", read_write<training::OwnerNotice>(),
     R"({"id":)" U R"(,"kind":"set","subject_id":"x","subject_name":"X","action":"deleted","created_at":)" T
     R"(,"read":false})",
     R"({"id":)" U R"(,"kind":"set","subject_id":"x","subject_name":"X","action":"deleted","reason":null,)"
     R"("created_at":)" Z R"(,"read":false})"},
    {"OwnerNoticeListResponse", read_write<training::OwnerNoticeListResponse>(),
     R"({"items":[],"page":1,"per_page":20,"total":0})", R"({"items":[],"page":1,"per_page":20,"total":0})"},
    {"CreatorOverview", read_write<creators::CreatorOverview>(), R"({"platforms":[],"eligible":false})",
     R"({"platforms":[],"eligible":false,"application":null,"stats":null,"referral_url":null})"},
    {"PlatformOverview", read_write<creators::PlatformOverview>(),
     R"({"platform":"kick","available":true,"metric_kind":"followers","threshold":2147483647})",
     R"({"platform":"kick","available":true,"metric_kind":"followers","threshold":2147483647,"connection":null})"},
    {"CreatorConnection", read_write<creators::CreatorConnection>(),
     R"({"platform":"tiktok","handle":"h","display_name":"D","profile_url":"u","meets_threshold":true,)"
     R"("status":"reauth_required"})",
     R"({"platform":"tiktok","handle":"h","display_name":"D","profile_url":"u","metric_value":null,)"
     R"("meets_threshold":true,"status":"reauth_required","metrics_refreshed_at":null})"},
    {"CreatorApplication", read_write<creators::CreatorApplication>(),
     R"({"status":"pending","requested_code":"OLA","applied_at":"2025-01-01T10:00:00+01:00"})",
     R"({"status":"pending","requested_code":"OLA","code":null,"message":null,"applied_at":"2025-01-01T09:00:00Z",)"
     R"("decided_at":null,"decision_reason":null,"below_threshold_since":null,"discount":null})"},
    {"Discount", read_write<creators::Discount>(), R"({"percent":-10,"payments":3})",
     R"({"percent":-10,"payments":3})"},
    {"ReferralStats", read_write<creators::ReferralStats>(),
     R"({"total":5,"last_30_days":2,"daily":[{"date":"2025-05-01","count":1}]})",
     R"({"total":5,"last_30_days":2,"daily":[{"date":"2025-05-01","count":1}]})"},
    {"DailyCount", read_write<creators::DailyCount>(), R"({"date":"2024-02-29","count":0})",
     R"({"date":"2024-02-29","count":0})"},
    {"ConnectStartResponse", read_write<creators::ConnectStartResponse>(), R"({"url":"https://x","state":"s"})",
     R"({"url":"https://x","state":"s"})"},
    {"TeamInvite", read_write<me_access::TeamInvite>(), R"({"owner_display_name":"O","seats_total":5,"seats_taken":4})",
     R"({"owner_display_name":"O","seats_total":5,"seats_taken":4,"team_id":null,"team_name":null,)"
     R"("notice_version":0})"},
    {"InviteLink", read_write<me_access::InviteLink>(), R"({"code":"AbCdEfGh-_123456"})",
     R"({"code":"AbCdEfGh-_123456"})"},
    {"SupportTicketSummary", read_write<support::SupportTicketSummary>(),
     R"({"id":)" U R"(,"kind":"idea","title":"T","status":"escalated","has_unread":true,"created_at":)" T
     R"(,"updated_at":)" T "}",
     R"({"id":)" U R"(,"kind":"idea","title":"T","status":"unknown","fixed_in":null,"has_unread":true,)"
     R"("created_at":)" Z R"(,"updated_at":)" Z "}"},
    {"SupportTicketList", read_write<support::SupportTicketList>(), R"({"unread_count":0,"tickets":[]})",
     R"({"unread_count":0,"tickets":[]})"},
    {"SupportMessage", read_write<support::SupportMessage>(),
     R"({"id":)" U R"(,"author":"staff","body":"B","created_at":)" T R"(,"updated_at":)" T "}",
     R"({"id":)" U R"(,"author":"staff","body":"B","created_at":)" Z R"(,"updated_at":)" Z "}"},
    {"SupportAttachmentInfo", read_write<support::SupportAttachmentInfo>(),
     R"({"id":)" U R"(,"kind":"logs","size_bytes":0})", R"({"id":)" U R"(,"kind":"logs","size_bytes":0})"},
    {"SupportUpload", read_write<support::SupportUpload>(),
     R"({"id":)" U R"(,"upload_url":"https://s/u","expires_at":)" T "}",
     R"({"id":)" U R"(,"upload_url":"https://s/u","expires_at":)" Z "}"},
    {"SupportTicket", read_write<support::SupportTicket>(),
     R"({"id":)" U R"(,"kind":"bug","title":"T","status":"open","has_unread":false,"created_at":)" T
     R"(,"updated_at":)" T R"(,"can_answer":true,"messages":[],"attachments":[]})",
     R"({"id":)" U R"(,"kind":"bug","title":"T","status":"open","fixed_in":null,"has_unread":false,"created_at":)" Z
     R"(,"updated_at":)" Z R"(,"can_answer":true,"messages":[],"attachments":[]})"},
    {"PlayerMatch", read_write<matches::PlayerMatch>(),
     R"({"id":)" U R"(,"source":"steam","source_match_id":"m","played_at":)" T R"(,"played_at_exact":false})",
     R"({"id":)" U R"(,"source":"unknown","source_match_id":"m","played_at":)" Z
     R"(,"played_at_exact":false,"map":null,"result":null,"team_score":null,"opponent_score":null,"kills":null,)"
     R"("deaths":null,"assists":null,"share_code":null,"room_url":null,"demo_state":null})"},
    {"PlayerMatchList", read_write<matches::PlayerMatchList>(), R"({"items":[]})",
     R"({"items":[],"next_before":null})"},
    {"MatchDemo", read_write<matches::MatchDemo>(), R"({"state":"pending"})",
     R"({"state":"pending","url":null,"expires_hint":null,"retry_after_secs":null,"reason":null})"},
    {"MyTeams", read_write<teams::MyTeams>(), R"({"teams":[]})", R"({"teams":[]})"},
    {"Team", read_write<teams::Team>(),
     R"({"id":)" U R"(,"seats_taken":65535,"my_role":"owner","i_own":true,"members":[],)"
     R"("library":{"arenas":4294967295,"sets":0}})",
     R"({"id":)" U R"(,"name":null,"seats_taken":65535,"seats_total":null,"state":null,"my_role":"unknown",)"
     R"("i_own":true,"members":[],"invite_code":null,"library":{"arenas":4294967295,"sets":0}})"},
    {"TeamPerson", read_write<teams::TeamPerson>(),
     R"({"user_id":)" U R"(,"display_name":"D","role":"coach","owner":false,"joined_at":)" T "}",
     R"({"user_id":)" U R"(,"display_name":"D","avatar_url":null,"role":"coach","owner":false,"joined_at":)" Z "}"},
    {"TeamLibraryCount", read_write<teams::TeamLibraryCount>(), R"({"arenas":1,"sets":2})",
     R"({"arenas":1,"sets":2})"},
    {"TeamRef", read_write<teams::TeamRef>(), R"({"id":)" U "}", R"({"id":)" U R"(,"name":null})"},
    {"Me", read_write<me::Me>(),
     R"({"id":)" U R"(,"display_name":"D","has_password":false,"steam":{"steam_id64":"7656","nickname":"n"}})",
     R"({"id":)" U R"(,"display_name":"D","email":null,"pending_email":null,"has_password":false,)"
     R"("steam":{"steam_id64":"7656","nickname":"n","avatar_url":null,"profile_url":null},"referral":null,)"
     R"("locale":"pl"})"},
    {"MeReferral", read_write<me::MeReferral>(),
     R"({"code":"C","discount":{"percent":10,"payments":2},"payments_used":0})",
     R"({"code":"C","discount":{"percent":10,"payments":2},"payments_used":0})"},
    {"CheckInboxResponse", read_write<me::CheckInboxResponse>(), R"({"status":"sent"})", R"({"status":"sent"})"},
    {"SessionResponse", read_write<auth::SessionResponse>(), R"({"token":"t","expires_at":)" T "}",
     R"({"token":"t","expires_at":)" Z R"(,"locale":"pl"})"},
    {"GameServerTokenResponse", read_write<gameserver::GameServerTokenResponse>(),
     R"({"token":"t","expires_at":)" T "}", R"({"token":"t","expires_at":)" Z "}"},
};

// Covers the accepting side of the table: defaults are filled in, the filled-in text is stable,
// and white space is allowed around the body but other text after it is not.
TEST(Records, read_their_required_only_form_with_their_defaults) {
  for (const auto& row : kRows) {
    auto full = row.read(row.required_only);
    // A failed ASSERT leaves the test, which keeps the next line from dereferencing a result that
    // holds an error. The streamed error() is evaluated only when the assertion fails, so it is
    // not called on a result that holds a value.
    ASSERT_TRUE(full) << row.name << ": " << full.error();
    EXPECT_EQ(*full, row.full) << row.name;
    // The full form reads back to itself, with white space around it.
    EXPECT_EQ(row.read(std::string(" \n") + row.full + "\r\n\t"), row.full) << row.name;
    // The body before the x is one that was just accepted, so the refusal can come only from the
    // text that follows it.
    EXPECT_FALSE(row.read(std::string(row.full) + " x")) << row.name;
  }
}

// Both bodies are derived from required_only by editing the parsed value and writing it out again,
// which works because the JSON value keeps repeated members and their order. New rows therefore
// get these checks without further text.
TEST(Records, refuse_a_repeated_key_and_name_the_first_missing_one) {
  for (const auto& row : kRows) {
    auto doc = json::parse(row.required_only).value();
    // A copy, not a reference: the name is still needed for the expected messages after the member
    // lists of the other copies have grown and shrunk.
    auto first = doc.members.front();
    auto twice = doc;
    // The repeat has the same name and the same value as the first, so it is the repetition itself
    // that is refused, not a conflict between values. For InviteLink this gives an object with
    // code twice.
    twice.members.push_back(first);
    auto refused = row.read(json::write(twice));
    ASSERT_FALSE(refused) << row.name;
    // The message has to name the member, in backticks. The ASSERT above guards the call to
    // error(), which is only valid on a refused read.
    EXPECT_EQ(refused.error(), "duplicate field `" + first.name + "`") << row.name;

    auto without = doc;
    // Where several members are required, the rest stay in place, so the message can name just the
    // erased one. For a record with a single required member, such as TeamRef, what remains is the
    // empty object.
    without.members.erase(without.members.begin());
    auto missing = row.read(json::write(without));
    ASSERT_FALSE(missing) << row.name;
    EXPECT_EQ(missing.error(), "missing field `" + first.name + "`") << row.name;

    // An array where an object belongs must be refused with the type named, for example "struct
    // ArenaSummary" for the first row. Only that part of the message is searched for, so the
    // wording around it is free to change.
    EXPECT_NE(row.read("[]").error().find(std::string("struct ") + row.name), std::string::npos) << row.name;
  }
}

TEST(Records, refuse_bodies_that_break_their_types) {
  // There is no name in a row because the body is printed when a check fails, and it identifies
  // the row.
  struct Bad {
    ReadWrite read;
    std::string body;
  };
  // The base has no closing brace, so a row can append members and then close the object. Its last
  // member is a time from T, which brings its own quotes.
  std::string arena = R"({"id":"a","name":"N","map":"m","tags":[],"format":1,"revision":1,"visibility":"private",)"
                      R"("official":true,"rated":false,"updated_at":)" T;
  std::string set = R"({"id":)" U R"(,"name":"S","map":"m","revision":1,"visibility":"private","official":true,)"
                    R"("updated_at":)" T R"(,"arena_ids":[])";
  // The required member official is left out, because one row has to give it the wrong type. Were
  // it already here, that row would hold the key twice and be refused for the repetition instead.
  // Each use of this base must add official itself.
  std::string lineup = R"({"arena_id":"a","lineup_id":"l","grenade":"g","technique":"t","map":"m","arena_name":"A",)"
                       R"("updated_at":)" T;
  std::string match = R"({"id":)" U R"(,"source":"faceit","source_match_id":"m","played_at":)" T
                      R"(,"played_at_exact":true)";
  // Holds just the members of the summary. The rows add can_answer, messages and attachments, so
  // they can put a null, a bad element or a misplaced member there without repeating a key.
  std::string ticket = R"({"id":)" U R"(,"kind":"bug","title":"T","status":"open","has_unread":false,"created_at":)" T
                       R"(,"updated_at":)" T;
  // The bases read; each row below breaks one rule.
  ASSERT_TRUE(read_write<arenas::ArenaSummary>()(arena + "}"));
  // Without these checks a typing error in a base would go unnoticed: its rows would still be
  // refused, but no longer for the rule they are meant to test.
  ASSERT_TRUE(read_write<arenas::SetSummary>()(set + "}"));
  ASSERT_TRUE(read_write<training::LineupSummary>()(lineup + R"(,"official":true})"));
  ASSERT_TRUE(read_write<matches::PlayerMatch>()(match + "}"));
  ASSERT_TRUE(read_write<support::SupportTicket>()(ticket + R"(,"can_answer":true,"messages":[],"attachments":[]})"));
  // Leaving a defaulted member out is fine, but an explicit null for it is not, as with votes_up,
  // maps, notice_version and locale. Numbers fail just past a limit: 4294967296, 2147483648 and
  // 65536 are each one above the largest value of their width, and 40000 is above 32767. A count
  // of 2.0 is refused although it equals 2. Attachments nested inside x does not stand in for the
  // missing member. 2025 has no 29 February, and a time without an offset is refused. Enumeration
  // texts are case sensitive.
  const Bad rows[] = {
      {read_write<arenas::ArenaSummary>(), arena + R"(,"votes_up":null})"},
      {read_write<arenas::ArenaSummary>(), arena + R"(,"lineup_count":4294967296})"},
      {read_write<arenas::ArenaSummary>(), arena + R"(,"lineup_count":-1})"},
      {read_write<arenas::ArenaSummary>(), R"({"id":"a","name":"N","map":"m","tags":[],"format":1,"revision":1,)"
                                           R"("visibility":"Published","official":true,"rated":false,"updated_at":)" T
                                           "}"},
      {read_write<arenas::ArenaSummary>(), arena + R"(,"brief":"a","brief":null})"},
      {read_write<arenas::ArenaSaved>(), R"({"id":"a","revision":1,"rules_revision":null,"warnings":[]})"},
      {read_write<arenas::VoteState>(), R"({"votes_up":1,"votes_down":2,"my_vote":"none","my_vote_changed":false})"},
      {read_write<arenas::SetSummary>(), set + R"(,"maps":null})"},
      {read_write<arenas::SetSummary>(), set + R"(,"arena_count":2.0})"},
      {read_write<arenas::SetSummary>(), set + R"(,"votes_up":4294967296})"},
      {read_write<arenas::SetSummary>(), set + R"(,"my_vote":"Up"})"},
      {read_write<arenas::SetSaved>(), R"({"id":"not-a-uuid","revision":1})"},
      {read_write<training::TrainingFilters>(),
       R"({"maps":[],"categories":[],"tags":[],"grenades":[],"techniques":[],"blocked":[1]})"},
      {read_write<training::MapFilter>(),
       R"({"id":"m","label":"","official_sets":1.5,"community_sets":0,"lineups":0})"},
      {read_write<training::LineupSummary>(), lineup + R"(,"official":true,"stand":[1,2]})"},
      {read_write<training::LineupSummary>(), lineup + R"(,"official":0})"},
      {read_write<training::LineupSummary>(), lineup + R"(,"official":true,"team":{"name":"x"}})"},
      {read_write<training::OwnerNotice>(), R"({"id":)" U R"(,"kind":"Arena","subject_id":"x","subject_name":"X",)"
                                            R"("action":"deleted","created_at":)" T R"(,"read":false})"},
      {read_write<creators::CreatorConnection>(),
       R"({"platform":"twitch","handle":"h","display_name":"D","profile_url":"u","meets_threshold":true,)"
       R"("status":"Active"})"},
      {read_write<creators::PlatformOverview>(),
       R"({"platform":"kick","available":true,"metric_kind":"followers","threshold":2147483648})"},
      {read_write<creators::DailyCount>(), R"({"date":"2025-05-01T00:00:00Z","count":1})"},
      {read_write<faceit::FaceitAccount>(),
       R"({"player_id":"p","nickname":"n","profile_url":"u","skill_level":40000,"status":"active",)"
       R"("matches_synced":1,"linked_at":)" T "}"},
      {read_write<valve::ValveLink>(), R"({"status":"pending","matches_found":1,"linked_at":)" T "}"},
      {read_write<me_access::TeamInvite>(),
       R"({"owner_display_name":"O","seats_total":5,"seats_taken":4,"notice_version":null})"},
      {read_write<me_access::TeamInvite>(),
       R"({"owner_display_name":"O","seats_total":5,"seats_taken":4,"notice_version":65536})"},
      {read_write<me_access::TeamInvite>(), R"({"owner_display_name":"O","seats_total":5,"seats_taken":4,"team_id":"x"})"},
      {read_write<teams::TeamPerson>(), R"({"user_id":)" U R"(,"display_name":"D","role":"coach","owner":false,)"
                                        R"("joined_at":"2025-01-01T10:00:00"})"},
      {read_write<support::SupportTicketSummary>(), R"({"id":)" U R"(,"kind":"Bug","title":"T","status":"open",)"
                                                    R"("has_unread":false,"created_at":)" T R"(,"updated_at":)" T "}"},
      {read_write<support::SupportTicket>(), ticket + R"(,"can_answer":true,"messages":null,"attachments":[]})"},
      {read_write<support::SupportTicket>(), ticket + R"(,"can_answer":true,"messages":[],"x":{"attachments":[]}})"},
      {read_write<support::SupportTicket>(),
       ticket + R"(,"can_answer":true,"messages":[{"id":)" U R"(,"author":"bot","body":"b","created_at":)" T
                R"(,"updated_at":)" T R"(}],"attachments":[]})"},
      {read_write<support::SupportAttachmentInfo>(), R"({"id":)" U R"(,"kind":"logs","size_bytes":-1})"},
      {read_write<support::SupportUpload>(), R"({"id":)" U R"(,"upload_url":"u","expires_at":"2025-05-01"})"},
      {read_write<support::SupportUpload>(), R"({"id":)" U R"(,"upload_url":"u","expires_at":"9999-12-31T23:59:59Z"})"},
      {read_write<support::SupportUpload>(), R"({"id":)" U R"(,"upload_url":"u","expires_at":"2025-02-29T00:00:00Z"})"},
      {read_write<matches::PlayerMatch>(), match + R"(,"kills":40000})"},
      {read_write<matches::PlayerMatch>(), match + R"(,"result":"tie"})"},
      {read_write<matches::MatchDemo>(), R"({"state":"pending","retry_after_secs":-1})"},
      {read_write<me::Me>(), R"({"id":)" U R"(,"display_name":"D","has_password":false,"locale":null,)"
                             R"("steam":{"steam_id64":"7","nickname":"n"}})"},
      {read_write<me::Me>(), R"({"id":)" U R"(,"display_name":"D","has_password":false,"steam":null})"},
      {read_write<me::Me>(), R"({"id":)" U R"(,"display_name":"D","has_password":"true",)"
                             R"("steam":{"steam_id64":"7","nickname":"n"}})"},
      {read_write<me::Me>(), R"({"id":)" U R"(,"display_name":"D","has_password":false,)"
                             R"("steam":{"steam_id64":7,"nickname":"n"}})"},
      {read_write<auth::SessionResponse>(), R"({"token":"t"})"},
  };
  for (const auto& row : rows) {
    // Makes sure the refusal below comes from reading the record and not from the JSON parser. A
    // row with an unbalanced brace would otherwise pass while testing nothing about its record.
    ASSERT_TRUE(json::parse(row.body)) << "not JSON: " << row.body;
    // The message is not pinned here, only the refusal. EXPECT lets the loop go on, so one run
    // reports each row that is wrongly accepted.
    EXPECT_FALSE(row.read(row.body)) << row.body;
  }
}

// Some enumerations have a value that takes in unfamiliar texts, so a body with a new state still
// reads. Others, such as visibility in the table of refused bodies, have none and fail the whole
// record.
TEST(Records, catch_all_values_and_nested_members) {
  // "Pending" with a capital is not the known "pending", so it lands in other and does not raise
  // an error. The url shows that an optional member may be given as null as well as left out.
  auto demo = read_body<matches::MatchDemo>(R"({"state":"Pending","url":null})").value();
  EXPECT_EQ(demo.state, matches::MatchDemoState::other);
  // The member extra is not part of Team, so it is skipped whatever its depth, and even though it
  // appears twice. The refusal of repeated keys therefore applies to members the record knows.
  auto team = read_body<teams::Team>(R"({"id":)" U R"(,"seats_taken":1,"state":"paused","my_role":"Coach",)"
                                     R"("i_own":false,"members":[],"library":{"arenas":0,"sets":0},)"
                                     R"("extra":{"deep":[{"x":1}]},"extra":2})")
                  .value();
  // A known text next to an unfamiliar one: "paused" keeps its own value, while "Coach" differs
  // from "coach" in case and falls to unknown.
  EXPECT_EQ(team.state, teams::TeamState::paused);
  EXPECT_EQ(team.my_role, teams::TeamRole::unknown);
  auto ticket = read_body<support::SupportTicket>(
                    R"({"id":)" U R"(,"kind":"account","title":"T","status":"Open","has_unread":false,"created_at":)" T
                    R"(,"updated_at":)" T R"(,"can_answer":false,"messages":[],"attachments":[],"other":1})")
                    .value();
  // The JSON object is flat, but in the record the members shared with the ticket list sit in
  // summary. Status was given as "Open", which is not the exact text "open".
  EXPECT_EQ(ticket.summary.status, support::SupportStatus::unknown);
  auto lineup = read_body<training::LineupSummary>(
                    R"({"arena_id":"a","lineup_id":"l","grenade":"g","technique":"t","map":"m","arena_name":"A",)"
                    R"("official":false,"stand":[1,2,3],"updated_at":)" T "}")
                    .value();
  // The stand is an array of exactly three numbers, and whole numbers are taken for its
  // floating-point parts; the refused bodies include one with two. The parentheses are needed
  // because the preprocessor would split the macro's arguments at the commas inside the braces.
  EXPECT_EQ(lineup.stand, (Point{1.0, 2.0, 3.0}));
  EXPECT_EQ(text_of(teams::TeamRole::unknown), "unknown");
  // A default ProblemMeta prints None for each absent value and [] for each empty list. The
  // comparison covers the whole text, so adding a member changes it.
  EXPECT_EQ(debug_text(ProblemMeta{}),
            "ProblemMeta { current: None, expected: None, max: None, messages: [], ids: [] }");
}

// This lookup is stricter than reading a record. It matches the text as it stands, without
// trimming or folding case, and gives no value for an unfamiliar text even where the record reader
// would fall back to unknown.
TEST(Records, enumerations_from_text_are_exact) {
  EXPECT_EQ(enum_from_text<arenas::SetSort>("newest"), arenas::SetSort::newest);
  EXPECT_FALSE(enum_from_text<arenas::SetSort>("Newest"));
  EXPECT_FALSE(enum_from_text<arenas::SetSort>(" newest"));
  // The values belong to their own enumeration: "recommended" is not an order for arenas, just as
  // "other" below is a support page but not a support kind.
  EXPECT_FALSE(enum_from_text<arenas::ArenaSort>("recommended"));
  EXPECT_FALSE(enum_from_text<arenas::ArenaSort>(""));
  EXPECT_EQ(enum_from_text<support::SupportKind>("account"), support::SupportKind::account);
  EXPECT_FALSE(enum_from_text<support::SupportKind>("other"));
  EXPECT_EQ(enum_from_text<support::SupportPage>("other"), support::SupportPage::other);
  // Compare the SupportTicketSummary row in kRows, where the same "escalated" is read as unknown.
  // The fallback belongs to record reading, not to this function.
  EXPECT_FALSE(enum_from_text<support::SupportStatus>("escalated"));
  EXPECT_EQ(creators::parse_platform("kick"), creators::CreatorPlatform::kick);
  EXPECT_FALSE(creators::parse_platform(" kick"));
  EXPECT_FALSE(creators::parse_platform("Twitch"));
}

TEST(Records, bodies_write_the_exact_bytes) {
  // The braces fill members by position, so reordering the struct changes what these values mean.
  // The platform is linux_ in code but "linux" in the text; the bare word is a predefined macro in
  // GCC's GNU modes.
  support::NewSupportTicket ticket{support::SupportKind::bug, "T", "B",
                                   {support::SupportPage::arena, "A", std::nullopt, "V",
                                    support::SupportChannel::nightly, support::SupportPlatform::linux_},
                                   {}};
  // A context without an arena or a set: both still appear in the text, as null, and are not
  // dropped.
  support::SupportContext from_list{support::SupportPage::tickets, std::nullopt, std::nullopt, "1.0",
                                    support::SupportChannel::stable, support::SupportPlatform::linux_};
  // Both sides are plain strings because the requests have different types. The writing happens
  // while the table is being built, and the loop only compares. Inside this test the name hides
  // the Row used by kRows.
  struct Row {
    std::string written;
    std::string expected;
  };
  const Row rows[] = {
      {to_json(arenas::ArenaCopyRequest{}), R"({"team_id":null})"},
      {to_json(arenas::ArenaCopyRequest{kId}), R"({"team_id":)" U "}"},
      {to_json(arenas::SetCopyRequest{kId}), R"({"team_id":)" U "}"},
      {to_json(arenas::VoteRequest{arenas::VoteValue::up}), R"({"value":"up"})"},
      {to_json(arenas::VoteValue::down), R"("down")"},
      {to_json(training::ReportRequest{training::ReportReason::impossible, std::nullopt}), R"({"reason":"impossible"})"},
      {to_json(training::ReportRequest{training::ReportReason::wrong_category, "n"}),
       R"({"reason":"wrong_category","note":"n"})"},
      {to_json(training::NoticesReadRequest{}), "{}"},
      {to_json(training::NoticesReadRequest{std::vector<Uuid>{kId}}), R"({"ids":[)" U "]}"},
      {to_json(valve::ValveLinkRequest{"", "CSGO-a"}), R"({"auth_code":"","share_code":"CSGO-a"})"},
      {to_json(creators::ApplyRequest{"OLA", std::nullopt}), R"({"code":"OLA","message":null})"},
      {to_json(creators::ConnectCompleteRequest{"a\"b\\c", ""}), R"({"code":"a\"b\\c","state":""})"},
      {to_json(teams::TeamRename{}), R"({"name":null})"},
      {to_json(teams::TeamRename{"Ż team"}), "{\"name\":\"\xc5\xbb team\"}"},
      {to_json(teams::TeamRoleChange{teams::TeamRole::coach}), R"({"role":"coach"})"},
      {to_json(teams::TeamRoleChange{teams::TeamRole::unknown}), R"({"role":"unknown"})"},
      {to_json(teams::TeamOwnerChange{kId}), R"({"user_id":)" U "}"},
      {to_json(teams::TeamInviteAccept{}), R"({"notice_version":1})"},
      {to_json(ticket),
       R"({"kind":"bug","title":"T","body":"B","context":{"page":"arena","arena_id":"A","set_id":null,)"
       R"("launcher_version":"V","channel":"nightly","platform":"linux"},"attachment_ids":[]})"},
      {to_json(from_list),
       R"({"page":"tickets","arena_id":null,"set_id":null,"launcher_version":"1.0","channel":"stable",)"
       R"("platform":"linux"})"},
      {to_json(support::NewSupportMessage{"line\nbreak"}), R"({"body":"line\nbreak"})"},
      {to_json(support::NewSupportAttachment{support::SupportAttachmentKind::screenshot, "image/png", 5242880}),
       R"({"kind":"screenshot","content_type":"image/png","size_bytes":5242880})"},
      {to_json(me::UpdateMeRequest{"de"}), R"({"locale":"de"})"},
      {to_json(me::UpdateMeRequest{}), "{}"},
      {to_json(me::ChangeEmailRequest{"a@b", std::nullopt}), R"({"email":"a@b"})"},
      {to_json(me::ChangeEmailRequest{"a@b", "p"}), R"({"email":"a@b","current_password":"p"})"},
      {to_json(auth::LauncherRedeemRequest{"c", "v"}), R"({"code":"c","verifier":"v"})"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.written, row.expected);
}

// Unset members leave no trace in the query, so a default RunListQuery gives an empty string. The
// pairs follow the order of declaration, whatever order the members were assigned in.
TEST(Records, list_queries_write_form_pairs_in_member_order) {
  arenas::SetListQuery community;
  community.section = arenas::ArenaSection::community;
  community.sort = arenas::SetSort::popular;
  community.page = 2;
  arenas::SetListQuery categories;
  // The comma belongs to the value and is escaped as %2C, so both categories travel in a single
  // pair.
  categories.category = "aim,spray";
  arenas::SetListQuery team;
  // Given in capitals and expected in lower case, so the text sent does not depend on how the UUID
  // was typed.
  team.team = *Uuid::parse("6F1C2D3E-4A5B-4C6D-8E7F-0A1B2C3D4E5F");
  arenas::ArenaListQuery search;
  // Set before tag but written after it, which shows that assignment order does not count. The
  // space becomes a plus sign, as form encoding has it, and not %20.
  search.q = "b site";
  search.tag = "smoke";
  arenas::ArenaListQuery format;
  // A negative number is written as it is; the query does no range check on it.
  format.format = -1;
  training::LineupListQuery lineups;
  lineups.page = 2;
  lineups.per_page = 30;
  // Copied after page and per_page were set, so it carries both. Changing them above also changes
  // the text expected for this query.
  training::LineupListQuery lineups_map = lineups;
  lineups_map.section = arenas::ArenaSection::official;
  lineups_map.map = "de_nuke";
  training::LineupListQuery empty_q;
  // An empty string is a value that was set, so it gives "q=". Only a member without a value is
  // left out.
  empty_q.q = "";
  matches::PlayerMatchQuery limit;
  limit.limit = 100;
  matches::PlayerMatchQuery source = limit;
  // When writing, unknown is treated like any other source and sent by name. The limit copied from
  // above, 100, is replaced by 20 on the next line.
  source.source = matches::MatchSource::unknown;
  source.limit = 20;
  matches::PlayerMatchQuery before;
  // The colons of the time are escaped, so 12:00:00Z becomes 12%3A00%3A00Z. With no fraction in
  // the input, none is written.
  before.before = parse_rfc3339("2025-05-01T12:00:00Z");
  matches::PlayerMatchQuery fraction;
  // The offset is taken off, 14:00 at +02:00 being 12:00 UTC, and the fraction keeps its three
  // digits as .120 and is not shortened to .12. Writing in UTC also avoids a plus sign, which form
  // encoding would have to escape.
  fraction.before = parse_rfc3339("2025-05-01T14:00:00.120+02:00");
  struct Row {
    std::string written;
    std::string expected;
  };
  const Row rows[] = {
      {to_form(community), "section=community&sort=popular&page=2"},
      {to_form(categories), "category=aim%2Cspray"},
      {to_form(team), "team=6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f"},
      {to_form(search), "tag=smoke&q=b+site"},
      {to_form(format), "format=-1"},
      {to_form(arenas::RunListQuery{}), ""},
      {to_form(lineups), "page=2&per_page=30"},
      {to_form(lineups_map), "section=official&map=de_nuke&page=2&per_page=30"},
      {to_form(empty_q), "q="},
      {to_form(limit), "limit=100"},
      {to_form(source), "source=unknown&limit=20"},
      {to_form(before), "before=2025-05-01T12%3A00%3A00Z"},
      {to_form(fraction), "before=2025-05-01T12%3A00%3A00.120Z"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.written, row.expected);
}

}  // namespace

// The text macros end with this file, before the next one of a batch.
#undef U
#undef T
#undef Z
