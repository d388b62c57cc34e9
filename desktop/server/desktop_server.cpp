#include "desktop/server/desktop_server.hpp"

#include <cctype>
#include <utility>

#include "common/log.hpp"
#include "common/rfc3339.hpp"
#include "contract/json/value.hpp"
#include "core/setup/address.hpp"
#include "cs2-local-server/token.hpp"
#include "cs2-server-link/command.hpp"
#include "cs2-server-link/plugin.hpp"
#include "cs2-server-link/rcon.hpp"
#include "desktop/layer.hpp"
#include "desktop/local/local_server.hpp"
#include "desktop/local/request.hpp"
#include "desktop/local/spawn.hpp"
#include "desktop/setup/file_setup_store.hpp"

namespace tovrin::desktop::server {
namespace {

namespace plugin = cs2_server_link::plugin;
namespace token = cs2_local_server::token;
namespace state = core::server::state;
namespace play_state = core::server::play_state;
using cs2_server_link::LinkError;
using cs2_server_link::Rcon;
using plugin::PluginError;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kTarget = "tovrin_launcher::server";

std::string code_of(ServerError error) { return std::string(core::server::code(error)); }

// What a failed question to the plugin means for the server's state.
ServerError info_error(const PluginError& error) {
  if (error.kind == PluginError::Kind::ErrorCode) return ServerError::PluginMissing;
  return play_error(cs2_local_server::play::PlayError{cs2_local_server::play::PlayError::Kind::Plugin, error, {}});
}

// A failed token delivery: its code and the plugin's own word.
std::pair<ServerError, std::string> delivery_error(const PluginError& error) {
  if (error.kind == PluginError::Kind::CommandTooLong) return {ServerError::TokenRefused, "line_too_long"};
  if (error.kind == PluginError::Kind::ErrorCode) {
    for (std::string_view word : {"expired", "write_failed", "bad_text", "bad_file"})
      if (error.code == word) return {ServerError::TokenRefused, error.code};
    return {ServerError::TokenRefused, "unknown"};
  }
  return {info_error(error), "-"};
}

bool link_failed(const token::TokenProblem& problem) {
  return problem.kind == token::TokenProblem::Kind::Plugin && problem.plugin.kind == PluginError::Kind::Link &&
         problem.plugin.link.kind == LinkError::Kind::Transport;
}

std::string_view reason_name(core::server::UnavailableReason reason) {
  switch (reason) {
    case core::server::UnavailableReason::NoLayer: return "NoLayer";
    case core::server::UnavailableReason::Soon: return "Soon";
    case core::server::UnavailableReason::NoFeed: return "NoFeed";
  }
  return "NoFeed";
}

// On the server, by the plugin's answer: the player when it was named,
// else any human player.
bool on_server(const plugin::Info& info) {
  if (info.player == plugin::Presence::Yes) return true;
  if (info.player == plugin::Presence::No) return false;
  return info.humans > 0;
}

std::optional<plugin::Info> where_is(Rcon& link, std::optional<std::uint64_t> steam_id) {
  auto answer = steam_id ? plugin::info_for(link, *steam_id) : plugin::info(link);
  if (!answer) return std::nullopt;
  return std::move(*answer);
}

Timestamp utc_now() { return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()); }

// Where the self-hosted server's tokens go: over RCON into the plugin.
class RemoteSink final : public token::TokenSink {
 public:
  RemoteSink(Remote remote, std::shared_ptr<Shared> shared, std::uint64_t tag)
      : rcon_(remote.host, remote.rcon_password, remote.port), remote_(std::move(remote)), shared_(std::move(shared)),
        tag_(tag) {}

  bool active() override { return rcon_.active() && !shared_->blocked(remote_); }

  std::expected<void, token::TokenProblem> deliver(const std::string& text) override {
    if (shared_->blocked(remote_))
      return std::unexpected(token::TokenProblem{token::TokenProblem::Kind::Plugin, {}, {}, PluginError::of(LinkError::refused())});
    auto delivered = rcon_.deliver(text);
    if (rcon_.refused()) shared_->remember_refusal(remote_);
    if (delivered) held_ = shared_->hold(remote_, text, tag_);
    return delivered;
  }

