/*
 * Rescues crash dumps from the folders directly under a game's "bin". keep() gathers them through
 * dumps_in(), hands each to keep_one(), then trims the crashes folder by modification time. A dump
 * is deleted from the game only after its copy is flushed or an identical one is found, so one
 * that cannot be copied stays where it was and the others still go on. Types are tested with lstat
 * throughout, so symbolic links are passed over and not followed.
 */
#include "cs2-local-server/crash_dumps.hpp"
#include "cs2-server-link/private_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace cs2_local_server::crash_dumps {
namespace {

namespace fs = std::filesystem;

bool lstat_is(const fs::path& p, mode_t kind) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool is_mdmp(const fs::path& p) {
  std::string ext = p.extension().string();
  for (auto& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".mdmp";
}

// Compares sizes first, then contents block by block. The second read asks for just as many bytes
// as the first returned, which keeps both files in step. A file that cannot be opened or read
// counts as different, so the caller never deletes a dump on a doubtful match.
bool same_bytes(const fs::path& a, const fs::path& b) {
  struct stat sa{}, sb{};
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || sa.st_size != sb.st_size) return false;
  int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
  int fb = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
  bool same = fa >= 0 && fb >= 0;
  char ba[8192], bb[8192];
  while (same) {
    ssize_t na = ::read(fa, ba, sizeof ba);
    ssize_t nb = na > 0 ? ::read(fb, bb, static_cast<std::size_t>(na)) : ::read(fb, bb, sizeof bb);
    if (na < 0 || nb < 0 || na != nb) same = false;
    else if (na == 0) break;
    else same = std::memcmp(ba, bb, static_cast<std::size_t>(na)) == 0;
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

// Puts the number before the extension: "a.mdmp" with 2 becomes "a.2.mdmp", and 0 leaves the name
// alone.
fs::path numbered(const fs::path& name, int n) {
  if (n == 0) return name;
  std::string stem = name.stem().string();
  std::string ext = name.has_extension() ? name.extension().string().substr(1) : "mdmp";
  if (!name.has_extension()) stem = name.string();
  return stem + "." + std::to_string(n) + "." + ext;
}

// Tries up to 100 names for the copy and returns a path only when a new one was made. An empty
// result therefore means either a failure or a dump that was already kept.
std::optional<fs::path> keep_one(const fs::path& dump, const fs::path& crashes) {
  if (!dump.has_filename()) return std::nullopt;
  for (int n = 0; n < 100; ++n) {
    int from = ::open(dump.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return std::nullopt;
    const fs::path target = crashes / numbered(dump.filename(), n);
    // O_EXCL makes an existing name fail with EEXIST, so an earlier dump is never overwritten.
    int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to >= 0) {
      if (!cs2_server_link::private_file::copy_all(from, to) || ::fsync(to) != 0) {
        ::close(from);
        ::close(to);
        ::unlink(target.c_str());
        return std::nullopt;
      }
      // The copy takes over the dump's times, because the trim in keep() goes by modification time
      // and should see the age of the crash, not of the copy.
      struct stat st{};
      if (::fstat(from, &st) == 0) {
        timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(to, times);
      }
      ::close(from);
      ::close(to);
      ::unlink(dump.c_str());
      return target;
    }
    // Saved before close, which may change errno.
    const int code = errno;
    ::close(from);
    if (code != EEXIST) return std::nullopt;
    if (lstat_is(target, S_IFREG) && same_bytes(dump, target)) {
      ::unlink(dump.c_str());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<fs::path> dumps_in(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    if (is_mdmp(p) && lstat_is(p, S_IFREG)) out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<fs::path> keep(const fs::path& game, const fs::path& crashes) {
  if (!lstat_is(game, S_IFDIR) || !lstat_is(game / "bin", S_IFDIR)) return {};
  std::vector<fs::path> folders;
  std::error_code ec;
  fs::directory_iterator it(game / "bin", ec);
  if (ec) return {};
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    if (lstat_is(it->path(), S_IFDIR)) folders.push_back(it->path());
  }
  std::sort(folders.begin(), folders.end());
  std::vector<fs::path> dumps;
  for (const auto& f : folders)
    for (auto& d : dumps_in(f)) dumps.push_back(std::move(d));
  if (dumps.empty()) return {};

  struct stat st{};
  // The folder is made only once there is a dump to put in it, and only its last level, so its
  // parent must exist.
  if (::lstat(crashes.c_str(), &st) != 0 && ::mkdir(crashes.c_str(), 0700) != 0) return {};
  if (!lstat_is(crashes, S_IFDIR)) return {};

  std::vector<fs::path> kept;
  for (const auto& d : dumps)
    if (auto copy = keep_one(d, crashes)) kept.push_back(std::move(*copy));

  auto all = dumps_in(crashes);
  if (all.size() > 20) {
    std::vector<std::pair<timespec, fs::path>> timed;
    for (auto& p : all) {
      struct stat s{};
      timespec t{0, 0};
      if (::lstat(p.c_str(), &s) == 0) t = s.st_mtim;
      timed.emplace_back(t, p);
    }
    // Oldest first, with the path deciding between equal times. A file whose time could not be
    // read has time 0 and so goes first.
    std::sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) {
      if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec < b.first.tv_sec;
      if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec < b.first.tv_nsec;
      return a.second < b.second;
    });
    // With 23 dumps this removes indexes 0, 1 and 2 and leaves 20.
    for (std::size_t i = 0; i + 20 < timed.size(); ++i) ::unlink(timed[i].second.c_str());
  }
  return kept;
}

}  // namespace cs2_local_server::crash_dumps
