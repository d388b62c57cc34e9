// Service answers are outside input: whatever the bytes, the reader gives a
// record or an error, and what it reads writes back to the same text.
#include <cstdint>
#include <cstdlib>

#include "contract/problem.hpp"
#include "contract/records/arenas.hpp"
#include "contract/records/creators.hpp"
#include "contract/records/matches.hpp"
#include "contract/records/me.hpp"
#include "contract/records/support.hpp"
#include "contract/records/teams.hpp"
#include "contract/records/training.hpp"

namespace {

using namespace tovrin::contract;

template <class T>
void round_trip(std::string_view body) {
  auto record = read_body<T>(body);
  if (!record) return;
  auto written = to_json(*record);
  auto again = read_body<T>(written);
  if (!again || to_json(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  if (auto doc = json::parse(body)) {
    auto text = json::write(*doc);
    auto again = json::parse(text);
    if (!again || json::write(*again) != text) std::abort();
  }
  round_trip<Problem>(body);
  round_trip<me::Me>(body);
  round_trip<arenas::ArenaListResponse>(body);
  round_trip<arenas::SetListResponse>(body);
  round_trip<std::vector<arenas::RunSummary>>(body);
  round_trip<training::LineupListResponse>(body);
  round_trip<teams::MyTeams>(body);
  round_trip<support::SupportTicket>(body);
  round_trip<creators::CreatorOverview>(body);
  round_trip<matches::PlayerMatchList>(body);
  return 0;
}
