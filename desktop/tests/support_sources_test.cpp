#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "cs2-server-link/state_file.hpp"
#include "desktop/support_sources.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop::support_sources {
namespace {

namespace fs = std::filesystem;
using fakes::files::TempDir;
using fakes::files::write_text;

class Side final : public LocalSide {
 public:
  std::optional<fs::path> home_;
  std::optional<cs2_server_link::plugin::Info> info_;
  std::optional<fs::path> home() const override { return home_; }
  std::optional<cs2_server_link::plugin::Info> last_info() const override { return info_; }
};

TEST(SupportSources, lists_only_the_launchers_log_files_sorted) {
  TempDir dir;
  for (const char* name : {"launcher.log", "launcher.2025-01-02.log", "launcher.txt", "other.log"})
    write_text(dir / name, "x");
  fs::create_directories(dir / "launcher.old.log");
  DesktopSupport support(dir.path(), std::nullopt, nullptr, nullptr);
  EXPECT_EQ(support.log_files(), (std::vector<fs::path>{dir / "launcher.2025-01-02.log", dir / "launcher.log"}));
  EXPECT_TRUE(DesktopSupport(std::nullopt, std::nullopt, nullptr, nullptr).log_files().empty());
}

TEST(SupportSources, the_log_tail_keeps_a_whole_first_line_and_drops_a_cut_one) {
  TempDir dir;
  std::string exact = "first\r\n" + std::string(1'048'576 - 7 - 5, 'x') + "\nlast";
  ASSERT_EQ(exact.size(), 1'048'576u);
  write_text(dir / "a.log", exact);
  auto whole = read_tail(dir / "a.log", 1'048'576, 200);
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_EQ(whole.front(), "first");
  EXPECT_EQ(whole.back(), "last");
  write_text(dir / "b.log", "0" + exact);
  auto cut = read_tail(dir / "b.log", 1'048'576, 200);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut.back(), "last");
  std::string many;
  for (int i = 0; i < 300; ++i) many += std::to_string(i) + "\n";
  write_text(dir / "c.log", many);
  auto tail = read_tail(dir / "c.log", 1'048'576, 200);
  ASSERT_EQ(tail.size(), 200u);
  EXPECT_EQ(tail.front(), "100");
  EXPECT_TRUE(read_tail(dir / "missing.log", 1'048'576, 200).empty());
}

TEST(SupportSources, the_local_servers_facts_only_for_a_chosen_local_server) {
  TempDir dir;
  auto side = std::make_shared<Side>();
  DesktopSupport support(std::nullopt, std::nullopt, side, nullptr);
  EXPECT_FALSE(support.local_server());
  side->home_ = dir / "home";
  write_text(dir / "home" / "server.log", "started\n");
  auto facts = support.local_server();
  ASSERT_TRUE(facts);
  EXPECT_FALSE(facts->qorva_info);
  EXPECT_EQ(facts->log_lines, std::vector<std::string>{"started"});
  cs2_server_link::plugin::Info info;
  info.version = "1.2.0";
  info.map = "de_dust2";
  info.target.kind = cs2_server_link::plugin::Target::Kind::Failed;
  info.target.failure = {cs2_server_link::plugin::TargetFailure::Kind::Other, "no disk"};
  side->info_ = info;
  facts = support.local_server();
  ASSERT_TRUE(facts && facts->qorva_info);
  EXPECT_EQ(facts->qorva_info->at("target"), "failed(other(\"no disk\"))");
  EXPECT_EQ(facts->qorva_info->at("map"), "de_dust2");
  EXPECT_EQ(facts->qorva_info->at("session"), "none");
  EXPECT_EQ(facts->qorva_info->count("player"), 0u);
}

TEST(SupportSources, secrets_are_the_servers_password_its_token_and_the_saved_passwords) {
  TempDir dir;
  const fs::path state_path = dir / "server-dev.json";
  auto record = cs2_server_link::ServerState::starting(
      cs2_server_link::Owner::Launcher, static_cast<std::uint32_t>(::getpid()), cs2_server_link::Layout::Home,
      "127.0.0.1", 27015, "rcon-secret-1", dir / "server-dev",
      std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()));
  auto text = cs2_server_link::state_file::text(record);
  ASSERT_TRUE(text);
  write_text(state_path, *text);
  write_text(record.token_file(), R"({"token":"gs-token-2","expires_at":"2030-01-01T00:00:00Z"})");
  DesktopSupport support(std::nullopt, state_path, nullptr, nullptr);
  EXPECT_EQ(support.secrets(), (std::vector<std::string>{"rcon-secret-1", "gs-token-2"}));
  auto store = std::make_shared<core::ports::MemorySetupStore>();
  store->save_remote_secret({"saved-rcon", std::string("")});
  DesktopSupport with_saved(std::nullopt, state_path, nullptr, store);
  EXPECT_EQ(with_saved.secrets(), (std::vector<std::string>{"rcon-secret-1", "gs-token-2", "saved-rcon"}));
  store->save_remote_secret({"saved-rcon", std::string("join-3")});
  EXPECT_EQ(with_saved.secrets().back(), "join-3");
  EXPECT_TRUE(DesktopSupport(std::nullopt, dir / "none.json", nullptr, nullptr).secrets().empty());
}

}  // namespace
}  // namespace tovrin::desktop::support_sources
