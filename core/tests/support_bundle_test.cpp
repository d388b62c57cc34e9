// The support bundle's parts: the log tail within its budget, the
// diagnostics report within its size, the scrubber's known secrets and
// what it keeps, and the draft and badge slots the ticket pages keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log.hpp"
#include "core/app/state.hpp"
#include "core/http/layers.hpp"
#include "core/http/router.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/support/badge.hpp"
#include "core/support/bundle.hpp"
#include "core/support/draft.hpp"
#include "core/tests/env_guard.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::support {
namespace {

namespace files = fakes::files;
using std::filesystem::path;

constexpr std::size_t kMiB = 1024 * 1024;

class FakeSources final : public ports::SupportSources {
 public:
  std::vector<path> files;
  std::optional<ports::LocalServerFacts> facts;
  std::vector<std::string> secrets_;
  std::vector<path> log_files() const override { return files; }
  std::optional<ports::LocalServerFacts> local_server() const override { return facts; }
  std::vector<std::string> secrets() const override { return secrets_; }
};

TEST(SupportLogs, the_newest_files_give_their_last_two_mebibytes_in_whole_lines) {
  files::TempDir dir;
  const Scrubber none;
  EXPECT_EQ(bundle::read_logs({}, none), "");

  // Newest 1 MiB whole, after the whole lines of the older file's last 1 MiB - 1 byte.
  const std::string older = files::numbered_lines('o', 5 * kMiB), newest = files::numbered_lines('n', kMiB);
  files::write_text(dir.path() / "launcher.2026-12-01.log", older);
  files::write_text(dir.path() / "launcher.2026-12-02.log", newest);
  const auto both = bundle::read_logs({dir.path() / "launcher.2026-12-01.log", dir.path() / "launcher.2026-12-02.log"}, none);
  const std::string older_tail = older.substr(older.size() - (kMiB - 1));
  const std::string older_part = older_tail.substr(older_tail.find('\n') + 1);
  EXPECT_EQ(both, older_part + newest);
  EXPECT_EQ(older_part.size(), kMiB - 64);

  // A newest file of 3 MiB: its last 2 MiB without the cut first line; nothing older.
  const std::string big = files::numbered_lines('b', 3 * kMiB);
  files::write_text(dir.path() / "launcher.2026-12-03.log", big);
  const auto cut = bundle::read_logs({dir.path() / "launcher.2026-12-02.log", dir.path() / "launcher.2026-12-03.log"}, none);
  EXPECT_EQ(cut, big.substr(big.size() - 2 * kMiB));  // the cut falls on a line start, which stays

  // An older file without a final line feed gets one; missing files are skipped.
  files::write_text(dir.path() / "a.log", "first");
  files::write_text(dir.path() / "b.log", "second\nlast");
  EXPECT_EQ(bundle::read_logs({dir.path() / "a.log", dir.path() / "gone.log", dir.path() / "b.log"}, none),
            "first\nsecond\nlast");

  // A tail without a line feed contributes nothing and ends the walk; bad bytes become U+FFFD.
  files::write_text(dir.path() / "c.log", "x\xff\n");
  files::write_text(dir.path() / "d.log", std::string(3 * kMiB, 'z'));
  EXPECT_EQ(bundle::read_logs({dir.path() / "c.log", dir.path() / "d.log"}, none), "");
  EXPECT_EQ(bundle::read_logs({dir.path() / "c.log"}, none), "x\uFFFD\n");
}

TEST(SupportLogs, the_log_files_of_a_folder_are_the_launchers_regular_files_in_path_order) {
  files::TempDir dir;
  for (const char* name : {"launcher.log", "launcher.2026-12-02.log", "launcher.2026-12-01.log", "launcher.txt",
                           "other.log", "launcher.log.1"})
    files::write_text(dir.path() / name, "x\n");
  std::filesystem::create_directories(dir.path() / "launcher.folder.log");
  std::filesystem::create_symlink(dir.path() / "launcher.log", dir.path() / "launcher.link.log");
  EXPECT_EQ(bundle::log_files_in(dir.path()),
            (std::vector<path>{dir.path() / "launcher.2026-12-01.log", dir.path() / "launcher.2026-12-02.log",
                               dir.path() / "launcher.log"}));
  EXPECT_TRUE(bundle::log_files_in(dir.path() / "missing").empty());
}

TEST(SupportDiagnostics, the_report_names_the_set_up_and_fits_its_size) {
  ports::MemorySetupStore setup;
  FakeSources sources;
  ports::NoGameServer game;
  LauncherConfig config;
  config.version = "1.2.3";
  config.channel = Channel::Staging;
  const Scrubber scrubber({"rcon-secret"});
  EXPECT_EQ(bundle::diagnostics(config, setup, sources, game, scrubber),
            "{\n  \"launcher_version\": \"1.2.3\",\n  \"channel\": \"nightly\",\n  \"os\": \"linux\",\n"
            "  \"arch\": \"x86_64\",\n  \"cs2_found\": false,\n  \"server_choice\": \"none\",\n"
            "  \"server_state\": \"NotChosen\",\n  \"plugin_version\": null,\n  \"metamod\": null,\n"
            "  \"qorva_info\": null,\n  \"server_log\": []\n}");

  setup.update([](setup::SetupFile& file) {
    file.cs2_folder = "/home/player/cs2";
    file.server = setup::LocalServer{};
  });
  ports::LocalServerFacts facts;
  facts.plugin_version = "0.4.1";
  facts.qorva_info = std::map<std::string, std::string>{{"map", "de_dust2"}, {"link", "rcon-secret"}};
  for (int i = 0; i < 500; ++i) facts.log_lines.push_back("line " + std::to_string(i));
  sources.facts = facts;
  const auto report = bundle::diagnostics(config, setup, sources, game, scrubber);
  EXPECT_NE(report.find("\"cs2_found\": true"), std::string::npos);
  EXPECT_NE(report.find("\"server_choice\": \"local\""), std::string::npos);
  EXPECT_NE(report.find("\"qorva_info\": {\n    \"link\": \"<secret>\",\n    \"map\": \"de_dust2\"\n  }"),
            std::string::npos);
  EXPECT_EQ(report.find("line 299\""), std::string::npos);
  EXPECT_NE(report.find("\"line 300\""), std::string::npos);
  EXPECT_EQ(report.find("/home/player"), std::string::npos);

  // Long lines: the oldest give way, counted in a first marker line.
  std::string long_line;
  for (int i = 0; i < 750; ++i) long_line += "q ";
  for (int i = 0; i < 750; ++i) long_line += "r ";
  sources.facts->log_lines.assign(150, long_line);
  const auto cut = bundle::diagnostics(config, setup, sources, game, scrubber);
  EXPECT_LE(cut.size(), bundle::kDiagnosticsBudget);
  EXPECT_GT(cut.size(), bundle::kDiagnosticsBudget - 3000);
  const std::string head = "\"server_log\": [\n    \"\u2026 (";
  const auto marker = cut.find(head);
  ASSERT_NE(marker, std::string::npos);
  const std::size_t dropped = std::stoul(cut.substr(marker + head.size()));
  std::size_t kept = 0;
  for (auto at = cut.find("\"q q"); at != std::string::npos; at = cut.find("\"q q", at + 1)) ++kept;
  EXPECT_EQ(dropped + kept, 150u);
  EXPECT_GT(kept, 90u);
  // Each line was cut to 2048 bytes with an ellipsis.
  EXPECT_NE(cut.find("r r\u2026\""), std::string::npos);
}

TEST(SupportScrubber, takes_the_token_the_saved_secrets_and_the_desktops) {
  files::TempDir dir;
  session::Session session(std::make_shared<session::FileVault>("test", dir.path()), std::chrono::seconds(1));
  ports::MemorySetupStore setup;
  FakeSources sources;
  EXPECT_TRUE(bundle::scrubber(session, setup, sources).forms().empty());
  ASSERT_TRUE(session.store("session-token-1"));
  setup.save_remote_secret({"remote-rcon", std::string("join-pass")});
  sources.secrets_ = {"local\"pass", "short"};
  EXPECT_EQ(bundle::scrubber(session, setup, sources).forms(),
            (std::vector<std::string>{"session-token-1", "local\\\"pass", "remote-rcon", "local\"pass", "join-pass"}));
}

TEST(SupportScrubber, a_saved_password_percent_encoded_and_the_accounts_home_anywhere_leave_the_log_scrubbed) {
  files::TempDir dir;
  session::Session session(std::make_shared<session::FileVault>("test", dir.path()), std::chrono::seconds(1));
  ports::MemorySetupStore setup;
  setup.save_remote_secret({"Rc0nPassw0rd!", std::string("join me")});
  FakeSources sources;
  sources.secrets_ = {"ab!"};  // five characters or fewer: left alone however it is written
  const auto log = dir.path() / "launcher.log";
  files::write_text(log,
                    "connect rcon=Rc0nPassw0rd%21&x=1\n"
                    "join=join%20me ab%21 ab!\n"
                    "opened /srv/players/anna/.local/share/app/matches and \"/srv/players/anna\"\n"
                    "not /srv/players/annabel but /mnt/srv/players/anna/x\n");
  const auto scrubber = bundle::scrubber(session, setup, sources, {"/srv/players/anna/"});
  EXPECT_EQ(bundle::read_logs({log}, scrubber),
            "connect rcon=<secret>&x=1\n"
            "join=<secret> ab%21 ab!\n"
            "opened ~/.local/share/app/matches and \"~\"\n"
            "not /srv/players/annabel but /mnt~/x\n");

  // By default the home folder of the account the tests run as, wherever it is.
  const auto home = bundle::account_home();
  ASSERT_TRUE(home);
  files::write_text(log, "state in " + *home + "/.local/state/qorva\n");
  EXPECT_EQ(bundle::read_logs({log}, bundle::scrubber(session, setup, sources)), "state in ~/.local/state/qorva\n");
}

TEST(SupportScrubber, keeps_the_programs_routes_and_the_games_and_its_own_versions) {
  files::TempDir dir;
  session::Session session(std::make_shared<session::FileVault>("test", dir.path()), std::chrono::seconds(1));
  ports::MemorySetupStore setup;
  FakeSources sources;
  ports::LocalServerFacts facts;
  facts.plugin_version = "0.4.1.2";
  sources.facts = facts;
  LauncherConfig config;
  config.version = "1.2.0.7";
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  const auto scrubber = bundle::scrubber(session, setup, sources, {"/srv/players/anna"},
                                         bundle::kept(config, std::string("1.40.5.2"), sources));
  const auto log = dir.path() / "launcher.log";
  files::write_text(log,
                    "DEBUG tovrin_launcher_core::http::trace: started processing request span=http method=GET path=/media/" +
                        id + " request_id=" + id +
                        "\n"
                        "WARN tovrin_launcher_core::showcase: a showcase folder could not be removed error=Permission denied "
                        "path=/srv/players/anna/.cache/tovrin-launcher/showcase/1.40.5.2/r3\n"
                        "INFO server: steam.inf PatchVersion=1.40.5.2, plugin 0.4.1.2 on launcher version 1.2.0.7\n"
                        "INFO server: connect 1.40.5.2:27015 and /media/anna/USB\n");
  EXPECT_EQ(bundle::read_logs({log}, scrubber),
            "DEBUG tovrin_launcher_core::http::trace: started processing request span=http method=GET path=/media/" + id +
                " request_id=" + id +
                "\n"
                "WARN tovrin_launcher_core::showcase: a showcase folder could not be removed error=Permission denied "
                "path=~/.cache/tovrin-launcher/showcase/1.40.5.2/r3\n"
                "INFO server: steam.inf PatchVersion=1.40.5.2, plugin <ip> on launcher version 1.2.0.7\n"
                "INFO server: connect <ip>:27015 and /media/<user>/USB\n");
  ports::NoGameServer game;
  EXPECT_NE(bundle::diagnostics(config, setup, sources, game, scrubber).find("\"plugin_version\": \"0.4.1.2\""),
            std::string::npos);
  // Without a game build the build is not kept.
  EXPECT_EQ(bundle::kept(config, std::nullopt, sources).versions, (std::vector<std::string>{"1.2.0.7", "0.4.1.2"}));
}

// Every route of the program, logged by the trace layer with ids in its
// parameters, reaches a ticket as it was logged.
TEST(SupportScrubber, every_route_the_program_logs_comes_through_with_its_ids) {
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  auto state = app::default_state();
  const auto patterns = routes::build_router(state).patterns();
  ASSERT_GT(patterns.size(), 50u);
  const Scrubber scrubber({}, {}, Kept{bundle::kept_routes(), {}});
  Runtime runtime{Runtime::Options{.workers = 1}};
  http::Router traced({http::trace_requests()});
  traced.fallback([](http::Request) -> Task<http::Response> { co_return http::Response::empty(204); });
  // The trace layer writes a request's line at the debug level.
  struct DebugLevel {
    common::log::Level before = common::log::level();
    DebugLevel() { common::log::set_level(common::log::Level::Debug); }
    ~DebugLevel() { common::log::set_level(before); }
  } debug;
  for (const auto& pattern : patterns) {
    std::string path;
    for (std::size_t i = 0; i < pattern.size();) {
      if (pattern[i] != '{') {
        path += pattern[i++];
        continue;
      }
      path += pattern[i + 1] == '*' ? "x/y.png" : id;
      i = pattern.find('}', i) + 1;
    }
    common::log::Capture capture;
    http::Request request;
    request.method = "GET";
    request.path = request.target = path;
    request.headers.add(std::string(http::kRequestIdHeader), id);
    runtime.run(traced.handle(std::move(request)));
    const auto events = capture.events();
    ASSERT_FALSE(events.empty()) << pattern;
    const std::string line = common::log::format_line(events.front());
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_EQ(scrubber.scrub(line), line) << pattern;
  }
}

TEST(SupportScrubber, home_is_scrubbed_beside_a_different_account_home) {
  files::TempDir dir;
  session::Session session(std::make_shared<session::FileVault>("test", dir.path()), std::chrono::seconds(1));
  ports::MemorySetupStore setup;
  FakeSources sources;
  const auto account = bundle::account_home();
  ASSERT_TRUE(account);
  ASSERT_NE(*account, "/srv/players/alice");
  EnvGuard env;
  env.set("HOME", "/srv/players/alice");
  EXPECT_EQ(bundle::home_folders(), (std::vector<std::string>{*account, "/srv/players/alice"}));
  const auto log = dir.path() / "launcher.log";
  files::write_text(log, "state in /srv/players/alice/.local/state/qorva and " + *account +
                             "/x\nopened file:///srv/players/alice/m.dem (/srv/players/alice).\n");
  EXPECT_EQ(bundle::read_logs({log}, bundle::scrubber(session, setup, sources)),
            "state in ~/.local/state/qorva and ~/x\nopened file://~/m.dem (~).\n");
  // A HOME that is not absolute names no folder.
  env.set("HOME", "srv/players/alice");
  files::write_text(log, "srv/players/alice/x\n");
  EXPECT_EQ(bundle::read_logs({log}, bundle::scrubber(session, setup, sources)), "srv/players/alice/x\n");
}

TEST(SupportDrafts, keep_merges_one_owners_parts_and_fresh_counts_the_age) {
  Drafts drafts;
  const auto t0 = DraftClock::now();
  drafts.keep("a", {std::nullopt, "diag-1"}, t0);
  drafts.keep("a", {"logs-1", std::nullopt}, t0 + std::chrono::seconds(5));
  EXPECT_EQ(drafts.fresh("a", std::chrono::seconds(1800), t0 + std::chrono::seconds(1805)),
            (Bundle{"logs-1", "diag-1"}));
  EXPECT_EQ(drafts.fresh("a", std::chrono::seconds(1800), t0 + std::chrono::seconds(1806)), std::nullopt);
  EXPECT_EQ(drafts.fresh("b", std::chrono::seconds(1800), t0), std::nullopt);
  EXPECT_TRUE(drafts.fresh("a", std::chrono::seconds(1800), t0 + std::chrono::seconds(5)));  // still there
  drafts.keep("b", {"logs-2", std::nullopt}, t0);
  EXPECT_EQ(drafts.fresh("b", std::chrono::seconds(1800), t0), (Bundle{"logs-2", std::nullopt}));
  drafts.clear();
  EXPECT_EQ(drafts.fresh("b", std::chrono::seconds(1800), t0), std::nullopt);
}

TEST(TicketBadgeWrites, count_only_under_the_sessions_own_token) {
  files::TempDir dir;
  session::Session session(std::make_shared<session::FileVault>("test", dir.path()), std::chrono::seconds(1));
  ASSERT_TRUE(session.store("tok"));
  TicketBadge badge;
  badge.read_one_for(session, std::string("tok"));
  EXPECT_EQ(badge.value().count, 0u);
  EXPECT_TRUE(badge.value().shown);
  badge.set_for(session, std::nullopt, 5);
  badge.set_for(session, std::string("other"), 5);
  EXPECT_EQ(badge.value().count, 0u);
  badge.set_for(session, std::string("tok"), 3);
  badge.read_one_for(session, std::string("other"));
  badge.read_one_for(session, std::string("tok"));
  EXPECT_EQ(badge.value().count, 2u);
  const auto generation = badge.value().generation;
  badge.disable();
  EXPECT_EQ(badge.value().count, 0u);
  EXPECT_FALSE(badge.value().shown);
  EXPECT_EQ(badge.value().generation, generation);
}

}  // namespace
}  // namespace tovrin::core::support
