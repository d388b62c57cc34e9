// A child for the descriptor tests: writes the numbers of its open
// descriptors, as /proc/self/fd lists them, to a file named after the path
// it was started by, in the folder TOVRIN_FD_PROBE_DIR names, its
// arguments, one a line, to that name and ".args", and the signals it was
// started with blocked and ignored (/proc/self/status's SigBlk and SigIgn
// lines) to that name and ".signals"; then ends.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

int main(int, char** argv) {
  const char* folder = std::getenv("TOVRIN_FD_PROBE_DIR");
  if (!folder) return 2;
  DIR* listing = ::opendir("/proc/self/fd");
  if (!listing) return 3;
  std::vector<int> open;
  while (const dirent* entry = ::readdir(listing)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != ::dirfd(listing)) open.push_back(fd);
  }
  ::closedir(listing);
  std::sort(open.begin(), open.end());
  std::string text;
  for (int fd : open) text += (text.empty() ? "" : " ") + std::to_string(fd);
  const auto name = std::filesystem::path(folder) / std::filesystem::path(argv[0]).filename();
  std::string arguments;
  for (int i = 1; argv[i]; ++i) arguments += std::string(argv[i]) + "\n";
  std::string signals;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigBlk:") || line.starts_with("SigIgn:")) signals += line + "\n";
  // Each written whole before it appears under its name; the list last.
  for (const auto& [file, contents] : {std::pair{name.string() + ".args", arguments},
                                       std::pair{name.string() + ".signals", signals}, std::pair{name.string(), text}}) {
    const auto temp = file + ".part";
    FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) return 4;
    std::fputs(contents.c_str(), out);
    std::fclose(out);
    std::rename(temp.c_str(), file.c_str());
  }
  return 0;
}
