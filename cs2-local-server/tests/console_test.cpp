// The console wrapper is a Windows program; it runs here under Wine when
// Wine is installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "cs2-local-server/local.hpp"
#include "temp_dir.hpp"

namespace cs2_local_server {
namespace {

namespace fs = std::filesystem;

const char* kWine = "/usr/lib/wine/wine64";

struct Ran {
  int code = -1;    // exit code, -1 when it did not exit
  int signal = 0;   // the signal that ended it
  std::string out, err;
  // What a failure shows: how Wine ended and what it wrote.
  std::string said() const {
    return "exit code " + std::to_string(code) + (signal ? ", signal " + std::to_string(signal) : "") + ", out: '" +
           out + "', err: '" + err + "'";
  }
};

Ran run_wrapped(const testing::TempDir& dir, const std::string& args) {
  const fs::path exe = dir / "qorva-console.exe";
  testing::write_text(exe, std::string(local::console_wrapper()));
  const std::string command = "WINEPREFIX=" + (dir / "prefix").string() + " WINEDEBUG=-all,err+all " + kWine + " " +
                              exe.string() + " " + args + " >" + (dir / "out").string() + " 2>" +
                              (dir / "err").string() + " </dev/null";
  // Now and then Wine cannot start a process, the wrapper or its child,
  // because the address it maps its shared user data at is taken
  // (STATUS_CONFLICTING_ADDRESSES). That is Wine's start failing, not the
  // wrapper, so the run is made again, saying so.
  constexpr std::string_view kWineStartFailed = "failed to map the shared user data";
  for (int attempt = 1;; ++attempt) {
    Ran r;
    int status = std::system(command.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.out = testing::read_text(dir / "out");
    r.err = testing::read_text(dir / "err");
    if (r.err.find(kWineStartFailed) == std::string::npos || attempt == 3) return r;
    std::fprintf(stderr, "Wine could not start a process (attempt %d), running again: %s\n", attempt, r.said().c_str());
  }
}

TEST(ConsoleWrapper, passes_output_and_the_exit_code_through) {
  if (::access(kWine, X_OK) != 0) GTEST_SKIP() << "Wine is not installed";
  testing::TempDir dir;
  // Wine's own command interpreter stands in for the server.
  auto echoed = run_wrapped(dir, "cmd.exe /c \"echo one & echo two & exit 3\"");
  EXPECT_EQ(echoed.code, 3) << "the command's run: " << echoed.said();
  const auto one = echoed.out.find("one");
  ASSERT_NE(one, std::string::npos) << "the command's run: " << echoed.said();
  EXPECT_NE(echoed.out.find("\ntwo", one), std::string::npos) << "the command's run: " << echoed.said();
  auto empty = run_wrapped(dir, "");
  EXPECT_EQ(empty.code, 1) << "the run with no command: " << empty.said();
  EXPECT_NE(empty.err.find("qorva-console: CreateProcessW failed: "), std::string::npos)
      << "the run with no command: " << empty.said();
}

}  // namespace
}  // namespace cs2_local_server
