// Files for tests: a fresh folder under the system's temporary folder,
// removed at the end, and whole-file reads and writes.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace tovrin::fakes::files {

class TempDir {
 public:
  // Named by mkdtemp, not by the process id: tests in PID namespaces of
  // their own share the ids, and the temporary folder.
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "tovrin-test-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      throw std::filesystem::filesystem_error("mkdtemp", name, std::error_code(errno, std::generic_category()));
    path_ = name;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A log-like text: numbered lines of 64 bytes each, `tag` first, `bytes` in
// all (rounded up to a whole line).
inline std::string numbered_lines(char tag, std::size_t bytes) {
  std::string out;
  for (std::size_t i = 0; out.size() < bytes; ++i) {
    std::string line = std::string(1, tag) + std::to_string(i);
    line.resize(63, '.');
    out += line + '\n';
  }
  return out;
}

inline unsigned mode_of(const std::filesystem::path& p) {
  return static_cast<unsigned>(std::filesystem::status(p).permissions()) & 0777u;
}

}  // namespace tovrin::fakes::files
