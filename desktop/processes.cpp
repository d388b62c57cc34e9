#include "desktop/processes.hpp"

#include <dirent.h>

#include <charconv>
#include <string_view>

#include "common/private_file.hpp"

namespace tovrin::desktop::processes {
namespace {

std::optional<std::uint32_t> number(std::string_view s) {
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end == s.data()) return std::nullopt;
  return v;
}

std::optional<Process> read_one(std::uint32_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);
  auto stat = common::read_file(dir + "/stat");
  if (!stat) return std::nullopt;
  // "pid (name) S ...": the name may itself hold ")" and spaces.
  auto open = stat->find('(');
  auto close = stat->rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= stat->size())
    return std::nullopt;
  Process p;
  p.pid = pid;
  p.name = stat->substr(open + 1, close - open - 1);
  p.state = (*stat)[close + 2];
  if (auto status = common::read_file(dir + "/status")) {
    auto at = status->find("\nUid:");
    if (at != std::string::npos) {
      auto start = status->find_first_not_of(" \t", at + 5);
      if (start != std::string::npos) p.uid = number(std::string_view(*status).substr(start));
    }
  }
  return p;
}

}  // namespace

std::optional<std::vector<Process>> list() {
  DIR* d = ::opendir("/proc");
  if (!d) return std::nullopt;
  std::vector<Process> out;
  while (dirent* e = ::readdir(d)) {
    std::string_view name(e->d_name);
    if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos) continue;
    if (auto pid = number(name))
      if (auto p = read_one(*pid)) out.push_back(std::move(*p));
  }
  ::closedir(d);
  return out;
}

}  // namespace tovrin::desktop::processes

namespace tovrin::desktop::processes {

std::optional<std::vector<std::string>> arguments(std::uint32_t pid) {
  auto text = common::read_file("/proc/" + std::to_string(pid) + "/cmdline");
  if (!text) return std::nullopt;
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text->size(); ++i) {
    if (i == text->size() || (*text)[i] == '\0') {
      if (i > start || i < text->size()) out.push_back(text->substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace tovrin::desktop::processes
