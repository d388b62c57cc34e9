// The running processes as /proc tells them: id, name, owning user and
// state letter; for the data carry-over's "does the old program run".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::desktop::processes {

struct Process {
  std::uint32_t pid = 0;
  std::string name;  // as the kernel reports it (at most 15 bytes)
  std::optional<std::uint32_t> uid;
  char state = '?';  // 'R', 'S', 'Z', ...
};

// None when /proc cannot be listed; processes that end meanwhile are skipped.
std::optional<std::vector<Process>> list();

}  // namespace tovrin::desktop::processes

namespace tovrin::desktop::processes {

// The command line of a process, one text per argument (the program first);
// none when the process is gone.
std::optional<std::vector<std::string>> arguments(std::uint32_t pid);

}  // namespace tovrin::desktop::processes
