// The team pages served by the page server's whole stack against the fake
// web service, signed in as the sample player; and teams to serve.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "contract/records/teams.hpp"
#include "core/app/state.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/page_server.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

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

class TeamPages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    auto config = LauncherConfig::from_values(
        BuildValues{.api_url = fake.base_url(), .app_url = kAppUrl, .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    made->texts->set_locales(i18n::Locales({{"en", "English", "en-GB", i18n::LocaleStatus::Public, std::nullopt, 1}}));
    state = std::make_unique<AppState>(std::move(*made));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
  }

  void serve() { ASSERT_TRUE(start(runtime, routes::build_router(*state))); }
  void serve_teams(std::vector<Team> teams) {
    fake.set("GET", "/v1/me/teams", fakes::record_response(MyTeams{std::move(teams)}));
  }

  std::vector<fakes::RecordedRequest> sent(std::string_view method, std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }
  // Requests other than those every signed-in page makes.
  std::vector<fakes::RecordedRequest> team_calls() const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.path.starts_with("/v1/me/teams") || r.path.starts_with("/v1/team-invites")) out.push_back(r);
    return out;
  }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::unique_ptr<AppState> state;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
};

}  // namespace tovrin::core::routes::team::testing