  void clear() override {
    if (auto number = std::exchange(held_, std::nullopt)) {
      std::lock_guard lock(shared_->held_lock);
      if (shared_->held && shared_->held->id == *number) shared_->held.reset();
    }
    if (!shared_->blocked(remote_)) rcon_.clear();
  }

 private:
  std::optional<std::uint64_t> held_;
  token::RconSink rcon_;
  Remote remote_;
  std::shared_ptr<Shared> shared_;
  std::uint64_t tag_;
};

// What the worker keeps for the server it serves.
struct Task {
  Remote remote;
  std::unique_ptr<token::ServerToken> token;
  std::uint64_t tag = 0;
  int tries = 0;
  bool sent = false;
};

std::unique_ptr<token::ServerToken> first_token(const std::shared_ptr<Shared>& shared, const Remote& server,
                                                std::uint64_t tag) {
  return std::make_unique<token::ServerToken>(std::make_unique<RemoteSink>(server, shared, tag),
                                              shared->tokens->api_url(), utc_now());
}

}  // namespace

// ---- worker flags ----

bool Worker::rest(std::chrono::milliseconds period) {
  std::unique_lock lock(stop_lock);
  wake.wait_for(lock, period, [this] { return stop; });
  return stop;
}

bool Worker::has_ended() {
  std::lock_guard lock(ended_lock);
  return ended;
}

// ---- shared operations ----

void Shared::set_status(const Remote& server, core::server::ServerState value) {
  std::lock_guard lock(statuses_lock);
  statuses.insert_or_assign({server.host, server.port}, std::move(value));
}

std::optional<core::server::ServerState> Shared::status(const Remote& server) {
  std::lock_guard lock(statuses_lock);
  auto found = statuses.find({server.host, server.port});
  if (found == statuses.end()) return std::nullopt;
  return found->second;
}

bool Shared::joining(const Remote& server) {
  std::lock_guard lock(joining_lock);
  if (!joining_mark) return false;
  const auto age = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - joining_mark->at);
  if (age.count() >= 180) {
    joining_mark.reset();
    return false;
  }
  return joining_mark->host == server.host && joining_mark->port == server.port;
}

void Shared::clear_joining() {
  std::lock_guard lock(joining_lock);
  joining_mark.reset();
}

std::optional<Remote> Shared::saved_remote() const {
  const auto memory = setup->memory();
  const auto* remote = std::get_if<core::setup::RemoteServer>(&memory.setup.server);
  if (remote == nullptr || !memory.secrets) return std::nullopt;
  return Remote{remote->host, memory.secrets->rcon_password, memory.secrets->join_password, remote->port};
}

bool Shared::blocked(const Remote& server) const {
  {
    std::lock_guard lock(refused_lock);
    if (refused.contains({server.host, server.port, server.rcon_password})) return true;
  }
  if (!setup->refused()) return false;
  auto saved = saved_remote();
  return saved && saved->same_server(server) && saved->rcon_password == server.rcon_password;
}

std::expected<Rcon, ServerError> Shared::connect(const Remote& server) {
  if (blocked(server)) return std::unexpected(ServerError::RefusedPassword);
  auto link = Rcon::connect(server.host, server.port, server.rcon_password, connect_limit);
  if (link) return std::move(*link);
  if (link.error().kind == LinkError::Kind::Refused) {
    remember_refusal(server);
    return std::unexpected(ServerError::RefusedPassword);
  }
  return std::unexpected(ServerError::Unreachable);
}

void Shared::remember_refusal(const Remote& server) {
  auto saved = saved_remote();
  const bool is_saved = saved && saved->same_server(server) && saved->rcon_password == server.rcon_password;
  {
    std::lock_guard lock(refused_lock);
    refused.insert({server.host, server.port, server.rcon_password});
  }
  const bool kept = is_saved && setup->mark_refused();
  common::log::warn(kTarget, "setup.remote: the server refused the RCON password; it is not tried again",
                    {{"code", "refused_password"}, {"saved", is_saved ? "true" : "false"}, {"kept", kept ? "true" : "false"}});
}

