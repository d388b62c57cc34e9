#include "common/private_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

FileError os_error(std::string_view what, const std::filesystem::path& path, int code) {
  return FileError{std::string(what) + " " + path.string() + ": " + std::strerror(code),
                   std::error_code(code, std::generic_category())};
}

}  // namespace

std::expected<void, FileError> write_file_atomic(const std::filesystem::path& path,
                                                 std::string_view contents, Privacy privacy,
                                                 std::string_view temp_name) {
  std::filesystem::path temp = path;
  if (temp_name.empty()) {
    temp += ".tmp-" + std::to_string(::getpid());
  } else {
    temp.replace_filename(std::filesystem::path(temp_name));
  }
  const mode_t mode = privacy == Privacy::Private ? 0600 : 0644;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return std::unexpected(os_error("could not create", temp, errno));
  if (privacy == Privacy::Private) ::fchmod(fd, mode);
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return std::unexpected(os_error("could not write", temp, code));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int code = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(os_error("could not flush", temp, code));
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int code = errno;
    ::unlink(temp.c_str());
    return std::unexpected(os_error("could not replace", path, code));
  }
  return {};
}

std::expected<void, FileError> make_private_dir(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return std::unexpected(FileError{"could not create " + path.string() + ": " + ec.message(), ec});
  if (::chmod(path.c_str(), 0700) != 0) return std::unexpected(os_error("could not protect", path, errno));
  return {};
}

std::expected<std::string, FileError> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(os_error("could not open", path, errno));
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::unexpected(os_error("could not read", path, errno));
  return std::move(out).str();
}

}  // namespace common
