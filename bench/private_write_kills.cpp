// Kill -9 trials of the writers of private files, each followed by the next
// start of the program:
//   private-write-kills sign-in PAGE_SERVER [trials]   the real page server killed
//                                                      during the save of a sign-in
//   private-write-kills vault [trials]                 a session vault saving in a loop
//   private-write-kills secrets [trials]               the server link's secrets file
// For each: how many kills left the file torn (none may), how many left a
// temporary behind, and how many temporaries were anywhere in the state
// folder after the next start (none may).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "common/private_file.hpp"
#include "common/program.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/raw_http.hpp"
#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/secrets_file.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Tally {
  int trials = 0;
  int torn = 0;
  int left_temporaries = 0;   // kills after which a temporary stood in the folder
  int after_next_start = 0;   // temporaries anywhere in the state folder after a start
};

// Every temporary of any naming in use, anywhere below the folder.
int temporaries_in(const fs::path& folder) {
  int found = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (common::temporary_writer(name) != 0 || name.ends_with(".tmp")) ++found;
  }
  return found;
}

void print(const char* what, const Tally& t) {
  std::printf("%s: %d trials, %d torn files, %d kills left a temporary, %d temporaries after the next start\n", what,
              t.trials, t.torn, t.left_temporaries, t.after_next_start);
}

// The state folder of a fresh run: XDG_STATE_HOME points at it.
fs::path fresh_state() {
  fs::path dir = fs::temp_directory_path() / ("tovrin-kills-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  return dir / "qorva";
}

// The next start's sweep, in a process of its own.
void next_start() {
  pid_t pid = ::fork();
  if (pid == 0) {
    tovrin::core::session::sweep_service_folder();
    ::_exit(0);
  }
  ::waitpid(pid, nullptr, 0);
}

// A writer that saves in a loop, killed at a random moment after its first save.
Tally loop_trials(int trials, const fs::path& state, const std::function<void(int)>& save,
                  const std::function<bool()>& whole) {
  Tally t;
  std::mt19937 rng(42);
  for (int trial = 1; trial <= trials; ++trial) {
    int ready[2];
    if (::pipe(ready) != 0) std::abort();
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      save(trial * 1000);
      (void)!::write(ready[1], "r", 1);
      for (int n = trial * 1000 + 1;; ++n) save(n);
    }
    ::close(ready[1]);
    char byte;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ++t.trials;
    if (!whole()) ++t.torn;
    if (temporaries_in(state) > 0) ++t.left_temporaries;
    next_start();
    t.after_next_start += temporaries_in(state);
  }
  return t;
}

std::string token_of(int n) { return "token-" + std::to_string(n) + "-" + std::string(200, 'x'); }

int vault(int trials) {
  const fs::path state = fresh_state();
  tovrin::core::session::FileVault vault("dev", state);
  auto t = loop_trials(
      trials, state, [&](int n) { (void)vault.save(token_of(n)); },
      [&] {
        auto token = vault.load();
        return token && token->starts_with("token-") && token->ends_with(std::string(200, 'x'));
      });
  print("session vault", t);
  return t.torn || t.after_next_start ? 1 : 0;
}

int secrets(int trials) {
  namespace link = cs2_server_link;
  const fs::path state = fresh_state();
  const fs::path path = link::paths::secrets_path(state, link::Channel::Dev);
  auto t = loop_trials(
      trials, state,
      [&](int n) {
        (void)link::secrets_file::write(path, link::secrets_file::ServerSecrets{token_of(n), "join-" + std::to_string(n), false});
      },
      [&] {
        auto read = link::secrets_file::read(path);
        return read && read->rcon_password.starts_with("token-") && read->join_password;
      });
  print("server-link secrets file", t);
  return t.torn || t.after_next_start ? 1 : 0;
}

// The page server, booted: its port and the window's headers.
struct Server {
  ChildProcess process;
  int port = 0;
  std::vector<std::pair<std::string, std::string>> window;

  explicit Server(const std::string& path) : process(path) {
    const std::string base = process.read_line().value_or("");
    const std::string boot = process.read_line().value_or("");
    if (base.empty() || boot.empty()) return;
    auto booted = raw_http::boot(base, boot);
    port = booted.port;
    window = {{"Host", booted.host}, {"Cookie", booted.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}};
  }
};

int sign_in(const std::string& page_server, int trials) {
  const fs::path state = fresh_state();
  tovrin::fakes::FakeWebService fake;
  tovrin::fakes::serve_samples(fake);
  ::setenv("TOVRIN_API_URL", fake.base_url().c_str(), 1);
  ::setenv("TOVRIN_APP_URL", "https://app.example", 1);
  const fs::path session = state / "session-dev";
  Tally t;
  std::mt19937 rng(42);
  // How long a sign-in's deep link takes to its page: the kills fall within it.
  double longest_ms = 5;
  for (int trial = 0; trial <= trials; ++trial) {
    Server server(page_server);
    if (server.port == 0) {
      std::fprintf(stderr, "the page server did not start\n");
      return 2;
    }
    // This start swept what the last kill left.
    if (trial > 0) t.after_next_start += temporaries_in(state);
    if (trial == trials) break;
    if (raw_http::send(server.port, "POST", "/login/steam", server.window).status != 303) {
      std::fprintf(stderr, "the sign-in did not start\n");
      return 2;
    }
    (void)server.process.read_line();  // "open https://app.example/launcher/auth?..."
    const auto began = std::chrono::steady_clock::now();
    server.process.write_line("tovrin://auth?code=X");
    if (trial < 5) {
      // The first few run to their end, to learn how long one takes.
      (void)server.process.read_line();
      longest_ms = std::max(longest_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
          std::uniform_real_distribution<double>(0, longest_ms)(rng)));
    }
    server.process.kill_now();
    ++t.trials;
    std::error_code ec;
    if (fs::exists(session, ec)) {
      auto text = common::read_file(session);
      if (!text || *text != "session-1\n") ++t.torn;
    }
    if (temporaries_in(state) > 0) ++t.left_temporaries;
  }
  print("page server signing in", t);
  return t.torn || t.after_next_start ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "sign-in" && argc > 2) return sign_in(argv[2], argc > 3 ? std::atoi(argv[3]) : 1000);
  const int trials = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (what == "vault") return vault(trials);
  if (what == "secrets") return secrets(trials);
  std::fprintf(stderr, "usage: private-write-kills sign-in PAGE_SERVER [trials] | vault [trials] | secrets [trials]\n");
  return 2;
}