std::expected<std::string, ServerError> Shared::test_and_keep(const Remote& server, bool asked) {
  std::expected<std::string, ServerError> result;
  if (auto link = connect(server); !link) {
    result = std::unexpected(link.error());
  } else {
    auto info = plugin::info(*link);
    if (info) {
      result = info->version;
      set_status(server, state::RemoteOk{info->version});
    } else {
      result = std::unexpected(info_error(info.error()));
      set_status(server, state::RemoteProblem{result.error()});
    }
  }
  common::log::info(kTarget, asked ? "server.start: the self-hosted server was asked" : "setup.remote: the connection was tested",
                    {{"code", result ? std::string("ok") : code_of(result.error())}});
  return result;
}

std::uint64_t Shared::hold(const Remote& server, const std::string& text, std::uint64_t tag) {
  const std::uint64_t number = next_hold.fetch_add(1);
  std::optional<Timestamp> expires;
  if (auto document = contract::json::parse(text)) {
    const auto* member = document->find("expires_at");
    if (member != nullptr && member->kind == contract::json::Kind::String) expires = common::parse_rfc3339(member->text);
  }
  std::lock_guard lock(held_lock);
  held = Held{server.host, text, tag, number, expires, server.port};
  return number;
}

void Shared::clear_held() {
  std::optional<Held> taken;
  {
    std::lock_guard lock(held_lock);
    taken = std::exchange(held, std::nullopt);
  }
  if (!taken) return;
  auto saved = saved_remote();
  if (!saved || saved->host != taken->host || saved->port != taken->port) return;
  auto link = connect(*saved);
  if (!link) return;
  const bool cleared = plugin::token_clear(*link).has_value();
  common::log::info(kTarget, "server.token: the token Play sent was cleared", {{"code", cleared ? "cleared" : "not_cleared"}});
}

bool Shared::current(std::uint64_t id, std::uint64_t tag) const {
  return play_id.load() == id && tokens->session() == tag;
}

PlayOutcome Shared::run_play(std::uint64_t id, const Remote& server, const Request& request, std::stop_token stop) {
  auto failed = [](ServerError error) { return PlayOutcome{PlayOutcomeKind::Failed, error, std::nullopt}; };
  const auto tag = tokens->session();
  if (!tag) return failed(ServerError::SignedOut);
  auto link = connect(server);
  if (!link) return failed(link.error());
  if (auto info = plugin::info(*link); !info) return failed(info_error(info.error()));
  if (!current(id, *tag)) return {};

  std::optional<ServerError> play_error_found;
  if (request.target) {
    std::optional<std::string> text;
    {
      const auto deadline = utc_now() + std::chrono::seconds(300);
      std::lock_guard lock(held_lock);
      if (held && held->tag == *tag && held->host == server.host && held->port == server.port && held->expires &&
          *held->expires > deadline)
        text = held->text;
    }
    if (!text) {
      auto fetched = tokens->fetch(std::move(stop));
      if (!fetched) play_error_found = fetched.error();
      else if (fetched->tag != *tag) play_error_found = ServerError::PlayNoSession;
      else text = token::TokenFile::text(tokens->api_url(), fetched->token, fetched->expires_at);
    }
    if (text) {
      // The play id check and the token delivery under play_lock; the wait
      // for the target is not.
      std::unique_lock lock(play_lock);
      if (!current(id, *tag)) return {};
      auto played = cs2_local_server::play::play(*link, *text, *request.target, *clock, [&lock](cs2_local_server::play::PlayStage stage) {
        if (stage != cs2_local_server::play::PlayStage::Token && lock.owns_lock()) lock.unlock();
      });
      if (lock.owns_lock()) lock.unlock();
      if (played) {
        std::lock_guard again(play_lock);
        if (!current(id, *tag)) return {};
        hold(server, *text, *tag);
      } else {
        play_error_found = play_error(played.error());
        using cs2_local_server::play::PlayError;
        using cs2_local_server::play::Reason;
        const auto& e = played.error();
        const bool refused_token =
            (e.kind == PlayError::Kind::Refused && (e.reason == Reason::TokenRefused || e.reason == Reason::PlayNoSession)) ||
            (e.kind == PlayError::Kind::Plugin && e.plugin.kind == PluginError::Kind::CommandTooLong);
        if (refused_token) {
          {
            std::lock_guard held_guard(held_lock);
            if (held && held->text == *text) held.reset();
          }
          common::log::info(kTarget, "server.play: the server's session did not take the token",
                            {{"code", code_of(*play_error_found)}});
        }
      }
    }
  }

  if (!request.launch) {
    if (play_error_found) return failed(*play_error_found);
    return {PlayOutcomeKind::Handed, std::nullopt, std::nullopt};
  }
  if (auto info = where_is(*link, request.steam_id); info && on_server(*info)) {
    clear_joining();
    return {PlayOutcomeKind::OnServer, play_error_found, std::nullopt};
  }
  const bool layer_ready = layer->refresh();
  std::lock_guard lock(play_lock);
  if (!current(id, *tag)) return {};
  if (layer_ready && opener->open_steam_connect(server.host, server.port, server.join_password)) {
    std::lock_guard mark(joining_lock);
    joining_mark = Launched{server.host, Clock::now(), server.port};
    return {PlayOutcomeKind::Opened, play_error_found, std::nullopt};
  }
  std::optional<std::string_view> password;
  if (server.join_password) password = *server.join_password;
  auto line = cs2_server_link::command::connect_console(server.host, server.port, password);
  if (!line) return failed(play_error_found.value_or(ServerError::BadAddress));
  core::server::ConnectCommand command{server.join_password ? cs2_server_link::command::mask(*line, *server.join_password) : *line,
                                       *line};
  {
    std::lock_guard mark(joining_lock);
    joining_mark = Launched{server.host, Clock::now(), server.port};
  }
  return {PlayOutcomeKind::Connect, play_error_found, std::move(command)};
}

