// One software device with the validation layers on for every GPU test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cs2-render/gpu/headless.hpp"

namespace cs2_render::gpu::testing {

// The real game files: the environment's TOVRIN_TESTDATA_DIR, else the
// folder beside the source tree.
inline std::filesystem::path testdata() {
  const char* env = std::getenv("TOVRIN_TESTDATA_DIR");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path(TOVRIN_TESTDATA_DIR);
}

// Kept for the whole run and never released: the driver then stays loaded,
// so what it allocates for itself stays reachable for the leak checker.
inline Gpu* test_gpu() {
  static Gpu* gpu = [] {
    Options o;
    o.allow_software = true;
    o.validation = true;
    auto g = Gpu::headless(o);
    return g ? new Gpu(std::move(*g)) : nullptr;
  }();
  return gpu;
}

// Fails the test on any message of the validation layers while it ran.
class GpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpu = test_gpu();
    if (!gpu) GTEST_SKIP() << "no Vulkan device";
    before = gpu->validation_errors().size();
  }
  void TearDown() override {
    if (!gpu) return;
    auto errors = gpu->validation_errors();
    for (std::size_t i = before; i < errors.size(); ++i) ADD_FAILURE() << "validation: " << errors[i];
  }
  Gpu* gpu = nullptr;
  std::size_t before = 0;
};

}  // namespace cs2_render::gpu::testing
