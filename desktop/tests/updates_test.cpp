/*
 * Runs ShellUpdates through whole updates against a fake release server. A feed and a signed
 * package are served over TLS, and the program to replace is a small text file in a temporary
 * folder. A test sets the answers, starts the updater on the shared runtime, waits for the offer
 * and calls install(). It then reads the outcome from progress(), the hook counters, the program
 * file and the captured log. Much of this happens in the background, so results are polled with
 * eventually(). The Debian tests add a scripted pkexec on PATH and read back what it recorded.
 */
#include "desktop/updates/shell_updates.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/log.hpp"
#include "common/minisign.hpp"
#include "common/private_file.hpp"
#include "core/runtime/runtime.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"
#include "tests/fakes/tls_front.hpp"

namespace tovrin::desktop::updates {
namespace {

using fakes::FakeResponse;
using namespace std::chrono_literals;

using tovrin::fakes::eventually;

class Updates : public ::testing::Test {
 protected:
  fakes::FakeWebService service;
  // Must stay below service: members are initialised in declaration order, and this initialiser
  // reads the service's port.
  fakes::TlsFront tls{service.port()};
  fakes::ReleaseSigner signer;
  fakes::files::TempDir dir;
  core::Runtime runtime;
  common::log::Capture log;
  // Atomic because the hooks that raise these counters may run on the runtime's threads while the
  // test polls them.
  std::atomic<int> restarts{0};
  std::atomic<int> stops{0};
  const std::string program_bytes = "the running program";

  void SetUp() override { fakes::files::write_text(dir / "tovrin-launcher", program_bytes); }

  // Gives settings under which an update signed by signer can succeed; a test changes the one
  // field it is about. The hooks capture the fixture, so the updater must not call them after the
  // fixture is gone.
  Settings settings() {
    Settings s;
    s.current_version = "0.2.0-staging.127";
    // The whole text of the key file is encoded, not just the key inside it; offer() treats the
    // signature text the same way.
    s.public_key = common::minisign::encode_base64_text(signer.key_file());
    s.program_file = dir / "tovrin-launcher";
    s.ca_file = tls.ca_file().string();
    s.feed_timeout = 2s;
    s.download_timeout = 5s;
    // Both hooks just count. The test process therefore lives on after a "restart" and can inspect
    // what the install left behind.
    s.before_install = [this] { ++stops; };
    s.restart = [this] { ++restarts; };
    return s;
  }

  // Drops the path's leading slash, as the base URL is expected to end in one: "/pkg" is appended
  // as "pkg". An empty path would make substr(1) throw.
  std::string url(std::string_view path) { return tls.base_url() + std::string(path.substr(1)); }

  // A feed offering version with a package whose signature was made by `by`.
  void offer(std::string_view version, std::string_view package, const fakes::ReleaseSigner& by,
             std::string_view comment = "timestamp:1") {
    // The feed's JSON is put together by hand without escaping. Base64 keeps the signature's line
    // breaks, and the tab that some comments carry, out of the JSON string.
    auto signature = common::minisign::encode_base64_text(by.sign_bytes(package, comment));
    service.set("GET", "/latest.json",
                FakeResponse::json(200, std::string(R"({"version":")") + std::string(version) +
                                            R"(","platforms":{"linux-x86_64":{"url":")" + url("/pkg") +
                                            R"(","signature":")" + signature + R"("}}})"));
    // Setting the same path again replaces this answer, so a test can call offer() first and then
    // swap in a package that stalls.
    service.set("GET", "/pkg", FakeResponse{200, {{"Content-Type", "application/octet-stream"}}, std::string(package)});
  }

  // Returns once the automatic first check has reached the service. Its answer may not have been
  // handled yet, so tests still wait for available(). EXPECT_TRUE is used because gtest's ASSERT
  // macros need a function returning void. Not usable where no request is expected, as the wait
  // would run out.
  std::shared_ptr<ShellUpdates> started(Settings s) {
    auto updates = ShellUpdates::start(runtime, url("/latest.json"), std::move(s));
    EXPECT_TRUE(eventually([&] { return !service.requests().empty(); }));
    return updates;
  }

