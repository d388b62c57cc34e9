// The plugin's ZIP and Metamod's ZIP or tar.gz are unpacked into the server
// home: whatever the archive holds, unpacking writes inside the tree or
// refuses, within its limits, and never follows or makes a link.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cs2-local-server/feed.hpp"
#include "cs2-local-server/unpack.hpp"

namespace {

namespace fs = std::filesystem;
using namespace cs2_local_server::feed;

// The archive in memory, as a checked download.
Verified archive_of(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("archive", MFD_CLOEXEC);
  if (fd >= 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  return Verified(fd, size, "archive");
}

bool inside(const fs::path& tree) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(tree, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_symlink()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = fs::path("/dev/shm") / ("tovrin-unpack-fuzz-" + std::to_string(::getpid()));
  static const auto plugin = addon_paths(cs2_local_server::ServerPlatform::Linux).plugin();
  const fs::path tree = root / "tree";
  for (int kind = 0; kind < 3; ++kind) {
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(tree);
    Verified archive = archive_of(data, size);
    UnpackLimits limits{1 << 20, 4 << 20};
    switch (kind) {
      case 0: (void)unpack_plugin_zip(archive, tree, plugin, limits); break;
      case 1: (void)unpack_zip_package(archive, tree, plugin, limits); break;
      case 2: (void)unpack_tar_gz(archive, tree, plugin, limits); break;
    }
    if (!inside(tree) || fs::exists(root / "escaped")) std::abort();
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
