#include "common/huge_pages.hpp"

#include <sys/mman.h>

namespace common {

namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;

}  // namespace

void* allocate_huge(std::size_t bytes) {
  if (bytes < kHuge) return ::operator new(bytes);
  void* p = ::operator new(bytes, std::align_val_t{kHuge});
  // Only advice, and only for the whole huge pages, so that the part past
  // the last of them takes no more memory than it fills; without huge
  // pages the block is an ordinary one.
  madvise(p, bytes / kHuge * kHuge, MADV_HUGEPAGE);
  return p;
}

// Unsized forms: clang 16 has no sized deallocation unless asked for it.
void release_huge(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kHuge) {
    ::operator delete(p);
    return;
  }
  ::operator delete(p, std::align_val_t{kHuge});
}

}  // namespace common
