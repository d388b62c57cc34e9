/*
 * Brings up a dedicated server in the launcher's own home and takes the attempt back when a step
 * fails. start checks the request and the machine, claims the state file, and only then rebuilds
 * the home, writes the token file, builds the command and launches it. The claim keeps two starts
 * from working on one home, so the home must not be changed before it is held. undo gives up the
 * claim and, when asked, clears the home. Once the server runs, its pid goes into the same record,
 * provided the claim still stands.
 */
#include "cs2-local-server/local.hpp"

#include <unistd.h>

#include <chrono>
#include <variant>

#include "contract/json/value.hpp"
#include "cs2-local-server/ownership.hpp"
#include "cs2-server-link/home_files.hpp"
#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/private_file.hpp"
#include "embedded/console_wrapper.hpp"

namespace cs2_local_server::local {
namespace {

namespace private_file = cs2_server_link::private_file;
namespace home_files = cs2_server_link::home_files;
using K = StartError::Kind;

// For kinds without detail. Password, Home, Command, StateFile and Spawn errors are built in
// place, so that the field belonging to the kind is filled.
std::unexpected<StartError> fail(K kind) { return std::unexpected(StartError{kind, {}, {}, {}, {}}); }

}  // namespace

std::string_view console_wrapper() { return embedded::console_wrapper(); }

std::string_view reason_word(const StartError& e) {
  switch (e.kind) {
    case K::Busy: return "busy";
    case K::NoAddons: return "no_addons";
    case K::PortBusy: return "port_busy";
    case K::SteamclientMissing: return "steamclient_missing";
    case K::HomeInUse: return "home_in_use";
    case K::Password: return "password";
    case K::Home: return "home";
    // The word comes from the nested error here. A bad map has no word of its own and comes out as
    // "command".
    case K::Command:
      if (e.command.kind == command::CommandError::Kind::NoLayer) return "no_layer";
      if (e.command.kind == command::CommandError::Kind::NoDrive) return "no_drive";
      return "command";
    case K::StateFile: return "state_file";
    case K::Spawn: return "spawn";
  }
  // Reached only by a kind value outside the enum, since the cases above all return.
  return "command";
}

home::HomeError home_error(const std::error_code& error) { return home::error_of(error); }

std::expected<cs2_server_link::LaunchCmd, command::CommandError> command_from_home(
    ServerPlatform platform, const std::optional<cs2_server_link::Layer>& layer, const fs::path& home,
    std::string_view map, std::uint16_t port, std::string_view password) {
  const fs::path game = home_files::game_dir(home);
  // The commands take the folder above the game folder as their root; a game path without a parent
  // falls back to the home.
  const fs::path root = game.has_parent_path() ? game.parent_path() : home;
  const fs::path console = home / "bin" / "qorva-console.exe";
  cs2_assets::RealFs real;
  // start fills the layer for Crossover alone, so an empty layer selects the direct command.
  auto cmd = layer ? command::layer_server_command(real, *layer, root, console, map, port, password)
                   : command::command_with(real, platform, root, map, port, password, true);
  if (cmd) cmd->log = home / "server.log";
  return cmd;
}

std::expected<void, home::HomeError> rebuild_home(ServerPlatform platform, const StartRequest& request,
                                                  const fs::path& home) {
  // The overlay plugin is laid over the rebuilt home, so it must follow the rebuild. The first
  // failure returns at once and leaves the home half built; start then clears it through undo.
  if (auto r = home::rebuild(platform, request.cs2_install, home); !r) return r;
  if (request.overlay_source) {
    if (auto r = home::overlay_plugin(platform, *request.overlay_source, home); !r) return r;
  }
  // This path must stay the same as the console path in command_from_home and the one start checks
  // for a Windows path.
  if (platform == ServerPlatform::Crossover) {
    if (auto w = private_file::write_replacing(home / "bin" / "qorva-console.exe", console_wrapper()); !w)
      return std::unexpected(home_error(w.error()));
  }
  return {};
}

// Pass clean_home as true only when this start has begun to change the home. Crash dumps are kept
// before the game folder that is about to go is removed, and the state file goes last, so the
// claim still stands while the home is being cleared.
void undo(const fs::path& state_path, const ServerState& state, bool clean_home) {
  if (clean_home) {
    home::keep_crash_dumps(state.home);
    (void)home::remove_tree_no_follow(home_files::game_dir(state.home));
    ::unlink(state.token_file().c_str());
  }
  // The record is read again because another program may have replaced it. It is removed only if
  // owner, pid and process start time are still those of this start.
  auto found = cs2_server_link::state_file::read(state_path);
  if (found && found->owner == state.owner && found->owner_pid == state.owner_pid &&
      found->owner_started_at == state.owner_started_at)
    state_file::remove(state_path);
}

std::expected<std::pair<process::ServerProcess, ServerState>, StartError> start(
    ServerPlatform platform, process::Launcher& launcher, port::PortProbe& ports,
    std::shared_ptr<state_file::Procs> procs, const StartRequest& request) {
  // A bad map is refused first, before a port, a password or a claim is taken.
  if (!cs2_server_link::command::valid_map(request.map)) {
    StartError e{K::Command, {}, {}, {command::CommandError::Kind::BadMap, request.map, {}}, {}};
    return std::unexpected(e);
  }
  cs2_assets::RealFs real;
  if (platform == ServerPlatform::Linux &&
      (!request.user_home || !real.is_file(*request.user_home / ".steam" / "sdk64" / "steamclient.so")))
    return fail(K::SteamclientMissing);
  const fs::path home = cs2_server_link::paths::home_path(request.state_dir, request.channel);

  std::optional<cs2_server_link::Layer> layer;
  if (platform == ServerPlatform::Crossover) {
    auto command_error = [](command::CommandError::Kind k) {
      return std::unexpected(StartError{K::Command, {}, {}, {k, {}, {}}, {}});
    };
    if (!request.user_home) return command_error(command::CommandError::Kind::NoLayer);
    auto found = cs2_server_link::layer::find(real, *request.user_home, request.cs2_install);
    if (!std::holds_alternative<cs2_server_link::Layer>(found)) return command_error(command::CommandError::Kind::NoLayer);
    layer = std::get<cs2_server_link::Layer>(found);
    // Both the game folder and the console wrapper need a path that Windows programs can use.
    // Checking now means a missing drive is reported before anything is claimed.
    if (!layer->windows_path(real, home / "game") || !layer->windows_path(real, home / "bin" / "qorva-console.exe"))
      return command_error(command::CommandError::Kind::NoDrive);
  }

  if (!feed::current_addons(platform, home)) return fail(K::NoAddons);

  std::optional<std::uint16_t> port;
  // Takes the first port free for both TCP and UDP, from 27015 to 27114 inclusive. If 27015 is
  // free for TCP but not for UDP, 27016 is tried next. The counter is wider than a port number, so
  // it cannot wrap at 65535.
  for (std::uint32_t p = kFirstPort; p <= kLastPort && !port; ++p)
    if (ports.tcp_free(static_cast<std::uint16_t>(p)) && ports.udp_free(static_cast<std::uint16_t>(p)))
      port = static_cast<std::uint16_t>(p);
  if (!port) return fail(K::PortBusy);

  auto password = cs2_server_link::command::generate_password();
  if (!password) return std::unexpected(StartError{K::Password, password.error().value_or(""), {}, {}, {}});

  // Cut to whole seconds. The claim later compares this time for equality with the one read back
  // from the file.
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto self = static_cast<std::uint32_t>(::getpid());
  ServerState state = ServerState::starting(request.owner, self, cs2_server_link::Layout::Home, command::kHost, *port,
                                            *password, home, cs2_server_link::Timestamp(now));
  state.owner_started_at = procs->start_time(self);

  const fs::path state_path = cs2_server_link::paths::state_path(request.state_dir, request.channel);
  // From here the state file is claimed. An existing file, readable or not, means Busy; only an
  // I/O failure is reported as StateFile.
  if (auto created = state_file::create_new(state_path, state); !created) {
    if (created.error().kind == state_file::CreateError::Kind::Io)
      return std::unexpected(StartError{K::StateFile, {}, {}, {}, created.error().io});
    return fail(K::Busy);
  }

  // Checked after the claim, so that one start at a time gets this far. The running processes
  // still use the home, so undo leaves its files alone.
  if (!state_file::server_processes(*procs, home, cs2_server_link::Layout::Home).empty()) {
    undo(state_path, state, false);
    return fail(K::HomeInUse);
  }
  if (auto r = rebuild_home(platform, request, home); !r) {
    undo(state_path, state, true);
    return std::unexpected(StartError{K::Home, {}, r.error(), {}, {}});
  }
  if (request.token) {
    if (auto w = private_file::write_replacing(state.token_file(), *request.token); !w) {
      undo(state_path, state, true);
      return std::unexpected(StartError{K::Home, {}, home_error(w.error()), {}, {}});
    }
  } else {
    ::unlink(state.token_file().c_str());
  }
  auto cmd = command_from_home(platform, layer, home, request.map, *port, *password);
  if (!cmd) {
    undo(state_path, state, true);
    return std::unexpected(StartError{K::Command, {}, {}, cmd.error(), {}});
  }
  // The token inside the token file's text is masked from the first byte.
  std::vector<std::string> hidden;
  // Only a string member "token" of a top-level object is masked: {"token":"abc"} hides abc. Text
  // that does not parse this way adds nothing to the list.
  if (request.token) {
    if (auto parsed = tovrin::contract::json::parse(*request.token); parsed && parsed->kind == tovrin::contract::json::Kind::Object)
      if (const auto* t = parsed->find("token"); t && t->kind == tovrin::contract::json::Kind::String) hidden.push_back(t->text);
  }
  auto server = process::ServerProcess::start(launcher, *cmd, *password, request.map, *port, std::move(hidden));
  if (!server) {
    undo(state_path, state, true);
    return std::unexpected(StartError{K::Spawn, {}, {}, {}, server.error()});
  }
  // A server without its own process group is ended through the processes of its home instead. It
  // gets a separate Procs from fresh(); if that returns none, the step is skipped.
  if (!cmd->own_group) {
    if (auto own = procs->fresh()) server->set_ends_through(home, false, std::shared_ptr<state_file::Procs>(std::move(own)));
  }
  if (request.token) server->remove_on_exit(state.token_file());

  const auto pid = server->pid();
  // Written only while started_at, owner pid and owner in the file still match this start.
  auto recorded = state_file::set_server_pid(state_path, state_file::Claim::of(state), pid);
  if (!recorded) {
    switch (recorded.error().kind) {
      case state_file::UpdateError::Kind::Gone:
        std::move(*server).end_now(true);
        undo(state_path, state, true);
        return fail(K::Busy);
      // Another claim now holds the record, and the home may be in its use. Only the server is
      // ended; undo is not called, so neither home nor state file is touched.
      case state_file::UpdateError::Kind::Changed:
        std::move(*server).end_now(true);
        return fail(K::Busy);
      case state_file::UpdateError::Kind::Io:
        // The pid is not on record: another program could not tell this
        // server from a stray one, so the start fails and is taken back.
        std::move(*server).end_now(false);
        undo(state_path, state, true);
        return std::unexpected(StartError{K::StateFile, {}, {}, {}, recorded.error().io});
    }
  }
  // Keeps the returned copy in step with the record just written.
  state.server_pid = pid;
  return std::pair<process::ServerProcess, ServerState>(std::move(*server), std::move(state));
}

}  // namespace cs2_local_server::local
