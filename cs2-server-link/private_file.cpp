/*
 * Reads, writes, copies and lists files through direct system calls, with new files closed to
 * other users. Replacing a file first creates its parent folders and then hands the bytes to the
 * shared atomic write, along with a temporary name that holds the process id. The descriptor
 * helpers repeat interrupted calls and go on after partial ones. Errors are saved before a
 * descriptor is closed, because closing can change errno.
 */
#include "cs2-server-link/private_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/private_file.hpp"
#include "common/system_error.hpp"
#include "common/try.hpp"

namespace cs2_server_link::private_file {
namespace {

using ::common::last_error;

std::expected<void, std::error_code> make_parents(const std::filesystem::path& path) {
  // A bare file name has no parent, so there is nothing to create.
  if (!path.has_parent_path()) return {};
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected(ec);
  return {};
}

}  // namespace

std::expected<void, std::error_code> write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(last_error());
    }
    // write may take fewer bytes than asked; the loop goes on from the first one not yet taken.
    done += static_cast<std::size_t>(n);
  }
  return {};
}

bool copy_all(int from, int to) {
  for (;;) {
    // The null offset makes sendfile use and advance the source's own position, so each round, and
    // the fallback below, goes on where the last one stopped.
    ssize_t n = ::sendfile(to, from, nullptr, 1 << 20);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // These two codes mean that sendfile cannot serve this pair of descriptors, so plain reads and
    // writes take over. Other errors end the copy.
    if (errno != EINVAL && errno != ENOSYS) return false;
    char buf[65536];
    for (;;) {
      ssize_t r = ::read(from, buf, sizeof buf);
      if (r == 0) return true;
      if (r < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      for (ssize_t done = 0; done < r;) {
        ssize_t w = ::write(to, buf + done, static_cast<std::size_t>(r - done));
        if (w < 0) {
          if (errno == EINTR) continue;
          return false;
        }
        done += w;
      }
    }
  }
}

std::expected<std::vector<std::string>, std::error_code> list_names(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::unexpected(last_error());
  std::vector<std::string> out;
  // readdir returns null both at the end and on failure. Only errno tells them apart, so it is
  // cleared before each call.
  errno = 0;
  while (dirent* e = ::readdir(dir)) {
    std::string_view n = e->d_name;
    if (n != "." && n != "..") out.emplace_back(n);
    errno = 0;
  }
  // Saved now because closedir may overwrite errno.
  const int code = errno;
  ::closedir(dir);
  if (code != 0) return std::unexpected(std::error_code(code, std::generic_category()));
  return out;
}

std::filesystem::path temp_name(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  // Added to the full name, not swapped for the extension: state.json in process 42 gives
  // state.json.42.tmp.
  temp += "." + std::to_string(::getpid()) + ".tmp";
  return temp;
}

std::expected<int, std::error_code> open_private(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(last_error());
  // The mode given to open applies only to a file it creates; this call narrows one that was there
  // before.
  if (::fchmod(fd, 0600) != 0) {
    auto error = last_error();
    ::close(fd);
    return std::unexpected(error);
  }
  return fd;
}

std::expected<void, std::error_code> write_private(const std::filesystem::path& path, std::string_view bytes) {
  auto fd = TRY(open_private(path));
  auto written = write_all(fd, bytes);
  // close can report a write that failed late. If writing had already failed, that first error is
  // the one returned.
  if (::close(fd) != 0 && written) return std::unexpected(last_error());
  return written;
}

// The shared atomic write, under this link's temporary name.
std::expected<void, std::error_code> write_replacing(const std::filesystem::path& path, std::string_view bytes) {
  TRY(make_parents(path));
  // Only the last name of the temporary path is passed on, not its folder.
  auto done = common::write_file_atomic(path, bytes, common::Privacy::Private, temp_name(path).filename().native());
  // A failure without a code would read as "no error", so a general I/O error stands in for it.
  if (!done) return std::unexpected(done.error().code ? done.error().code : std::make_error_code(std::errc::io_error));
  return {};
}

void sync_dir(const std::filesystem::path& folder) {
  // A folder's entries are flushed through a descriptor of the folder itself.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::expected<std::string, std::error_code> read_all(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(last_error());
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // Opening a folder for reading works on Linux; the error comes from this first read.
    if (n < 0) {
      if (errno == EINTR) continue;
      auto error = last_error();
      ::close(fd);
      return std::unexpected(error);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool is_disk_full(const std::error_code& error) {
  // std::errc has no member for an exceeded quota, so that code is compared by its number.
  return error == std::errc::no_space_on_device || error.value() == EDQUOT;
}

}  // namespace cs2_server_link::private_file
