// The descriptor tests' fixture: this process holds descriptors without
// close-on-exec (a socket pair, as libcurl's wake-up pair is held, and a
// file), blocks SIGINT and SIGTERM (as the headless mode does for its
// sigwait) and ignores SIGPIPE (as every program does from its start) and
// SIGHUP (as under nohup); copies of fd_probe, started through
// the paths under test, write the descriptors and the signal state they
// were started with.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop {

// A probe's SigBlk and SigIgn lines: nothing blocked or ignored, or only
// SIGPIPE (signal 13) ignored.
inline constexpr std::string_view kNoSignalHeld = "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n";
inline constexpr std::string_view kOnlySigpipeIgnored = "SigBlk:\t0000000000000000\nSigIgn:\t0000000000001000\n";

class DescriptorProbe : public ::testing::Test {
 protected:
  fakes::files::TempDir dir;
  int held[3] = {-1, -1, -1};
  sigset_t mask_before{};
  struct sigaction pipe_before{}, hangup_before{};

  void SetUp() override {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &stops, &mask_before), 0);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &pipe_before), 0);
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &hangup_before), 0);
    std::filesystem::create_directories(dir / "lists");
    ::setenv("TOVRIN_FD_PROBE_DIR", (dir / "lists").c_str(), 1);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    held[0] = pair[0];
    held[1] = pair[1];
    held[2] = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(held[2], 0);
  }
  void TearDown() override {
    for (int fd : held)
      if (fd >= 0) ::close(fd);
    ::unsetenv("TOVRIN_FD_PROBE_DIR");
    sigaction(SIGHUP, &hangup_before, nullptr);
    sigaction(SIGPIPE, &pipe_before, nullptr);
    pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
  }

  // The probe program at `path`; its list is named after the file name.
  std::filesystem::path copy_probe(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(FD_PROBE, path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  // The descriptors the probe of that name listed, once it has; the limit
  // is for a loaded machine.
  std::string listing(const std::string& name) {
    const auto file = dir / "lists" / name;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!std::filesystem::exists(file)) return "<the probe wrote no list>";
    return fakes::files::read_text(file);
  }

  // The probe's SigBlk and SigIgn lines, written before its list.
  std::string signals(const std::string& name) {
    listing(name);
    const auto file = dir / "lists" / (name + ".signals");
    return std::filesystem::exists(file) ? fakes::files::read_text(file) : "<the probe wrote no signals>";
  }
};

}  // namespace tovrin::desktop