  // Dereferences the read result directly, so the program file must exist and be readable.
  std::string program() { return *common::read_file(dir / "tovrin-launcher"); }
};

// The feed says "v0.3.0" while available() must give "0.3.0", so the leading v is dropped. The
// version in the signed comment is written without it and must still match.
TEST_F(Updates, a_signed_feed_offers_its_version_and_the_install_replaces_the_program) {
  offer("v0.3.0", "the new program", signer, "timestamp:1\tversion:0.3.0");
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  EXPECT_EQ(updates->available(), "0.3.0");
  EXPECT_TRUE(log.contains("update available"));
  EXPECT_EQ(service.requests().front().header("Accept"), "application/json");

  // A value here means just that the install was started. Its outcome shows up later, through the
  // restart hook or a Failed progress.
  EXPECT_TRUE(updates->install().has_value());
  ASSERT_TRUE(eventually([&] { return restarts.load() == 1; }));
  EXPECT_EQ(program(), "the new program");
  struct stat st{};
  ASSERT_EQ(::stat((dir / "tovrin-launcher").c_str(), &st), 0);
  // The mask leaves the permission bits. The new file has to be executable whatever mode the
  // replaced text file had.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_EQ(stops.load(), 1);
  // Success has no progress state of its own here: it still reads Installing after the restart
  // hook has run.
  EXPECT_TRUE(std::holds_alternative<Installing>(updates->progress()));
  EXPECT_TRUE(log.contains("update installed; restarting"));
  // Nothing but the program is left in its folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// The package is signed with a key other than the one in the settings. The offer still appears,
// because the signature is judged during the install and not during the check. With stops at 0,
// that judgement comes before the before_install hook, so a rejected package does not stop
// anything.
TEST_F(Updates, a_bad_signature_never_reaches_installing_and_leaves_the_program) {
  fakes::ReleaseSigner stranger;
  offer("0.3.0", "a tampered program", stranger);
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  EXPECT_TRUE(updates->install().has_value());
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); }));
  EXPECT_TRUE(log.contains("update install failed"));
  EXPECT_EQ(stops.load(), 0);
  EXPECT_EQ(restarts.load(), 0);
  EXPECT_EQ(program(), program_bytes);
  // A failure stays visible until it is cleared, and clearing it returns progress to Idle.
  updates->clear_failure();
  EXPECT_TRUE(std::holds_alternative<Idle>(updates->progress()));
}

// The key and the package bytes are right; the signed comment alone disagrees, naming 0.2.9 where
// the feed offers 0.3.0. This keeps an old signed package from being passed off as a newer one. A
// comment with no version at all is accepted, as the Debian tests show by installing with just
// "timestamp:1".
TEST_F(Updates, a_signature_for_another_version_fails_the_install) {
  offer("0.3.0", "the new program", signer, "timestamp:1\tversion:0.2.9");
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  (void)updates->install();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); }));
  EXPECT_EQ(program(), program_bytes);
}

TEST_F(Updates, a_package_over_the_size_cap_fails_the_install) {
  // Correctly signed, so the size is the one reason to fail: 4096 bytes against the cap of 1024
  // set below.
  offer("0.3.0", std::string(4096, 'x'), signer);
  auto s = settings();
  s.download_max_bytes = 1024;
  auto updates = started(std::move(s));
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  (void)updates->install();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); }));
  EXPECT_EQ(program(), program_bytes);
}

// Covers both refusals of install() in one updater: first with no offer, then with a download that
// is held open.
TEST_F(Updates, install_refuses_without_an_offer_and_while_one_runs) {
  service.set("GET", "/latest.json", FakeResponse::empty(204));
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return !service.requests().empty(); }));
  EXPECT_EQ(updates->install().error(), kNoUpdate);

  offer("0.3.0", "pkg", signer);
  // The body stalls, which keeps the install in Downloading while the assertions below look at it.
  // A package that arrived normally could finish before the second install() call.
  FakeResponse stall{200, {}, "pkg"};
  stall.cut = FakeResponse::Cut::StallBody;
  service.set("GET", "/pkg", stall);
  // check_now() returns after the check is done, so the new offer can be read at once without
  // polling.
  updates->check_now();
  ASSERT_EQ(updates->available(), "0.3.0");
  EXPECT_TRUE(updates->install().has_value());
  // Kept in a local because get_if returns a pointer into the variant it is given.
  auto progress = updates->progress();
  auto* downloading = std::get_if<Downloading>(&progress);
  ASSERT_NE(downloading, nullptr);
  EXPECT_EQ(downloading->received, 0u);
  EXPECT_EQ(downloading->total, std::nullopt);
  EXPECT_EQ(updates->install().error(), kAlreadyInstalling);
  // Clearing applies to a failure alone: it neither cancels nor hides a running download.
  updates->clear_failure();
  EXPECT_TRUE(std::holds_alternative<Downloading>(updates->progress()));
}

