// When a running process started, from /proc.
#pragma once

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace common {

// The start of the process with this id, to the clock tick; none when no
// such process runs or /proc does not say.
std::optional<std::chrono::sys_time<std::chrono::nanoseconds>> process_started(pid_t pid);

}  // namespace common
