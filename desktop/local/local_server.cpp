/*
 * Keeps a game server on this computer behind one worker thread and answers the rest of the
 * program from a shared record. Callers queue numbered commands; the worker takes them one at a
 * time, ticks the task in between, and the outcome is read back from the shared state. A play
 * request gets its own thread, which asks the worker for a start, waits for Ready, then plays the
 * target and opens the game if asked. A newer play, a stop or a shutdown raises the play id, and a
 * run with an older id gives up.
 */
#include "desktop/local/local_server.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "common/log.hpp"
#include "common/overloaded.hpp"
#include "cs2-local-server/feed_http.hpp"
#include "cs2-local-server/ownership.hpp"
#include "cs2-server-link/command.hpp"
#include "cs2-server-link/paths.hpp"
#include "desktop/layer.hpp"
#include "desktop/local/feed_addons.hpp"
#include "desktop/local/request.hpp"
#include "desktop/local/task.hpp"
#include "desktop/logging.hpp"

namespace tovrin::desktop::local {

namespace srv = core::server;
namespace sf = cs2_server_link::state_file;
namespace own_file = cs2_local_server::state_file;
using std::chrono::milliseconds;
using std::chrono::seconds;

// ---- the channel ----

bool Channel::send(std::uint64_t generation, Command command) {
  {
    std::lock_guard lock(mutex_);
    // False means the command was not queued, so a caller must not wait for its reply.
    if (receiver_gone_ || senders_gone_) return false;
    queue_.emplace_back(generation, std::move(command));
  }
  ready_.notify_one();
  return true;
}

// Queued commands go first: one is handed out even when the deadline has passed, and Disconnected
// is answered once the queue has been drained.
Channel::Received Channel::receive(std::optional<Moment> deadline) {
  std::unique_lock lock(mutex_);
  auto ready = [&] { return !queue_.empty() || senders_gone_; };
  if (deadline) {
    if (!ready_.wait_until(lock, *deadline, ready)) return Timeout{};
  } else {
    ready_.wait(lock, ready);
  }
  if (queue_.empty()) return Disconnected{};
  auto next = std::move(queue_.front());
  queue_.pop_front();
  return next;
}

void Channel::sender_gone() {
  {
    std::lock_guard lock(mutex_);
    senders_gone_ = true;
  }
  ready_.notify_all();
}

void Channel::receiver_gone() {
  // Declared outside the locked block, so the dropped commands and the replies they hold are
  // destroyed after the mutex is released.
  std::deque<std::pair<std::uint64_t, Command>> dropped;
  {
    std::lock_guard lock(mutex_);
    receiver_gone_ = true;
    dropped.swap(queue_);
  }
}

// ---- the adapters ----

void SystemClock::sleep(std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); }

