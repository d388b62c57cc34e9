// A demo file may come from anywhere (a download, a drop, a folder scan):
// whatever its bytes, unpacking gives the demo's bytes or an error, and
// never more than its limit.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/intake.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory: the reader opens it by its path, as it opens a file on disk.
  static const int fd = ::memfd_create("demo", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  constexpr std::uint64_t kLimit = 16 << 20;
  auto bytes = replay::unpack::unpack("/proc/self/fd/" + std::to_string(fd), kLimit);
  if (bytes && bytes->size() > kLimit) std::abort();
  return 0;
}
