// Service answers are outside input: whatever the bytes, the client's
// decoding gives a record or an error, for every record the client reads,
// and what it reads writes back to the same text. The same bytes as an
// error answer's body give an error with or without a problem document.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "contract/client/api_client.hpp"
#include "contract/problem.hpp"

namespace {

using namespace tovrin::contract;

http::Response answer(std::uint16_t status, std::string_view body) {
  http::Response response;
  response.status = status;
  response.body = std::string(body);
  return response;
}

template <class T>
void round_trip(std::string_view body) {
  auto record = client::decode<T>(answer(200, body));
  if (!record) return;
  auto written = to_json(*record);
  auto again = client::decode<T>(answer(200, written));
  if (!again || to_json(*again) != written) std::abort();
}

template <class... T>
void round_trips(std::string_view body) {
  (round_trip<T>(body), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  if (auto doc = json::parse(body)) {
    auto text = json::write(*doc);
    auto again = json::parse(text);
    if (!again || json::write(*again) != text) std::abort();
  }
  round_trips<Problem, me::Me, me::CheckInboxResponse, auth::SessionResponse, gameserver::GameServerTokenResponse,
              arenas::ArenaListResponse, arenas::ArenaSaved, arenas::SetListResponse, arenas::SetSaved,
              arenas::SetSummary, arenas::VoteState, std::vector<arenas::RunSummary>, training::LineupListResponse,
              training::OwnerNoticeListResponse, training::TrainingFilters, teams::MyTeams, me_access::InviteLink,
              me_access::TeamInvite, support::SupportTicket, support::SupportTicketList, support::SupportMessage,
              support::SupportUpload, creators::CreatorOverview, creators::CreatorApplication,
              creators::CreatorConnection, creators::ConnectStartResponse, matches::PlayerMatchList,
              matches::MatchDemo, valve::ValveOverview, faceit::FaceitOverview>(body);
  for (std::uint16_t status : {400, 401, 404, 426, 503}) (void)client::decode_error(answer(status, body));
  return 0;
}
