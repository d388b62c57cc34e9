/*
 * Adds a process's start tick, from its own stat file, to the boot time in /proc/stat to get a
 * wall-clock time; a failed read or a zero value gives nullopt.
 */
#include "common/process_start.hpp"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "common/private_file.hpp"

namespace common {

std::optional<std::chrono::sys_time<std::chrono::nanoseconds>> process_started(pid_t pid) {
  auto stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return std::nullopt;
  // The command name may hold spaces and parentheses: fields count from its end.
  const auto close = stat->rfind(')');
  if (close == std::string::npos || close + 2 > stat->size()) return std::nullopt;
  std::istringstream fields(stat->substr(close + 2));
  std::string field;
  unsigned long long ticks = 0;
  // The text after the name begins at field 3, so field 22, the start in ticks since boot, is the
  // twentieth word read.
  for (int n = 3; n <= 22 && fields >> field; ++n)
    if (n == 22) ticks = std::strtoull(field.c_str(), nullptr, 10);
  if (ticks == 0) return std::nullopt;
  auto boot_stat = read_file("/proc/stat");
  if (!boot_stat) return std::nullopt;
  const auto at = boot_stat->find("\nbtime ");
  if (at == std::string::npos) return std::nullopt;
  const long long boot = std::atoll(boot_stat->c_str() + at + 7);
  const long hz = ::sysconf(_SC_CLK_TCK);
  if (boot <= 0 || hz <= 0) return std::nullopt;
  using namespace std::chrono;
  // Whole seconds and leftover ticks are converted apart to keep the multiplication from
  // overflowing: 12345 ticks at 100 Hz give 123 s plus 450000000 ns.
  const auto since_boot = nanoseconds(static_cast<long long>(ticks % static_cast<unsigned long long>(hz)) * 1'000'000'000LL / hz) +
                          seconds(static_cast<long long>(ticks / static_cast<unsigned long long>(hz)));
  return sys_time<nanoseconds>(seconds(boot)) + since_boot;
}

}  // namespace common
