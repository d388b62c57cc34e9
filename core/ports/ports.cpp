/*
 * Gates plays on complete set-up, and keeps set-up and remote secret in memory, each under its own
 * lock.
 */
#include "core/ports/ports.hpp"

namespace tovrin::core::ports {

Played ServerGame::play(PlayRequest request) {
  // Loaded afresh for each play, so a set-up change counts from the next one.
  if (!setup_->load().complete()) return std::unexpected(PlayProblem::NeedsSetup);
  return server_->play(std::move(request));
}

setup::SetupFile MemorySetupStore::load() const {
  std::lock_guard lock(setup_lock_);
  return setup_;
}

// `change` runs with the lock held, so it must not call `load` or `update` on this store: the
// mutex is not recursive.
bool MemorySetupStore::update(SetupChange change) {
  std::lock_guard lock(setup_lock_);
  change(setup_);
  return true;
}

std::optional<RemoteSecret> MemorySetupStore::rcon_secret() const {
  std::lock_guard lock(secret_lock_);
  return secret_;
}

bool MemorySetupStore::save_remote_secret(const RemoteSecret& secret) {
  std::lock_guard lock(secret_lock_);
  secret_ = secret;
  return true;
}

void MemorySetupStore::clear_remote_secret() {
  std::lock_guard lock(secret_lock_);
  secret_.reset();
}

Task<std::expected<void, std::string>> NoEditor::install() {
  co_return std::unexpected(std::string(kCannotInstallEditor));
}

}  // namespace tovrin::core::ports
