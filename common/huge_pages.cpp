#include "common/huge_pages.hpp"

#include <sys/mman.h>

namespace common {

namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;

std::size_t rounded(std::size_t bytes) { return (bytes + kHuge - 1) / kHuge * kHuge; }

}  // namespace

void* allocate_huge(std::size_t bytes) {
  if (bytes < kHuge) return ::operator new(bytes);
  if (bytes > static_cast<std::size_t>(-1) - kHuge) throw std::bad_alloc();
  std::size_t size = rounded(bytes);
  void* p = ::operator new(size, std::align_val_t{kHuge});
  // Only advice: without huge pages the block is an ordinary one.
  madvise(p, size, MADV_HUGEPAGE);
  return p;
}

void release_huge(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kHuge) {
    ::operator delete(p, bytes);
    return;
  }
  ::operator delete(p, rounded(bytes), std::align_val_t{kHuge});
}

}  // namespace common
