// The launcher's test build as one player's program: the player's folders
// (state, home, data, config) for one run, a signed-in session file and a
// CS2 folder as the folder check wants it, the program started against
// them, and requests through its page server with the launch cookie.
// SERVER_TEST_PATH names the program; a case's fakes give it their
// addresses through TOVRIN_TEST_API_URL, TOVRIN_TEST_RELEASE_URL and
// TOVRIN_TEST_UPDATE_URL before it starts (and the release feed its
// certificate through TOVRIN_TEST_UPDATE_CA).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::desktop::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tovrin::fakes::files::read_text;
using tovrin::fakes::files::write_text;

inline bool wait_for(const std::function<bool()>& done, std::chrono::seconds limit = tovrin::fakes::kPatience) {
  return tovrin::fakes::eventually(done, limit);
}

// A player's folders for one run of the program, and the program itself.
struct HeadlessPlayer : ::testing::Test {
  tovrin::fakes::files::TempDir root;
  fs::path state = root / "state" / "qorva";
  fs::path log = root / "stderr.log";
  fs::path logs = root / "data" / "net.tovrin.launcher" / "logs";
  std::string program_path = SERVER_TEST_PATH;
  std::unique_ptr<ChildProcess> program;
  raw_http::Window window;

  void SetUp() override {
    // The test build's service addresses: set by the fakes a case starts.
    for (const char* name :
         {"TOVRIN_TEST_API_URL", "TOVRIN_TEST_RELEASE_URL", "TOVRIN_TEST_UPDATE_URL", "TOVRIN_TEST_UPDATE_CA"})
      ::unsetenv(name);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    fs::create_directories(root / "home");
    write_text(state / "session-nightly", "session-1\n");
    // A CS2 folder as the folder check wants it.
    write_text(root / "cs2" / "game" / "csgo" / "pak01_dir.vpk", "x");
    fs::create_directories(root / "cs2" / "game" / "csgo" / "maps");
    write_text(root / "cs2" / "game" / "bin" / "linuxsteamrt64" / "cs2", "x");
    write_text(state / "setup-nightly.json", R"({"version":1,"cs2":{"root":")" + (root / "cs2").string() + R"("}})");
  }

  // With visit false the boot address is left for a browser (boot_url).
  void start(bool visit = true) {
    program = std::make_unique<ChildProcess>(program_path, std::vector<std::string>{}, log.string());
    ASSERT_TRUE(program->started());
    auto base = program->read_line();
    auto boot = program->read_line();
    ASSERT_TRUE(base && boot);
    boot_url = *boot;
    if (!visit) return;
    window = raw_http::boot(*base, *boot);
    ASSERT_EQ(window.boot_status, 303);
  }
  std::string boot_url;

  // A self-hosted server saved by an earlier run, with the password "x".
  void choose_saved(std::uint16_t port) {
    write_text(state / "setup-nightly.json", R"({"version":1,"cs2":{"root":")" + (root / "cs2").string() +
                                                 R"("},"server":{"kind":"remote","host":"127.0.0.1","port":)" +
                                                 std::to_string(port) + R"(},"done":true})");
    write_text(state / "server-secret-nightly.json", "{\"rcon_password\":\"x\"}\n");
  }

  void restart() {
    program.reset();  // SIGTERM, then the exit path
    start();
  }

  raw_http::Reply get(const std::string& target) {
    return raw_http::send(window.port, "GET", target, {{"Host", window.host}, {"Cookie", window.cookie}});
  }
  raw_http::Reply post(const std::string& target, const std::string& body,
                       std::optional<std::string> type = "application/x-www-form-urlencoded") {
    std::vector<std::pair<std::string, std::string>> headers{
        {"Host", window.host}, {"Cookie", window.cookie}, {"Origin", "http://" + window.host}};
    if (type) headers.emplace_back("Content-Type", *type);
    return raw_http::send(window.port, "POST", target, headers, body);
  }
  std::string logged() const {
    std::string text;
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(logs, ec)) text += read_text(file.path());
    return text;
  }
  // Waits until the program's log holds `line`; failing, says so with the
  // whole log.
  ::testing::AssertionResult logs_show(const std::string& line,
                                       std::chrono::seconds limit = tovrin::fakes::kPatience) const {
    if (wait_for([&] { return logged().find(line) != std::string::npos; }, limit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the log never showed \"" << line << "\" in " << limit.count()
                                         << " s; it holds:\n"
                                         << logged();
  }
};

}  // namespace tovrin::desktop::testing
