/*
 * Takes the home lock by opening a regular file and polling flock until it succeeds or the
 * deadline passes. The descriptor then belongs to a HomeLock, whose destructor closes it and so
 * ends the lock.
 */
#include "cs2-local-server/lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "common/system_error.hpp"
#include "common/try.hpp"

namespace cs2_local_server::lock {
namespace {

using ::common::last_error;

// Clears away anything at the path that is not a regular file; a directory goes only if it is
// empty. O_NONBLOCK keeps a FIFO from stalling the open, and O_CLOEXEC keeps started programs from
// inheriting the lock.
std::expected<int, std::error_code> open_lock_file(const std::filesystem::path& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
    if (rc != 0) return std::unexpected(last_error());
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(last_error());
  // The path may have changed since lstat, so the opened file itself is checked.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::unexpected(std::make_error_code(std::errc::invalid_argument));
  }
  return fd;
}

}  // namespace

HomeLock& HomeLock::operator=(HomeLock&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

HomeLock::~HomeLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::expected<std::variant<HomeLock, TimedOut>, std::error_code> lock_home(const std::filesystem::path& home,
                                                                          std::chrono::nanoseconds wait) {
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  if (ec) return std::unexpected(ec);
  const auto path = home / "downloads.lock";
  auto opened = open_lock_file(path);
  // A second try covers a path that changed during the first.
  if (!opened) opened = open_lock_file(path);
  const int fd = TRY(std::move(opened));
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return HomeLock(fd);
    const int code = errno;
    if (code == EWOULDBLOCK || code == EINTR) {
      // The deadline is checked after a failed attempt, so even a zero wait tries once.
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return TimedOut{};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    // No locks on this file system: go on without real exclusion.
    if (code == ENOLCK || code == EOPNOTSUPP) return HomeLock(fd);
    ::close(fd);
    return std::unexpected(std::error_code(code, std::generic_category()));
  }
}

}  // namespace cs2_local_server::lock
