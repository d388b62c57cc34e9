// An allocator for large arrays, such as a recording's frames: blocks of
// 64 KiB and more are mapped from the kernel and given back to it when
// released, so that memory freed is memory returned, whatever the heap
// keeps; smaller blocks come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>

namespace common {

void* allocate_pages(std::size_t bytes);
void release_pages(void* p, std::size_t bytes) noexcept;

template <typename T>
struct PageAllocator {
  using value_type = T;
  PageAllocator() = default;
  template <typename U>
  PageAllocator(const PageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_pages(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { release_pages(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const PageAllocator<U>&) const {
    return true;
  }
};

}  // namespace common
