// An installation folder whose packs are links to the real test data.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cs2-render/tests/gpu_fixture.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_render::testing {

struct FakeInstall {
  tovrin::fakes::files::TempDir dir;
  std::filesystem::path root = dir.path();
  // (map name, pack under the test data)
  explicit FakeInstall(const std::vector<std::pair<std::string, std::string>>& maps) {
    namespace fs = std::filesystem;
    const fs::path data = gpu::testing::testdata();
    fs::create_directories(root / "game/csgo/maps");
    fs::create_symlink(data / "vpk/single/steamdb_test_single.vpk", root / "game/csgo/pak01_dir.vpk");
    for (const auto& [name, pack] : maps) {
      const fs::path target = root / "game/csgo/maps" / (name + ".vpk");
      fs::create_directories(target.parent_path());
      fs::create_symlink(data / pack, target);
    }
  }
  FakeInstall(const FakeInstall&) = delete;
  FakeInstall& operator=(const FakeInstall&) = delete;
};

}  // namespace cs2_render::testing
