#include "desktop/updates/system_package.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/private_file.hpp"
#include "common/spawn.hpp"

namespace tovrin::desktop::updates {
namespace {

namespace fs = std::filesystem;

// The output kept for the error text: enough for apt-get's last message.
constexpr std::size_t kKeptOutput = 4096;

std::string last_line(std::string_view output) {
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r' || output.back() == ' '))
    output.remove_suffix(1);
  auto start = output.find_last_of('\n');
  return std::string(start == std::string_view::npos ? output : output.substr(start + 1));
}

// A folder only this user can enter, removed with what it holds.
class PrivateFolder {
 public:
  std::expected<fs::path, std::string> make() {
    std::error_code ec;
    auto base = fs::temp_directory_path(ec);
    if (ec) return std::unexpected("no temporary folder: " + ec.message());
    std::string pattern = (base / "tovrin-update-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      return std::unexpected("could not create a folder in " + base.string() + ": " + std::strerror(errno));
    path_ = pattern;
    return path_;
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }

 private:
  fs::path path_;
};

}  // namespace

std::vector<std::string> deb_install_command(const fs::path& package) {
  // apt-get by its full name: pkexec would look a bare name up on this
  // user's PATH and run what it finds there as root. --no-remove: an update
  // may add packages but never takes one away.
  return {"pkexec", "/usr/bin/apt-get", "install", "--yes", "--no-remove", package.string()};
}

std::expected<void, std::string> installer_present() {
  if (common::find_program(deb_install_command({}).front())) return {};
  return std::unexpected(std::string(
      "pkexec is not installed: updates of the Debian package need it (the Debian package pkexec) and a polkit agent"));
}

std::expected<void, std::string> run_installer(const std::vector<std::string>& command) {
  if (command.empty()) return std::unexpected(std::string("no installer command"));
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0)
    return std::unexpected("the package installer could not be started: " + std::string(std::strerror(errno)));
  common::Command child(command[0], std::vector<std::string>(command.begin() + 1, command.end()));
  child.input = common::kDevNull;
  child.output = child.error = out[1];
  const auto spawned = common::spawn(child);
  ::close(out[1]);
  if (!spawned) {
    ::close(out[0]);
    return std::unexpected("the package installer " + command[0] + " could not be started: " + spawned.error().message());
  }
  const pid_t pid = *spawned;
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    if (output.size() > 2 * kKeptOutput) output.erase(0, output.size() - kKeptOutput);
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::unexpected("the package installer's end was lost: " + std::string(std::strerror(errno)));
  }
  std::string failure;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status))
    failure = "the package installer ended with exit status " + std::to_string(WEXITSTATUS(status));
  else if (WIFSIGNALED(status))
    failure = "the package installer was ended by signal " + std::to_string(WTERMSIG(status));
  else
    failure = "the package installer ended abnormally";
  if (auto line = last_line(output); !line.empty()) failure += ": " + line;
  return std::unexpected(failure);
}

std::expected<void, std::string> install_deb(std::string_view package) {
  PrivateFolder folder;
  auto made = folder.make();
  if (!made) return std::unexpected(made.error());
  // apt-get takes an argument as a package file when it ends in ".deb".
  const fs::path file = *made / "tovrin-launcher-update.deb";
  if (auto written = common::write_file_atomic(file, package, common::Privacy::Private); !written)
    return std::unexpected(written.error().message);
  return run_installer(deb_install_command(file));
}

}  // namespace tovrin::desktop::updates
