/*
 * Runs the life of the local server as a state machine: nothing held (Idle), a server that is only
 * watched (Found), or one this launcher answers for (OwnServer, first Booting, then Up). tick
 * moves it on by itself, and start, stop, repair and check_feed move it on request. A handler
 * takes the Own out of the mode and must put it back, stop it or let it go. The state file on disk
 * is shared with other programs, so look and ownership read it anew before a server is followed,
 * started or ended. Slow steps are followed by a look at shutdown_came, and results reach the
 * handle through the shared record.
 */
#include "desktop/local/task.hpp"

#include <system_error>

#include "common/log.hpp"
#include "cs2-local-server/home.hpp"
#include "cs2-local-server/local.hpp"
#include "cs2-local-server/ownership.hpp"
#include "cs2-server-link/paths.hpp"
#include "desktop/layer.hpp"
#include "desktop/logging.hpp"

namespace tovrin::desktop::local {

namespace sf = cs2_server_link::state_file;
namespace own_file = cs2_local_server::state_file;
namespace srv = core::server;
using cs2_local_server::feed::SetupCode;
using cs2_server_link::FileState;
using cs2_server_link::Layout;
using cs2_server_link::Owner;
using cs2_server_link::Phase;
using cs2_server_link::plugin::Info;
using cs2_server_link::plugin::PluginError;
using std::chrono::seconds;
using Record = cs2_server_link::ServerState;
using srv::ServerError;

namespace {

std::string code_of(ServerError e) { return std::string(srv::code(e)); }

// Start time, port and password must all match, so a server that was restarted, or whose file now
// holds a new password, is not taken for the one that refused.
bool names_refusal(const Refusal& r, const Record& s) {
  return r.started_at == s.started_at && r.port == s.port && r.rcon_password == s.rcon_password;
}

// Rounds down, and gives 0 when the second moment is not later. A span of 4.9 s counts as 4, so a
// test for "<= 4" holds until 5 full seconds have passed.
std::int64_t whole_seconds(Moment from, Moment to) {
  if (to <= from) return 0;
  return std::chrono::duration_cast<seconds>(to - from).count();
}

ServerError setup_error(SetupCode c) {
  switch (c) {
    case SetupCode::Offline: return ServerError::Offline;
    case SetupCode::NoRelease: return ServerError::NoRelease;
    case SetupCode::Signature: return ServerError::Signature;
    case SetupCode::DiskFull: return ServerError::DiskFull;
    case SetupCode::WriteDenied: return ServerError::WriteDenied;
    case SetupCode::FileMissing: return ServerError::FileMissing;
  }
  return ServerError::WriteDenied;
}

// std::errc has no entry for a used-up quota, so EDQUOT is compared by its raw value. Both cases
// are shown as a full disk.
bool storage_full(const std::error_code& e) {
  return e == std::errc::no_space_on_device || e.value() == EDQUOT;
}

// The plugin failures that end a boot at once, with the error they show.
std::optional<ServerError> unusable_plugin(const PluginError& e) {
  switch (e.kind) {
    case PluginError::Kind::PluginMissing: return ServerError::PluginMissing;
    case PluginError::Kind::PluginTooOld: return ServerError::PluginTooOld;
    case PluginError::Kind::PluginTooNew: return ServerError::LauncherTooOld;
    // Of the link failures NoAnswer alone is final. The others, like the kinds not listed, give
    // nothing, and boot_tick then goes on asking until its time limit.
    case PluginError::Kind::Link:
      if (e.link.kind == cs2_server_link::LinkError::Kind::NoAnswer) return ServerError::PluginTooOld;
      return std::nullopt;
    default: return std::nullopt;
  }
}

ServerError start_error(const cs2_local_server::local::StartError& e) {
  using K = cs2_local_server::local::StartError::Kind;
  using CK = cs2_local_server::command::CommandError::Kind;
  using HK = cs2_local_server::home::HomeError::Kind;
  switch (e.kind) {
    case K::Command:
      if (e.command.kind == CK::NoProgram) return ServerError::Cs2Missing;
      if (e.command.kind == CK::NoDrive) return ServerError::LayerNoDrive;
      return ServerError::Exited;
    case K::NoAddons: return ServerError::FileMissing;
    case K::PortBusy: return ServerError::PortBusy;
    case K::SteamclientMissing: return ServerError::SteamclientMissing;
    case K::HomeInUse: return ServerError::WriteDenied;
    case K::Password: return ServerError::Exited;
    case K::Home:
      switch (e.home.kind) {
        case HK::NoLinks: return ServerError::NoLinks;
        case HK::WriteFailed: return ServerError::WriteDenied;
        case HK::DiskFull: return ServerError::DiskFull;
        case HK::UnusableFile: return ServerError::FileMissing;
        case HK::Cs2Missing: return ServerError::Cs2Missing;
        case HK::AddonsMissing: return ServerError::FileMissing;
      }
      return ServerError::WriteDenied;
    // Without an io error the state file failed for a reason outside the file system, so neither
    // the disk nor the write rights are blamed.
    case K::StateFile:
      if (storage_full(e.io)) return ServerError::DiskFull;
      if (e.io) return ServerError::WriteDenied;
      return ServerError::Exited;
    case K::Spawn: return ServerError::Exited;
    case K::Busy: return ServerError::Exited;
  }
  return ServerError::Exited;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// clock_, connect_ and procs_ read parts.shared, so they must be declared before shared_, which
// moves it away; own_pid_ and own_started_at_ read shared_ and must come after it.
Task::Task(TaskParts parts)
    : state_dir_(parts.state_dir),
      state_path_(cs2_server_link::paths::state_path(parts.state_dir, parts.channel)),
      home_path_(cs2_server_link::paths::home_path(parts.state_dir, parts.channel)),
      user_home_(std::move(parts.user_home)),
      store_(std::move(parts.store)),
      refresh_setup_(std::move(parts.refresh_setup)),
      finder_(std::move(parts.finder)),
      tokens_(std::move(parts.tokens)),
      clock_(parts.shared->clock),
      connect_(parts.shared->connect),
      launcher_(std::move(parts.launcher)),
      ports_(std::move(parts.ports)),
      procs_(parts.shared->procs),
      addons_(std::move(parts.addons)),
      shared_(std::move(parts.shared)),
      own_pid_(shared_->own_pid),
      own_started_at_(shared_->own_started_at),
      channel_(parts.channel) {}

// Fast while a change is expected soon: an own server that still boots, or a watched one whose
// Found asked for it. The null test covers a mode whose Own was moved out.
std::chrono::seconds Task::period() const {
  if (const auto* o = std::get_if<mode::OwnServer>(&mode_); o && o->own && std::holds_alternative<Booting>(o->own->phase))
    return fast_period_;
  if (const auto* f = std::get_if<mode::Found>(&mode_); f && f->fast) return fast_period_;
  return slow_period_;
}

bool Task::layer_ready() { return shared_->layer->refresh(); }

// Leaves Idle behind when there is an own server, and the caller then has to put it back or end
// it. Another mode is restored unchanged, so asking does not lose a watched server.
std::unique_ptr<Own> Task::take_own() {
  auto m = std::exchange(mode_, mode::Idle{});
  if (auto* o = std::get_if<mode::OwnServer>(&m)) return std::move(o->own);
  mode_ = std::move(m);
  return nullptr;
}

// Empty means that the setup chooses no local server. The bool inside is the autostart choice, so
// "!local_choice()" stays false for a local server with autostart off.
std::optional<bool> Task::local_choice() const {
  auto setup = store_->load();
  if (const auto* local = std::get_if<core::setup::LocalServer>(&setup.server)) return local->autostart;
  return std::nullopt;
}

// Callers take the tail before they pass the Own to stop_own or reset it, since the lines live in
// the process that goes with it.
std::vector<std::string> Task::log_tail(const Own& own) const { return own.process.tail(20); }

// ---- the tick ----

void Task::tick() {
  // install hands this number to the addons, so a feed read during this tick belongs to the
  // generation seen at its start.
  generation_ = shared_->current_generation();
  if (!local_choice()) {
    not_chosen();
    return;
  }
  // From here the mode is Idle until a branch sets it again. A branch that returns without
  // put_back or a new mode has given the server up.
  auto m = std::exchange(mode_, mode::Idle{});
  if (std::holds_alternative<mode::Idle>(m)) {
    idle_tick();
  } else if (auto* o = std::get_if<mode::OwnServer>(&m)) {
    auto own = std::move(o->own);
    // A stop put off because the state file was unreadable comes before all other work on the
    // server. The pair is moved out and reset first, since stop_own stores a new one if the file
    // still cannot be read.
    if (own->pending_stop) {
      auto pending = std::move(*own->pending_stop);
      own->pending_stop.reset();
      stop_own(std::move(own), pending.first, std::move(pending.second));
      return;
    }
    const bool booting = std::holds_alternative<Booting>(own->phase);
    // Null means that still_own already ended the server, let it go or put it back, and has set
    // the mode and the shown state as needed.
    own = still_own(std::move(own), booting);
    if (!own) return;
    own->process.tick();
    if (own->process.exit()) {
      exited(std::move(own), booting);
      return;
    }
    if (booting) boot_tick(std::move(own));
    else up_tick(std::move(own));
  } else {
    // A watched server is judged afresh on each tick. Followed needs nothing more here; after
    // Nothing or Blocked the mode stays Idle, and only the shown state is left to set.
    auto r = look();
    if (std::holds_alternative<look::Nothing>(r)) show(srv::state::Stopped{});
    else if (auto* b = std::get_if<look::Blocked>(&r)) show(srv::state::Failed{{}, b->error});
  }
}

// Runs on each tick while the setup chooses no local server. The retry times are dropped so that
// no planned start survives the change of choice. A watched server is just forgotten, while an own
// one is stopped.
void Task::not_chosen() {
  start_retry_at_.reset();
  feed_retry_at_.reset();
  auto m = std::exchange(mode_, mode::Idle{});
  if (std::holds_alternative<mode::Found>(m)) {
    show(srv::state::Stopped{});
  } else if (auto* o = std::get_if<mode::OwnServer>(&m)) {
    common::log::info(kLogTarget, "server.stop: the setup no longer chooses a local server", {{"code", "not_chosen"}});
    auto own = std::move(o->own);
    // A stop that was already pending keeps its own reason and follow-up, so a server waiting to
    // end with a failure still shows that failure and not a plain stop.
    if (own->pending_stop) {
      auto pending = std::move(*own->pending_stop);
      own->pending_stop.reset();
      stop_own(std::move(own), pending.first, std::move(pending.second));
    } else {
      stop_own(std::move(own), "not_chosen", after::Stopped{});
    }
  }
}

void Task::idle_tick() {
  // The first idle tick reads the state file, to find a server that was there before this worker.
  // Later idle ticks skip this, because look sets looked_.
  if (!looked_) {
    auto r = look();
    if (auto* b = std::get_if<look::Blocked>(&r)) show(srv::state::Failed{{}, b->error});
    // look may have followed a server. A blocked look leaves the mode Idle, and the checks below
    // still run.
    if (!idle()) return;
  }
  // refuse also clears both retry times, so a planned start does not fire later without being
  // planned again.
  if (!shared_->layer->refresh()) {
    refuse();
    return;
  }
  // Only the no-layer state is replaced once a layer is back. Another shown state, such as a
  // failure, stays until something new happens.
  auto shown = shared_->get();
  if (auto* u = std::get_if<srv::state::Unavailable>(&shown); u && u->reason == srv::UnavailableReason::NoLayer) {
    common::log::info(kLogTarget, "server.start: a layer was found for the setup's CS2 folder", {{"code", "layer"}});
    show(srv::state::Stopped{});
  }
  const auto now = clock_->now();
  // Set while the server waits for an update. Only newly installed addons lead to a start, since
  // the ones already there were not ready. A failed or unchanged read moves the next one to 600 s
  // after this tick's time.
  if (feed_retry_at_ && now >= *feed_retry_at_) {
    auto r = read_feed();
    if (r && r->kind == cs2_local_server::feed::InstalledKind::New) {
      // Cleared here as well, because start can return before it reaches its own clearing of the
      // retry times.
      feed_retry_at_.reset();
      start();
    } else {
      feed_retry_at_ = now + seconds(600);
    }
    return;
  }
  // start clears this time and sets it again, 60 s ahead, while CS2 is still being updated, which
  // gives one attempt a minute.
  if (start_retry_at_ && now >= *start_retry_at_) start();
}

void Task::boot_tick(std::unique_ptr<Own> own) {
  // A missing session does not end a server that still boots; up_tick is where it does.
  if (auto session = tokens_->session()) keep_token(*own, *session);
  const auto now = clock_->now();
  // After a first refusal the server is left alone for 5 s. Refused at 10.0 s, it is put back at
  // 14.9 s (4 whole seconds) and asked again from 15.0 s on.
  if (own->refused_at && whole_seconds(*own->refused_at, now) <= 4) {
    put_back(std::move(own));
    return;
  }
  auto a = ask(own->state);
  // The question may have taken a while. During a shutdown its answer is dropped and the server
  // put back, so that the stop finds it in the mode.
  if (shutdown_came()) {
    put_back(std::move(own));
    return;
  }
  if (std::holds_alternative<answer::Refused>(a)) {
    // The second refusal is final. Other answers in between do not clear refused_at, so the two
    // need not follow each other directly.
    if (own->refused_at) {
      refused_own(std::move(own));
      return;
    }
    common::log::info(kLogTarget,
                      "server.start: RCON refused the password while the server boots; asked once more in a few seconds",
                      {{"code", "password_overridden"}});
    own->refused_at = now;
    put_back(std::move(own));
    return;
  }
  const auto started = std::get<Booting>(own->phase).started_at;
  if (auto* f = std::get_if<answer::PluginFailed>(&a)) {
    // A plugin that is missing or of the wrong version does not change by waiting, so the boot
    // ends here without using up its time.
    if (auto error = unusable_plugin(f->error)) {
      const std::string c = code_of(*error);
      common::log::warn(kLogTarget, "server.start: the plugin is not usable", {{"code", c}});
      auto tail = log_tail(*own);
      stop_own(std::move(own), c, after::Fail{std::move(tail), *error});
      return;
    }
  }
  // A plugin failure that may pass is treated like no connection. A boot begun at 0 s is still
  // waited for at 179 s and fails with Timeout at the first tick from 180 s on.
  if (std::holds_alternative<answer::NoConnection>(a) || std::holds_alternative<answer::PluginFailed>(a)) {
    if (whole_seconds(started, now) < 180) {
      put_back(std::move(own));
      return;
    }
    common::log::warn(kLogTarget, "server.start: the server did not answer", {{"code", "timeout"}});
    auto tail = log_tail(*own);
    stop_own(std::move(own), "timeout", after::Fail{std::move(tail), ServerError::Timeout});
    return;
  }
  const Info& info = std::get<answer::Answered>(a).info;
  // The server has answered, so a state file that could not be marked is only logged. The copy in
  // memory moves on to Running in either case.
  if (auto marked = own_file::set_running(state_path_, own_file::Claim::of(own->state), info.version); !marked) {
    common::log::warn(kLogTarget, "server.start: the state file was not marked running",
                      {{"error", marked.error().io ? marked.error().io.message() : "the file changed or went"}});
  }
  own->state.phase = Phase::Running;
  own->state.plugin = info.version;
  // An answering plugin that is not ready needs newer addons. The server is stopped, and the
  // follow-up plans the next feed read for idle_tick.
  if (info.ready) {
    common::log::info(kLogTarget, "server.start: the server is ready", {{"code", "ready"}, {"plugin", info.version}});
    show(srv::state::Ready{own->state.port});
    own->phase = Up{};
    put_back(std::move(own));
  } else {
    common::log::info(kLogTarget, "server.start: the plugin waits for an update", {{"code", "waiting_for_update"}});
    stop_own(std::move(own), "waiting_for_update", after::WaitForUpdate{});
  }
}

void Task::up_tick(std::unique_ptr<Own> own) {
  // A running server is tied to a signed-in session: without one it is stopped before anything is
  // asked of it.
  auto session = tokens_->session();
  if (!session) {
    stop_own(std::move(own), "signed_out", after::Stopped{});
    return;
  }
  keep_token(*own, *session);
  // keep_token may have waited for the API, so a shutdown is looked for again before the server is
  // asked.
  if (shutdown_came()) {
    put_back(std::move(own));
    return;
  }
  // The shared record may already hold a refusal of this password. Looking there first avoids
  // sending the password once more.
  if (shared_->refuses(own->state)) {
    refused_own(std::move(own));
    return;
  }
  auto a = ask(own->state);
  if (shutdown_came()) {
    put_back(std::move(own));
    return;
  }
  if (std::holds_alternative<answer::Refused>(a)) {
    refused_own(std::move(own));
    return;
  }
  if (auto* an = std::get_if<answer::Answered>(&a); an && !an->info.ready) {
    common::log::info(kLogTarget, "server.stop: the plugin waits for an update", {{"code", "waiting_for_update"}});
    stop_own(std::move(own), "waiting_for_update", after::WaitForUpdate{});
    return;
  }
  // The first silent tick sets the start of the silence and the later ones measure from it. Until
  // hung says it was too long, the shown state stays as it is.
  if (std::holds_alternative<answer::NoConnection>(a)) {
    auto& up = std::get<Up>(own->phase);
    const auto now = clock_->now();
    if (!up.silent_since) up.silent_since = now;
    if (own_file::hung(*up.silent_since, now)) {
      common::log::warn(kLogTarget, "server.stop: the server has not answered for a minute", {{"code", "timeout"}});
      auto tail = log_tail(*own);
      stop_own(std::move(own), "timeout", after::Fail{std::move(tail), ServerError::Timeout});
      return;
    }
    put_back(std::move(own));
    return;
  }
  // Whatever got a connection counts as a sign of life, a plugin failure included. The fresh Up
  // drops silent_since, so a later silence is measured from its own beginning.
  own->phase = Up{};
  show(srv::state::Ready{own->state.port});
  put_back(std::move(own));
}

// ---- starting ----

void Task::show_starting() {
  show(srv::state::Starting{});
  // Tells start_asked that Starting came from this attempt, so that it may take it back.
  shown_starting_ = true;
  // The caller is answered as soon as Starting is shown, and does not wait for the addons, the
  // token or the process.
  if (reply_) {
    reply_->send({});
    reply_.reset();
  }
}

void Task::start_failed(ServerError error) {
  common::log::warn(kLogTarget, "server.start: the server was not started", {{"code", code_of(error)}});
  show(srv::state::Failed{{}, error});
}

// Wraps start for a caller that waits. The reply is sent once: by show_starting when the attempt
// gets that far, otherwise here after an early return.
void Task::start_asked(std::optional<ReplyTx<Unit>> reply) {
  const auto before = shared_->get();
  shown_starting_ = false;
  reply_ = std::move(reply);
  start();
  if (reply_) {
    reply_->send({});
    reply_.reset();
  }
  // start can end with no server while Starting is still shown, for example when a shutdown made
  // look give up. The state from before the attempt is then shown again.
  if (shown_starting_ && idle() && std::holds_alternative<srv::state::Starting>(shared_->get())) show(before);
  shown_starting_ = false;
}

void Task::start() {
  // A Start lets a server that refused its password be asked one more time. look uses up
  // ask_again, while start_asked stays set, so repeated Starts do not send the same password again
  // and again.
  if (refusal_ && !refusal_->start_asked) {
    refusal_->ask_again = true;
    refusal_->start_asked = true;
  }
  if (auto* o = std::get_if<mode::OwnServer>(&mode_)) {
    auto& own = *o->own;
    const auto session = tokens_->session();
    if (own.pending_stop) {
      const auto& why = own.pending_stop->first;
      // A Start cancels a pending "stop" in any case, and a pending "shutdown" or "signed_out"
      // only when a session is there. Other reasons, such as "timeout" or "repair", stay in force.
      if (why == "stop" || (session && (why == "shutdown" || why == "signed_out"))) {
        own.pending_stop.reset();
        common::log::info(kLogTarget, "server.start: a Start; the server is kept and its pending stop dropped",
                          {{"code", "kept"}});
        // The token file belongs to whoever owns the state file, so a token is written only after
        // ownership has said it is still ours.
        if (session && ownership(own) == Verdict::Ours) keep_token(own, *session);
      }
    }
  }
  // A watched server counts as well as an own one: while either is there, no second one is
  // started.
  if (!idle()) {
    common::log::info(kLogTarget, "server.start: a server is already there", {{"code", "running"}});
    return;
  }
  if (refresh_setup_) refresh_setup_();
  const auto setup = store_->load();
  if (!std::holds_alternative<core::setup::LocalServer>(setup.server)) return;
  // Even without a layer a server that already runs can be followed, so the state file is looked
  // at first. When it blocks the start, its error is shown before refuse runs, and refuse then
  // leaves that error standing.
  if (!shared_->layer->refresh()) {
    auto r = look();
    if (auto* b = std::get_if<look::Blocked>(&r)) {
      start_failed(b->error);
      refuse();
    } else if (std::holds_alternative<look::Nothing>(r)) {
      refuse();
    }
    return;
  }
  // Cleared only when a real attempt begins. The checks below plan a new time where waiting can
  // help.
  start_retry_at_.reset();
  feed_retry_at_.reset();
  if (!setup.cs2_folder) {
    start_failed(ServerError::Cs2Missing);
    return;
  }
  const fs::path cs2 = *setup.cs2_folder;
  const auto health = finder_->check_saved(cs2);
  // An update of CS2 passes by itself, so this failure plans another start in 60 s, which
  // idle_tick carries out.
  if (health == 2) {
    start_retry_at_ = clock_->now() + seconds(60);
    start_failed(ServerError::Cs2Updating);
    return;
  }
  if (health == 1) {
    // The path is forgotten, so that the next start reports the missing folder at once. When the
    // setup cannot be saved, this is only logged.
    const bool saved = store_->update([](core::setup::SetupFile& f) { f.cs2_folder.reset(); });
    common::log::warn(kLogTarget, "server.start: the remembered CS2 folder is gone", {{"saved", saved ? "true" : "false"}});
    start_failed(ServerError::Cs2Missing);
    return;
  }
  // Checked before the addons are prepared, so that nothing is downloaded for a server that could
  // not get a token.
  if (!tokens_->session()) {
    start_failed(ServerError::SignedOut);
    return;
  }
  show_starting();
  // Installed addons are enough to start with, so the feed read is limited to one an hour and its
  // result ignored: 3599 s after the last read it is skipped, at 3600 s it is done. Without
  // addons, prepare has to succeed.
  if (addons_->current()) {
    if (!feed_read_at_ || whole_seconds(*feed_read_at_, clock_->now()) >= 3600) (void)read_feed();
  } else if (!prepare()) {
    return;
  }
  if (shutdown_came()) {
    show(srv::state::Stopped{});
    return;
  }
  // Read after the slow preparation, since another program may have started a server meanwhile.
  // Followed means that there is one to use, or that a shutdown came, and the start ends quietly.
  auto r = look();
  if (auto* b = std::get_if<look::Blocked>(&r)) {
    start_failed(b->error);
    return;
  }
  if (std::holds_alternative<look::Followed>(r)) return;
  // Asked for only once it is clear that a server will be started.
  auto token = fetch_token();
  if (shutdown_came()) {
    show(srv::state::Stopped{});
    return;
  }
  if (!token) {
    start_failed(token.error());
    return;
  }
  spawn(cs2, *token, true);
}

// Starts the process and holds it as Booting, or sorts the failure. `retry` allows one new
// preparation of the addons; the nested call passes false, so a second failure of that kind is
// reported and the recursion ends.
void Task::spawn(const fs::path& cs2, const server::FetchedToken& token, bool retry) {
  using K = cs2_local_server::local::StartError::Kind;
  show(srv::state::Starting{});
  const std::string api = tokens_->api_url();
  cs2_local_server::local::StartRequest request;
  request.token = cs2_local_server::token::TokenFile::text(api, token.token, token.expires_at);
  request.user_home = user_home_;
  request.state_dir = state_dir_;
  request.cs2_install = cs2;
  request.map = "de_mirage";
  request.channel = channel_;
  request.owner = Owner::Launcher;
  auto started = cs2_local_server::local::start(flavour_, *launcher_, *ports_, procs_, request);
  if (started) {
    auto& [process, record] = *started;
    process.hide(token.token);
    cs2_local_server::token::ServerToken keeper(
        std::make_unique<cs2_local_server::token::FileSink>(std::vector<fs::path>{record.token_file()}), api,
        token.expires_at);
    common::log::info(kLogTarget, "server.start: the server was started",
                      {{"code", "spawned"}, {"port", std::to_string(record.port)}});
    // The fields are filled by position. A field put into the middle of Own shifts the values here
    // and in adopt.
    auto own = std::unique_ptr<Own>(new Own{Booting{clock_->now()}, std::move(process), record, std::move(keeper),
                                            token.tag, std::nullopt, std::nullopt, std::nullopt, false, false, false});
    mode_ = mode::OwnServer{std::move(own)};
    return;
  }
  const auto& error = started.error();
  // Busy, or a state file that already exists, means that another start came first, between our
  // look and this call. That is no failure: the file is looked at again and its server followed.
  const bool taken = error.kind == K::Busy || (error.kind == K::StateFile && error.io == std::errc::file_exists);
  if (taken) {
    auto r = look();
    // The other server's file is gone again already, so the launcher goes back to Stopped and does
    // not try once more by itself.
    if (std::holds_alternative<look::Nothing>(r)) {
      common::log::info(kLogTarget, "server.start: the state file was taken", {{"code", "busy"}});
      show(srv::state::Stopped{});
    } else if (auto* b = std::get_if<look::Blocked>(&r)) {
      start_failed(b->error);
    }
    return;
  }
  const bool incomplete = error.kind == K::NoAddons ||
                          (error.kind == K::Home && error.home.kind == cs2_local_server::home::HomeError::Kind::AddonsMissing);
  if (incomplete && retry) {
    common::log::info(kLogTarget, "server.start: the addons are not whole; they are prepared again", {{"code", "file_missing"}});
    // An idle prepare leaves Stopped on display, which is why spawn shows Starting again at its
    // top. When prepare fails it has shown its own state, and nothing is added here.
    if (prepare()) spawn(cs2, token, false);
    return;
  }
  common::log::warn(kLogTarget, "server.start: the start was refused",
                    {{"reason", std::string(cs2_local_server::local::reason_word(error))}});
  // A layer that went away can be the cause of a refused start. It is checked again, and its
  // absence shown in place of the start error.
  if (error.kind != K::HomeInUse && idle() && !shared_->layer->refresh()) {
    refuse();
    return;
  }
  start_failed(start_error(error));
}

// Shows a server without holding it. Without an answer, or after a plugin failure that may pass,
// the state stays Starting; `fast` makes period use the short wait.
void Task::watch(const Record& record, const std::optional<Answer>& answer, bool fast) {
  srv::ServerState next = srv::state::Starting{};
  if (answer) {
    if (auto* a = std::get_if<answer::Answered>(&*answer)) {
      if (a->info.ready) next = srv::state::Ready{record.port};
      else next = srv::state::WaitingForUpdate{};
    } else if (auto* f = std::get_if<answer::PluginFailed>(&*answer)) {
      if (auto error = unusable_plugin(f->error)) next = srv::state::Failed{{}, *error};
    }
  }
  if (!std::holds_alternative<mode::Found>(mode_)) {
    common::log::info(kLogTarget, "server.start: a server another program started is used",
                      {{"code", "used"},
                       {"layout", std::string(cs2_server_link::layout_name(record.layout))},
                       {"owner", std::string(cs2_server_link::owner_name(record.owner))}});
  }
  mode_ = mode::Found{fast};
  show(std::move(next));
}

void Task::exited(std::unique_ptr<Own> own, bool booting) {
  auto tail = log_tail(*own);
  // Checked while the Own still exists, as both calls need its record. When the file is another
  // server's, it and the files beside it are left.
  if (ownership(*own) == Verdict::Ours) own_file::clear_leftover(state_path_, own->state);
  own.reset();
  common::log::warn(kLogTarget, booting ? "server.start: the server ended while starting" : "server.stop: the server ended by itself",
                    {{"code", "exited"}});
  show(srv::state::Failed{std::move(tail), ServerError::Exited});
}

// ---- stopping ----

void Task::stop(const std::string& why) {
  // Dropped first, since idle_tick would otherwise start the server again after the stop.
  start_retry_at_.reset();
  feed_retry_at_.reset();
  auto m = std::exchange(mode_, mode::Idle{});
  if (std::holds_alternative<mode::Idle>(m)) {
    show(srv::state::Stopped{});
  } else if (auto* o = std::get_if<mode::OwnServer>(&m)) {
    stop_own(std::move(o->own), why, after::Stopped{});
  } else {
    // A watched server is put back and goes on running: only a server held as an Own is ended by
    // this call.
    mode_ = std::move(m);
    common::log::info(kLogTarget, "server.stop: the server is another program's; it is not stopped",
                      {{"code", "not_ours"}, {"why", why}});
  }
}

// Consumes the Own. It ends the server and shows the follow-up, lets the server go when another
// program took it over, or puts it back with the stop pending. Callers have already taken the
// server out of the mode, so after an ended stop the mode is Idle.
void Task::stop_own(std::unique_ptr<Own> own, const std::string& why, After after) {
  const Verdict verdict = ownership(*own);
  if (verdict == Verdict::HandedOver) {
    let_go(std::move(own));
    return;
  }
  if (verdict == Verdict::Other) {
    common::log::info(kLogTarget,
                      "server.stop: the state file is about another server; this launcher's own is stopped through its process, the file left",
                      {{"code", "state_file"}, {"why", why}});
  } else if (verdict == Verdict::Unreadable && !own->adopted) {
    common::log::warn(kLogTarget,
                      "server.stop: the state file cannot be read; the server this launcher started is stopped anyway, the file left",
                      {{"code", "state_file"}, {"why", why}});
  } else if (verdict == Verdict::Unreadable) {
    // With an unreadable file an adopted server cannot be shown to be still ours, so it keeps
    // running for now. After a shutdown or sign-out its token is removed at once all the same,
    // without waiting for the stop to succeed.
    if ((why == "shutdown" || why == "signed_out") && own->token) {
      own->token->forget();
      own->token.reset();
    }
    common::log::warn(kLogTarget, "server.stop: the state file cannot be read; the server is kept and the stop is tried again",
                      {{"code", "state_file"}, {"why", why}});
    own->pending_stop = std::make_pair(why, std::move(after));
    put_back(std::move(own));
    return;
  }
  // True when the file describes a different server: a newer program's format, which cannot be
  // compared, or another port or password. The files in the home may then be that server's, so the
  // token is not removed and end_now is told to leave them.
  auto names_other = [&](const FileState& f) {
    return f.kind == FileState::Kind::Newer ||
           (f.kind == FileState::Kind::Present &&
            (f.record.port != own->state.port || f.record.rcon_password != own->state.rcon_password));
  };
  const bool other = names_other(sf::read_file(state_path_));
  if (!other && own->token) own->token->forget();
  std::string result;
  // An adopted server is stopped through its record: over RCON when the password is not known to
  // be refused, otherwise without a link. The process handle is only detached afterwards.
  if (own->adopted) {
    std::optional<cs2_server_link::Rcon> link;
    if (!own->password_refused && !shared_->refuses(own->state)) {
      auto c = connect_->connect(own->state.host, own->state.port, own->state.rcon_password);
      if (c) link.emplace(std::move(*c));
    }
    auto r = cs2_local_server::process::stop(link ? &*link : nullptr, own->state, *procs_, *clock_, Owner::Launcher);
    result = r.kind == cs2_local_server::process::StopKind::Refused ? "refused"
             : r.kind == cs2_local_server::process::StopKind::Quit  ? "quit"
                                                                     : "ended";
    // The stop above has done the work, so the handle must give the process up without ending it a
    // second time.
    std::move(own->process).detach();
  } else if (own->password_refused || shared_->refuses(own->state)) {
    // A server that refuses the password cannot be asked to quit, so the 8 s of waiting are
    // skipped.
    std::move(own->process).end_now(other);
    result = "ended";
  } else {
    // The server is first asked to quit and then looked at every 250 ms for 8 s, about 32 times at
    // most, before it is ended.
    own->process.stop();
    const auto deadline = clock_->now() + seconds(8);
    bool quit = false;
    // The deadline is looked at first: a quit that waited its 8 s also
    // makes the process due, and that is no quit.
    for (;;) {
      if (clock_->now() >= deadline) break;
      if (own->process.due()) {
        quit = true;
        break;
      }
      clock_->sleep(std::chrono::milliseconds(250));
    }
    // Another program may have written its state file during the wait, so the file is read again
    // before deciding whether the files are left.
    const bool leave = other || names_other(sf::read_file(state_path_));
    std::move(own->process).end_now(leave);
    result = quit ? "quit" : "ended";
  }
  // Read once more after the end, because what may be tidied depends on what the file says now,
  // not on the verdict from the beginning.
  const FileState tidy = sf::read_file(state_path_);
  if (tidy.kind == FileState::Kind::Missing) {
    own_file::clear_leftover(state_path_, own->state);
  } else if (tidy.kind == FileState::Kind::Unreadable || tidy.kind == FileState::Kind::Failed) {
    // The state file itself cannot be judged and stays. Only this server's own RCON config is
    // removed, and only when the earlier read did not name another server.
    if ((verdict == Verdict::Other || verdict == Verdict::Unreadable) && !other) {
      std::error_code ignored;
      fs::remove(own->state.rcon_cfg(), ignored);
    }
  } else if (tidy.kind == FileState::Kind::Present) {
    const auto& r = tidy.record;
    // The same full match as in ownership: a file that was replaced meanwhile is not cleared.
    if (r.started_at == own->state.started_at && r.version == own->state.version && r.owner_pid == own->state.owner_pid &&
        r.owner == Owner::Launcher && r.owner_pid == own_pid_)
      own_file::clear_leftover(state_path_, own->state);
  }
  common::log::info(kLogTarget, "server.stop: the server was stopped", {{"code", "ok"}, {"result", result}, {"why", why}});
  if (std::holds_alternative<after::Stopped>(after)) {
    show(srv::state::Stopped{});
  } else if (std::holds_alternative<after::WaitForUpdate>(after)) {
    // Plans the first feed read 10 minutes ahead; idle_tick does it and starts the server once new
    // addons are installed.
    feed_retry_at_ = clock_->now() + seconds(600);
    show(srv::state::WaitingForUpdate{});
  } else {
    auto& fail = std::get<after::Fail>(after);
    show(srv::state::Failed{std::move(fail.lines), fail.error});
  }
}

// Gives up a server that now belongs to another program. The process is detached before the Own
// goes, and look then finds the same server through the new owner's file and watches it.
void Task::let_go(std::unique_ptr<Own> own) {
  std::move(own->process).detach();
  common::log::info(kLogTarget, "server.stop: another program owns the server now; it was let go", {{"code", "not_owner"}});
  mode_ = mode::Idle{};
  // During a shutdown, or without a local choice, the server is not picked up again for watching.
  if (shutdown_came() || !local_choice()) {
    show(srv::state::Stopped{});
  } else {
    auto r = look();
    if (std::holds_alternative<look::Nothing>(r)) show(srv::state::Stopped{});
    else if (auto* b = std::get_if<look::Blocked>(&r)) show(srv::state::Failed{{}, b->error});
  }
  // The token file stays for the new owner: the keeper goes without forgetting.
  own->token.reset();
}

bool Task::stop_found(const Record& record) {
  // A home this program does not keep may hold other programs' files:
  // such a server is watched, never ended.
  if (record.layout == Layout::Home &&
      own_file::lexical(record.home) != own_file::lexical(home_path_))
    return false;
  std::optional<cs2_server_link::Rcon> link;
  // A password known to be refused is not sent again. With no link the stop has to work through
  // the record's processes.
  const bool known_refused = shared_->refuses(record) || (refusal_ && names_refusal(*refusal_, record));
  if (!known_refused) {
    auto c = connect_->connect(record.host, record.port, record.rcon_password);
    if (c) link.emplace(std::move(*c));
    else if (c.error().kind == cs2_server_link::LinkError::Kind::Refused) shared_->note_refused(record);
  }
  auto r = cs2_local_server::process::stop(link ? &*link : nullptr, record, *procs_, *clock_, Owner::Launcher);
  // False tells look that the server is still there, and look then watches it.
  if (r.kind == cs2_local_server::process::StopKind::Refused) return false;
  // The file is cleared only if it still names the same owner and start time; a server started
  // during the stop has its own record, which stays.
  if (auto now = sf::read(state_path_);
      now && now->owner == record.owner && now->owner_pid == record.owner_pid && now->started_at == record.started_at)
    own_file::clear_leftover(state_path_, record);
  const std::string result =
      r.kind == cs2_local_server::process::StopKind::Quit ? "Quit" : "Ended(" + std::to_string(r.ended) + ")";
  common::log::info(kLogTarget, "server.stop: a server whose owner is gone was stopped", {{"code", "owner_gone"}, {"result", result}});
  return true;
}

// ---- ownership ----

Verdict Task::ownership(Own& own) {
  // More than a test: an unreadable file is first written again from our own record and then read
  // back. Unreadable is therefore returned only when that did not help or the read itself failed.
  FileState f = sf::read_file(state_path_);
  if (f.kind == FileState::Kind::Unreadable) {
    if (auto w = own_file::replace_unreadable(state_path_, own.state); w) {
      common::log::warn(kLogTarget, "server.stop: a broken state file was written again from the launcher's", {{"code", "state_file"}});
    } else {
      common::log::warn(kLogTarget, "server.stop: a broken state file could not be written again",
                        {{"code", "state_file"}, {"error", w.error().io.message()}});
    }
    f = sf::read_file(state_path_);
  }
  switch (f.kind) {
    case FileState::Kind::Missing: return Verdict::Ours;
    case FileState::Kind::Unreadable:
    case FileState::Kind::Failed: return Verdict::Unreadable;
    // A newer program's file ends our claim on an adopted server. One this launcher started is
    // still ours to end through its process, so it counts as Other.
    case FileState::Kind::Newer: return own.adopted ? Verdict::HandedOver : Verdict::Other;
    case FileState::Kind::Present: break;
  }
  const auto& r = f.record;
  // The owner's pid is compared with our record and with this process, so a record that names
  // another launcher process is not ours.
  if (r.started_at == own.state.started_at && r.version == own.state.version && r.owner_pid == own.state.owner_pid &&
      r.owner == Owner::Launcher && r.owner_pid == own_pid_)
    return Verdict::Ours;
  if (own.adopted) return Verdict::HandedOver;
  // Same port and password but another owner means the same server with a new owner, the way
  // take_over changes a record. A different port or password means a different server.
  if (r.port == own.state.port && r.rcon_password == own.state.rcon_password) return Verdict::HandedOver;
  return Verdict::Other;
}

// Gives the Own back when the tick may go on with it, and null when the server was ended, let go
// or put back. `starting` only chooses the log words.
std::unique_ptr<Own> Task::still_own(std::unique_ptr<Own> own, bool starting) {
  // Ownership is settled before process.tick gets to act on a due process, because the files in
  // the home may by now be another server's.
  if (own->process.due()) {
    const Verdict v = ownership(*own);
    if (v == Verdict::HandedOver) {
      let_go(std::move(own));
      return nullptr;
    }
    if (v == Verdict::Other && !own->adopted) {
      auto tail = log_tail(*own);
      std::move(own->process).end_now(true);
      common::log::warn(kLogTarget,
                        starting ? "server.start: the server ended; the state file names another server, whose files are left"
                                 : "server.stop: the server ended; the state file names another server, whose files are left",
                        {{"code", "exited"}});
      show(srv::state::Failed{std::move(tail), ServerError::Exited});
      return nullptr;
    }
    own->process.tick();
    if (own->process.exit()) {
      exited(std::move(own), starting);
      return nullptr;
    }
  }
  // A vanished file is written again, so that other programs can still find the server. create_new
  // does not replace a file that appeared meanwhile; ownership below then judges that one.
  if (sf::read_file(state_path_).kind == FileState::Kind::Missing) {
    auto made = own_file::create_new(state_path_, own->state);
    if (made) {
      common::log::warn(kLogTarget, "server.start: the state file was gone; it was written again", {{"code", "state_file"}});
      std::error_code ec;
      if (!fs::exists(own->state.token_file(), ec) && own->token) own->token->forget();
    } else if (made.error().kind == own_file::CreateError::Kind::Io) {
      common::log::warn(kLogTarget, "server.start: the state file that was gone could not be written again",
                        {{"kind", made.error().io.message()}});
    }
  }
  switch (ownership(*own)) {
    case Verdict::Ours:
      own->warned_other = false;
      return own;
    case Verdict::Other:
      if (!own->warned_other) {
        common::log::warn(kLogTarget, "server.start: the state file is about another server; this launcher's own is kept",
                          {{"code", "state_file"}});
        own->warned_other = true;
      }
      return own;
    // Nothing is decided while the file cannot be read. The server goes back into the mode and the
    // next tick tries again.
    case Verdict::Unreadable:
      put_back(std::move(own));
      return nullptr;
    case Verdict::HandedOver:
      let_go(std::move(own));
      return nullptr;
  }
  return own;
}

// Decides what the state file means for this launcher. Nothing leaves the way free for a start,
// Blocked forbids one and gives the error, and Followed means the case is dealt with. The block's
// error is also kept in blocked_reason_, so that refuse does not cover it.
LookResult Task::look() {
  looked_ = true;
  blocked_reason_.reset();
  const FileState f = sf::read_file(state_path_);
  switch (f.kind) {
    case FileState::Kind::Missing:
      refusal_.reset();
      return look::Nothing{};
    case FileState::Kind::Unreadable:
      // The file is removed when clear_unreadable finds nothing running from the home. Otherwise
      // it is the last trace of a running server, and starting a second one is blocked.
      if (own_file::clear_unreadable(state_path_, home_path_, *procs_)) {
        common::log::info(kLogTarget, "server.start: a broken state file was removed", {{"code", "leftover"}});
        return look::Nothing{};
      }
      common::log::warn(kLogTarget,
                        "server.start: the state file cannot be read, and processes run from the server's home; nothing is started until it is gone",
                        {{"code", "exited"}, {"state_file", state_path_.string()}});
      blocked_reason_ = ServerError::Exited;
      return look::Blocked{ServerError::Exited};
    case FileState::Kind::Newer:
      common::log::warn(kLogTarget, "server.start: the state file is a newer program's; nothing is started",
                        {{"code", "newer_program"}, {"version", std::to_string(f.newer)}, {"state_file", state_path_.string()}});
      blocked_reason_ = ServerError::NewerProgram;
      return look::Blocked{ServerError::NewerProgram};
    case FileState::Kind::Failed: {
      common::log::warn(kLogTarget, "server.start: the state file cannot be read now", {{"kind", f.error.message()}});
      const ServerError e = storage_full(f.error) ? ServerError::DiskFull : ServerError::WriteDenied;
      blocked_reason_ = e;
      return look::Blocked{e};
    }
    case FileState::Kind::Present: break;
  }
  const Record& record = f.record;
  if (refusal_) {
    // A server that refused while starting may accept its password once it runs. The change of
    // phase allows one more question.
    if (refusal_->started_at == record.started_at && refusal_->phase != record.phase) {
      refusal_->phase = record.phase;
      refusal_->ask_again = true;
    }
    // ask_again is used up by one question. Refused while Starting, the server is asked once when
    // the file says Running; if it refuses again, the next look goes straight to refused_by.
    if (names_refusal(*refusal_, record)) {
      if (refusal_->ask_again) refusal_->ask_again = false;
      else return refused_by(record);
    } else if (refusal_->started_at != record.started_at) {
      refusal_.reset();
    }
  }
  if (!refusal_ && shared_->refuses(record)) return refused_by(record);
  const Answer a = ask(record);
  if (shutdown_came()) return look::Followed{};
  if (std::holds_alternative<answer::Refused>(a)) return refused_by(record);
  std::optional<Info> info;
  if (auto* an = std::get_if<answer::Answered>(&a)) info = an->info;
  // Refusals have returned above, so only a failed connection counts as silence. A plugin failure
  // still shows that a server is there.
  const bool answers = !std::holds_alternative<answer::NoConnection>(a);
  if (answers) refusal_.reset();
  // The record names this very launcher process and its home, yet no Own holds the server. The
  // start time is compared too, since the system gives pids out again.
  if (record.owner == Owner::Launcher && record.owner_pid == own_pid_ && own_started_at_ &&
      record.owner_started_at == own_started_at_ && record.layout == Layout::Home &&
      own_file::lexical(record.home) == own_file::lexical(home_path_)) {
    // Both signs are needed: a server that still boots does not answer, but its processes are
    // there.
    if (!answers && own_file::server_processes(*procs_, record.home, Layout::Home).empty()) {
      own_file::clear_leftover(state_path_, record);
      common::log::info(kLogTarget, "server.start: a leftover state file was removed", {{"code", "leftover"}});
      return look::Nothing{};
    }
    common::log::info(kLogTarget, "server.start: the launcher's own server is taken back", {{"code", "own"}});
    adopt(record, info);
    return look::Followed{};
  }
  using C = own_file::StateClass;
  switch (own_file::classify(record, answers, *procs_, Owner::Launcher)) {
    case C::NoState: return look::Nothing{};
    case C::Owned:
      // The editor's server is taken over only with a session, because up_tick stops an own server
      // without one. Otherwise it is watched.
      if (record.layout == Layout::Home && record.owner == Owner::Editor && tokens_->session()) take_over(record, info);
      else watch(record, a, false);
      return look::Followed{};
    case C::Starting: watch(record, a, true); return look::Followed{};
    case C::Orphaned:
    case C::Unanswering:
      // stop_found refuses servers it may not end, such as one from another home. These are
      // watched, and the start does not go on.
      if (stop_found(record)) return look::Nothing{};
      watch(record, a, false);
      return look::Followed{};
    case C::Leftover:
      own_file::clear_leftover(state_path_, record);
      common::log::info(kLogTarget, "server.start: a leftover state file was removed", {{"code", "leftover"}});
      return look::Nothing{};
    case C::OwnedUnanswering:
    case C::ForeignUnanswering: watch(record, a, false); return look::Followed{};
  }
  return look::Nothing{};
}

void Task::adopt(const Record& given, const std::optional<Info>& info) {
  Record record = given;
  auto child = cs2_local_server::process::adopt(record, procs_);
  auto process = cs2_local_server::process::ServerProcess::adopted(std::move(child), record,
                                                                     {record.token_file(), record.rcon_cfg()});
  // Without an answer the boot time counts from now, so a server taken back gets the full 180 s
  // again, however long it has been running.
  std::variant<Booting, Up> phase = Booting{clock_->now()};
  if (info) {
    if (record.phase == Phase::Starting) {
      (void)own_file::set_running(state_path_, own_file::Claim::of(record), info->version);
      record.phase = Phase::Running;
      record.plugin = info->version;
    }
    phase = Up{};
  }
  auto own = std::unique_ptr<Own>(new Own{phase, std::move(process), record, std::nullopt, 0, std::nullopt, std::nullopt,
                                          std::nullopt, true, false, false});
  // The Own starts without a token. If none can be had now, the field stays empty and keep_token
  // tries again on a later tick.
  if (auto session = tokens_->session()) new_token(*own, *session);
  // The mode is not set yet at this point, so stopping here leaves Idle behind.
  if (info && !info->ready) {
    stop_own(std::move(own), "waiting_for_update", after::WaitForUpdate{});
    return;
  }
  show(info ? srv::ServerState(srv::state::Ready{record.port}) : srv::ServerState(srv::state::Starting{}));
  mode_ = mode::OwnServer{std::move(own)};
}

void Task::take_over(Record record, const std::optional<Info>& info) {
  // The claim ties the change to the record that was read, so a file that changed meanwhile is
  // reported as an error and not overwritten.
  auto moved = own_file::take_over(state_path_, own_file::Claim::of(record), Owner::Launcher, own_pid_, own_started_at_);
  if (moved) {
    // The copy must say what the file now says, since ownership compares the owner's pid with it
    // on later ticks.
    record.owner = Owner::Launcher;
    record.owner_pid = own_pid_;
    record.owner_started_at = own_started_at_;
    common::log::info(kLogTarget, "server.start: the editor's server was taken over",
                      {{"code", "taken_over"}, {"port", std::to_string(record.port)}});
    adopt(record, info);
    return;
  }
  using TK = own_file::TakeOverError::Kind;
  const TK k = moved.error().kind;
  const char* reason = k == TK::Gone ? "not_found" : k == TK::Changed ? "changed" : k == TK::Foreign ? "install" : "io";
  common::log::info(kLogTarget, "server.start: the editor's server was not taken over", {{"reason", reason}});
  std::optional<Answer> a;
  if (info) a = answer::Answered{*info};
  watch(record, a, false);
}

// ---- refusals and the join follow-up ----

Answer Task::ask(const Record& record) {
  // Besides the answer this keeps three shared things up to date: the known refusal, the last
  // plugin answer the handle reads, and the follow-up of a pending join.
  auto link = connect_->connect(record.host, record.port, record.rcon_password);
  if (!link) {
    if (link.error().kind == cs2_server_link::LinkError::Kind::Refused) {
      shared_->note_refused(record);
      return answer::Refused{};
    }
    return answer::NoConnection{};
  }
  {
    // A connection that worked disproves a noted refusal, but only one about this same server. The
    // lock ends before the plugin is asked, so others do not wait on the network.
    std::lock_guard lock(shared_->refused_lock);
    if (shared_->refused && shared_->refused->started_at == record.started_at && shared_->refused->port == record.port &&
        shared_->refused->rcon_password == record.rcon_password)
      shared_->refused.reset();
  }
  auto info = cs2_server_link::plugin::info(*link);
  if (!info) return answer::PluginFailed{info.error()};
  {
    std::lock_guard lock(shared_->info_lock);
    shared_->last_info = *info;
  }
  follow_join(*info);
  return answer::Answered{*info};
}

void Task::follow_join(const Info& info) {
  std::optional<Moment> opened;
  {
    // The watch is read under the lock, which is then released while the game is looked for. It is
    // taken again below before something is changed.
    std::lock_guard lock(shared_->watch_lock);
    opened = shared_->join_watch.opened_at;
    if (!opened) return;
    // One human on the server is taken as the player having joined; who it is does not matter.
    if (info.humans > 0) {
      common::log::info(kLogTarget, "server.play: the player is on the server",
                        {{"code", "joined"}, {"sent", std::to_string(shared_->join_watch.resent)}});
      shared_->join_watch.opened_at.reset();
      return;
    }
  }
  const bool pending = shared_->joining();
  bool running = false;
  Moment now{};
  if (pending) {
    running = shared_->game && shared_->game->running();
    now = clock_->now();
  }
  std::unique_lock lock(shared_->watch_lock);
  auto& w = shared_->join_watch;
  // opened_at identifies the watch. If a new play replaced it while the lock was free, what was
  // found out belongs to the old one and is dropped.
  if (w.opened_at != opened) return;
  if (!pending) {
    w.opened_at.reset();
    return;
  }
  // The waiting time begins when the game is first seen running, not when the connect was opened,
  // so a slow start of the game uses up no attempts.
  if (!w.running_since) {
    if (running) w.running_since = now;
    return;
  }
  if (!running) {
    common::log::info(kLogTarget, "server.play: the game closed before it joined; the connect is not sent again",
                      {{"code", "game_closed"}, {"sent", std::to_string(w.resent)}});
    w.opened_at.reset();
    return;
  }
  // With frequent ticks and the game first seen at 0 s, the connect is sent again at about 10, 20
  // and 30 s, and given up at about 40 s.
  if (now - *w.running_since < seconds(10) || (w.resent_at && now - *w.resent_at < seconds(10))) return;
  if (w.resent >= 3) {
    common::log::warn(kLogTarget, "server.play: the game did not join after the connect was sent again",
                      {{"code", "gave_up"}, {"sent", "3"}});
    w.opened_at.reset();
    return;
  }
  // Counted and timed under the lock, before the sending. The port is copied so that the opener
  // runs without the lock.
  const std::uint32_t sent = ++w.resent;
  w.resent_at = now;
  const std::uint16_t port = w.port;
  lock.unlock();
  const bool ok = shared_->opener && shared_->opener->open_steam_connect("127.0.0.1", port, std::nullopt).has_value();
  common::log::info(kLogTarget, "server.play: the game runs and is not on the server; the connect was sent again",
                    {{"code", "connect_again"}, {"sent", std::to_string(sent)}, {"ok", ok ? "true" : "false"}});
}

// Decides about a server whose password was refused without asking it again, from its processes
// and its owner. It is ended, shown as overridden, cleared as a leftover, or watched while it
// starts.
LookResult Task::refused_by(const Record& record) {
  const bool owner_alive = procs_->is_program(record.owner_pid, record.owner, record.owner_started_at);
  const auto running = own_file::server_processes(*procs_, record.home, record.layout);
  if (!running.empty()) {
    // Only an abandoned server in this launcher's own home is ended; with a living owner or
    // another home it is left running.
    if (!owner_alive && record.layout == Layout::Home &&
        own_file::lexical(record.home) == own_file::lexical(home_path_)) {
      auto r = cs2_local_server::process::stop(nullptr, record, *procs_, *clock_, Owner::Launcher);
      if (r.kind != cs2_local_server::process::StopKind::Refused)
        return clear_refused(record, "an abandoned server that refuses its password was ended through its processes");
    }
    // A refusal that is already remembered is kept as it is. A fresh one would reset start_asked
    // and let each new Start send the password again.
    if (!refusal_ || !names_refusal(*refusal_, record)) {
      common::log::warn(kLogTarget, "server.start: RCON refused the state file's password; it is not asked again",
                        {{"code", "password_overridden"}});
      refusal_ = Refusal{record.started_at, record.port, record.rcon_password, record.phase, false, false};
    }
    mode_ = mode::Found{false};
    show(srv::state::Failed{{}, ServerError::PasswordOverridden});
    return look::Followed{};
  }
  // With no process in the home, some other server must have answered the port. The file is a
  // leftover unless a living owner is just starting, whose process may still come.
  if (!(owner_alive && record.phase == Phase::Starting))
    return clear_refused(record, "a leftover state file was removed (another server answers its port)");
  // Starting is stored on purpose: when the file later says Running, look sees the change of phase
  // and asks once more.
  if (!refusal_ || !names_refusal(*refusal_, record))
    refusal_ = Refusal{record.started_at, record.port, record.rcon_password, Phase::Starting, false, false};
  watch(record, std::nullopt, true);
  return look::Followed{};
}

void Task::refused_own(std::unique_ptr<Own> own) {
  common::log::warn(kLogTarget, "server.start: RCON refused the server's own password; it is ended and not asked again",
                    {{"code", "password_overridden"}});
  // Makes stop_own skip RCON and end the process at once. The refusal kept next does the same for
  // look, should the state file outlast the stop.
  own->password_refused = true;
  refusal_ = Refusal{own->state.started_at, own->state.port, own->state.rcon_password, own->state.phase, false, false};
  auto tail = log_tail(*own);
  stop_own(std::move(own), "password_overridden", after::Fail{std::move(tail), ServerError::PasswordOverridden});
}

LookResult Task::clear_refused(const Record& record, const std::string& why) {
  refusal_.reset();
  auto now = sf::read(state_path_);
  // The file may have been replaced while the refused server was dealt with. A new record is kept,
  // and the fast Found mode lets the next tick judge it.
  if (!now || (now->owner == record.owner && now->owner_pid == record.owner_pid && now->started_at == record.started_at)) {
    own_file::clear_leftover(state_path_, record);
    common::log::info(kLogTarget, "server.start: the state file was cleared", {{"code", "leftover"}, {"why", why}});
    return look::Nothing{};
  }
  mode_ = mode::Found{true};
  show(srv::state::Starting{});
  return look::Followed{};
}

// ---- the addons ----

std::expected<cs2_local_server::feed::Installed, SetupCode> Task::install(bool report) {
  // Set before the outcome is known, so a failed read also counts for the hour limit in start.
  feed_read_at_ = clock_->now();
  // The callback holds its own reference to the shared record and does not depend on this object.
  auto shared = shared_;
  return addons_->install(generation_, [shared, report](cs2_local_server::feed::PrepareStep step) {
    // The step is cast by its number, so both PrepareStep enums must keep the same values. Without
    // `report` a running server's state is not covered by progress.
    if (report) shared->set(srv::state::Preparing{static_cast<srv::PrepareStep>(step)});
  });
}

// Installs the addons and gives true when the caller may go on. Progress and failures are shown
// only when no server is there; otherwise the state from before comes back.
bool Task::prepare() {
  const bool was_idle = idle();
  const auto before = shared_->get();
  if (was_idle) show(srv::state::Preparing{srv::PrepareStep::Download});
  auto r = install(was_idle);
  if (!r) {
    // An install that a shutdown cut short is not shown as a failure.
    if (!shutdown_came()) {
      common::log::warn(kLogTarget, "setup.addons: the addons were not installed",
                        {{"code", std::string(cs2_local_server::feed::reason_code(r.error()))}});
      if (was_idle) show(srv::state::PrepareFailed{setup_error(r.error())});
      else show(before);
    } else {
      show(was_idle ? srv::ServerState(srv::state::Stopped{}) : before);
    }
    return false;
  }
  const bool saved = store_->update([](core::setup::SetupFile& f) {
    f.later = false;
    f.done = true;
  });
  common::log::info(kLogTarget, "setup.addons: the addons are installed",
                    {{"code", r->kind == cs2_local_server::feed::InstalledKind::Current ? "up_to_date" : "ok"},
                     {"saved", saved ? "true" : "false"}});
  show(was_idle ? srv::ServerState(srv::state::Stopped{}) : before);
  // The addons may be in place and the answer still be false: after a shutdown the caller must not
  // go on to start.
  return !shutdown_came();
}

// Unlike prepare, this puts the earlier state back after success and failure alike, and leaves it
// to the caller what a failure means.
std::expected<cs2_local_server::feed::Installed, SetupCode> Task::read_feed() {
  const auto before = shared_->get();
  auto r = install(idle());
  std::string c = !r ? std::string(cs2_local_server::feed::reason_code(r.error()))
                     : r->kind == cs2_local_server::feed::InstalledKind::New ? "installed" : "up_to_date";
  common::log::info(kLogTarget, "server.feed: the feed was read", {{"code", c}});
  show(before);
  return r;
}

void Task::refuse() {
  feed_retry_at_.reset();
  start_retry_at_.reset();
  const auto shown = shared_->get();
  // An error from a blocked look says more than the missing layer, so it stays if it is still the
  // one shown.
  if (blocked_reason_) {
    if (auto* f = std::get_if<srv::state::Failed>(&shown); f && f->error == *blocked_reason_) return;
  }
  if (auto* u = std::get_if<srv::state::Unavailable>(&shown); u && u->reason == srv::UnavailableReason::NoLayer) return;
  common::log::info(kLogTarget, "server.start: no layer for the setup's CS2 folder; nothing is prepared or started",
                    {{"code", "no_layer"}});
  show(srv::state::Unavailable{srv::UnavailableReason::NoLayer});
}

bool Task::repair() {
  // Stops our own server first. A watched server, or a stop that had to be put off, leaves the
  // mode non-idle and ends the repair below.
  stop("repair");
  const FileState f = sf::read_file(state_path_);
  const bool ours = f.kind == FileState::Kind::Missing ||
                    (f.kind == FileState::Kind::Present && f.record.owner == Owner::Launcher && f.record.owner_pid == own_pid_);
  if (!ours || !idle()) {
    common::log::info(kLogTarget, "setup.addons: another program's server is there; nothing is repaired", {{"code", "not_ours"}});
    return false;
  }
  if (!shared_->layer->refresh()) {
    refuse();
    return false;
  }
  // Files in use by a running server must not be removed. The state file alone does not show this,
  // as it may be missing while processes remain.
  if (!own_file::server_processes(*procs_, home_path_, Layout::Home).empty()) {
    common::log::warn(kLogTarget, "setup.addons: a server runs from the home; it is not repaired", {{"code", "write_denied"}});
    show(srv::state::Failed{{}, ServerError::WriteDenied});
    return false;
  }
  if (auto removed = cs2_local_server::home::remove_installed(home_path_); !removed) {
    const ServerError e = storage_full(removed.error()) ? ServerError::DiskFull : ServerError::WriteDenied;
    common::log::warn(kLogTarget, "setup.addons: the repair failed", {{"code", code_of(e)}});
    show(srv::state::PrepareFailed{e});
    return false;
  }
  common::log::info(kLogTarget, "setup.addons: the installed addons were removed", {{"code", "removed"}});
  // Forgets the last read, so that the hour limit in start does not hold back the next one.
  feed_read_at_.reset();
  return true;
}

void Task::check_feed() {
  if (!idle()) return;
  if (!shared_->layer->refresh()) {
    refuse();
    return;
  }
  auto r = read_feed();
  if (r && r->kind == cs2_local_server::feed::InstalledKind::New) {
    feed_retry_at_.reset();
    // With no feed retry planned nothing is waiting for an update, so the server is started even
    // if the feed had nothing new or could not be read. Otherwise the wait goes on for another 600
    // s.
    start();
  } else if (!feed_retry_at_) {
    start();
  } else {
    feed_retry_at_ = clock_->now() + seconds(600);
    show(srv::state::WaitingForUpdate{});
  }
}

// ---- the server's token ----

void Task::keep_token(Own& own, std::uint64_t tag) {
  const auto now = clock_->now();
  // The tag ties the token to a session. The same session gets a renewal when one is due; another
  // session first loses the old token and then gets its own.
  if (own.token && own.token_session == tag) {
    if (!own.token->due(clock_->utc(), now)) return;
    if (shutdown_came()) return;
    // Marks the request as open. Each way out below settles it: cleared on a shutdown or a changed
    // session, failed on an error, renewed on success.
    own.token->set_asking();
    auto fetched = fetch_token();
    if (shutdown_came()) {
      own.token->clear_asking();
      return;
    }
    if (!fetched) {
      own.token->failed(code_of(fetched.error()), now);
      common::log::warn(kLogTarget, "server.token: the API did not give a token", {{"code", code_of(fetched.error())}});
      return;
    }
    // The session may have changed while the API was asked. A token of another session is thrown
    // away here and asked for again under its own tag.
    if (shutdown_came() || fetched->tag != tag) {
      own.token->clear_asking();
      return;
    }
    own.process.hide(fetched->token);
    own.token->renewed(fetched->token, fetched->expires_at, now);
    common::log::info(kLogTarget, "server.token: the server's token was renewed",
                      {{"code", own.token->problem() ? "not_written" : "renewed"}});
    return;
  }
  if (own.token) {
    own.token->forget();
    common::log::info(kLogTarget, "server.token: the other session's token was removed", {{"code", "cleared"}});
    own.token.reset();
  }
  // After a failed first token the API is left alone until this time, although ticks come more
  // often.
  if (own.token_retry_at && now < *own.token_retry_at) return;
  if (!shutdown_came()) new_token(own, tag);
}

std::expected<server::FetchedToken, core::server::ServerError> Task::fetch_token() {
  // Taken before the shutdown test, so that a shutdown which comes right after the test still
  // cancels the fetch. The error given on a shutdown is not shown, because the callers test
  // shutdown_came first.
  const auto stop = shared_->shutdown_stop.token();
  if (shutdown_came()) return std::unexpected(core::server::ServerError::ApiUnreachable);
  return tokens_->fetch(stop);
}

void Task::new_token(Own& own, std::uint64_t tag) {
  const auto now = clock_->now();
  auto fetched = fetch_token();
  if (shutdown_came()) return;
  if (!fetched) {
    // Counted from before the fetch, so a request that took 20 s is repeated 280 s after it
    // failed.
    own.token_retry_at = now + seconds(300);
    common::log::warn(kLogTarget, "server.token: the API did not give a token", {{"code", code_of(fetched.error())}});
    return;
  }
  if (shutdown_came() || fetched->tag != tag) return;
  own.process.hide(fetched->token);
  // The keeper is made only once there is a token to write. An existing one is used further.
  if (!own.token) {
    own.token.emplace(std::make_unique<cs2_local_server::token::FileSink>(std::vector<fs::path>{own.state.token_file()}),
                      tokens_->api_url(), fetched->expires_at);
  }
  own.token->set_asking();
  own.token->renewed(fetched->token, fetched->expires_at, now);
  common::log::info(kLogTarget, "server.token: the session's token was written",
                    {{"code", own.token->problem() ? "not_written" : "written"}});
  // Remembered so that keep_token sees this session again and renews the token, where it would
  // otherwise replace it.
  own.token_session = tag;
  own.token_retry_at.reset();
}

}  // namespace tovrin::desktop::local
