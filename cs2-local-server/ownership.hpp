// Who owns the local server: creating the state file only where none
// exists (a private temporary file hard-linked into place), changing it only
// while it still holds the writer's claim, moving an unreadable file aside
// before removing it, and classifying what a reader found. The arena editor
// follows the same rules; there is no lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cs2-local-server/procs.hpp"
#include "cs2-server-link/state_file.hpp"

namespace cs2_local_server::state_file {

using cs2_server_link::FileState;
using cs2_server_link::Layout;
using cs2_server_link::ServerState;

struct Claim {
  Timestamp started_at;
  std::uint32_t owner_pid = 0;
  Owner owner = Owner::Launcher;
  static Claim of(const ServerState& s) { return {s.started_at, s.owner_pid, s.owner}; }
  bool matches(const ServerState& s) const {
    return s.started_at == started_at && s.owner_pid == owner_pid && s.owner == owner;
  }
};

struct CreateError {
  enum class Kind { Exists, Unreadable, Io };
  Kind kind = Kind::Io;
  std::error_code io;
};
struct UpdateError {
  enum class Kind { Gone, Changed, Io };
  Kind kind = Kind::Io;
  std::error_code io;
};
struct TakeOverError {
  enum class Kind { Gone, Changed, Foreign, Io };
  Kind kind = Kind::Io;
  std::error_code io;
};

enum class StateClass { NoState, Owned, Starting, Orphaned, Unanswering, Leftover, OwnedUnanswering, ForeignUnanswering };

std::expected<void, CreateError> create_new(const fs::path& path, const ServerState& record);
std::expected<void, UpdateError> set_running(const fs::path& path, const Claim& claim, std::optional<std::string> plugin);
std::expected<void, UpdateError> set_server_pid(const fs::path& path, const Claim& claim, std::uint32_t pid);
std::expected<void, TakeOverError> take_over(const fs::path& path, const Claim& claim, Owner owner,
                                             std::uint32_t owner_pid, std::optional<Timestamp> owner_started_at);
std::expected<void, CreateError> replace_unreadable(const fs::path& path, const ServerState& record);
bool clear_unreadable(const fs::path& path, const fs::path& home, Procs& procs);
void clear_leftover(const fs::path& path, const ServerState& gone);
void sweep_asides(const fs::path& path);
void put_back(const fs::path& aside, const fs::path& path);
fs::path aside_name(const fs::path& path, std::uint32_t pid);
void remove(const fs::path& path);
void remove_home_secrets(const fs::path& home);

StateClass classify(const std::optional<ServerState>& record, bool answers, Procs& procs, Owner asking);

// The game folder of a home, or the install root itself.
fs::path server_root(const fs::path& home, Layout layout);
std::vector<std::uint32_t> server_processes(Procs& procs, const fs::path& home, Layout layout);
std::vector<std::uint32_t> still_server_processes(Procs& procs, const fs::path& home, Layout layout,
                                                  const std::vector<std::uint32_t>& pids);
std::size_t end_server_processes(Procs& procs, const fs::path& home, Layout layout,
                                 const std::vector<std::uint32_t>& pids);
bool hung(std::chrono::steady_clock::time_point since, std::chrono::steady_clock::time_point now);

}  // namespace cs2_local_server::state_file
