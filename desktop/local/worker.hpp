// What the local server's handle, its worker and the play threads share:
// the command channel with its one-shot replies, the shared record and the
// small adapters for time, RCON and the addons.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <variant>

#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"
#include "cs2-local-server/feed.hpp"
#include "cs2-local-server/play.hpp"
#include "cs2-local-server/procs.hpp"
#include "cs2-server-link/plugin.hpp"
#include "cs2-server-link/rcon.hpp"
#include "cs2-server-link/state_file.hpp"
#include "desktop/local/local_server.hpp"
#include "desktop/local/spawn.hpp"
#include "desktop/local/token_source.hpp"

namespace tovrin::desktop::local {

using Moment = std::chrono::steady_clock::time_point;
using cs2_server_link::Timestamp;

// A one-shot answer. A sender dropped unanswered disconnects the receiver.
template <class T>
struct ReplySlot {
  // Guards value and closed, which both ends reach from their own threads.
  std::mutex mutex;
  std::condition_variable ready;
  std::optional<T> value;
  // What the receiver waits for: set with a value after an answer, without one when the sender
  // went away.
  bool closed = false;
};

// The answering end. It can be moved but not copied, and holding a slot means the answer is still
// owed: send and close both let go of the slot, so a second send does nothing and the destructor
// of an answered or moved-from sender leaves the receiver alone.
template <class T>
class ReplyTx {
 public:
  explicit ReplyTx(std::shared_ptr<ReplySlot<T>> slot) : slot_(std::move(slot)) {}
  ReplyTx(ReplyTx&&) noexcept = default;
  ReplyTx& operator=(ReplyTx&& other) noexcept {
    // The reply being replaced is closed first, or its receiver would go on waiting for an answer
    // nobody can give.
    close();
    slot_ = std::move(other.slot_);
    return *this;
  }
  ~ReplyTx() { close(); }
  void send(T value) {
    if (!slot_) return;
    {
      // Value and closed change under one lock, so a receiver that sees closed also sees the
      // value.
      std::lock_guard lock(slot_->mutex);
      slot_->value = std::move(value);
      slot_->closed = true;
    }
    slot_->ready.notify_all();
    // Marks the reply as given; the destructor's close then returns at once.
    slot_.reset();
  }

 private:
  void close() {
    if (!slot_) return;
    {
      std::lock_guard lock(slot_->mutex);
      slot_->closed = true;
    }
    slot_->ready.notify_all();
    slot_.reset();
  }
  std::shared_ptr<ReplySlot<T>> slot_;
};

// The waiting end. It copies the value out instead of moving it, so T must be copyable and a
// repeated wait gives the same answer.
template <class T>
class ReplyRx {
 public:
  explicit ReplyRx(std::shared_ptr<ReplySlot<T>> slot) : slot_(std::move(slot)) {}
  // None when the sender went away unanswered or the time ran out.
  std::optional<T> wait_for(std::chrono::milliseconds limit) {
    std::unique_lock lock(slot_->mutex);
    // The predicate covers both a spurious wake and an answer that came before the wait began.
    // When the limit passes first, value is still empty; a later wait can still pick up a late
    // answer.
    slot_->ready.wait_for(lock, limit, [&] { return slot_->closed; });
    return slot_->value;
  }
  std::optional<T> wait() {
    std::unique_lock lock(slot_->mutex);
    // Has no limit, but still ends when the sender is destroyed unanswered, because its destructor
    // sets closed.
    slot_->ready.wait(lock, [&] { return slot_->closed; });
    return slot_->value;
  }

 private:
  std::shared_ptr<ReplySlot<T>> slot_;
};

template <class T>
std::pair<ReplyTx<T>, ReplyRx<T>> reply_channel() {
  // Both ends own the slot, so either may be destroyed first.
  auto slot = std::make_shared<ReplySlot<T>>();
  return {ReplyTx<T>(slot), ReplyRx<T>(slot)};
}

struct Unit {};

namespace command {
struct Prepare {};
struct StartForPlay {
  // May be absent, unlike in Start, so the handler has to check for it before it answers.
  std::optional<ReplyTx<Unit>> reply;
};
struct Start {
  ReplyTx<Unit> reply;
};
struct Stop {
  std::optional<ReplyTx<Unit>> reply;
};
struct Repair {};
struct CheckFeed {};
struct Shutdown {
  ReplyTx<bool> reply;
};
struct Look {};
}  // namespace command

using Command = std::variant<command::Prepare, command::StartForPlay, command::Start, command::Stop,
                             command::Repair, command::CheckFeed, command::Shutdown, command::Look>;

// Unbounded, in order; the receiver learns when every sender is gone.
class Channel {
 public:
  struct Timeout {};
  struct Disconnected {};
  using Received = std::variant<std::pair<std::uint64_t, Command>, Timeout, Disconnected>;

