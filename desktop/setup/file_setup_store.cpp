#include "desktop/setup/file_setup_store.hpp"

#include <utility>
#include <variant>

#include "common/log.hpp"
#include "core/session/session_file.hpp"
#include "cs2-server-link/setup_file.hpp"

namespace tovrin::desktop::setup {
namespace {

namespace link = cs2_server_link::setup_file;
constexpr std::string_view kTarget = "tovrin_launcher::setup";

core::setup::SetupFile core_record(const link::SetupFile& file) {
  core::setup::SetupFile record;
  record.cs2_folder = file.cs2_root;
  if (file.server) {
    if (const auto* local = std::get_if<link::Local>(&*file.server))
      record.server = core::setup::LocalServer{local->autostart};
    else if (const auto* remote = std::get_if<link::Remote>(&*file.server))
      record.server = core::setup::RemoteServer{remote->host, remote->port};
  }
  record.later = file.later;
  record.done = file.done;
  return record;
}

void put(const core::setup::SetupFile& record, link::SetupFile& file) {
  file.cs2_root = record.cs2_folder;
  if (const auto* local = std::get_if<core::setup::LocalServer>(&record.server))
    file.server = link::Local{local->autostart};
  else if (const auto* remote = std::get_if<core::setup::RemoteServer>(&record.server))
    file.server = link::Remote{remote->host, remote->port};
  else
    file.server.reset();
  file.later = record.later;
  file.done = record.done;
}

// A remote choice appeared, went, or names another address.
bool address_changed(const core::setup::ServerChoice& before, const core::setup::ServerChoice& after) {
  const auto* a = std::get_if<core::setup::RemoteServer>(&before);
  const auto* b = std::get_if<core::setup::RemoteServer>(&after);
  if ((a == nullptr) != (b == nullptr)) return true;
  return a != nullptr && (a->host != b->host || a->port != b->port);
}

}  // namespace

cs2_server_link::Channel link_channel(core::Channel channel) {
  switch (channel) {
    case core::Channel::Dev: return cs2_server_link::Channel::Dev;
    case core::Channel::Staging: return cs2_server_link::Channel::Nightly;
    case core::Channel::Stable: return cs2_server_link::Channel::Stable;
  }
  return cs2_server_link::Channel::Stable;
}

std::shared_ptr<FileSetupStore> FileSetupStore::for_channel(core::Channel channel) {
  return std::make_shared<FileSetupStore>(core::session::service_folder(), link_channel(channel));
}

FileSetupStore::FileSetupStore(std::optional<std::filesystem::path> dir, cs2_server_link::Channel channel)
    : dir_(std::move(dir)), channel_(channel) {}

Memory FileSetupStore::read_disk() const {
  Memory out;
  if (!dir_) return out;
  if (auto file = link::read(cs2_server_link::paths::setup_path(*dir_, channel_))) out.setup = core_record(*file);
  out.secrets = cs2_server_link::secrets_file::read(cs2_server_link::paths::secrets_path(*dir_, channel_));
  return out;
}

Memory& FileSetupStore::copy_locked() const {
  if (!memory_) memory_ = read_disk();
  return *memory_;
}

Memory FileSetupStore::memory() const {
  std::lock_guard lock(memory_lock_);
  return copy_locked();
}

void FileSetupStore::refresh() {
  Memory fresh = read_disk();
  std::lock_guard lock(memory_lock_);
  memory_ = std::move(fresh);
}

bool FileSetupStore::refused() const {
  auto secrets = memory().secrets;
  return secrets && secrets->refused;
}

bool FileSetupStore::write_secrets(const ServerSecrets& secrets) {
  if (!dir_) return false;
  auto written = cs2_server_link::secrets_file::write(cs2_server_link::paths::secrets_path(*dir_, channel_), secrets);
  if (!written) {
    common::log::warn(kTarget, "setup.remote: the secrets file could not be written",
                      {{"code", "write_denied"}, {"kind", written.error().message()}});
    return false;
  }
  std::lock_guard lock(memory_lock_);
  copy_locked().secrets = secrets;
  return true;
}

bool FileSetupStore::mark_refused() {
  std::lock_guard lock(write_lock_);
  auto secrets = memory().secrets;
  if (!secrets) return false;
  if (secrets->refused) return true;
  secrets->refused = true;
  return write_secrets(*secrets);
}

core::setup::SetupFile FileSetupStore::load() const { return memory().setup; }

bool FileSetupStore::update(core::ports::SetupChange change) {
  if (!dir_) return false;
  std::lock_guard lock(write_lock_);
  const auto path = cs2_server_link::paths::setup_path(*dir_, channel_);
  std::optional<link::SetupFile> read = link::read(path);
  const bool exists = read.has_value();
  link::SetupFile file = read ? std::move(*read) : link::SetupFile{};
  const core::setup::SetupFile before = core_record(file);
  core::setup::SetupFile after = before;
  change(after);
  if (!(after == before) || !exists) {
    put(after, file);
    if (auto written = link::write(path, file); !written) {
      common::log::warn(kTarget, "setup: the setup file could not be written",
                        {{"code", "write_denied"}, {"kind", written.error().message()}});
      return false;
    }
  }
  std::optional<ServerSecrets> secrets;
  {
    std::lock_guard memory(memory_lock_);
    Memory& copy = copy_locked();
    copy.setup = after;
    secrets = copy.secrets;
  }
  if (address_changed(before.server, after.server) && secrets && secrets->refused) {
    secrets->refused = false;
    write_secrets(*secrets);
  }
  return true;
}

std::optional<core::ports::RemoteSecret> FileSetupStore::rcon_secret() const {
  auto secrets = memory().secrets;
  if (!secrets) return std::nullopt;
  return core::ports::RemoteSecret{secrets->rcon_password, secrets->join_password};
}

bool FileSetupStore::save_remote_secret(const core::ports::RemoteSecret& secret) {
  std::lock_guard lock(write_lock_);
  return write_secrets(ServerSecrets{secret.rcon_password, secret.join_password, false});
}

void FileSetupStore::clear_remote_secret() {
  if (!dir_) return;
  std::lock_guard lock(write_lock_);
  cs2_server_link::secrets_file::remove(cs2_server_link::paths::secrets_path(*dir_, channel_));
  std::lock_guard memory(memory_lock_);
  copy_locked().secrets.reset();
}

}  // namespace tovrin::desktop::setup