void Shared::start_worker() {
  std::shared_ptr<Worker> fresh;
  {
    std::lock_guard lock(worker_lock);
    if (worker && !worker->has_ended()) return;
    fresh = std::make_shared<Worker>();
    worker = fresh;
  }
  auto self = shared_from_this();
  const bool started = spawner("qorva-server-token", [self, fresh] {
    run_worker(self, fresh);
    std::lock_guard lock(self->worker_lock);
    if (self->worker == fresh) self->worker.reset();
  });
  if (!started) {
    // Nothing will ever end this worker: the slot is freed for the next start.
    std::lock_guard lock(worker_lock);
    if (worker == fresh) worker.reset();
  }
}

void Shared::run_worker(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Worker>& worker) {
  std::optional<Task> task;
  auto stopped = [&worker] {
    std::lock_guard lock(worker->stop_lock);
    return worker->stop;
  };
  while (!stopped()) {
    shared->setup->refresh();
    const auto tag = shared->tokens->session();
    if (!tag) break;
    const auto server = shared->saved_remote();
    if (!task || !server || task->remote != *server || task->tag != *tag) {
      if (task) {
        task->token->forget();
        common::log::info(kTarget, "server.token: the token was cleared", {{"code", "cleared"}});
        task.reset();
      }
      if (server) {
        if (shared->blocked(*server))
          common::log::info(kTarget, "server.start: the server's password was refused before; not tried",
                            {{"code", "refused_password"}});
        else
          shared->test_and_keep(*server, true);
        task = Task{*server, first_token(shared, *server, *tag), *tag, 0, false};
      }
    }
    if (task && task->token->due(utc_now(), Clock::now())) {
      task->token->set_asking();
      auto fetched = shared->tokens->fetch(worker->stopping.get_token());
      // Cut short by the stop: no failure of the server's.
      if (!fetched && stopped()) break;
      bool quick_retry = false;
      bool delivered = false;
      if (!fetched) {
        task->token->failed(code_of(fetched.error()), Clock::now());
        shared->set_status(task->remote, state::RemoteProblem{fetched.error()});
        common::log::warn(kTarget, "server.token: the API did not give a token", {{"code", code_of(fetched.error())}});
        quick_retry = fetched.error() == ServerError::ApiUnreachable;
      } else if (fetched->tag == task->tag) {
        task->token->renewed(fetched->token, fetched->expires_at, Clock::now());
        const auto& problem = task->token->problem();
        if (!problem) {
          delivered = true;
          common::log::info(kTarget, "server.token: the token was sent", {{"code", "ok"}});
          auto known = shared->status(task->remote);
          if (!known || !std::holds_alternative<state::RemoteProblem>(*known)) shared->test_and_keep(task->remote, true);
        } else {
          auto [error, word] = problem->kind == token::TokenProblem::Kind::Plugin
                                   ? delivery_error(problem->plugin)
                                   : std::pair{ServerError::Unreachable, std::string("-")};
          shared->set_status(task->remote, state::RemoteProblem{error});
          common::log::warn(kTarget, "server.token: the server did not take the token",
                            {{"code", code_of(error)}, {"plugin_code", word}});
          quick_retry = link_failed(*problem);
        }
      }
      if (delivered) {
        task->sent = true;
      } else if (fetched && fetched->tag != task->tag) {
        // Fetched under another session: dropped, the next round starts anew.
      } else if (!task->sent && task->tries <= 5 && quick_retry) {
        ++task->tries;
        task->token = first_token(shared, task->remote, task->tag);
        common::log::info(kTarget, "server.token: the first token did not get through; it is tried again shortly",
                          {{"code", "retry"}, {"tries", std::to_string(task->tries)}});
      }
    }
    if (worker->rest(shared->rest_period)) break;
  }
  if (task) {
    task->token->forget();
    common::log::info(kTarget, "server.token: the token was cleared", {{"code", "cleared"}});
  }
  {
    std::lock_guard lock(worker->ended_lock);
    worker->ended = true;
  }
  worker->done.notify_all();
}

