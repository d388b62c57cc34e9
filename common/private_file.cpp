#include "common/private_file.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "common/process_start.hpp"

namespace common {
namespace {

FileError os_error(std::string_view what, const std::filesystem::path& path, int code) {
  return FileError{std::string(what) + " " + path.string() + ": " + std::strerror(code),
                   std::error_code(code, std::generic_category())};
}

std::filesystem::path absolute_of(const std::filesystem::path& path) {
  std::error_code ec;
  auto out = std::filesystem::absolute(path, ec);
  return (ec ? path : out).lexically_normal();
}

// Writers of one path take turns; paths share a lock when their hashes meet,
// which costs a wait, never a deadlock, since a writer holds only one.
std::mutex& lock_of(const std::filesystem::path& path) {
  static std::array<std::mutex, 64> locks;
  return locks[std::hash<std::string>{}(path.native()) % locks.size()];
}

std::atomic<unsigned long long> g_writes{0};

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A temporary whose writer cannot be writing it any more: that process has
// ended, or the process with its id now started after the file was last
// written (the id was used again, as after a restart of a container).
bool is_stale(pid_t pid, const struct stat& file) {
  if (pid <= 0) return false;
  if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) return true;
  const auto started = process_started(pid);
  if (!started) return false;
  // The boot time is given in whole seconds; two of slack keep a live
  // writer's file.
  const auto written = std::chrono::sys_time<std::chrono::nanoseconds>(
      std::chrono::seconds(file.st_mtim.tv_sec) + std::chrono::nanoseconds(file.st_mtim.tv_nsec));
  return written + std::chrono::seconds(2) < *started;
}

// Removes the temporaries of writers that can no longer be writing them.
void sweep_folder(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    const int pid = temporary_writer(entry->d_name);
    if (pid == 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (is_stale(pid, st)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Sweeps a folder once per process, at its first write there. A forked
// child is a process of its own and sweeps again.
void sweep_once(const std::filesystem::path& folder) {
  static std::mutex swept_lock;
  static std::set<std::filesystem::path> swept;
  static pid_t swept_by = 0;
  {
    std::lock_guard lock(swept_lock);
    if (swept_by != ::getpid()) {
      swept.clear();
      swept_by = ::getpid();
    }
    if (!swept.insert(folder).second) return;
  }
  sweep_folder(folder);
}

std::expected<void, FileError> write_pieces(int fd, const std::filesystem::path& temp,
                                            std::span<const std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    std::size_t done = 0;
    while (done < piece.size()) {
      ssize_t n = ::write(fd, piece.data() + done, piece.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return std::unexpected(os_error("could not write", temp, errno));
      }
      done += static_cast<std::size_t>(n);
    }
  }
  return {};
}

// Opens a new file for writing, never through a link: what stands at the
// name is not written into. The name is the caller's own: a file a killed
// writer left there is removed first; a link or anything else found there is
// removed too, but the open fails.
std::expected<int, FileError> create_new(const std::filesystem::path& path, mode_t mode) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0 && errno == EEXIST) {
    struct stat st {};
    const bool planted = ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    ::unlink(path.c_str());
    if (planted)
      return std::unexpected(FileError{"could not create " + path.string() + ": something other than a file stood in its place",
                                       std::make_error_code(std::errc::file_exists)});
    fd = ::open(path.c_str(), flags, mode);
  }
  if (fd < 0) return std::unexpected(os_error("could not create", path, errno));
  return fd;
}

// After an open with O_NOFOLLOW failed (ELOOP, or ENOTDIR with O_DIRECTORY):
// whether a link stands at the path. errno is kept for the caller.
bool is_link(const std::filesystem::path& path) {
  const int code = errno;
  struct stat st {};
  const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  errno = code;
  return link;
}

std::expected<void, FileError> sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(os_error("could not open", folder, errno));
  int result = ::fsync(fd);
  int code = errno;
  ::close(fd);
  if (result != 0 && code != EINVAL) return std::unexpected(os_error("could not flush", folder, code));
  return {};
}

}  // namespace

int temporary_writer(std::string_view name) {
  auto pid_of = [](std::string_view digits) {
    return all_digits(digits) && digits.size() <= 9 ? std::stoi(std::string(digits)) : 0;
  };
  // "<name>.tmp-<pid>" and "<name>.tmp-<pid>-<n>".
  if (auto at = name.rfind(".tmp-"); at != std::string_view::npos && at != 0) {
    std::string_view rest = name.substr(at + 5);
    auto dash = rest.find('-');
    if (dash == std::string_view::npos || all_digits(rest.substr(dash + 1))) return pid_of(rest.substr(0, dash));
    return 0;
  }
  // "<name>.<pid>.tmp".
  if (name.size() > 4 && name.ends_with(".tmp")) {
    std::string_view rest = name.substr(0, name.size() - 4);
    auto dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return 0;
    return pid_of(rest.substr(dot + 1));
  }
  return 0;
}

std::expected<void, FileError> write_file_atomic(const std::filesystem::path& path,
                                                 std::string_view contents, Privacy privacy,
                                                 std::string_view temp_name) {
  return write_file_atomic(path, std::span<const std::string_view>(&contents, 1), privacy, temp_name);
}

std::expected<void, FileError> write_file_atomic(const std::filesystem::path& path,
                                                 std::span<const std::string_view> pieces,
                                                 Privacy privacy, std::string_view temp_name) {
  return write_file_streamed(
      path,
      [pieces](FileSink& sink) -> std::expected<void, FileError> {
        for (std::string_view piece : pieces)
          if (auto put = sink.put(piece); !put) return put;
        return {};
      },
      privacy, temp_name);
}

