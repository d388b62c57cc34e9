/*
 * Keeps a session token as one line of text in a per-channel file under a folder found from the
 * environment. Loading, saving and clearing all take their path from one method, and without a
 * folder they do nothing. A token that cannot be read counts as none, while a failed write or
 * removal is logged. Saving builds the folder when needed and goes through a temporary file; the
 * sweep clears leftovers of such files.
 */
#include "core/session/session_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "core/http/extract.hpp"

namespace tovrin::core::session {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::session_file";

// Set, valid UTF-8 and absolute; a relative path would put the file under
// whatever folder the program was started in.
std::optional<std::filesystem::path> absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::string_view text(value);
  if (text.empty() || !common::is_valid_utf8(text) || text.front() != '/') return std::nullopt;
  return std::filesystem::path(text);
}

}  // namespace

std::optional<std::filesystem::path> service_folder() {
  if (auto state = absolute_variable("XDG_STATE_HOME")) return *state / "qorva";
  if (auto home = absolute_variable("HOME")) return *home / ".local" / "state" / "qorva";
  return std::nullopt;
}

void sweep_service_folder() {
  auto folder = service_folder();
  if (!folder) return;
  common::sweep_stale_temporaries(*folder);
  std::error_code ec;
  // The error code replaces exceptions: a folder that is absent or cannot be read just ends the
  // loop.
  for (std::filesystem::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // is_directory follows links, so the link test is what keeps the sweep out of folders
    // elsewhere that a link points to.
    if (it->is_directory(kind) && !it->is_symlink(kind)) common::sweep_stale_temporaries(it->path());
  }
}

FileVault FileVault::for_channel(Channel channel) {
  return FileVault(std::string(file_word(channel)), service_folder());
}

FileVault::FileVault(std::string channel_word, std::optional<std::filesystem::path> folder)
    : word_(std::move(channel_word)), folder_(std::move(folder)) {}

std::optional<std::filesystem::path> FileVault::file() const {
  if (!folder_) return std::nullopt;
  return *folder_ / ("session-" + word_);
}

void FileVault::make_private() const {
  if (!folder_) return;
  const std::filesystem::path name = "session-" + word_;
  // Claims only the path equal to this channel's bare file name; another channel's session file or
  // one inside a subfolder gets Own::no.
  auto own = [&name](const std::filesystem::path& below) {
    return below == name ? common::Own::file : common::Own::no;
  };
  // Nothing there yet is normal before the first sign-in, so that error is not logged.
  if (auto made = common::make_private_tree(*folder_, own); !made && made.error().code != std::errc::no_such_file_or_directory)
    common::log::warn(kTarget, "the session file could not be made private", {{"error", made.error().message}});
}

std::optional<std::string> FileVault::load() {
  auto path = file();
  if (!path) return std::nullopt;
  auto text = common::read_file(*path);
  if (!text || !common::is_valid_utf8(*text)) return std::nullopt;
  // Drops the newline that save adds; a file of white space alone counts as no token.
  std::string_view token = http::trim_white_space(*text);
  if (token.empty()) return std::nullopt;
  return std::string(token);
}

bool FileVault::save(const std::string& token) {
  auto path = file();
  if (!path) return false;
  std::lock_guard turn(save_lock_);
  auto written = [&]() -> std::expected<void, common::FileError> {
    // The folder may not exist yet, since constructing the vault creates nothing, and the
    // temporary needs it.
    if (auto made = common::make_private_dir(*folder_); !made) return made;
    // The process id keeps the temporaries of two running programs apart, and the lock above does
    // the same for threads sharing this vault. Process 412 with the word "x" writes
    // ".session-x.412.tmp".
    const std::string temp = ".session-" + word_ + "." + std::to_string(::getpid()) + ".tmp";
    const std::string_view pieces[] = {token, "\n"};
    return common::write_file_atomic(*path, pieces, common::Privacy::Private, temp);
  }();
  if (!written) {
    common::log::warn(kTarget, "the session file could not be written", {{"error", written.error().message}});
    return false;
  }
  return true;
}

void FileVault::clear() {
  auto path = file();
  if (!path) return;
  // A file already gone is the wanted result, so clearing twice is no error.
  if (::unlink(path->c_str()) == 0 || errno == ENOENT) return;
  common::log::warn(kTarget, "the session file could not be removed", {{"error", std::strerror(errno)}});
}

}  // namespace tovrin::core::session
