// The descriptor tests' fixture: this process holds descriptors without
// close-on-exec (a socket pair, as libcurl's wake-up pair is held, and a
// file), and copies of fd_probe, started through the paths under test,
// write the descriptors they were started with.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop {

class DescriptorProbe : public ::testing::Test {
 protected:
  fakes::files::TempDir dir;
  int held[3] = {-1, -1, -1};

  void SetUp() override {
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
};

}  // namespace tovrin::desktop