Timestamp SystemClock::utc() {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

std::expected<cs2_server_link::Rcon, cs2_server_link::LinkError> RconConnect::connect(const std::string& host,
                                                                                      std::uint16_t port,
                                                                                      const std::string& password) {
  return cs2_server_link::Rcon::connect(host, port, password, milliseconds(2000));
}

// Starts a detached thread. Nobody joins it, so the body must own or share all it uses. False
// means the body never ran. The name is cut to fit: "qorva-local-server" becomes
// "qorva-local-ser".
bool spawn(std::string_view name, std::function<void()> body, std::string_view failure) {
  try {
    // The system keeps at most 15 bytes of a thread's name.
    std::thread thread([thread_name = std::string(name.substr(0, 15)), body = std::move(body)] {
      ::pthread_setname_np(::pthread_self(), thread_name.c_str());
      body();
    });
    thread.detach();
    return true;
  } catch (const std::system_error& e) {
    common::log::error(kLogTarget, failure, {{"error", e.what()}});
    return false;
  }
}

// ---- the shared record ----

srv::ServerState Shared::get() const {
  std::lock_guard lock(state_lock);
  return state;
}

// Publishes the state and wakes the waiting plays. Stopped and Failed also clear the joining mark,
// the join watch and the last info. The locks are taken one after another, so for a moment a
// reader can see Stopped with the old marks still set.
void Shared::set(srv::ServerState next) {
  const bool ended = std::holds_alternative<srv::state::Stopped>(next) || std::holds_alternative<srv::state::Failed>(next);
  {
    std::lock_guard lock(state_lock);
    state = std::move(next);
  }
  changed.notify_all();
  if (!ended) return;
  {
    std::lock_guard lock(joining_lock);
    joining_since.reset();
  }
  {
    std::lock_guard lock(watch_lock);
    join_watch.opened_at.reset();
  }
  {
    std::lock_guard lock(info_lock);
    last_info.reset();
  }
}

// Ends a play only while its id is the latest: if play 4 settles after play 5 began, nothing
// changes. The command is stored before the state, both under play_lock, so whoever sees Connect
// there finds the command in place.
bool Shared::settle(std::uint64_t id, srv::PlayState next, std::optional<srv::ConnectCommand> command) {
  std::lock_guard lock(play_lock);
  if (play_id != id) return false;
  if (command) {
    std::lock_guard c(connect_lock);
    connect_command = std::move(command);
  }
  play = std::move(next);
  return true;
}

bool Shared::joining() const {
  std::lock_guard lock(joining_lock);
  if (!joining_since) return false;
  const auto now = clock->now();
  // Whole seconds, rounded down: 179.9 s counts as 179 and still joins, 180 s clears the mark. A
  // clock reading before the mark counts as age 0.
  const auto age = now > *joining_since ? std::chrono::duration_cast<seconds>(now - *joining_since).count() : 0;
  if (age < 180) return true;
  joining_since.reset();
  return false;
}

// All three values must match, so a server that comes back with another start time, port or
// password is tried again. Only the last refused server is remembered.
bool Shared::refuses(const cs2_server_link::ServerState& record) const {
  std::lock_guard lock(refused_lock);
  return refused && refused->started_at == record.started_at && refused->port == record.port &&
         refused->rcon_password == record.rcon_password;
}

void Shared::note_refused(const cs2_server_link::ServerState& record) {
  std::lock_guard lock(refused_lock);
  refused = RefusedServer{record.started_at, record.port, record.rcon_password};
}

// Drops the request in hand: the raised id makes a running play fail its next current() check.
// joining_lock is taken before play_lock, as in open_game(), so a play is either dropped before it
// opens the game or has its joining mark cleared here.
void Shared::end_request() {
  {
    std::lock_guard j(joining_lock);
    std::lock_guard p(play_lock);
    ++play_id;
    play = srv::play_state::Idle{};
    {
      std::lock_guard c(connect_lock);
      connect_command.reset();
    }
    joining_since.reset();
    std::lock_guard w(watch_lock);
    join_watch.opened_at.reset();
  }
  changed.notify_all();
}

// ---- the worker ----

namespace {

// An idle task without its layer is refused before anything is prepared. The server then starts by
// itself only when the preparation succeeded, the stored choice is present and true, and there is
// a session.
void prepare_then_maybe_start(Task& task) {
  if (task.idle() && !task.layer_ready()) {
    task.refuse();
    return;
  }
  if (!task.prepare()) return;
  auto choice = task.local_choice();
  if (choice && *choice && task.tokens().session()) task.start();
}

}  // namespace

void run(std::unique_ptr<Task> task, std::shared_ptr<Channel> channel, std::shared_ptr<Shared> shared) {
  // A deadline of now makes the first receive time out at once when the queue is empty, so the
  // task ticks without waiting a period.
  auto next_tick = std::chrono::steady_clock::now();
  for (;;) {
    auto received = channel->receive(next_tick);
    if (std::holds_alternative<Channel::Timeout>(received)) {
      task->tick();
      // Counted from the end of the tick, so a slow tick does not leave others piled up behind it.
      next_tick = std::chrono::steady_clock::now() + task->period();
      continue;
    }
    // The loop's one way out. A Shutdown command stops the server, but the loop goes on until the
    // senders are gone.
    if (std::holds_alternative<Channel::Disconnected>(received)) {
      task->stop("shutdown");
      channel->receiver_gone();
      return;
    }
    auto [number, command] = std::move(std::get<0>(received));
    // A shutdown raises the generation from 0 to 1, so a Start queued with 0 is dropped here.
    // Shutdown is exempt, so that one overtaken by a second shutdown still gets its answer.
    if (number < shared->current_generation() && !std::holds_alternative<command::Shutdown>(command)) {
      common::log::info(kLogTarget, "server.stop: a command given before the shutdown was dropped", {{"code", "dropped"}});
      continue;
    }
    task->set_generation(number);
    std::visit(common::Overloaded{
                   [&](command::Prepare&) { prepare_then_maybe_start(*task); },
                   [&](command::StartForPlay& c) {
                     // The reply goes out after the start was asked for, so the play waiting on it
                     // does not judge the state from before its own command.
                     task->start_asked(std::nullopt);
                     if (c.reply) c.reply->send({});
                   },
                   [&](command::Start& c) { task->start_asked(std::move(c.reply)); },
                   [&](command::Stop& c) {
                     // Stopping is shown and the caller answered before the stop itself, which may
                     // outlast the caller's wait. If the stop leaves Stopping in place, the
                     // earlier state is put back, so that the record does not stay there.
                     const auto before = shared->get();
                     if (task->own_mode()) shared->set(srv::state::Stopping{});
                     if (c.reply) c.reply->send({});
                     task->stop("stop");
                     if (std::holds_alternative<srv::state::Stopping>(shared->get())) shared->set(before);
                   },
                   [&](command::Repair&) {
                     if (task->repair()) prepare_then_maybe_start(*task);
                   },
                   [&](command::CheckFeed&) { task->check_feed(); },
                   [&](command::Shutdown& c) {
                     task->stop("shutdown");
                     // True when the task no longer runs a server of its own after the stop;
                     // shutdown() reads false as "not_stopped".
                     c.reply.send(!task->own_mode());
                   },
                   [&](command::Look&) { task->tick(); },
               },
               command);
    // A command can bring the next tick forward but not put it off: due in 10 s with a period now
    // of 1 s, it moves to 1 s; due in 1 s with a period of 10 s, it stays.
    next_tick = std::min(next_tick, std::chrono::steady_clock::now() + task->period());
  }
}

// ---- the handle ----

std::expected<std::unique_ptr<LocalServer>, srv::UnavailableReason> LocalServer::for_this_computer(
    const core::LauncherConfig& config, Parts parts) {
  using Build = core::Channel;
  // Whatever the configuration or the parts lack gives NoFeed, and these checks come before the
  // worker thread exists, so a refusal leaves nothing to stop.
  if (config.channel == Build::Dev) return std::unexpected(srv::UnavailableReason::NoFeed);
  if (!config.release_url || !config.plugin_public_key) return std::unexpected(srv::UnavailableReason::NoFeed);
  auto key = cs2_local_server::feed::FeedKey::parse(*config.plugin_public_key);
  if (!key) return std::unexpected(srv::UnavailableReason::NoFeed);
  const bool staging = config.channel == Build::Staging;
  auto base = cs2_local_server::feed::HttpFetch::base_for(*config.release_url, staging);
  if (!base) return std::unexpected(srv::UnavailableReason::NoFeed);
  if (!parts.state_dir) return std::unexpected(srv::UnavailableReason::NoFeed);
  auto client = cs2_local_server::feed::HttpFetch::client_for(config.version);
  if (!client) return std::unexpected(srv::UnavailableReason::NoFeed);
  const auto channel = staging ? cs2_server_link::Channel::Nightly : cs2_server_link::Channel::Stable;

  auto shared = std::make_shared<Shared>();
  shared->state_path = cs2_server_link::paths::state_path(*parts.state_dir, channel);
  shared->home_path = cs2_server_link::paths::home_path(*parts.state_dir, channel);
  // One counter serves the handle, the worker and the addon downloads. A download sees a shutdown
  // through it while the worker is still busy and cannot take the next command.
  shared->generation = std::make_shared<std::atomic<std::uint64_t>>(0);
  shared->opener = parts.opener;
  shared->game = parts.game;
  shared->clock = std::make_shared<SystemClock>();
  shared->connect = std::make_shared<RconConnect>();
  shared->layer = parts.layer;
  shared->procs = own_file::SysProcs::for_this_computer();
  // A process id can be used again by the system, so the start time is kept with it to tell this
  // process from a later one.
  shared->own_pid = static_cast<std::uint32_t>(::getpid());
  shared->own_started_at = shared->procs->start_time(shared->own_pid);

  std::optional<fs::path> user_home;
  if (const char* home = std::getenv("HOME"); home && *home) user_home = fs::path(home);

  auto addons = std::make_unique<FeedAddons>(*base, client, shared->generation, shared->home_path, std::move(*key), channel);
  TaskParts task_parts{parts.store,
                       parts.refresh_setup,
                       parts.finder,
                       parts.tokens,
                       std::make_unique<cs2_local_server::process::SystemLauncher>(),
                       std::make_unique<cs2_local_server::port::SystemPorts>(),
                       std::move(addons),
                       shared,
                       *parts.state_dir,
                       user_home,
                       channel};
  auto task = std::make_unique<Task>(std::move(task_parts));

  auto server = std::unique_ptr<LocalServer>(new LocalServer());
  server->home_ = shared->home_path;
  server->shared_ = shared;
  auto pipe = std::make_shared<Channel>();
  server->sender_ = std::make_shared<Sender>(pipe);
  // The task moves into the thread; when the thread cannot start the channel
  // refuses every command from then on.
  auto holder = std::make_shared<std::unique_ptr<Task>>(std::move(task));
  // The task sits in a shared holder because std::function needs a body that can be copied, and a
  // unique_ptr cannot be. If the thread fails to start, the handle is still returned and its sends
  // answer false.
  if (!spawn("qorva-local-server", [holder, pipe, shared] { run(std::move(*holder), pipe, shared); }))
    pipe->receiver_gone();
  return server;
}

// Joins no thread: the worker and the plays are detached and keep what they use alive through
// shared pointers.
LocalServer::~LocalServer() = default;

srv::ServerState LocalServer::state() const { return shared_->get(); }

srv::PlayState LocalServer::play_state() const {
  std::lock_guard lock(shared_->play_lock);
  return shared_->play;
}

namespace {

// The generation is read under the sender's lock, the same one under which shutdown() raises it
// and queues its command. So no command sent here with the new number can stand ahead of the
// Shutdown.
bool send_with(Sender& sender, const std::atomic<std::uint64_t>& generation, Command command) {
  std::lock_guard lock(sender.lock);
  return sender.channel->send(generation.load(), std::move(command));
}

}  // namespace

void LocalServer::prepare() { send_with(*sender_, *shared_->generation, command::Prepare{}); }
void LocalServer::repair() { send_with(*sender_, *shared_->generation, command::Repair{}); }
void LocalServer::check_feed() { send_with(*sender_, *shared_->generation, command::CheckFeed{}); }

void LocalServer::start() {
  auto [tx, rx] = reply_channel<Unit>();
  // Waits at most two seconds and ignores the answer; how the start went is read from state().
  if (send_with(*sender_, *shared_->generation, command::Start{std::move(tx)})) rx.wait_for(milliseconds(2000));
}

void LocalServer::stop() {
  // Comes first, so a play still waiting for the server gives up and does not go on to open the
  // game.
  shared_->end_request();
  auto [tx, rx] = reply_channel<Unit>();
  if (send_with(*sender_, *shared_->generation, command::Stop{std::move(tx)})) rx.wait_for(milliseconds(2000));
}

// Asks the worker to stop within a time limit and, when it does not confirm, ends the server
// processes itself, provided the state file shows that this very process owns them.
void LocalServer::shutdown() {
  shared_->end_request();
  auto [tx, rx] = reply_channel<bool>();
  bool sent = false;
  {
    std::lock_guard lock(sender_->lock);
    // Raised and sent under one lock, so commands queued earlier carry a lower number and the
    // worker skips them on its way to this one.
    const auto next = shared_->generation->fetch_add(1) + 1;
    sent = sender_->channel->send(next, command::Shutdown{std::move(tx)});
  }
  shared_->shutdown_stop.request();
  std::optional<bool> answer;
  // Waits five sixths of the limit and leaves the rest for the fallback below: of 6 s, 5 s go to
  // the worker's answer.
  if (sent) answer = rx.wait_for(std::chrono::duration_cast<milliseconds>(shutdown_limit_ - shutdown_limit_ / 6));
  const std::string outcome = !answer ? "timeout" : *answer ? "ok" : "not_stopped";
  if (outcome != "ok") {
    const auto f = sf::read_file(shared_->state_path);
    if (f.kind == cs2_server_link::FileState::Kind::Present) {
      const auto& r = f.record;
      // The record must name this process by id and start time and point to the same home. If the
      // own start time is unknown, the test fails and no process is ended, so another program's
      // server is left alone.
      if (r.owner == cs2_server_link::Owner::Launcher && r.owner_pid == shared_->own_pid && shared_->own_started_at &&
          r.owner_started_at == shared_->own_started_at && r.layout == cs2_server_link::Layout::Home &&
          own_file::lexical(r.home) == own_file::lexical(shared_->home_path)) {
        auto pids = own_file::server_processes(*shared_->procs, r.home, cs2_server_link::Layout::Home);
        const auto ended = own_file::end_server_processes(*shared_->procs, r.home, cs2_server_link::Layout::Home, pids);
        own_file::clear_leftover(shared_->state_path, r);
        common::log::warn(kLogTarget, "server.stop: the local task did not answer the shutdown; its server was ended",
                          {{"code", "timeout"}, {"ended", std::to_string(ended)}});
      }
    }
  }
  // Without an answer the worker may not have published an end, so it is done here. After
  // "not_stopped" the worker's own state stands.
  if (outcome == "timeout") shared_->set(srv::state::Stopped{});
  common::log::info(kLogTarget, "server.stop: the local server's shutdown ended", {{"code", outcome}});
}

// Goes from the cheapest evidence to the dearest: the play state, the joining mark, then a
// connection to the server, tried only in Ready. That connection can hold up the caller.
srv::Presence LocalServer::presence() const {
  {
    std::lock_guard lock(shared_->play_lock);
    // starting holds the request's launch flag, so a play that does not open the game is not
    // reported as Launching.
    if (auto* w = std::get_if<srv::play_state::Working>(&shared_->play); w && w->starting) return srv::Presence::Launching;
  }
  const srv::Presence fallback = shared_->joining() ? srv::Presence::Joining : srv::Presence::Away;
  if (!std::holds_alternative<srv::state::Ready>(shared_->get())) return fallback;
  auto record = sf::read(shared_->state_path);
  if (!record || shared_->refuses(*record)) return fallback;
  auto link = shared_->connect->connect(record->host, record->port, record->rcon_password);
  if (!link) {
    // Noting the refusal keeps later calls from trying the same password again, and Look makes the
    // worker tick without waiting for its period.
    if (link.error().kind == cs2_server_link::LinkError::Kind::Refused) {
      shared_->note_refused(*record);
      send_with(*sender_, *shared_->generation, command::Look{});
    }
    return fallback;
  }
  if (someone_is_there(*link)) {
    // The join has ended in success. With the mark left in place, a player who leaves soon after
    // would still be shown as Joining.
    std::lock_guard lock(shared_->joining_lock);
    shared_->joining_since.reset();
    return srv::Presence::OnServer;
  }
  return fallback;
}

std::optional<cs2_server_link::plugin::Info> LocalServer::last_info() const {
  std::lock_guard lock(shared_->info_lock);
  return shared_->last_info;
}

// Hands the command out once. The two locks are taken in turn and not nested, because settle()
// holds play_lock while it takes connect_lock, and the opposite nesting could deadlock.
std::optional<srv::ConnectCommand> LocalServer::take_connect_command() {
  std::optional<srv::ConnectCommand> taken;
  {
    std::lock_guard lock(shared_->connect_lock);
    taken = std::exchange(shared_->connect_command, std::nullopt);
  }
  std::lock_guard lock(shared_->play_lock);
  // Only Connect goes back to Idle; a newer play's Working or a Failed stays.
  if (taken && std::holds_alternative<srv::play_state::Connect>(shared_->play)) shared_->play = srv::play_state::Idle{};
  return taken;
}

// ---- plays ----

bool someone_is_there(cs2_server_link::Rcon& link) {
  // A failed query counts as nobody there.
  auto info = cs2_server_link::plugin::info(link);
  return info && info->humans != 0;
}

namespace {

struct Failed {
  srv::ServerError error;
};
// The game's connection was opened by the program, so the user has nothing to enter.
struct Opened {};
struct Connect {
  srv::ConnectCommand command;
};
// The request asked for no launch, and its work on the server is done.
struct Handed {};
struct OnServer {};
// The request was overtaken, or its start command was not queued or not answered.
struct Dropped {};
// The server came to rest in a state that is neither Ready nor a failure, such as Stopped; the
// play ends without an error.
struct NotReady {};
using Outcome = std::variant<Failed, Opened, Connect, Handed, OnServer, Dropped, NotReady>;
// play_error is the target's failure in a run that still went on to the game; settle() shows it in
// place of the success.
struct PlayOutcome {
  Outcome outcome;
  std::optional<srv::ServerError> play_error;
};

// One request on its own thread. id and generation are fixed when play() is called, so after a
// shutdown its commands carry an old number and the worker drops them.
struct PlayRun {
  std::shared_ptr<Shared> shared;
  std::shared_ptr<Sender> sender;
  std::uint64_t id = 0;
  std::uint64_t generation = 0;

  bool current() const {
    std::lock_guard lock(shared->play_lock);
    return shared->play_id == id;
  }

  std::expected<cs2_server_link::Rcon, srv::ServerError> connect_once(const cs2_server_link::ServerState& record) {
    // A server known to refuse its recorded password is not asked again. A fresh refusal is noted
    // and the worker told to look; other connection errors become Unreachable.
    if (shared->refuses(record)) return std::unexpected(srv::ServerError::PasswordOverridden);
    auto link = shared->connect->connect(record.host, record.port, record.rcon_password);
    if (link) return std::move(*link);
    if (link.error().kind == cs2_server_link::LinkError::Kind::Refused) {
      shared->note_refused(record);
      std::lock_guard lock(sender->lock);
      sender->channel->send(generation, command::Look{});
      return std::unexpected(srv::ServerError::PasswordOverridden);
    }
    return std::unexpected(srv::ServerError::Unreachable);
  }

  // None: the program opened the game's connection itself.
  std::expected<std::optional<srv::ConnectCommand>, std::optional<srv::ServerError>> open_game(std::uint16_t port) {
    // Both questions are settled before joining_lock is taken, so that lock is not held during a
    // search. running must be read before the opening, which may itself start the game.
    const bool layer = shared->layer && shared->layer->refresh();
    const bool running = shared->game && shared->game->running();
    std::lock_guard j(shared->joining_lock);
    // The empty error means the request was dropped, as opposed to a failure to show. joining_lock
    // stays held from here until the marks are set, so end_request() cannot slip in between.
    if (!current()) return std::unexpected(std::nullopt);
    std::optional<srv::ConnectCommand> answer;
    // Without a usable layer or opener, or when the opening fails, the user gets a console line to
    // enter.
    bool opened = layer && shared->opener && shared->opener->open_steam_connect("127.0.0.1", port, std::nullopt);
    if (!opened) {
      auto line = cs2_server_link::command::connect_console("127.0.0.1", port, std::nullopt);
      if (!line) return std::unexpected(srv::ServerError::BadAddress);
      answer = srv::ConnectCommand{*line, *line};
    }
    // Read under joining_lock, which set() takes after it publishes an end. An end before this
    // read sets no mark; one after it has set() clear the mark once the lock is free.
    const auto state = shared->get();
    std::optional<Moment> opened_at;
    if (!std::holds_alternative<srv::state::Stopped>(state) && !std::holds_alternative<srv::state::Failed>(state)) {
      const auto now = shared->clock->now();
      shared->joining_since = now;
      // Set only when the game was not running before and the program opened it itself.
      if (!running && !answer) opened_at = now;
    }
    std::lock_guard w(shared->watch_lock);
    shared->join_watch = JoinWatch{opened_at, std::nullopt, std::nullopt, 0, port};
    return answer;
  }

  PlayOutcome run(const server::Request& request) {
    {
      auto [tx, rx] = reply_channel<Unit>();
      bool sent;
      {
        std::lock_guard lock(sender->lock);
        sent = sender->channel->send(generation, command::StartForPlay{std::move(tx)});
      }
      // This wait has no limit of its own; the 180 s below start after the worker's answer.
      if (!sent || !rx.wait()) return {Dropped{}, std::nullopt};
    }
    const auto deadline = shared->clock->now() + seconds(180);
    {
      std::unique_lock lock(shared->state_lock);
      // Takes play_lock under state_lock, so no code may take state_lock while it holds play_lock.
      if (!current()) return {Dropped{}, std::nullopt};
      for (;;) {
        const auto& s = shared->state;
        if (!std::holds_alternative<srv::state::Preparing>(s) && !std::holds_alternative<srv::state::Starting>(s)) break;
        if (shared->clock->now() >= deadline) return {Failed{srv::ServerError::Timeout}, std::nullopt};
        // The play id changes under another lock, so its wake-up can fall just before this wait
        // begins. The 50 ms bound makes the loop check the id and the deadline again anyway.
        shared->changed.wait_for(lock, milliseconds(50));
        if (!current()) return {Dropped{}, std::nullopt};
      }
      if (auto* f = std::get_if<srv::state::PrepareFailed>(&shared->state)) return {Failed{f->error}, std::nullopt};
      if (auto* f = std::get_if<srv::state::Failed>(&shared->state)) return {Failed{f->error}, std::nullopt};
      if (!std::holds_alternative<srv::state::Ready>(shared->state)) return {NotReady{}, std::nullopt};
    }
    if (!current()) return {Dropped{}, std::nullopt};
    auto record = sf::read(shared->state_path);
    // Ready without a readable record is taken as a server that has exited.
    if (!record) return {Failed{srv::ServerError::Exited}, std::nullopt};
    // A failed connection is not yet the end: it matters to the target, but a launch without one
    // still opens the game.
    auto link = connect_once(*record);
    if (!current()) return {Dropped{}, std::nullopt};
    std::optional<srv::ServerError> play_error;
    if (request.target) {
      if (!link) {
        play_error = link.error();
      } else {
        auto played = cs2_local_server::play::play(*link, std::nullopt, *request.target, *shared->clock,
                                                   [](cs2_local_server::play::PlayStage) {});
        if (!played) play_error = server::play_error(played.error());
      }
    }
    // With nothing to launch, the target's failure is the whole result. With a launch, the game is
    // opened all the same and the error travels along.
    if (request.target && play_error && !request.launch) return {Failed{*play_error}, std::nullopt};
    if (!request.launch) return current() ? PlayOutcome{Handed{}, std::nullopt} : PlayOutcome{Dropped{}, std::nullopt};
    // A player already on the server needs no second opening of the game.
    if (link && someone_is_there(*link)) {
      std::lock_guard lock(shared->joining_lock);
      shared->joining_since.reset();
      return {OnServer{}, play_error};
    }
    auto opened = open_game(record->port);
    if (!opened) {
      if (!opened.error()) return {Dropped{}, std::nullopt};
      // The earlier error wins: Unreachable from the target followed by BadAddress from the
      // opening is shown as Unreachable.
      return {Failed{play_error.value_or(*opened.error())}, play_error};
    }
    if (!*opened) return {Opened{}, play_error};
    return {Connect{std::move(**opened)}, play_error};
  }
};

// Turns an outcome into the play state and a log code. Failed and Connect set a state of their
// own; the others leave Idle, unless a play_error is carried along.
void settle(PlayRun& run, PlayOutcome outcome) {
  srv::PlayState next = srv::play_state::Idle{};
  std::string code;
  std::optional<srv::ConnectCommand> command;
  std::visit(common::Overloaded{
                 [&](Failed& f) {
                   next = srv::play_state::Failed{f.error};
                   code = srv::code(f.error);
                 },
                 [&](Opened&) { code = "ok"; },
                 [&](Connect& c) {
                   next = srv::play_state::Connect{};
                   code = "connect_command";
                   command = std::move(c.command);
                 },
                 [&](Handed&) { code = "handed"; },
                 [&](OnServer&) { code = "on_server"; },
                 [&](Dropped&) { code = "dropped"; },
                 [&](NotReady&) { code = "not_ready"; },
             },
             outcome.outcome);
  // A Connect outcome with a target error is shown as Failed, yet its command is still stored and
  // can be taken.
  if (outcome.play_error && !std::holds_alternative<Failed>(outcome.outcome)) {
    next = srv::play_state::Failed{*outcome.play_error};
    code = srv::code(*outcome.play_error);
  }
  // A request that was overtaken changes nothing and logs nothing.
  if (run.shared->settle(run.id, std::move(next), std::move(command)))
    common::log::info(kLogTarget, "server.play: the request on the local server ended", {{"code", code}});
}

}  // namespace

void LocalServer::play(const core::ports::PlayRequest& request) {
  // Read before the play is registered: a shutdown from here on makes this number old, and the
  // worker then drops the start this play asks for.
  const std::uint64_t generation = shared_->generation->load();
  std::uint64_t id = 0;
  {
    std::lock_guard lock(shared_->play_lock);
    // The new id, Working and the cleared command go in under play_lock together, so a command of
    // the earlier play cannot be left to this one.
    id = ++shared_->play_id;
    shared_->play = srv::play_state::Working{request.launch};
    std::lock_guard c(shared_->connect_lock);
    shared_->connect_command.reset();
  }
  shared_->changed.notify_all();
  // Checked after the id is raised, so a bad request also ends the play before it and shows its
  // own error.
  auto checked = server::Request::of(request);
  auto run = std::make_shared<PlayRun>(PlayRun{shared_, sender_, id, generation});
  if (!checked) {
    // An id that could reach a console command unchecked is never sent.
    settle(*run, PlayOutcome{Failed{checked.error()}, std::nullopt});
    return;
  }
  if (!spawn("qorva-play-local", [run, req = std::move(*checked)] { settle(*run, run->run(req)); })) {
    // No thread will settle this play, so Working is taken back here, unless a newer request
    // already owns the state.
    std::lock_guard lock(shared_->play_lock);
    if (shared_->play_id == id) shared_->play = srv::play_state::Idle{};
  }
}

}  // namespace tovrin::desktop::local
