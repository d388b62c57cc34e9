// The team pages on the signed-in page server against the fake web service,
// in English, and teams to serve.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "contract/records/teams.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::team::testing {

using contract::teams::MyTeams;
using contract::teams::Team;
using contract::teams::TeamPerson;
using contract::teams::TeamRole;

inline const std::string kMe(fakes::samples::kUserId);
inline constexpr std::string_view kTeamA = "a0000000-0000-4000-8000-000000000001";
inline constexpr std::string_view kTeamB = "b0000000-0000-4000-8000-000000000002";
inline constexpr std::string_view kTeamC = "c0000000-0000-4000-8000-000000000003";
inline constexpr std::string_view kTeamD = "d0000000-0000-4000-8000-000000000004";
inline constexpr std::string_view kVex = "e0000000-0000-4000-8000-000000000005";
inline constexpr std::string_view kAppUrl = "https://app.example";

// A member of a team; "me" is the signed-in sample player.
inline TeamPerson person(std::string_view id, std::string name, bool owner = false,
                         TeamRole role = TeamRole::player) {
  return {fakes::samples::id(id), std::move(name), std::nullopt, role, owner, fakes::samples::instant()};
}

inline Team team(std::string_view id, std::optional<std::string> name, bool owned, std::vector<TeamPerson> members) {
  Team t;
  t.id = fakes::samples::id(id);
  t.name = std::move(name);
  t.i_own = owned;
  t.members = std::move(members);
  t.seats_taken = static_cast<std::uint16_t>(t.members.size());
  return t;
}

// The part of a team page that shows the team with this id.
inline std::string section_of(const std::string& page, std::string_view id) {
  const auto start = page.find("aria-labelledby=\"team-" + std::string(id) + "\"");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("</section>", start) - start);
}

inline std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class TeamPages : public test_pages::SignedInPages {
 protected:
  TeamPages() {
    app_url = kAppUrl;
    english = true;
  }

  void serve_teams(std::vector<Team> teams) {
    fake.set("GET", "/v1/me/teams", fakes::record_response(MyTeams{std::move(teams)}));
  }
  // The calls of the team pages, without those every signed-in page makes.
  std::vector<fakes::RecordedRequest> team_calls() const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.path.starts_with("/v1/me/teams") || r.path.starts_with("/v1/team-invites")) out.push_back(r);
    return out;
  }
};

}  // namespace tovrin::core::routes::team::testing