// ---- the service ----

DesktopServer::DesktopServer(const core::LauncherConfig& config, Handles handles) {
  local::LocalServer::Parts parts{handles.setup,  handles.setup->dir(), handles.finder, handles.tokens,
                                  handles.opener, handles.layer,         handles.game,
                                  [store = handles.setup] { store->refresh(); }};
  auto made = local::LocalServer::for_this_computer(config, std::move(parts));
  if (made) {
    local_ = std::move(*made);
  } else {
    reason_ = made.error();
    common::log::info(kTarget, "setup.addons: no local server on this computer", {{"reason", std::string(reason_name(reason_))}});
  }
  shared_ = std::make_shared<Shared>();
  shared_->opener = std::move(handles.opener);
  shared_->tokens = std::move(handles.tokens);
  shared_->clock = std::make_shared<cs2_local_server::play::SystemClock>();
  shared_->setup = std::move(handles.setup);
  shared_->cs2_health = std::move(handles.cs2_health);
  shared_->layer = std::move(handles.layer);
  shared_->spawner = [](std::string_view name, std::function<void()> body) {
    return local::spawn(name, std::move(body), "a thread of the game server did not start");
  };
}

DesktopServer::~DesktopServer() = default;

bool DesktopServer::local_chosen() const {
  return std::holds_alternative<core::setup::LocalServer>(shared_->setup->memory().setup.server);
}

bool DesktopServer::remote_chosen() const {
  return std::holds_alternative<core::setup::RemoteServer>(shared_->setup->memory().setup.server);
}

core::server::ServerState DesktopServer::state() const {
  const auto choice = shared_->setup->memory().setup.server;
  const bool updating = shared_->cs2_health->load() == 2;
  if (std::holds_alternative<core::setup::NoServer>(choice)) return state::NotChosen{};
  if (std::holds_alternative<core::setup::LocalServer>(choice)) {
    if (!local_) return state::Unavailable{reason_};
    auto now = local_->state();
    if (std::holds_alternative<state::Stopped>(now) && updating) return state::Failed{{}, ServerError::Cs2Updating};
    return now;
  }
  if (updating) return state::Failed{{}, ServerError::Cs2Updating};
  auto server = shared_->saved_remote();
  if (!server) return state::NotChosen{};
  if (shared_->blocked(*server)) return state::RemoteProblem{ServerError::RefusedPassword};
  return shared_->status(*server).value_or(state::Starting{});
}

core::server::PlayState DesktopServer::play_state() const {
  if (local_ && local_chosen()) return local_->play_state();
  std::lock_guard lock(shared_->play_state_lock);
  return shared_->play;
}

std::optional<core::server::UnavailableReason> DesktopServer::local_available() const {
  const bool found = shared_->layer->refresh();
  if (!local_) return reason_;
  if (found) return std::nullopt;
  return core::server::UnavailableReason::NoLayer;
}

void DesktopServer::prepare() {
  if (local_) {
    local_->prepare();
    return;
  }
  common::log::info(kTarget, "setup.addons: no local server on this computer", {{"code", "unavailable"}});
}

