// The session over its vault, and the session file that keeps the token
// across runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "common/log.hpp"
#include "core/session/pkce.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/env_guard.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::session {
namespace {

using namespace std::chrono_literals;

// A vault shared with "another program": the test writes it directly.
class SharedVault final : public ports::TokenVault {
 public:
  // Empty means the vault holds no token. Tests assign this directly, bypassing save(), so the
  // session isn't told of the change.
  std::optional<std::string> held;
  bool can_save = true;
  int loads = 0, clears = 0;
  std::optional<std::string> load() override {
    ++loads;
    return held;
  }
  bool save(const std::string& token) override {
    // A refused save leaves the earlier token in place, as a store that failed to write would.
    if (can_save) held = token;
    return can_save;
  }
  void clear() override {
    ++clears;
    held.reset();
  }
};

// Time stands still until a test adds to `at`, so throttle checks are exact and need no sleeping.
class StepClock final : public ports::Clock {
 public:
  std::chrono::steady_clock::time_point at{};
  std::chrono::steady_clock::time_point now() const override { return at; }
};

// The session shares the vault and the clock with the test, which steers both from outside. They
// are declared before the session because members are initialised in order and its constructor
// takes them.
struct SessionTest : ::testing::Test {
  std::shared_ptr<SharedVault> vault = std::make_shared<SharedVault>();
  std::shared_ptr<StepClock> clock = std::make_shared<StepClock>();
  Session session{vault, 1s, clock};
};

TEST_F(SessionTest, reads_the_vault_at_most_once_a_throttle_interval) {
  EXPECT_FALSE(session.token());
  // Half the 1s interval has passed since the read at 0, so this second miss must be answered
  // without touching the vault: loads stays 1.
  clock->at += 500ms;
  EXPECT_FALSE(session.token());
  EXPECT_EQ(vault->loads, 1);
  vault->held = "from-editor";
  clock->at += 500ms;  // exactly the interval since the first read
  EXPECT_EQ(session.token(), "from-editor");
  EXPECT_EQ(vault->loads, 2);
  EXPECT_EQ(session.token(), "from-editor");
  EXPECT_EQ(vault->loads, 2) << "a held token is answered from memory";
  EXPECT_TRUE(session.signed_in());
}

TEST_F(SessionTest, a_refused_token_never_comes_back_from_the_vault) {
  vault->held = "old";
  session.restore();
  // The vault still has the very token that was refused, so there is no replacement to answer
  // with, and that copy is cleared.
  EXPECT_FALSE(session.expired("old"));
  EXPECT_FALSE(vault->held) << "the vault held the refused token";
  vault->held = "old";  // another program writes it again
  // 5s is well past the 1s throttle, so a missing token here comes from its being retired and not
  // from a skipped read.
  clock->at += 5s;
  EXPECT_FALSE(session.token());
  EXPECT_TRUE(session.is_retired("old"));
}

TEST_F(SessionTest, an_expired_token_gives_way_to_a_fresh_one_in_the_vault) {
  vault->held = "old";
  session.restore();
  // The clock doesn't move after restore(), so expired() has to look in the vault without waiting
  // for the throttle interval.
  vault->held = "fresh";
  EXPECT_EQ(session.expired("old"), "fresh");
  EXPECT_EQ(session.memory(), "fresh");
  // A clear here would wipe the fresh token along with the refused one.
  EXPECT_EQ(vault->clears, 0);
}

TEST_F(SessionTest, sign_out_clears_only_the_vault_that_holds_its_token) {
  // Nothing held, a token unread in the vault: untouched, and taken later.
  EXPECT_FALSE(session.token());
  // The session read an empty vault just before, so it has no token in memory and can't claim this
  // one as its own when it signs out.
  vault->held = "unread";
  session.clear();
  EXPECT_EQ(vault->held, "unread");
  // The last read was at 0, so one full second opens the throttle again and the token left in the
  // vault is picked up.
  clock->at += 1s;
  EXPECT_EQ(session.token(), "unread");

  // The vault holds another sign-in's token: it stays; ours is retired.
  vault->held = "other";
  // Memory holds "unread" while the vault holds "other". Sign-out compares the two before
  // clearing, so it forgets and retires its own token only.
  session.clear();
  EXPECT_EQ(vault->held, "other");
  EXPECT_TRUE(session.is_retired("unread"));
  EXPECT_FALSE(session.memory());

  // The vault holds ours: cleared.
  session.store("mine");
  session.clear();
  EXPECT_FALSE(vault->held);
  EXPECT_TRUE(session.is_retired("mine"));
}

TEST_F(SessionTest, an_empty_vault_text_is_no_token) {
  vault->held = "";
  session.restore();
  EXPECT_FALSE(session.memory());
  EXPECT_FALSE(session.token());
  // "x" was never held by this session. An empty text in the vault must not be offered as its
  // replacement either.
  EXPECT_FALSE(session.expired("x"));
}

TEST_F(SessionTest, a_token_the_vault_cannot_keep_is_held_for_the_run) {
  vault->can_save = false;
  // The answer tells whether the vault kept the token, not whether the session took it: memory has
  // it either way.
  EXPECT_FALSE(session.store("t"));
  EXPECT_EQ(session.token(), "t");
}

TEST(Pkce, verifier_and_challenge) {
  const std::string verifier = pkce::new_verifier();
  // 43 is the shortest verifier PKCE allows, and also the length of 32 bytes in base64url without
  // padding.
  ASSERT_EQ(verifier.size(), 43u);
  EXPECT_EQ(verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_NE(pkce::new_verifier(), verifier);
  // Worked out apart with Python's hashlib and base64.
  EXPECT_EQ(pkce::challenge("dBjftJeZ4CVP-mJ92K50s-Txc5Z6O9R8q9V1jT1Q1kY"), "Haarm4NP8lIhuhoomn-vzw2V7hszTwn0htRaVqZ-S4U");
}

mode_t mode_of(const std::filesystem::path& path) {
  // Zeroed first, so a path that can't be read gives mode 0, which matches none of the modes
  // expected in these tests.
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type bits, leaving permissions that compare directly with values such
  // as 0600.
  return st.st_mode & 0777;
}

TEST(FileVault, finds_its_folder_from_the_environment) {
  struct Case {
    const char *xdg, *home;
    std::optional<std::filesystem::path> folder;
  };
  // An absolute XDG_STATE_HOME wins. A relative or empty one is passed over for HOME with
  // .local/state added, and without an absolute HOME there is no folder at all.
  const Case cases[] = {
      {"/state", "/home/p", "/state/qorva"},
      {"state", "/home/p", "/home/p/.local/state/qorva"},
      {"", "/home/p", "/home/p/.local/state/qorva"},
      {"", nullptr, std::nullopt},
      {nullptr, "home/p", std::nullopt},  // a relative HOME is no folder
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EnvGuard env;
    env.set("XDG_STATE_HOME", c.xdg).set("HOME", c.home);
    auto vault = FileVault::for_channel(Channel::Stable);
    EXPECT_EQ(vault.folder(), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(FileVault, without_a_folder_keeps_nothing) {
  FileVault vault("dev", std::nullopt);
  common::log::Capture log;
  EXPECT_FALSE(vault.save("abc"));
  EXPECT_FALSE(vault.load());
  vault.clear();
  // Having no folder is a quiet state: save() answers false, but nothing is logged, unlike a write
  // that fails.
  EXPECT_TRUE(log.events().empty());
}

TEST(FileVault, writes_the_token_and_a_line_feed_privately) {
  fakes::files::TempDir dir;
  FileVault vault(std::string(file_word(Channel::Staging)), dir / "state" / "qorva");
  // Neither "state" nor "qorva" exists yet, so the save must create both levels before it writes.
  ASSERT_TRUE(vault.save("abc"));
  const auto file = dir / "state" / "qorva" / "session-nightly";
  EXPECT_EQ(fakes::files::read_text(file), "abc\n");
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(dir / "state" / "qorva"), 0700u);
  EXPECT_EQ(vault.load(), "abc");
  // The distance between the iterator and its end counts the folder's entries: just the token file
  // may remain.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "state" / "qorva"), {}), 1)
      << "no temporary file is left";
}

TEST(FileVault, reads_the_token_trimmed) {
  fakes::files::TempDir dir;
  FileVault vault("dev", dir.path());
  // Surrounding blanks and line ends are cut, and text with nothing left is no token. The bytes
  // 0xff and 0xfe never occur in UTF-8, so that file gives no token either.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"  abc \n\n", "abc"}, {" \t\n", std::nullopt}, {"", std::nullopt}, {"\xff\xfe", std::nullopt},
      {"tok\r\n", "tok"},
  };
  for (const auto& [text, token] : cases) {
    fakes::files::write_text(dir / "session-dev", text);
    EXPECT_EQ(vault.load(), token) << text;
  }
}

TEST(FileVault, concurrent_saves_each_land_whole) {
  fakes::files::TempDir dir;
  FileVault vault("dev", dir.path());
  std::vector<std::thread> savers;
  // Atomic because eight threads add to it. Eight threads with 20 saves each must give 160. They
  // share one process id, and so one temporary name, which means the vault itself has to keep the
  // saves apart.
  std::atomic<int> kept{0};
  for (int i = 0; i < 8; ++i)
    savers.emplace_back([&, i] {
      for (int n = 0; n < 20; ++n)
        if (vault.save("token-" + std::to_string(i))) ++kept;
    });
  for (auto& t : savers) t.join();
  EXPECT_EQ(kept.load(), 160);
  auto token = vault.load();
  ASSERT_TRUE(token);
  // Which thread saves last is not fixed, so the check accepts the token of whichever one it was.
  EXPECT_TRUE(token->starts_with("token-"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileVault, a_leftover_temporary_file_does_not_stop_a_save) {
  fakes::files::TempDir dir;
  FileVault vault("dev", dir.path());
  // The name carries this process's own id, for instance ".session-dev.4242.tmp" for 4242, so the
  // leftover sits exactly where the save wants its temporary file.
  fakes::files::write_text(dir / (".session-dev." + std::to_string(::getpid()) + ".tmp"), "half");
  EXPECT_TRUE(vault.save("abc"));
  EXPECT_EQ(vault.load(), "abc");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileVault, a_link_planted_at_the_temporary_name_is_not_followed) {
  fakes::files::TempDir dir;
  FileVault vault("dev", dir / "qorva");
  // This creates the folder and a known token, which shows later that the failed save left the
  // session file as it was.
  ASSERT_TRUE(vault.save("old"));
  fakes::files::write_text(dir / "elsewhere", "untouched");
  const auto temp = dir / "qorva" / (".session-dev." + std::to_string(::getpid()) + ".tmp");
  std::filesystem::create_symlink(dir / "elsewhere", temp);
  common::log::Capture log;
  EXPECT_FALSE(vault.save("secret"));
  EXPECT_TRUE(log.contains("the session file could not be written"));
  ASSERT_FALSE(log.events().empty());
  // The reason is the value of the first field in the newest event, so the order of fields matters
  // here.
  EXPECT_NE(log.events().back().fields.at(0).second.find("something other than a file"), std::string::npos);
  EXPECT_EQ(fakes::files::read_text(dir / "elsewhere"), "untouched");
  EXPECT_EQ(vault.load(), "old");
  // Renaming the link over the session file would leave the token's name pointing elsewhere.
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "qorva" / "session-dev"));
  // The link is gone; the next save goes through.
  EXPECT_TRUE(vault.save("secret"));
  EXPECT_EQ(vault.load(), "secret");
  EXPECT_EQ(fakes::files::read_text(dir / "elsewhere"), "untouched");
}

TEST(FileVault, an_older_session_file_readable_by_others_is_made_private_at_start) {
  fakes::files::TempDir dir;
  const auto folder = dir / "qorva";
  fakes::files::write_text(folder / "session-dev", "tok\n");
  fakes::files::write_text(folder / "setup-dev.json", "{}");
  ::chmod(folder.c_str(), 0755);
  ::chmod((folder / "session-dev").c_str(), 0644);
  ::chmod((folder / "setup-dev.json").c_str(), 0644);
  FileVault vault("dev", folder);
  vault.make_private();
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(mode_of(folder / "session-dev"), 0600u);
  EXPECT_EQ(mode_of(folder / "setup-dev.json"), 0644u) << "not a token file";
  EXPECT_EQ(vault.load(), "tok");

  // Through a link neither the folder nor a file it points at changes.
  fakes::files::write_text(dir / "elsewhere" / "theirs", "x");
  ::chmod((dir / "elsewhere").c_str(), 0755);
  ::chmod((dir / "elsewhere" / "theirs").c_str(), 0644);
  // The first link stands in for the vault's folder, the second for its token file. A plain chmod
  // follows links, so it would turn 0755 and 0644 at the far end into 0700 and 0600.
  std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "linked");
  std::filesystem::create_symlink(dir / "elsewhere" / "theirs", dir / "elsewhere" / "session-dev");
  FileVault linked("dev", dir / "linked");
  linked.make_private();
  EXPECT_EQ(mode_of(dir / "elsewhere"), 0755u);
  EXPECT_EQ(mode_of(dir / "elsewhere" / "theirs"), 0644u);

  // Nothing is made where there was nothing.
  common::log::Capture log;
  FileVault fresh("dev", dir / "none" / "qorva");
  fresh.make_private();
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
  EXPECT_TRUE(log.events().empty());
}

TEST(FileVault, failures_are_warned_and_answered) {
  fakes::files::TempDir dir;
  // A plain file holds the folder's name, so no folder can be made there and no file put inside
  // it.
  fakes::files::write_text(dir / "taken", "a plain file where the folder should be");
  FileVault blocked("dev", dir / "taken");
  common::log::Capture log;
  EXPECT_FALSE(blocked.save("abc"));
  EXPECT_TRUE(log.contains("the session file could not be written"));

  FileVault vault("dev", dir / "empty");
  // A second capture, opened after the warning above, so it sees just what clear() logs.
  common::log::Capture quiet;
  vault.clear();
  EXPECT_TRUE(quiet.events().empty()) << "no file to remove is not a failure";
}

}  // namespace
}  // namespace tovrin::core::session