  // The generation travels in the queue beside its command and comes out with it in Received, so
  // the receiver can tell under which one the command was sent.
  bool send(std::uint64_t generation, Command command);
  // Without a deadline it waits for a command or the last sender's end.
  Received receive(std::optional<Moment> deadline);
  // Called from Sender's destructor.
  void sender_gone();
  void receiver_gone();

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::pair<std::uint64_t, Command>> queue_;
  bool senders_gone_ = false;
  bool receiver_gone_ = false;
};

// The sending end; its last owner closes the channel.
struct Sender {
  explicit Sender(std::shared_ptr<Channel> channel) : channel(std::move(channel)) {}
  // Uses the channel without a check, so a Sender needs a non-null one.
  ~Sender() { channel->sender_gone(); }
  // A copy would report the senders gone as soon as the first of the two ended; share the one
  // Sender by pointer instead.
  Sender(const Sender&) = delete;
  Sender& operator=(const Sender&) = delete;
  std::mutex lock;
  std::shared_ptr<Channel> channel;
};

// Adds calendar time to the play clock: now() measures spans within this run, utc() gives a
// Timestamp of the kind that server records carry.
class Clock : public cs2_local_server::play::Clock {
 public:
  virtual Timestamp utc() = 0;
};

class SystemClock final : public Clock {
 public:
  // The steady clock never steps back, so deadlines and spans hold when the system time is
  // changed.
  Moment now() override { return std::chrono::steady_clock::now(); }
  void sleep(std::chrono::nanoseconds d) override;
  Timestamp utc() override;
};

// An interface, so that Shared can hold another way to connect than RconConnect.
class Connect {
 public:
  virtual ~Connect() = default;
  virtual std::expected<cs2_server_link::Rcon, cs2_server_link::LinkError> connect(const std::string& host,
                                                                                    std::uint16_t port,
                                                                                    const std::string& password) = 0;
};

// RCON with a 2 s limit to connect.
class RconConnect final : public Connect {
 public:
  std::expected<cs2_server_link::Rcon, cs2_server_link::LinkError> connect(const std::string& host,
                                                                            std::uint16_t port,
                                                                            const std::string& password) override;
};

// The installed plugin release and its installer.
class Addons {
 public:
  virtual ~Addons() = default;
  virtual std::optional<cs2_local_server::feed::AddonsId> current() = 0;
  virtual std::expected<cs2_local_server::feed::Installed, cs2_local_server::feed::SetupCode> install(
      std::uint64_t generation, const cs2_local_server::feed::Progress& step) = 0;
};

struct RefusedServer {
  Timestamp started_at{};
  std::uint16_t port = 0;
  std::string rcon_password;
};

// An unset moment means that the step has not been seen; zero would be a valid time point and
// could not say so.
struct JoinWatch {
  std::optional<Moment> opened_at;
  std::optional<Moment> running_since;
  std::optional<Moment> resent_at;
  std::uint32_t resent = 0;
  std::uint16_t port = 0;
};

// Holds the services as shared pointers and the changing records beside mutexes of their own, so
// that a reader of one record need not wait for work on another. The locks and joining_since are
// mutable because const methods such as get() and joining() need them.
struct Shared {
  std::filesystem::path state_path;
  std::filesystem::path home_path;
  // Atomic, so it is read without any of the locks below.
  std::shared_ptr<std::atomic<std::uint64_t>> generation;
  std::shared_ptr<core::ports::Opener> opener;
  std::shared_ptr<GameProbe> game;
  std::shared_ptr<Clock> clock;
  std::shared_ptr<Connect> connect;
  std::shared_ptr<LayerAnswer> layer;
  std::shared_ptr<cs2_local_server::state_file::Procs> procs;

  mutable std::mutex state_lock;
  core::server::ServerState state = core::server::state::Stopped{};
  mutable std::mutex play_lock;
  core::server::PlayState play = core::server::play_state::Idle{};
  // Tells one play from the next; settle takes such an id along with the new state.
  std::uint64_t play_id = 0;
  std::mutex connect_lock;
  std::optional<core::server::ConnectCommand> connect_command;
  mutable std::mutex joining_lock;
  mutable std::optional<Moment> joining_since;
  mutable std::mutex refused_lock;
  std::optional<RefusedServer> refused;
  mutable std::mutex info_lock;
  std::optional<cs2_server_link::plugin::Info> last_info;
  std::mutex watch_lock;
  JoinWatch join_watch;
  std::condition_variable changed;
  std::uint32_t own_pid = 0;
  std::optional<Timestamp> own_started_at;

  core::server::ServerState get() const;
  void set(core::server::ServerState next);
  bool settle(std::uint64_t id, core::server::PlayState next, std::optional<core::server::ConnectCommand> command);
  bool joining() const;
  bool refuses(const cs2_server_link::ServerState& record) const;
  void note_refused(const cs2_server_link::ServerState& record);
  void end_request();
  // Dereferences the pointer unchecked, so generation must be set before the first call.
  std::uint64_t current_generation() const { return generation->load(); }
  // Requested by each shutdown once it raised the generation: a task's
  // token fetch for an earlier command ends with it.
  server::ShutdownStop shutdown_stop;
};

// Whether the plugin counts a human player on the server.
bool someone_is_there(cs2_server_link::Rcon& link);

}  // namespace tovrin::desktop::local