void DesktopServer::start() {
  const auto choice = shared_->setup->memory().setup.server;
  if (std::holds_alternative<core::setup::LocalServer>(choice)) {
    if (local_) local_->start();
  } else if (std::holds_alternative<core::setup::RemoteServer>(choice)) {
    shared_->start_worker();
  }
}

void DesktopServer::stop() {
  if (local_) local_->stop();
}

void DesktopServer::repair() {
  if (local_ && local_chosen()) local_->repair();
}

void DesktopServer::check_feed() {
  if (local_ && local_chosen()) local_->check_feed();
}

void DesktopServer::shutdown() {
  if (local_) local_->shutdown();
  {
    std::lock_guard lock(shared_->play_lock);
    {
      std::lock_guard play(shared_->play_state_lock);
      shared_->play_id.fetch_add(1);
      shared_->play = play_state::Idle{};
    }
    shared_->clear_joining();
  }
  shared_->shutdown_stop.request();
  std::shared_ptr<Worker> worker;
  {
    std::lock_guard lock(shared_->worker_lock);
    worker = shared_->worker;
  }
  bool in_time = true;
  if (worker) {
    {
      std::lock_guard lock(worker->stop_lock);
      worker->stop = true;
    }
    worker->stopping.request_stop();
    worker->wake.notify_all();
    std::unique_lock ended(worker->ended_lock);
    in_time = worker->done.wait_for(ended, std::chrono::seconds(8), [&worker] { return worker->ended; });
  }
  {
    std::lock_guard lock(shared_->play_lock);
    shared_->clear_held();
  }
  {
    std::lock_guard lock(shared_->connect_command_lock);
    shared_->connect_command.reset();
  }
  common::log::info(kTarget, "server.stop: what the launcher owns was stopped", {{"code", in_time ? "ok" : "timeout"}});
}

std::expected<std::string, ServerError> DesktopServer::test_remote(const std::string& host, std::uint16_t port,
                                                                   const core::ports::RemoteSecret& secret) {
  auto address = core::setup::address::parse_address(host, std::to_string(port));
  if (!address) return std::unexpected(address.error());
  return shared_->test_and_keep(Remote{address->host, secret.rcon_password, secret.join_password, address->port}, false);
}

std::expected<std::string, ServerError> DesktopServer::retest_remote() {
  auto server = shared_->saved_remote();
  if (!server) return std::unexpected(ServerError::Unreachable);
  return shared_->test_and_keep(*server, false);
}

core::server::Presence DesktopServer::presence(std::optional<std::uint64_t> steam_id) const {
  using core::server::Presence;
  if (local_chosen()) return local_ ? local_->presence() : Presence::Away;
  {
    std::lock_guard lock(shared_->play_state_lock);
    if (const auto* working = std::get_if<play_state::Working>(&shared_->play); working && working->starting)
      return Presence::Launching;
  }
  auto server = shared_->saved_remote();
  if (!server) return Presence::Away;
  const Presence fallback = shared_->joining(*server) ? Presence::Joining : Presence::Away;
  if (shared_->blocked(*server)) return fallback;
  auto link = shared_->connect(*server);
  if (!link) return fallback;
  if (auto info = where_is(*link, steam_id); info && on_server(*info)) {
    shared_->clear_joining();
    return Presence::OnServer;
  }
  return fallback;
}

core::server::LaunchKind DesktopServer::launch_kind() const {
  const bool needs_layer = shared_->layer->bottle_only();
  const bool known = shared_->layer->layer().has_value();
  bool paste = needs_layer && !known;
  if (remote_chosen()) {
    if (auto server = shared_->saved_remote(); server && server->join_password) {
      const std::string& password = *server->join_password;
      bool usable = !password.empty();
      for (unsigned char c : password)
        if (!std::isalnum(c) && c != '-' && c != '_') usable = false;
      paste = !(usable && (!needs_layer || known));
    }
  }
  return paste ? core::server::LaunchKind::ConnectCommand : core::server::LaunchKind::StartGame;
}

