#include "common/random.hpp"

#include "common/system_error.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

namespace common {
namespace {

std::expected<void, std::error_code> read_device(std::span<std::uint8_t> out) {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(last_error());
  std::size_t got = 0;
  std::error_code error;
  while (got < out.size() && !error) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = last_error();
    else if (n == 0) error = std::make_error_code(std::errc::io_error);
    else got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (error) return std::unexpected(error);
  return {};
}

}  // namespace

std::expected<void, std::error_code> random_bytes(std::span<std::uint8_t> out) {
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::getrandom(out.data() + got, out.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOSYS) return read_device(out.subspan(got));
      return std::unexpected(last_error());
    }
    if (n == 0) return std::unexpected(std::make_error_code(std::errc::io_error));
    got += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace common
