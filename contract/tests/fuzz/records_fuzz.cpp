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

// The body is parsed once: the client's decoding of a record is that parse
// and then the record's reading of the value, which each record gets here.
template <class T>
void round_trip(const json::Value& doc) {
  auto record = read_value<T>(doc);
  if (!record) return;
  auto written = to_json(*record);
  auto again = client::decode<T>(answer(200, written));
  if (!again || to_json(*again) != written) std::abort();
}

template <class... T>
void round_trips(const json::Value& doc) {
  (round_trip<T>(doc), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  // Through the client's own decoding once; a body that does not parse fails
  // there alike for every record.
  (void)client::decode<me::Me>(answer(200, body));
  for (std::uint16_t status : {400, 401, 404, 426, 503}) (void)client::decode_error(answer(status, body));
  auto doc = json::parse(body);
  if (!doc) return 0;
  auto text = json::write(*doc);
  auto again = json::parse(text);
  if (!again || json::write(*again) != text) std::abort();
  round_trips<Problem, me::Me, me::CheckInboxResponse, auth::SessionResponse, gameserver::GameServerTokenResponse,
              arenas::ArenaListResponse, arenas::ArenaSaved, arenas::SetListResponse, arenas::SetSaved,
              arenas::SetSummary, arenas::VoteState, std::vector<arenas::RunSummary>, training::LineupListResponse,
              training::OwnerNoticeListResponse, training::TrainingFilters, teams::MyTeams, me_access::InviteLink,
              me_access::TeamInvite, support::SupportTicket, support::SupportTicketList, support::SupportMessage,
              support::SupportUpload, creators::CreatorOverview, creators::CreatorApplication,
              creators::CreatorConnection, creators::ConnectStartResponse, matches::PlayerMatchList,
              matches::MatchDemo, valve::ValveOverview, faceit::FaceitOverview>(*doc);
  return 0;
}
