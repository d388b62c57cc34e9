// FileVault: the token vault that keeps the session token across runs in a
// private file of the service's state folder, one file per release channel.
// Other programs of the service write the same file, so it is replaced only
// by a rename.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"

namespace tovrin::core::session {

// "<XDG_STATE_HOME>/qorva" when that variable holds an absolute path, else
// "<HOME>/.local/state/qorva" when HOME holds one; none otherwise.
std::optional<std::filesystem::path> service_folder();

// At the program's start: removes from the service's folder, and from the
// folders right inside it, the temporaries that killed writers left there
// (the session's, the server link's, the shared writer's).
void sweep_service_folder();

class FileVault final : public ports::TokenVault {
 public:
  // Reads the environment once, here; creates nothing on disk.
  static FileVault for_channel(Channel channel);
  // No folder: the vault keeps nothing.
  FileVault(std::string channel_word, std::optional<std::filesystem::path> folder);
  FileVault(const FileVault& other) : FileVault(other.word_, other.folder_) {}

  // At the program's start: a session file and folder left readable by
  // others (as older releases wrote them) get the modes a save gives, 0600
  // and 0700. Creates nothing; never changes a mode through a link.
  void make_private() const;

  std::optional<std::string> load() override;
  bool save(const std::string& token) override;
  void clear() override;

  const std::optional<std::filesystem::path>& folder() const { return folder_; }
  // "<folder>/session-<channel word>", none without a folder.
  std::optional<std::filesystem::path> file() const;

 private:
  std::string word_;
  std::optional<std::filesystem::path> folder_;
  std::mutex save_lock_;  // saves share one temporary name: one at a time
};

}  // namespace tovrin::core::session
