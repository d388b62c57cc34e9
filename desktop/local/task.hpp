// The state machine that owns the local dedicated server, run only on the
// worker thread: it prepares the addons, starts, adopts, watches and stops
// the server and publishes what it learns through the shared record.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/config/launcher_config.hpp"
#include "cs2-local-server/port.hpp"
#include "cs2-local-server/process.hpp"
#include "cs2-local-server/token.hpp"
#include "desktop/local/token_source.hpp"
#include "desktop/local/worker.hpp"

namespace tovrin::desktop::local {

namespace fs = std::filesystem;

namespace after {
struct Stopped {};
struct WaitForUpdate {};
struct Fail {
  std::vector<std::string> lines;
  core::server::ServerError error;
};
}  // namespace after
using After = std::variant<after::Stopped, after::WaitForUpdate, after::Fail>;

struct Booting {
  Moment started_at;
};
struct Up {
  std::optional<Moment> silent_since;
};

struct Own {
  std::variant<Booting, Up> phase;
  cs2_local_server::process::ServerProcess process;
  cs2_server_link::ServerState state;
  std::optional<cs2_local_server::token::ServerToken> token;
  std::uint64_t token_session = 0;
  std::optional<std::pair<std::string, After>> pending_stop;
  std::optional<Moment> token_retry_at;
  std::optional<Moment> refused_at;
  bool adopted = false;
  bool password_refused = false;
  bool warned_other = false;
};

namespace mode {
struct Idle {};
struct OwnServer {
  std::unique_ptr<Own> own;
};
struct Found {
  bool fast = false;
};
}  // namespace mode
using Mode = std::variant<mode::Idle, mode::OwnServer, mode::Found>;

namespace look {
struct Blocked {
  core::server::ServerError error;
};
struct Nothing {};
struct Followed {};
}  // namespace look
using LookResult = std::variant<look::Blocked, look::Nothing, look::Followed>;

namespace answer {
struct Refused {};
struct NoConnection {};
struct PluginFailed {
  cs2_server_link::plugin::PluginError error;
};
struct Answered {
  cs2_server_link::plugin::Info info;
};
}  // namespace answer
using Answer = std::variant<answer::Refused, answer::NoConnection, answer::PluginFailed, answer::Answered>;

enum class Verdict { Ours, HandedOver, Other, Unreadable };

struct Refusal {
  Timestamp started_at{};
  std::uint16_t port = 0;
  std::string rcon_password;
  cs2_server_link::Phase phase = cs2_server_link::Phase::Starting;
  bool ask_again = false;
  bool start_asked = false;
};

struct TaskParts {
  std::shared_ptr<core::ports::SetupStore> store;
  std::function<void()> refresh_setup;
  std::shared_ptr<const core::ports::Cs2Finder> finder;
  std::shared_ptr<server::TokenSource> tokens;
  std::unique_ptr<cs2_local_server::process::Launcher> launcher;
  std::unique_ptr<cs2_local_server::port::PortProbe> ports;
  std::unique_ptr<Addons> addons;
  std::shared_ptr<Shared> shared;
  fs::path state_dir;
  std::optional<fs::path> user_home;
  cs2_server_link::Channel channel = cs2_server_link::Channel::Stable;
};

class Task {
 public:
  explicit Task(TaskParts parts);
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // The worker's side.
  void tick();
  void refuse();
  bool prepare();
  std::optional<bool> local_choice() const;
  void start();
  void start_asked(std::optional<ReplyTx<Unit>> reply);
  void stop(const std::string& why);
  std::expected<cs2_local_server::feed::Installed, cs2_local_server::feed::SetupCode> read_feed();
  // True when the addons were removed and a preparation is to follow.
  bool repair();
  void check_feed();
  bool layer_ready();

  bool own_mode() const { return std::holds_alternative<mode::OwnServer>(mode_); }
  bool idle() const { return std::holds_alternative<mode::Idle>(mode_); }
  std::chrono::seconds period() const;
  void set_generation(std::uint64_t generation) { generation_ = generation; }
  server::TokenSource& tokens() { return *tokens_; }

