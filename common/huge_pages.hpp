// An allocator for large arrays that are filled once from start to end,
// such as a recording's frames: blocks of 2 MiB and more sit on 2 MiB
// boundaries and are offered to the kernel for transparent huge pages, so
// filling them takes a page fault per 2 MiB instead of per 4 KiB. Smaller
// blocks come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>

namespace common {

void* allocate_huge(std::size_t bytes);
void release_huge(void* p, std::size_t bytes) noexcept;

template <typename T>
struct HugePageAllocator {
  using value_type = T;
  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_huge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { release_huge(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace common
