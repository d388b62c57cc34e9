#include "common/pages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Blocks on both sides of the 64 KiB line keep what is written into them
// while the vector grows and when it is copied.
TEST(Pages, vectors_keep_their_elements_across_the_size_line) {
  constexpr size_t kLine = size_t{64} << 10;
  for (size_t bytes : {size_t{1}, size_t{4096}, kLine - 4, kLine, kLine + 4, 3 * kLine + 100}) {
    size_t n = bytes / sizeof(uint32_t) + 1;
    std::vector<uint32_t, common::PageAllocator<uint32_t>> v;
    for (size_t i = 0; i < n; ++i) v.push_back(static_cast<uint32_t>(i * 2654435761u));
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(v[i], static_cast<uint32_t>(i * 2654435761u)) << bytes << " at " << i;
    auto copy = v;
    EXPECT_EQ(copy, v) << bytes;
  }
}

}  // namespace