core::ports::Played DesktopServer::play(core::ports::PlayRequest request) {
  using core::ports::PlayProblem;
  const auto choice = shared_->setup->memory().setup.server;
  if (std::holds_alternative<core::setup::LocalServer>(choice)) {
    if (!local_) return std::unexpected(PlayProblem::Unavailable);
    local_->play(request);
    return {};
  }
  if (!std::holds_alternative<core::setup::RemoteServer>(choice)) return std::unexpected(PlayProblem::Unavailable);
  auto server = shared_->saved_remote();
  if (!server) {
    const bool reopened = shared_->setup->update([](core::setup::SetupFile& record) { record.done = false; });
    common::log::warn(kTarget, "server.play: the self-hosted server's password is gone; the setup asks again",
                      {{"code", "refused_password"}, {"reopened", reopened ? "true" : "false"}});
    return std::unexpected(PlayProblem::NeedsSetup);
  }
  std::uint64_t id = 0;
  std::stop_token stop;
  {
    std::lock_guard lock(shared_->play_state_lock);
    shared_->play = play_state::Working{request.launch};
    stop = shared_->shutdown_stop.token();
    id = shared_->play_id.fetch_add(1) + 1;
    std::lock_guard command(shared_->connect_command_lock);
    shared_->connect_command.reset();
  }
  auto settle = [shared = shared_, id](core::server::PlayState settled, std::optional<core::server::ConnectCommand> command,
                                       std::string_view code) {
    std::lock_guard lock(shared->play_state_lock);
    if (shared->play_id.load() != id) return;
    if (command) {
      std::lock_guard pending(shared->connect_command_lock);
      shared->connect_command = std::move(command);
    }
    shared->play = std::move(settled);
    common::log::info(kTarget, "server.play: the request ended", {{"code", std::string(code)}});
  };
  auto checked = Request::of(request);
  if (!checked) {
    // An id that could reach a console command unchecked: nothing is sent.
    settle(play_state::Failed{checked.error()}, std::nullopt, code_of(checked.error()));
    return {};
  }
  const bool started = shared_->spawner("qorva-play", [shared = shared_, id, remote = *server, req = std::move(*checked), settle,
                                                      stop] {
    PlayOutcome outcome = shared->run_play(id, remote, req, stop);
    switch (outcome.kind) {
      case PlayOutcomeKind::Failed:
        settle(play_state::Failed{*outcome.error}, std::nullopt, code_of(*outcome.error));
        return;
      case PlayOutcomeKind::Dropped: settle(play_state::Idle{}, std::nullopt, "dropped"); return;
      default: break;
    }
    std::string_view code = outcome.kind == PlayOutcomeKind::Opened   ? "ok"
                            : outcome.kind == PlayOutcomeKind::Connect ? "connect_command"
                            : outcome.kind == PlayOutcomeKind::Handed  ? "handed"
                                                                       : "on_server";
    core::server::PlayState settled = play_state::Idle{};
    if (outcome.kind == PlayOutcomeKind::Connect) settled = play_state::Connect{};
    std::string error_code;
    if (outcome.error) {
      settled = play_state::Failed{*outcome.error};
      error_code = code_of(*outcome.error);
      code = error_code;
    }
    settle(std::move(settled), std::move(outcome.command), code);
  });
  if (!started) {
    // A play that never runs must not hold off every later one.
    std::lock_guard lock(shared_->play_state_lock);
    if (shared_->play_id.load() == id) shared_->play = play_state::Idle{};
  }
  return {};
}

std::optional<core::server::ConnectCommand> DesktopServer::take_connect_command() {
  if (local_ && local_chosen()) return local_->take_connect_command();
  std::optional<core::server::ConnectCommand> taken;
  {
    std::lock_guard lock(shared_->connect_command_lock);
    taken = std::exchange(shared_->connect_command, std::nullopt);
  }
  std::lock_guard lock(shared_->play_state_lock);
  if (taken && std::holds_alternative<play_state::Connect>(shared_->play)) shared_->play = play_state::Idle{};
  return taken;
}

std::optional<std::filesystem::path> DesktopServer::home() const {
  if (local_ && local_chosen()) return local_->home();
  return std::nullopt;
}

std::optional<cs2_server_link::plugin::Info> DesktopServer::last_info() const {
  if (local_ && local_chosen()) return local_->last_info();
  return std::nullopt;
}

}  // namespace tovrin::desktop::server
