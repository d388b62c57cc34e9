/*
 * Guards the state file that says who runs the local server, without a lock between the programs
 * that use it. Creation relies on a hard link that fails if the name is taken, and changes pass
 * through one update routine that compares the claim before writing. Unreadable files are renamed
 * first and judged again under the new name, so a good file that slipped in can be put back. The
 * process helpers tell which servers still run from a home, and classify combines them with the
 * record to say what a reader is looking at.
 */
#include "cs2-local-server/ownership.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/private_file.hpp"
#include "common/system_error.hpp"
#include "common/utf8.hpp"
#include "cs2-server-link/home_files.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_local_server::state_file {
namespace {

namespace link_state = cs2_server_link::state_file;
namespace private_file = cs2_server_link::private_file;
using FK = FileState::Kind;

using ::common::last_error;
// Goes into the names of files this process moves aside.
const std::uint32_t kPid = static_cast<std::uint32_t>(::getpid());

// Explains why create_new found the name taken. A file that has vanished again by the time it is
// read still answers Exists.
CreateError create_answer(const FileState& found) {
  if (found.kind == FK::Unreadable) return {CreateError::Kind::Unreadable, {}};
  if (found.kind == FK::Failed) return {CreateError::Kind::Io, found.error};
  return {CreateError::Kind::Exists, {}};
}

// The claim checks shared by every update.
std::optional<UpdateError> check(const FileState& found, const Claim& claim) {
  // An unreadable file counts as Gone, because no claim can be read from it. A Newer file counts
  // as Changed without comparing records.
  switch (found.kind) {
    case FK::Missing:
    case FK::Unreadable: return UpdateError{UpdateError::Kind::Gone, {}};
    case FK::Newer: return UpdateError{UpdateError::Kind::Changed, {}};
    case FK::Failed: return UpdateError{UpdateError::Kind::Io, found.error};
    case FK::Present:
      if (!claim.matches(found.record)) return UpdateError{UpdateError::Kind::Changed, {}};
      return std::nullopt;
  }
  return std::nullopt;
}

// Applies the change to a copy of the record just read, so fields the change does not touch keep
// their values from the file.
template <class Change>
std::expected<void, UpdateError> update(const fs::path& path, const Claim& claim, Change change) {
  auto found = link_state::read_file(path);
  if (auto e = check(found, claim)) return std::unexpected(*e);
  ServerState next = found.record;
  change(next);
  auto text = link_state::text(next);
  if (!text) return std::unexpected(UpdateError{UpdateError::Kind::Io, text.error()});
  // Read again right before writing, so that a takeover during the work above is noticed and not
  // overwritten.
  auto again = link_state::read_file(path);
  if (auto e = check(again, claim)) return std::unexpected(*e);
  // The shared atomic write: synced, and the folder synced after the rename.
  if (auto w = private_file::write_replacing(path, *text); !w)
    return std::unexpected(UpdateError{UpdateError::Kind::Io, w.error()});
  return {};
}

// Matches the names aside_name makes. For the file "state.json", the name "state.json.42.aside"
// leaves ".42.aside", nine characters, and the two after the first dot are the digits "42". The 7
// covers that dot and ".aside", so a name without digits is too short.
bool is_aside_of(std::string_view name, std::string_view file) {
  if (!name.starts_with(file) || name.size() <= file.size() + 7) return false;
  std::string_view rest = name.substr(file.size());
  if (rest.front() != '.' || !rest.ends_with(".aside")) return false;
  std::string_view digits = rest.substr(1, rest.size() - 7);
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// The new name stays in the same folder, so renaming and hard-linking do not cross file systems.
fs::path aside_name(const fs::path& path, std::uint32_t pid) {
  fs::path out = path;
  out += "." + std::to_string(pid) + ".aside";
  return out;
}

void remove(const fs::path& path) { ::unlink(path.c_str()); }

std::expected<void, CreateError> create_new(const fs::path& path, const ServerState& record) {
  // An invalid record is refused before a folder or file is made.
  if (!record.valid()) return std::unexpected(CreateError{CreateError::Kind::Io, std::make_error_code(std::errc::invalid_argument)});
  auto text = link_state::text(record);
  if (!text) return std::unexpected(CreateError{CreateError::Kind::Io, text.error()});
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected(CreateError{CreateError::Kind::Io, ec});
  struct stat st{};
  // An early answer that saves writing a temporary file; the link below still decides. lstat also
  // counts a dangling symlink as present.
  if (::lstat(path.c_str(), &st) == 0) return std::unexpected(create_answer(link_state::read_file(path)));
  // Written and synced under a temporary name, then linked: the link fails
  // when another writer created the file first.
  const fs::path temp = private_file::temp_name(path);
  // Holds the first failure. A later close error does not replace it, and the link is tried only
  // while it is empty.
  std::error_code failure;
  if (auto fd = common::open_new_private(temp); !fd) {
    // An open error may come without a code. It still has to count as a failure, or the link would
    // run without a written file.
    failure = fd.error().code ? fd.error().code : std::make_error_code(std::errc::io_error);
  } else {
    auto written = private_file::write_all(*fd, *text);
    if (!written) failure = written.error();
    else if (::fsync(*fd) != 0) failure = last_error();
    if (::close(*fd) != 0 && !failure) failure = last_error();
  }
  if (!failure && ::link(temp.c_str(), path.c_str()) != 0) failure = last_error();
  ::unlink(temp.c_str());
  // Another writer came first, so its file is read to choose the answer.
  if (failure == std::errc::file_exists) return std::unexpected(create_answer(link_state::read_file(path)));
  if (failure) return std::unexpected(CreateError{CreateError::Kind::Io, failure});
  // Syncing the folder makes the new name itself last through a crash.
  private_file::sync_dir(path.has_parent_path() ? path.parent_path() : fs::path("."));
  return {};
}

std::expected<void, UpdateError> set_running(const fs::path& path, const Claim& claim, std::optional<std::string> plugin) {
  return update(path, claim, [&](ServerState& s) {
    s.phase = cs2_server_link::Phase::Running;
    s.plugin = plugin;
  });
}

std::expected<void, UpdateError> set_server_pid(const fs::path& path, const Claim& claim, std::uint32_t pid) {
  return update(path, claim, [&](ServerState& s) { s.server_pid = pid; });
}

// The claim describes the present owner and the other arguments the next one. started_at stays,
// but a claim taken earlier stops matching once owner or owner pid differs.
std::expected<void, TakeOverError> take_over(const fs::path& path, const Claim& claim, Owner owner,
                                             std::uint32_t owner_pid, std::optional<Timestamp> owner_started_at) {
  auto found = link_state::read(path);
  if (!found) return std::unexpected(TakeOverError{TakeOverError::Kind::Gone, {}});
  // A server in an install folder can pass only to the same kind of owner, while one in a home can
  // pass to either.
  if (found->layout == Layout::Install && found->owner != owner)
    return std::unexpected(TakeOverError{TakeOverError::Kind::Foreign, {}});
  auto done = update(path, claim, [&](ServerState& s) {
    s.owner = owner;
    s.owner_pid = owner_pid;
    s.owner_started_at = owner_started_at;
  });
  if (done) return {};
  switch (done.error().kind) {
    case UpdateError::Kind::Gone: return std::unexpected(TakeOverError{TakeOverError::Kind::Gone, {}});
    case UpdateError::Kind::Changed: return std::unexpected(TakeOverError{TakeOverError::Kind::Changed, {}});
    case UpdateError::Kind::Io: return std::unexpected(TakeOverError{TakeOverError::Kind::Io, done.error().io});
  }
  return {};
}

// Links instead of renaming, because a rename would overwrite a state file created in the
// meantime. If the name is taken, that file wins and the aside stays where it is.
void put_back(const fs::path& aside, const fs::path& path) {
  if (::link(aside.c_str(), path.c_str()) == 0) {
    ::unlink(aside.c_str());
    return;
  }
  if (errno == EEXIST) return;
  // The link failed for another reason, such as a file system without hard links. A rename is used
  // only when nothing is at the path.
  if (link_state::read_file(path).kind == FK::Missing) ::rename(aside.c_str(), path.c_str());
}

// Finishes moves that were interrupted between the rename and the decision, whichever process made
// them. Unreadable asides are deleted and good or newer ones go back; those that fail to read are
// left for a later sweep.
void sweep_asides(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string file = path.filename().native();
  if (file.empty() || !common::is_valid_utf8(file)) return;
  auto listed = private_file::list_names(folder);
  if (!listed) return;
  for (const auto& n : *listed) {
    if (!common::is_valid_utf8(n) || !is_aside_of(n, file)) continue;
    const fs::path aside = folder / n;
    auto found = link_state::read_file(aside);
    if (found.kind == FK::Unreadable) ::unlink(aside.c_str());
    else if (found.kind == FK::Newer || found.kind == FK::Present) put_back(aside, path);
  }
}

// Builds the paths from the home alone, for the case where no readable record can supply them.
void remove_home_secrets(const fs::path& home) {
  ::unlink((home / "data" / "gameserver.json").c_str());
  ::unlink((cs2_server_link::home_files::game_dir(home) / "csgo" / "cfg" / "qorva_rcon.cfg").c_str());
}

// Returns true only if an unreadable file was removed. It refuses a relative home and does nothing
// while a process runs from the game folder.
bool clear_unreadable(const fs::path& path, const fs::path& home, Procs& procs) {
  sweep_asides(path);
  if (link_state::read_file(path).kind != FK::Unreadable) return false;
  if (!home.is_absolute()) return false;
  if (!procs.processes_from(cs2_server_link::home_files::game_dir(home)).empty()) return false;
  const fs::path aside = aside_name(path, kPid);
  if (::rename(path.c_str(), aside.c_str()) != 0) return false;
  // Another program may have written a good record just before the rename. The moved file is
  // therefore judged again, and put back if it turns out not to be unreadable.
  if (link_state::read_file(aside).kind == FK::Unreadable) {
    ::unlink(aside.c_str());
    // The secrets may belong to a new server by now, so they go only if no new state file has
    // appeared and no server process is found.
    if (link_state::read_file(path).kind == FK::Missing && server_processes(procs, home, Layout::Home).empty())
      remove_home_secrets(home);
    return true;
  }
  put_back(aside, path);
  return false;
}

// Replaces an unreadable file and nothing else: a good, newer or even missing file answers Exists.
// Unlike clear_unreadable it does not look for running processes.
std::expected<void, CreateError> replace_unreadable(const fs::path& path, const ServerState& record) {
  sweep_asides(path);
  auto found = link_state::read_file(path);
  if (found.kind == FK::Failed) return std::unexpected(CreateError{CreateError::Kind::Io, found.error});
  if (found.kind != FK::Unreadable) return std::unexpected(CreateError{CreateError::Kind::Exists, {}});
  const fs::path aside = aside_name(path, kPid);
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    // Another program moved or removed the file first, so the caller has lost the race.
    if (errno == ENOENT) return std::unexpected(CreateError{CreateError::Kind::Exists, {}});
    return std::unexpected(CreateError{CreateError::Kind::Io, last_error()});
  }
  if (link_state::read_file(aside).kind == FK::Unreadable) {
    ::unlink(aside.c_str());
    // The name is free for a moment here, so this can still answer Exists if another writer gets
    // in.
    return create_new(path, record);
  }
  put_back(aside, path);
  return std::unexpected(CreateError{CreateError::Kind::Exists, {}});
}

// Cleans up after the server described by gone, touching the state file only if it is unreadable
// or still describes that server.
void clear_leftover(const fs::path& path, const ServerState& gone) {
  sweep_asides(path);
  auto found = link_state::read_file(path);
  auto remove_files = [&] {
    // The token file and RCON config are removed for the Home layout only; an install folder keeps
    // its files.
    if (gone.layout != Layout::Home) return;
    ::unlink(gone.token_file().c_str());
    ::unlink(gone.rcon_cfg().c_str());
  };
  switch (found.kind) {
    case FK::Missing: remove_files(); break;
    case FK::Unreadable:
      if (gone.layout == Layout::Home) {
        auto procs = SysProcs::for_this_computer();
        clear_unreadable(path, gone.home, *procs);
      }
      break;
    case FK::Present:
      // Port and password identify the server here, not the owner, because take_over changes the
      // owner but neither of these.
      if (found.record.port == gone.port && found.record.rcon_password == gone.rcon_password) {
        state_file::remove(path);
        remove_files();
      }
      break;
    default: break;
  }
}

fs::path server_root(const fs::path& home, Layout layout) {
  return layout == Layout::Install ? home : cs2_server_link::home_files::game_dir(home);
}

// Within a home's game folder every process found counts. An install root can also run the
// ordinary game, so there only dedicated servers are kept.
std::vector<std::uint32_t> server_processes(Procs& procs, const fs::path& home, Layout layout) {
  auto found = procs.processes_from(server_root(home, layout));
  if (layout != Layout::Install) return found;
  std::vector<std::uint32_t> out;
  for (auto pid : found)
    if (procs.is_dedicated(pid)) out.push_back(pid);
  return out;
}

// Narrows an earlier list to the pids still running from the root, with the same filter for
// installs.
std::vector<std::uint32_t> still_server_processes(Procs& procs, const fs::path& home, Layout layout,
                                                  const std::vector<std::uint32_t>& pids) {
  auto found = procs.still_from(server_root(home, layout), pids);
  if (layout != Layout::Install) return found;
  std::vector<std::uint32_t> out;
  for (auto pid : found)
    if (procs.is_dedicated(pid)) out.push_back(pid);
  return out;
}

// No dedicated-server filter is applied, so for an install the caller must pass pids that were
// already filtered.
std::size_t end_server_processes(Procs& procs, const fs::path& home, Layout layout,
                                 const std::vector<std::uint32_t>& pids) {
  return procs.end(server_root(home, layout), pids);
}

// True from exactly 60 seconds on: 59 seconds is not hung, 60 is. A now earlier than since counts
// as no time passed.
bool hung(std::chrono::steady_clock::time_point since, std::chrono::steady_clock::time_point now) {
  auto d = now - since;
  if (d < decltype(d)::zero()) d = decltype(d)::zero();
  return d >= std::chrono::seconds(60);
}

// The order of the tests matters. Alive refers to the owning program and answers to the server. A
// starting server may have no process yet, so Starting is settled before the process search could
// call it Leftover. Example: an install record of another owner that is no longer alive gives
// Owned if the server answers, ForeignUnanswering if it is silent but has a process, and Leftover
// if it has none.
StateClass classify(const std::optional<ServerState>& record, bool answers, Procs& procs, Owner asking) {
  if (!record) return StateClass::NoState;
  const bool alive = procs.is_program(record->owner_pid, record->owner, record->owner_started_at);
  const bool adoptable = record->owner == asking || record->layout == Layout::Home;
  if (alive && answers) return StateClass::Owned;
  if (alive && record->phase == cs2_server_link::Phase::Starting) return StateClass::Starting;
  if (!alive && answers) return adoptable ? StateClass::Orphaned : StateClass::Owned;
  if (server_processes(procs, record->home, record->layout).empty()) return StateClass::Leftover;
  if (alive) return StateClass::OwnedUnanswering;
  return adoptable ? StateClass::Unanswering : StateClass::ForeignUnanswering;
}

}  // namespace cs2_local_server::state_file
