// Answers of the fake web service built from the record tables: sample
// records written by the same writer that reads them, one per API path.
#pragma once

#include <string>
#include <string_view>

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
#include "i18n/locale.hpp"
#include "tests/fakes/fake_web_service.hpp"

namespace tovrin::fakes {

template <class T>
FakeResponse record_response(const T& record, std::uint16_t status = 200) {
  return FakeResponse::json(status, contract::to_json(record));
}

namespace samples {

inline constexpr std::string_view kUserId = "6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f";
inline constexpr std::string_view kSetId = "11111111-2222-4333-8444-555555555555";
inline constexpr std::string_view kOfficialSetId = "22222222-3333-4444-8555-666666666666";
inline constexpr std::string_view kTeamId = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";
inline constexpr std::string_view kTicketId = "99999999-8888-4777-8666-555555555555";
inline constexpr std::string_view kMatchId = "12345678-1234-4234-8234-123456789abc";
inline constexpr std::string_view kArenaSlug = "mirage-a-site";
inline constexpr std::string_view kInviteCode = "AbCdEfGh-_123456";
inline constexpr std::string_view kInstant = "2025-05-01T12:00:00Z";

contract::Uuid id(std::string_view text);
contract::Timestamp instant();

contract::me::Me me();
contract::arenas::ArenaSummary arena();
contract::arenas::SetSummary set();
// The official list's one set.
contract::arenas::SetSummary official_set();
contract::training::LineupSummary lineup();
contract::arenas::RunSummary run();
contract::training::TrainingFilters filters();
contract::training::OwnerNotice notice();
contract::teams::MyTeams my_teams();
contract::support::SupportTicket ticket();
contract::matches::PlayerMatch match();
contract::creators::CreatorOverview creator_overview();
// The eleven languages of the built-in catalogue, all offered.
std::vector<i18n::LocaleInfo> languages();

// The one-time code the sample sign-in page hands back.
inline constexpr std::string_view kSignInCode = "sample-sign-in-code";
// The web site's sign-in page, as a developer meets it in the system browser:
// its button (id "sign-in") is the "tovrin://auth" link with that code.
std::string sign_in_page();

}  // namespace samples

// Answers every path the client calls with a sample record (or an empty
// 204 where the call reads no answer), and the web site's sign-in page
// "/launcher/auth" with a button that hands the program its code through the
// "tovrin://auth" link, as the real site does.
void serve_samples(FakeWebService& fake);
// Over the samples: the official list's first page holds the official
// sample set, as the service's would, and that set reads as official.
void serve_official_sets(FakeWebService& fake);

}  // namespace tovrin::fakes
