#include <gtest/gtest.h>

#include "cs2-render/gpu/headless.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"

namespace cs2_render::gpu {
namespace {

using K = NoDevice::Kind;

// Opens the shared device before the devices these tests make and drop; in
// this program's other tests, which open none, the driver stays unloaded.
class headless : public ::testing::Test {
 protected:
  void SetUp() override { testing::test_gpu(); }
};

TEST_F(headless, refuses_the_software_rasteriser_by_its_name) {
  auto gpu = Gpu::headless();
  if (gpu) GTEST_SKIP() << "a hardware adapter is present: " << gpu->adapter;
  ASSERT_EQ(gpu.error().kind, K::Software) << gpu.error().debug();
  EXPECT_TRUE(gpu.error().text.starts_with("llvmpipe")) << gpu.error().text;
  EXPECT_EQ(gpu.error().debug(), "Software(\"" + gpu.error().text + "\")");
}

TEST_F(headless, refusals_of_an_injected_adapter) {
  struct Case {
    const char* what;
    void (*change)(AdapterInfo&);
    K kind;
  };
  const Case cases[] = {
      {"software", [](AdapterInfo& a) { a.software = true; }, K::Software},
      {"no BC", [](AdapterInfo& a) { a.software = false; a.block_compression = false; }, K::NoBlockCompression},
      {"no BC on software too", [](AdapterInfo& a) { a.block_compression = false; }, K::NoBlockCompression},
      {"small buffers", [](AdapterInfo& a) { a.max_buffer = 128u << 20; }, K::Device},
      {"small 2D textures", [](AdapterInfo& a) { a.max_texture_2d = 4096; }, K::Device},
  };
  for (const Case& c : cases) {
    Options o;
    o.allow_software = c.kind != K::Software;
    o.inspect = [&](AdapterInfo& a) {
      a.name = "Fake GPU";
      c.change(a);
    };
    auto gpu = Gpu::headless(o);
    if (!gpu && gpu.error().kind == K::NoAdapter) GTEST_SKIP() << "no Vulkan";
    ASSERT_FALSE(gpu) << c.what;
    EXPECT_EQ(gpu.error().kind, c.kind) << c.what << ": " << gpu.error().debug();
    if (c.kind != K::Device) {
      EXPECT_EQ(gpu.error().text, "Fake GPU") << c.what;
    }
  }
}

TEST_F(headless, admits_the_software_rasteriser_when_asked) {
  Options o;
  o.allow_software = true;
  auto gpu = Gpu::headless(o);
  if (!gpu && gpu.error().kind == K::NoAdapter) GTEST_SKIP() << "no Vulkan";
  ASSERT_TRUE(gpu) << gpu.error().debug();
  EXPECT_EQ(gpu->backend, "Vulkan");
  EXPECT_FALSE(gpu->adapter.empty());
}

TEST(no_device, debug_text_quotes_like_a_debug_print) {
  EXPECT_EQ((NoDevice{K::NoAdapter, "none \"here\"\n"}).debug(), R"(NoAdapter("none \"here\"\n"))");
  EXPECT_EQ((NoDevice{K::Device, "a\\b"}).debug(), R"(Device("a\\b"))");
}

TEST(open_file_limit, target_for_the_limits) {
  struct Case {
    std::uint64_t soft, hard, target;
  };
  const Case cases[] = {{1024, 4096, 4096}, {1024, 1048576, 10240}, {20000, 1048576, 0}, {10240, 65536, 0}};
  for (const Case& c : cases) EXPECT_EQ(open_file_target(c.soft, c.hard), c.target) << c.soft << " " << c.hard;
  raise_open_file_limit();  // never fails the caller
}

}  // namespace
}  // namespace cs2_render::gpu

// Mesa's software driver keeps a few allocations of its own past the end
// of the run, more as its shader cache fills. Debian ships the driver and
// LLVM without symbols, so their frames can be named only by module; the
// kept stacks therefore end at the frame that called malloc, and the
// modules match only what the driver or LLVM allocated itself: a leak that
// our code allocated still fails, also where the driver called that code.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libvulkan_lvp.so\nleak:libLLVM\n"; }
