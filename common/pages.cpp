/*
 * Both functions choose between heap and mapping by the byte count alone, so a block must be
 * released with the same count it was allocated with.
 */
#include "common/pages.hpp"

#include <sys/mman.h>

namespace common {

namespace {

constexpr std::size_t kMapped = std::size_t{64} << 10;

}  // namespace

void* allocate_pages(std::size_t bytes) {
  if (bytes < kMapped) return ::operator new(bytes);
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

void release_pages(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kMapped) {
    ::operator delete(p, bytes);
    return;
  }
  ::munmap(p, bytes);
}

}  // namespace common