// A 204 is a successful answer meaning there is no update, so it withdraws the offer. A failed
// check, tested next, must not.
TEST_F(Updates, an_answer_204_clears_an_earlier_offer) {
  offer("0.3.0", "pkg", signer);
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  service.set("GET", "/latest.json", FakeResponse::empty(204));
  updates->check_now();
  EXPECT_EQ(updates->available(), std::nullopt);
}

// A 500 says nothing about which versions exist, so the offer already found stays usable.
TEST_F(Updates, a_failed_check_keeps_the_earlier_offer) {
  offer("0.3.0", "pkg", signer);
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  service.set("GET", "/latest.json", FakeResponse::json(500, "{}"));
  updates->check_now();
  EXPECT_EQ(updates->available(), "0.3.0");
  EXPECT_TRUE(log.contains("update check failed"));
}

TEST_F(Updates, a_feed_that_never_answers_fails_within_the_time_limit) {
  FakeResponse stall = FakeResponse::json(200, "{}");
  stall.cut = FakeResponse::Cut::Stall;
  service.set("GET", "/latest.json", stall);
  auto s = settings();
  // If the automatic check runs ahead of check_now(), two limits add up to about one second. The
  // bound of five seconds leaves room for a slow machine.
  s.feed_timeout = 500ms;
  auto stalled = ShellUpdates::start(runtime, url("/latest.json"), s);
  const auto begun = std::chrono::steady_clock::now();
  stalled->check_now();
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s);
  EXPECT_TRUE(log.contains("update check failed"));
}

// Uses the service's own address and so bypasses the TLS front. started() cannot be used, since it
// waits for a request that must not come.
TEST_F(Updates, a_plain_http_feed_is_refused_without_a_request) {
  auto updates = ShellUpdates::start(runtime, service.base_url() + "latest.json", settings());
  ASSERT_TRUE(eventually([&] { return log.contains("update check failed"); }));
  // Looks for "https" in the logged error, which ties the failure to the address scheme rather
  // than to, say, a refused connection.
  bool named_https = false;
  for (const auto& e : log.events())
    if (e.message == "update check failed")
      for (const auto& [k, v] : e.fields) named_https |= k == "error" && v.find("https") != std::string::npos;
  EXPECT_TRUE(named_https);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(updates->available(), std::nullopt);
}

// A missing address and an unparsable one behave alike: start() still returns an updater whose
// calls work, and install() answers kUpdatesOff rather than kNoUpdate.
TEST_F(Updates, without_a_usable_address_updates_are_off) {
  for (std::optional<std::string> address : {std::optional<std::string>{}, std::optional<std::string>{"not a url"}}) {
    auto updates = ShellUpdates::start(runtime, address, settings());
    updates->check_now();
    EXPECT_EQ(updates->available(), std::nullopt);
    EXPECT_EQ(updates->install().error(), kUpdatesOff);
    EXPECT_TRUE(std::holds_alternative<Idle>(updates->progress()));
  }
  EXPECT_TRUE(log.contains("the update address is not a URL; updates are off"));
  EXPECT_TRUE(service.requests().empty());
}

// A Debian-packaged program: the entry under its form's key is installed by
// a stand-in pkexec on PATH, which records what it was given.
class SystemPackage : public Updates {
 protected:
  fakes::files::TempDir bin;
  fakes::files::TempDir record;
  // A temporary folder whose name a shell would split and expand.
  const std::filesystem::path temp = dir / "temp a; $(echo x) 'b' *";
  // Read while the fixture is constructed, before SetUp() changes the environment. getenv may
  // return null, which std::string cannot be built from, hence the test first.
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  std::string old_temp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";

