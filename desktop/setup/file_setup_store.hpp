// The set-up record and the self-hosted server's secrets, kept in two
// private files of the state folder that the arena editor shares, with a
// copy in memory. Members of the set-up file this program does not know are
// kept; the files are read again only on refresh.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/secrets_file.hpp"

namespace tovrin::desktop::setup {

using cs2_server_link::secrets_file::ServerSecrets;

struct Memory {
  core::setup::SetupFile setup;
  std::optional<ServerSecrets> secrets;
};

// The server link's word for the build's channel: Staging is "nightly".
cs2_server_link::Channel link_channel(core::Channel channel);

class FileSetupStore final : public core::ports::SetupStore {
 public:
  // The state folder of the environment and the channel's file names.
  static std::shared_ptr<FileSetupStore> for_channel(core::Channel channel);
  FileSetupStore(std::optional<std::filesystem::path> dir, cs2_server_link::Channel channel);

  // A copy, read from disk on first use.
  Memory memory() const;
  // Reads both files again, so that the arena editor's changes are seen.
  void refresh();
  bool refused() const;
  // True when the secrets on disk now carry the refusal mark.
  bool mark_refused();
  const std::optional<std::filesystem::path>& dir() const { return dir_; }

  core::setup::SetupFile load() const override;
  bool update(core::ports::SetupChange change) override;
  std::optional<core::ports::RemoteSecret> rcon_secret() const override;
  bool save_remote_secret(const core::ports::RemoteSecret& secret) override;
  void clear_remote_secret() override;

 private:
  Memory read_disk() const;
  // The caller holds write_lock_.
  bool write_secrets(const ServerSecrets& secrets);
  // The copy, read first when nothing is in memory; memory_lock_ held.
  Memory& copy_locked() const;

  std::optional<std::filesystem::path> dir_;
  std::mutex write_lock_;
  mutable std::mutex memory_lock_;
  mutable std::optional<Memory> memory_;
  cs2_server_link::Channel channel_;
};

}  // namespace tovrin::desktop::setup
