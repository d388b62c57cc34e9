// The real game files and demos that lie beside the repository
// (TOVRIN_TESTDATA_DIR); tests that read them skip where they are absent,
// with a line that names what is missing.
#pragma once

#include <filesystem>
#include <string>

namespace tovrin::fakes::files {

inline std::string testdata_absent(const std::filesystem::path& wanted) {
  return "skipped: needs the real test data, and " + wanted.string() + " is absent";
}

}  // namespace tovrin::fakes::files