  // The base SetUp() writes the program file. The bin folder goes in front of the old PATH, so a
  // lookup meets the scripted pkexec first while the script itself still finds stat, dirname and
  // cat.
  void SetUp() override {
    Updates::SetUp();
    std::filesystem::create_directories(temp);
    ::setenv("TMPDIR", temp.c_str(), 1);
    ::setenv("PATH", (bin.path().string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path.c_str(), 1);
    // An empty saved value stands for a variable that was not set, so it is removed. The
    // environment belongs to the whole process and would otherwise leak into later tests.
    if (old_temp.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", old_temp.c_str(), 1);
  }

  // The stand-in: its parent, its arguments (each ended by NUL), the
  // package's bytes and the modes of the file and its folder; then `status`.
  void stand_in(int status) {
    // Placed between single quotes in the script, so this path must not contain one itself.
    const auto r = record.path().string();
    // One line goes to stdout and another to stderr, so a test can tell that the reported error
    // quotes stderr. The package is taken to be the last argument.
    fakes::files::write_text(bin / "pkexec",
                             "#!/bin/sh\n"
                             "echo $PPID > '" + r + "/ppid'\n"
                             "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + r + "/args'\n"
                             "for a in \"$@\"; do last=$a; done\n"
                             "stat -c %a \"$last\" > '" + r + "/mode'\n"
                             "stat -c %a \"$(dirname \"$last\")\" > '" + r + "/folder_mode'\n"
                             "cat \"$last\" > '" + r + "/package'\n"
                             "echo 'Reading package lists...'\n"
                             "echo 'E: the stand-in installer refused' >&2\n"
                             "exit " + std::to_string(status) + "\n");
    // Sets the mode to 0700, since a script that is not executable could not be started from PATH.
    std::filesystem::permissions(bin / "pkexec", std::filesystem::perms::owner_all);
  }

  // A feed with a plain entry and one for the deb form, each its own package.
  void offer_both(std::string_view version) {
    // Besides returning the JSON for one entry, this registers the package's answer. Both calls
    // finish before the feed itself is set, so a package is already served when the feed first
    // names it.
    auto entry = [&](std::string_view path, std::string_view package) {
      service.set("GET", std::string(path),
                  FakeResponse{200, {{"Content-Type", "application/octet-stream"}}, std::string(package)});
      return R"({"url":")" + url(path) + R"(","signature":")" +
             common::minisign::encode_base64_text(signer.sign_bytes(package, "timestamp:1")) + R"("})";
    };
    // The two entries carry different bytes, so the installed or recorded content shows which key
    // was used.
    service.set("GET", "/latest.json",
                FakeResponse::json(200, std::string(R"({"version":")") + std::string(version) +
                                            R"(","platforms":{"linux-x86_64":)" + entry("/plain", "the program file") +
                                            R"(,"linux-x86_64-deb":)" + entry("/deb", "the Debian package") + "}}"));
  }

  Settings deb_settings() {
    auto s = settings();
    s.package_form = PackageForm::Deb;
    return s;
  }

  // Splits at the NUL that ends each argument, so spaces, line breaks and empty arguments survive.
  // For "a\0b\0" it takes "a" from 0 to 1 and "b" from 2 to 3; the search from 4 finds nothing and
  // ends the loop.
  std::vector<std::string> recorded_args() {
    std::vector<std::string> args;
    std::string all = *common::read_file(record / "args");
    for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(all.substr(start, end - start));
    return args;
  }

  // Returns the first match in the capture, so a test with several attempts needs a fresh capture
  // for each. Without a match it returns an empty string.
  static std::string error_of(const common::log::Capture& from, std::string_view message) {
    for (const auto& e : from.events())
      if (e.message == message)
        for (const auto& [k, v] : e.fields)
          if (k == "error") return v;
    return "";
  }

  bool temp_is_empty() { return std::filesystem::is_empty(temp); }
};

