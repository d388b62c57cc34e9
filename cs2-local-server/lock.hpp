// The home lock "downloads.lock": an exclusive advisory lock on a file in
// the server home, held while the home's installed files change, in this
// process and in any other launcher process using the same home.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <system_error>
#include <variant>

namespace cs2_local_server::lock {

// An open lock file; closing it releases the lock.
class HomeLock {
 public:
  explicit HomeLock(int fd) : fd_(fd) {}
  HomeLock(HomeLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  HomeLock& operator=(HomeLock&& o) noexcept;
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;
  ~HomeLock();

 private:
  int fd_ = -1;
};

struct TimedOut {};

// Polls every 100 ms until the wait has passed.
std::expected<std::variant<HomeLock, TimedOut>, std::error_code> lock_home(const std::filesystem::path& home,
                                                                          std::chrono::nanoseconds wait);

}  // namespace cs2_local_server::lock