std::expected<void, FileError> FileSink::put(std::string_view bytes) {
  return write_pieces(fd_, temp_, std::span<const std::string_view>(&bytes, 1));
}

std::expected<void, FileError> write_file_streamed(const std::filesystem::path& path,
                                                   const std::function<std::expected<void, FileError>(FileSink&)>& fill,
                                                   Privacy privacy, std::string_view temp_name) {
  const std::filesystem::path target = absolute_of(path);
  const std::filesystem::path folder = target.parent_path();
  std::lock_guard turn(lock_of(target));
  sweep_once(folder);

  std::filesystem::path temp = target;
  if (temp_name.empty()) {
    // Unique per write, so a killed writer's file is never reopened by another.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++g_writes);
  } else {
    temp.replace_filename(std::filesystem::path(temp_name));
  }
  const mode_t mode = privacy == Privacy::Private ? 0600 : privacy == Privacy::Program ? 0755 : 0644;
  auto created = create_new(temp, mode);
  if (!created) return std::unexpected(created.error());
  int fd = *created;
  auto fail = [&](FileError error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(std::move(error));
  };
  if (privacy != Privacy::Shared && ::fchmod(fd, mode) != 0) return fail(os_error("could not protect", temp, errno));
  FileSink sink(fd, temp);
  if (auto written = fill(sink); !written) return fail(written.error());
  if (::fsync(fd) != 0) return fail(os_error("could not flush", temp, errno));
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(os_error("could not write", temp, errno));
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(os_error("could not replace", path, errno));
  return sync_folder(folder);
}

std::expected<void, FileError> make_private_dir(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return std::unexpected(FileError{"could not create " + path.string() + ": " + ec.message(), ec});
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && !is_link(path)) return std::unexpected(os_error("could not open", path, errno));
  if (fd >= 0) {
    const int changed = ::fchmod(fd, 0700);
    const int code = errno;
    ::close(fd);
    if (changed != 0) return std::unexpected(os_error("could not protect", path, code));
  }
  sweep_once(absolute_of(path));
  return {};
}

namespace {

// `dir` is open on `path`, `below` its path under the tree's top. Entries
// are opened without following links, so a link is never changed or
// entered, whatever `own` says of its name.
void protect_entries(int dir, const std::filesystem::path& path, const std::filesystem::path& below,
                     const OwnNames& own, std::optional<FileError>& failed) {
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    if (!failed) failed = os_error("could not list", path, errno);
    ::close(dir);
    return;
  }
  auto fail = [&](std::string_view what, const std::filesystem::path& at, int code) {
    if (!failed) failed = os_error(what, at, code);
  };
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const Own kind = own(below / entry->d_name);
    if (kind == Own::no) continue;
    struct stat st {};
    if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    const auto at = path / entry->d_name;
    if (kind == Own::file && S_ISREG(st.st_mode)) {
      if ((st.st_mode & 07777) == 0600) continue;
      // O_NONBLOCK: whatever was put at the name meanwhile is not waited on.
      const int fd = ::openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) {
        int code = errno;
        // A file its owner cannot read is changed by name, still not through a link.
        if (code == EACCES) code = ::fchmodat(dir, entry->d_name, 0600, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
        // ELOOP, EOPNOTSUPP: a link was put at the name meanwhile.
        if (code != 0 && code != ELOOP && code != EOPNOTSUPP) fail("could not protect", at, code);
        continue;
      }
      struct stat opened {};
      if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::fchmod(fd, 0600) != 0)
        fail("could not protect", at, errno);
      ::close(fd);
    } else if (kind == Own::folder && S_ISDIR(st.st_mode)) {
      const int inner = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner < 0) {
        if (errno != ELOOP && errno != ENOTDIR) fail("could not open", at, errno);
        continue;
      }
      struct stat opened {};
      if (::fstat(inner, &opened) == 0 && (opened.st_mode & 07777) != 0700 && ::fchmod(inner, 0700) != 0)
        fail("could not protect", at, errno);
      protect_entries(inner, at, below / entry->d_name, own, failed);
    }
  }
  ::closedir(listing);
}

}  // namespace

std::expected<void, FileError> make_private_tree(const std::filesystem::path& folder, const OwnNames& own) {
  std::optional<FileError> failed;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0 && is_link(folder)) {
    // A folder that is a link is someone's choice of place: used, not changed.
    dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return std::unexpected(os_error("could not open", folder, errno));
  } else if (dir < 0) {
    return std::unexpected(os_error("could not open", folder, errno));
  } else {
    struct stat st {};
    if (::fstat(dir, &st) == 0 && (st.st_mode & 07777) != 0700 && ::fchmod(dir, 0700) != 0)
      failed = os_error("could not protect", folder, errno);
  }
  protect_entries(dir, folder, {}, own, failed);
  if (failed) return std::unexpected(std::move(*failed));
  return {};
}

void sweep_stale_temporaries(const std::filesystem::path& folder) { sweep_folder(absolute_of(folder)); }

std::expected<int, FileError> open_new_private(const std::filesystem::path& path) {
  auto fd = create_new(path, 0600);
  if (fd && ::fchmod(*fd, 0600) != 0) {
    auto error = os_error("could not protect", path, errno);
    ::close(*fd);
    ::unlink(path.c_str());
    return std::unexpected(std::move(error));
  }
  return fd;
}

std::expected<std::string, FileError> read_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(os_error("could not open", path, errno));
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      return std::unexpected(os_error("could not read", path, code));
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

}  // namespace common
