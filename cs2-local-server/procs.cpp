#include "cs2-local-server/procs.hpp"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "common/ascii.hpp"
#include "common/private_file.hpp"
#include "common/process_start.hpp"
#include "cs2-assets/bytes.hpp"
#include "cs2-server-link/home_files.hpp"
#include "cs2-server-link/layer.hpp"

namespace cs2_local_server::state_file {
namespace {

struct ProcInfo {
  std::optional<fs::path> exe;
  std::string name;
  std::vector<std::string> args;
};

std::string slurp(const fs::path& p) {
  auto text = common::read_file(p);
  return text ? std::move(*text) : std::string{};
}

std::optional<ProcInfo> look(std::uint32_t pid) {
  const fs::path dir = "/proc/" + std::to_string(pid);
  if (::access(dir.c_str(), F_OK) != 0) return std::nullopt;
  ProcInfo info;
  std::error_code ec;
  auto exe = fs::read_symlink(dir / "exe", ec);
  if (!ec) {
    std::string s = exe.native();
    if (s.ends_with(" (deleted)")) s.resize(s.size() - 10);
    info.exe = fs::path(s);
  }
  info.name = slurp(dir / "comm");
  while (!info.name.empty() && info.name.back() == '\n') info.name.pop_back();
  const std::string cmdline = slurp(dir / "cmdline");
  std::size_t start = 0;
  for (std::size_t i = 0; i < cmdline.size(); ++i) {
    if (cmdline[i] == '\0') {
      info.args.push_back(cmdline.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < cmdline.size()) info.args.push_back(cmdline.substr(start));
  return info;
}

std::vector<std::uint32_t> all_pids() {
  std::vector<std::uint32_t> out;
  DIR* d = ::opendir("/proc");
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    char* end = nullptr;
    unsigned long v = std::strtoul(e->d_name, &end, 10);
    if (end && *end == '\0' && e->d_name[0] != '\0') out.push_back(static_cast<std::uint32_t>(v));
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

// The last name of a Unix or Windows path, lower-cased.
std::string last_name(std::string_view text) {
  auto at = text.find_last_of("/\\");
  return common::ascii_lower(std::string(at == std::string_view::npos ? text : text.substr(at + 1)));
}

bool is_server_name(std::string_view text) {
  const std::string n = last_name(text);
  return n == "cs2" || n == "cs2.exe" || n == "cs2.sh";
}

const std::uint32_t kSelf = static_cast<std::uint32_t>(::getpid());

}  // namespace

std::optional<Timestamp> read_start_time(std::uint32_t pid);

fs::path lexical(const fs::path& path) {
  fs::path out;
  for (const auto& part : path) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (out.has_relative_path()) out = out.parent_path();
      else if (!out.has_root_path()) out /= part;
      continue;
    }
    out /= part;
  }
  return out;
}

std::string windows_text(std::string_view text) {
  std::string out = common::ascii_lower(cs2_assets::utf8_lossy(text));
  for (auto& c : out)
    if (c == '/') c = '\\';
  if (out.starts_with("\\\\?\\")) out.erase(0, 4);
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

bool names_under(std::string_view candidate, const std::vector<fs::path>& roots, const std::vector<std::string>& forms) {
  fs::path p{std::string(candidate)};
  if (p.is_absolute()) {
    const fs::path norm = lexical(p);
    for (const auto& root : roots) {
      auto r = root.begin();
      auto c = norm.begin();
      bool under = true;
      for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;
        if (c == norm.end() || *r != *c) {
          under = false;
          break;
        }
      }
      if (under) return true;
    }
  }
  if (forms.empty()) return false;
  const std::string text = cs2_assets::utf8_lossy(candidate);
  if (text.size() < 3 || !((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z')) ||
      text[1] != ':' || (text[2] != '\\' && text[2] != '/'))
    return false;
  std::vector<std::string> kept;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\\' || text[i] == '/') {
      std::string part = text.substr(start, i - start);
      start = i + 1;
      if (kept.empty()) {
        kept.push_back(part);
        continue;
      }
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (kept.size() > 1) kept.pop_back();
        continue;
      }
      kept.push_back(part);
    }
  }
  std::string joined;
  for (std::size_t i = 0; i < kept.size(); ++i) joined += (i ? "\\" : "") + kept[i];
  const std::string cand = windows_text(joined);
  for (const auto& form : forms) {
    const std::string f = windows_text(form);
    if (f.empty() || !cand.starts_with(f)) continue;
    if (cand.size() == f.size() || cand[f.size()] == '\\') return true;
  }
  return false;
}

bool program_name_matches(std::string_view name_in, Owner owner) {
  std::string name = common::ascii_lower(std::string(name_in));
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  if (owner == Owner::Editor) return name == "qorva-editor";
  return name == "qorva" || name == "tovrin-launcher" || name == "tovrin";
}

std::shared_ptr<SysProcs> SysProcs::for_this_computer() {
  const char* home = std::getenv("HOME");
  return made(home && *home ? std::optional<fs::path>(home) : std::nullopt);
}

std::shared_ptr<SysProcs> SysProcs::made(std::optional<fs::path> home) { return std::make_shared<SysProcs>(std::move(home)); }

std::unique_ptr<Procs> SysProcs::fresh() { return std::make_unique<SysProcs>(home_); }

SysProcs::Roots SysProcs::roots_of(const fs::path& root) const {
  Roots r;
  r.paths.push_back(lexical(root));
  std::error_code ec;
  auto canon = fs::canonical(root, ec);
  if (!ec && lexical(canon) != r.paths.front()) r.paths.push_back(lexical(canon));
  if (home_) {
    cs2_assets::RealFs real;
    for (const auto& p : r.paths)
      for (auto& form : cs2_server_link::layer::windows_forms(real, *home_, p)) r.windows.push_back(std::move(form));
    std::sort(r.windows.begin(), r.windows.end());
    r.windows.erase(std::unique(r.windows.begin(), r.windows.end()), r.windows.end());
  }
  return r;
}

bool SysProcs::runs_from(std::uint32_t pid, const Roots& roots) {
  if (pid == kSelf) return false;
  auto info = look(pid);
  if (!info) return false;
  if (info->exe && names_under(info->exe->native(), roots.paths, roots.windows)) return true;
  for (const auto& a : info->args)
    if (names_under(a, roots.paths, roots.windows)) return true;
  return false;
}

bool SysProcs::is_program(std::uint32_t pid, Owner owner, std::optional<Timestamp> recorded) {
  std::lock_guard lock(mutex_);
  auto info = look(pid);
  if (!info) return false;
  const std::string name = info->exe ? info->exe->filename().string() : info->name;
  if (!program_name_matches(cs2_assets::utf8_lossy(name), owner)) return false;
  auto started = read_start_time(pid);
  if (recorded && started) {
    auto diff = std::chrono::duration_cast<std::chrono::seconds>(*recorded - *started).count();
    if (diff <= -3 || diff >= 3) return false;
  }
  return true;
}

std::optional<Timestamp> SysProcs::start_time(std::uint32_t pid) {
  std::lock_guard lock(mutex_);
  return read_start_time(pid);
}

std::optional<Timestamp> read_start_time(std::uint32_t pid) {
  auto started = common::process_started(static_cast<pid_t>(pid));
  if (!started) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::seconds>(*started);
}

std::vector<std::uint32_t> SysProcs::processes_from(const fs::path& root) {
  std::lock_guard lock(mutex_);
  const Roots roots = roots_of(root);
  std::vector<std::uint32_t> out;
  for (auto pid : all_pids())
    if (runs_from(pid, roots)) out.push_back(pid);
  return out;
}

std::vector<std::uint32_t> SysProcs::still_from(const fs::path& root, const std::vector<std::uint32_t>& pids) {
  std::lock_guard lock(mutex_);
  const Roots roots = roots_of(root);
  std::vector<std::uint32_t> out;
  for (auto pid : pids)
    if (runs_from(pid, roots)) out.push_back(pid);
  return out;
}

bool SysProcs::is_dedicated(std::uint32_t pid) {
  std::lock_guard lock(mutex_);
  auto info = look(pid);
  return info && std::find(info->args.begin(), info->args.end(), "-dedicated") != info->args.end();
}

std::size_t SysProcs::end(const fs::path& root, const std::vector<std::uint32_t>& pids) {
  std::lock_guard lock(mutex_);
  const Roots roots = roots_of(root);
  std::size_t killed = 0;
  for (auto pid : pids) {
    if (pid == kSelf) continue;
    auto info = look(pid);
    if (!info || std::find(info->args.begin(), info->args.end(), "-dedicated") == info->args.end()) continue;
    bool server = info->exe && is_server_name(info->exe->native()) &&
                  names_under(info->exe->native(), roots.paths, roots.windows);
    for (const auto& a : info->args)
      if (!server && is_server_name(a) && names_under(a, roots.paths, roots.windows)) server = true;
    if (server && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0) ++killed;
  }
  return killed;
}

}  // namespace cs2_local_server::state_file