TEST_F(SystemPackage, the_deb_entry_goes_to_apt_get_through_pkexec_as_arguments) {
  stand_in(0);
  offer_both("0.3.0");
  auto updates = started(deb_settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  ASSERT_TRUE(updates->install().has_value());
  ASSERT_TRUE(eventually([&] { return restarts.load() == 1; })) << error_of(log, "update install failed");

  auto args = recorded_args();
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 4),
            (std::vector<std::string>{"/usr/bin/apt-get", "install", "--yes", "--no-remove"}));
  // One argument, as written: no shell split or expanded the folder's name.
  const std::filesystem::path package = args[4];
  // The package lies in a folder of its own directly under TMPDIR, so two steps up lead back to
  // temp.
  EXPECT_EQ(package.parent_path().parent_path(), temp);
  EXPECT_TRUE(package.parent_path().filename().string().starts_with("tovrin-update-"));
  EXPECT_EQ(package.extension(), ".deb");
  // Started by this process itself.
  EXPECT_EQ(*common::read_file(record / "ppid"), std::to_string(::getpid()) + "\n");
  // The deb form's own entry, private while the installer read it, gone after.
  EXPECT_EQ(*common::read_file(record / "package"), "the Debian package");
  EXPECT_EQ(*common::read_file(record / "mode"), "600\n");
  EXPECT_EQ(*common::read_file(record / "folder_mode"), "700\n");
  EXPECT_TRUE(temp_is_empty());
  // The program file stays as it was: in the Debian form, replacing files is left to the package
  // manager.
  EXPECT_EQ(program(), program_bytes);
  EXPECT_EQ(stops.load(), 1);
  EXPECT_TRUE(log.contains("update installed; restarting"));
}

TEST_F(SystemPackage, a_failing_or_missing_installer_fails_the_install) {
  struct Row {
    bool present;
    int status;
    const char* error_part;
    core::ports::progress::Why why;  // what the page is told
  };
  using enum core::ports::progress::Why;
  const Row rows[] = {
      {true, 100, "exit status 100: E: the stand-in installer refused", Other},
      {true, 126, "exit status 126", Other},
      {false, 0, "pkexec is not installed: updates of the Debian package need it (the Debian package pkexec)", NoPkexec},
  };
  offer_both("0.3.0");
  auto updates = started(deb_settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  // One updater serves all rows. The offer outlives a failed install, and clear_failure() at the
  // end of a round lets the next one begin from Idle.
  for (const auto& row : rows) {
    if (row.present) {
      stand_in(row.status);
    } else {  // nor the system's own
      // PATH shrinks to the now empty bin folder and stays so until TearDown(). This row must come
      // last, because the script needs tools from the old PATH.
      std::filesystem::remove(bin / "pkexec");
      ::setenv("PATH", bin.path().c_str(), 1);
    }
    common::log::Capture attempt;
    // The counter runs on across the rows, so the check below compares the difference.
    const int stops_before = stops.load();
    ASSERT_TRUE(updates->install().has_value());
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); })) << row.error_part;
    EXPECT_EQ(std::get<Failed>(updates->progress()).why, row.why) << row.error_part;
    const auto error = error_of(attempt, "update install failed");
    EXPECT_NE(error.find(row.error_part), std::string::npos) << error;
    // Without pkexec the servers keep running: the install could never start.
    EXPECT_EQ(stops.load() - stops_before, row.present ? 1 : 0);
    EXPECT_EQ(restarts.load(), 0);
    EXPECT_EQ(program(), program_bytes);
    EXPECT_TRUE(temp_is_empty());
    updates->clear_failure();
  }
}

// The feed offers both forms and a working pkexec is on PATH, yet neither may matter when
// package_form is left at its default. The missing args file proves that the script did not run.
TEST_F(SystemPackage, a_program_without_a_form_takes_the_plain_entry_and_replaces_its_file) {
  stand_in(0);
  offer_both("0.3.0");
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  ASSERT_TRUE(updates->install().has_value());
  ASSERT_TRUE(eventually([&] { return restarts.load() == 1; }));
  EXPECT_EQ(program(), "the program file");
  EXPECT_FALSE(std::filesystem::exists(record / "args"));
}

}  // namespace
}  // namespace tovrin::desktop::updates