 private:
  bool shutdown_came() const { return shared_->current_generation() != generation_; }
  void show(core::server::ServerState state) { shared_->set(std::move(state)); }
  void put_back(std::unique_ptr<Own> own) { mode_ = mode::OwnServer{std::move(own)}; }
  std::unique_ptr<Own> take_own();

  void not_chosen();
  void idle_tick();
  void boot_tick(std::unique_ptr<Own> own);
  void up_tick(std::unique_ptr<Own> own);
  std::vector<std::string> log_tail(const Own& own) const;

  void show_starting();
  void start_failed(core::server::ServerError error);
  void spawn(const fs::path& cs2, const server::FetchedToken& token, bool retry);
  void watch(const cs2_server_link::ServerState& record, const std::optional<Answer>& answer, bool fast);
  void exited(std::unique_ptr<Own> own, bool booting);

  void stop_own(std::unique_ptr<Own> own, const std::string& why, After after);
  void let_go(std::unique_ptr<Own> own);
  bool stop_found(const cs2_server_link::ServerState& record);

  Verdict ownership(Own& own);
  std::unique_ptr<Own> still_own(std::unique_ptr<Own> own, bool starting);
  LookResult look();
  void adopt(const cs2_server_link::ServerState& record, const std::optional<cs2_server_link::plugin::Info>& info);
  void take_over(cs2_server_link::ServerState record, const std::optional<cs2_server_link::plugin::Info>& info);

  Answer ask(const cs2_server_link::ServerState& record);
  void follow_join(const cs2_server_link::plugin::Info& info);
  LookResult refused_by(const cs2_server_link::ServerState& record);
  void refused_own(std::unique_ptr<Own> own);
  LookResult clear_refused(const cs2_server_link::ServerState& record, const std::string& why);

  std::expected<cs2_local_server::feed::Installed, cs2_local_server::feed::SetupCode> install(bool report);

  // A token for the command in hand, its fetch ended by a shutdown.
  std::expected<server::FetchedToken, core::server::ServerError> fetch_token();
  void keep_token(Own& own, std::uint64_t tag);
  void new_token(Own& own, std::uint64_t tag);

  std::optional<ReplyTx<Unit>> reply_;
  fs::path state_dir_;
  fs::path state_path_;
  fs::path home_path_;
  std::optional<fs::path> user_home_;
  std::optional<Refusal> refusal_;
  std::chrono::seconds fast_period_{1};
  std::chrono::seconds slow_period_{5};
  std::optional<Moment> feed_read_at_;
  std::optional<Moment> feed_retry_at_;
  std::optional<Moment> start_retry_at_;
  Mode mode_ = mode::Idle{};
  std::shared_ptr<core::ports::SetupStore> store_;
  std::function<void()> refresh_setup_;
  std::shared_ptr<const core::ports::Cs2Finder> finder_;
  std::shared_ptr<server::TokenSource> tokens_;
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<Connect> connect_;
  std::unique_ptr<cs2_local_server::process::Launcher> launcher_;
  std::unique_ptr<cs2_local_server::port::PortProbe> ports_;
  std::shared_ptr<cs2_local_server::state_file::Procs> procs_;
  std::unique_ptr<Addons> addons_;
  std::shared_ptr<Shared> shared_;
  std::uint64_t generation_ = 0;
  std::uint32_t own_pid_ = 0;
  std::optional<Timestamp> own_started_at_;
  bool looked_ = false;
  bool shown_starting_ = false;
  cs2_local_server::ServerPlatform flavour_ = cs2_local_server::ServerPlatform::Linux;
  cs2_server_link::Channel channel_ = cs2_server_link::Channel::Stable;
  std::optional<core::server::ServerError> blocked_reason_;
};

// The worker thread's loop.
void run(std::unique_ptr<Task> task, std::shared_ptr<Channel> channel, std::shared_ptr<Shared> shared);

}  // namespace tovrin::desktop::local
