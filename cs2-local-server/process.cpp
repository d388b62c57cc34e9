/*
 * Starts a game server as a child process, or takes over one that is already running, and follows
 * it until its end. ServerProcess is the caller's side: tick() collects masked output and the
 * exit, stop() asks the server to quit, and end_child() kills. Behind it stands a ServerChild:
 * SystemChild for a process started here, whose output passes through detached threads into a log
 * or a LineChannel, and AdoptedChild for a running one, found by process scans. The threads share
 * reference-counted state with their child object, so they may outlive it. stop_from_home() works
 * without a ServerProcess.
 */
#include "cs2-local-server/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/spawn.hpp"
#include "common/system_error.hpp"
#include "common/try.hpp"
#include "cs2-assets/bytes.hpp"
#include "cs2-server-link/home_files.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_local_server::process {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace private_file = cs2_server_link::private_file;

constexpr std::size_t kTailLines = 200;
constexpr std::size_t kHiddenMax = 4;
constexpr std::size_t kLineMax = 65536;
constexpr std::size_t kReadMax = 1048576;

using ::common::last_error;

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool write_all(int fd, std::string_view bytes) { return private_file::write_all(fd, bytes).has_value(); }

// Writes to a pipe whose reader may be gone without the SIGPIPE that would
// end this program: the signal is blocked for the write and a pending one
// is taken back.
void write_to_pipe(int fd, std::string_view bytes) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  const bool ok = write_all(fd, bytes);
  if (!ok && errno == EPIPE) {
    timespec zero{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &zero) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Between the server and its log: drops lines holding a hidden text and
// masks every secret, line by line, as each line completes.
struct LogWriter {
  int from = -1;  // the read end of the server's output pipe
  int log = -1;   // the log, open for writing
  std::vector<std::string> drop;
  std::mutex mutex;
  std::vector<std::string> masks;
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};

  ~LogWriter() {
    close_fd(from);
    close_fd(log);
  }

  void add_mask(const std::string& text) {
    if (text.empty()) return;
    std::lock_guard lock(mutex);
    if (std::find(masks.begin(), masks.end(), text) == masks.end()) masks.push_back(text);
  }

  // Takes a line without its newline; ended is false for a piece of a longer line, which is then
  // written without a break after it. A failed write is ignored, so the pipe keeps being drained
  // and the server does not block on it.
  void emit(std::string line, bool ended) {
    for (const auto& d : drop)
      if (!d.empty() && line.find(d) != std::string::npos) return;
    {
      std::lock_guard lock(mutex);
      for (const auto& m : masks) line = cs2_server_link::command::mask(line, m);
    }
    if (ended) line += '\n';
    write_all(log, line);
  }

  void run() {
    std::string pending;
    char buf[8192];
    // Counts reads after a stop: 64 of at most 8192 bytes each, so no more than 512 KiB are copied
    // even if some process keeps writing.
    int after_stop = 0;
    for (;;) {
      // Once stopped, what is already there is written, then no more.
      if (stop && ++after_stop > 64) break;
      pollfd p{from, POLLIN, 0};
      int rc = ::poll(&p, 1, 100);
      if (rc < 0 && errno != EINTR) break;
      if (rc <= 0) {
        if (stop) break;
        continue;
      }
      ssize_t n = ::read(from, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        break;
      }
      if (n == 0) break;
      pending.append(buf, static_cast<std::size_t>(n));
      std::size_t start = 0;
      for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n', start)) {
        emit(pending.substr(start, nl - start), true);
        start = nl + 1;
      }
      pending.erase(0, start);
      // A line without end is written in pieces, so memory stays bounded.
      while (pending.size() >= kLineMax) {
        emit(pending.substr(0, kLineMax), false);
        pending.erase(0, kLineMax);
      }
    }
    if (!pending.empty()) emit(pending, false);
    // Must be the last step: exited() and kill() wait for it before they treat the log as
    // complete.
    done = true;
  }
};

struct LineChannel {
  std::mutex mutex;
  std::deque<std::string> lines;
  // Each reader lowers this once as it ends; 0 means that no more lines will come.
  std::atomic<int> open_readers{2};  // standard output and standard error
  void push(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    lines.clear();
    return out;
  }
};

void read_lines(int fd, std::shared_ptr<LineChannel> channel) {
  std::string pending;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buf, static_cast<std::size_t>(n));
    std::size_t start = 0;
    bool bad = false;
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n', start)) {
      std::string line = pending.substr(start, nl - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      start = nl + 1;
      // A line that the UTF-8 conversion would change ends this reader. Earlier lines are already
      // in the channel, and the server was started ignoring SIGPIPE, so the closed pipe does not
      // kill it by signal.
      if (text_of(line) != line) {
        bad = true;
        break;
      }
      channel->push(std::move(line));
    }
    if (bad) break;
    pending.erase(0, start);
  }
  ::close(fd);
  --channel->open_readers;
}

class SystemChild final : public ServerChild {
 public:
  pid_t child = -1;
  int stdin_pipe = -1;
  std::optional<RconAddress> rcon;
  // Whether kills go to the whole process group as well; launch() makes the child a group leader
  // in either case.
  bool own_group = false;
  bool reaped = false;
  // seen is the exit status as collected; reported is set only after the wait for the last output,
  // and is what exited() returns from then on.
  std::optional<ServerExit> seen;
  std::optional<ServerExit> reported;
  std::optional<Clock::time_point> last_check;
  // With a log: the writer and the tail's read handle.
  std::shared_ptr<LogWriter> writer;
  std::optional<Clock::time_point> writer_wait_since;  // or for the pipe readers
  int tail_fd = -1;
  std::uint64_t offset = 0;
  std::string unfinished;
  // Without a log.
  std::shared_ptr<LineChannel> channel;

  // A writer still running stays with the server: its thread holds its own
  // state and ends when the server's output ends.
  ~SystemChild() override {
    close_fd(stdin_pipe);
    close_fd(tail_fd);
  }

  void hide(const std::string& text) override {
    if (writer) writer->add_mask(text);
  }

  std::uint32_t pid() override { return static_cast<std::uint32_t>(child); }

  // With a log, reads on from offset in the written file, so the lines come back already masked. A
  // line without its end stays in unfinished for the next call.
  std::vector<std::string> lines() override {
    if (channel) return channel->take();
    std::vector<std::string> out;
    struct stat st{};
    if (tail_fd < 0 || ::fstat(tail_fd, &st) != 0) return out;
    const std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    if (length < offset) {
      unfinished.clear();
      offset = 0;
    }
    bool cut = false;
    // Far behind, only the last 1 MiB is read: with offset 0 and length 3000000, offset becomes
    // 1951424. That point may lie inside a line, so cut drops the bytes up to the first newline.
    if (length - offset > kReadMax) {
      offset = length - kReadMax;
      unfinished.clear();
      cut = true;
    }
    std::string bytes(std::min<std::uint64_t>(kReadMax, length - offset), '\0');
    ssize_t n = ::pread(tail_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) return out;
    bytes.resize(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
    if (cut) {
      auto nl = bytes.find('\n');
      bytes.erase(0, nl == std::string::npos ? bytes.size() : nl + 1);
    }
    unfinished += bytes;
    std::size_t start = 0;
    for (auto nl = unfinished.find('\n'); nl != std::string::npos; nl = unfinished.find('\n', start)) {
      std::string_view line(unfinished.data() + start, nl - start);
      start = nl + 1;
      // A line of 150000 bytes becomes pieces of 65536, 65536 and 18928.
      if (line.size() > kLineMax) {
        for (std::size_t i = 0; i < line.size(); i += kLineMax) out.push_back(text_of(line.substr(i, kLineMax)));
      } else {
        if (line.ends_with('\r')) line.remove_suffix(1);
        out.push_back(text_of(line));
      }
    }
    unfinished.erase(0, start);
    while (unfinished.size() >= kLineMax) {
      std::string_view piece(unfinished.data(), kLineMax);
      if (piece.ends_with('\r')) piece.remove_suffix(1);
      out.push_back(text_of(piece));
      unfinished.erase(0, kLineMax);
    }
    return out;
  }

  // Works in steps and answers nullopt until the last: notice the end, kill the group, reap, wait
  // up to a second for the output to drain, report. A later call resumes where an earlier one
  // stopped, and a call within 200 ms of the last check does nothing new.
  std::optional<ServerExit> exited() override {
    if (reported) return reported;
    const auto now = Clock::now();
    if (last_check && now - *last_check < 200ms) return std::nullopt;
    last_check = now;
    if (!seen) {
      if (!reaped) {
        siginfo_t info{};
        // WNOWAIT only looks and leaves the child unreaped; with WNOHANG, si_pid stays 0 while it
        // still runs.
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
          return std::nullopt;
        // The group id cannot be reused while the leader is not reaped.
        if (own_group) ::kill(-child, SIGKILL);
        reaped = true;
      }
      int status = 0;
      pid_t got = ::waitpid(child, &status, WNOHANG);
      if (got != child) return std::nullopt;
      if (WIFEXITED(status)) {
        seen = WEXITSTATUS(status) == 0 ? ServerExit{ServerExit::Kind::Clean, 0}
                                        : ServerExit{ServerExit::Kind::Code, WEXITSTATUS(status)};
      } else {
        seen = ServerExit{ServerExit::Kind::Signal, 0};
      }
    }
    if (writer) {
      if (!writer_wait_since) writer_wait_since = now;
      // Another process may hold the pipe open after the server is gone. After a second the writer
      // is told to stop, and its read limit keeps the loop below short.
      if (!writer->done && now - *writer_wait_since < 1s) return std::nullopt;
      writer->stop = true;
      while (!writer->done) std::this_thread::sleep_for(10ms);
    }
    // The pipe readers get up to a second to hand over the last lines; a
    // child of the server that keeps the pipes open does not hold the exit.
    if (channel) {
      if (!writer_wait_since) writer_wait_since = now;
      if (channel->open_readers > 0 && now - *writer_wait_since < 1s) return std::nullopt;
    }
    reported = seen;
    return reported;
  }

  // Blocks until the child is reaped. reaped is set in any case, so later calls send no signal to
  // a pid that the system may have given to another process.
  void kill() override {
    // Only a started child: kill(0) or kill(-1) would signal others.
    if (!reaped && child > 0) {
      if (own_group) ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
      int status = 0;
      if (::waitpid(child, &status, 0) == child && !seen) seen = ServerExit{ServerExit::Kind::Signal, 0};
    }
    reaped = true;
    if (writer) {
      writer->stop = true;
      while (!writer->done) std::this_thread::sleep_for(10ms);
    }
  }

  void quit() override {
    if (stdin_pipe >= 0) {
      write_to_pipe(stdin_pipe, "quit\n");
      return;
    }
    if (!rcon) return;
    try {
      // Connecting can take up to a second, so it runs beside the caller; the thread has its own
      // copy of the address and needs nothing of this object. If no thread can be started, the
      // caller waits instead.
      std::thread([address = *rcon] { quit_over_rcon(address); }).detach();
    } catch (const std::system_error&) {
      quit_over_rcon(*rcon);
    }
  }
};

// The child gets its own process group and ignores SIGPIPE, so it outlives
// the reader of its pipe (a launcher that ended before it).
std::expected<pid_t, std::error_code> launch(const LaunchCmd& cmd, int in, int out, int err) {
  ::common::Command command(cmd.program.native(), cmd.args);
  command.folder = cmd.cwd;
  command.input = in;
  command.output = out;
  command.error = err;
  command.own_group = true;
  command.ignore_sigpipe = true;
  return ::common::spawn(command);
}

void remove_all(const LaunchCmd& cmd) {
  for (const auto& [path, text] : cmd.files) ::unlink(path.c_str());
}

}  // namespace

std::string text_of(std::string_view bytes) { return cs2_assets::utf8_lossy(bytes); }

// Writes the command's files, starts the server and sets up how its output comes back. With a log,
// both streams go through one pipe and a LogWriter into the file, and lines() tails that file;
// without one, two reader threads fill a LineChannel. On failure the files are removed again; on
// success that is left to ServerProcess.
std::expected<std::unique_ptr<ServerChild>, std::error_code> spawn_system(const LaunchCmd& cmd,
                                                                          const std::vector<std::string>& masks) {
  for (const auto& [path, text] : cmd.files) {
    if (auto w = private_file::write_replacing(path, text); !w) {
      remove_all(cmd);
      return std::unexpected(w.error());
    }
  }
  auto child = std::make_unique<SystemChild>();
  child->rcon = cmd.rcon;
  child->own_group = cmd.own_group;
  auto fail = [&](std::error_code e) -> std::unexpected<std::error_code> {
    remove_all(cmd);
    return std::unexpected(e);
  };
  int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devnull < 0) return fail(last_error());
  if (cmd.log) {
    const fs::path log = *cmd.log;
    std::error_code ec;
    if (log.has_parent_path()) fs::create_directories(log.parent_path(), ec);
    if (ec) {
      ::close(devnull);
      return fail(ec);
    }
    struct stat st{};
    // lstat also finds a link whose target is gone. The existing log gets .1 added to its name,
    // and rename replaces an earlier file of that name.
    if (::lstat(log.c_str(), &st) == 0) {
      fs::path older = log;
      older += ".1";
      ::rename(log.c_str(), older.c_str());
    }
    if (::lstat(log.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(log.c_str()) != 0) {
      ::close(devnull);
      return fail(last_error());
    }
    auto log_fd = private_file::open_private(log);
    if (!log_fd) {
      ::close(devnull);
      return fail(log_fd.error());
    }
    child->tail_fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    int pipe_fds[2];
    if (child->tail_fd < 0 || ::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      auto e = last_error();
      ::close(*log_fd);
      ::close(devnull);
      return fail(e);
    }
    auto writer = std::make_shared<LogWriter>();
    // From here the writer owns both descriptors; if the launch fails, its destructor closes them.
    writer->from = pipe_fds[0];
    writer->log = *log_fd;
    writer->drop = cmd.hidden;
    for (const auto& m : masks) writer->add_mask(m);
    auto pid = launch(cmd, devnull, pipe_fds[1], pipe_fds[1]);
    ::close(pipe_fds[1]);
    ::close(devnull);
    // This side's write end had to be closed first, or the writer would never see the end of the
    // output.
    if (!pid) return fail(pid.error());
    child->child = *pid;
    child->writer = writer;
    std::thread([writer] { writer->run(); }).detach();
    return std::unique_ptr<ServerChild>(std::move(child));
  }
  ::close(devnull);
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return fail(last_error());
  if (::pipe2(out, O_CLOEXEC) != 0) {
    auto e = last_error();
    ::close(in[0]);
    ::close(in[1]);
    return fail(e);
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    auto e = last_error();
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    return fail(e);
  }
  auto pid = launch(cmd, in[0], out[1], err[1]);
  // The server's ends must be closed here too: while this process held out[1] or err[1], the
  // readers would never see the end.
  for (int fd : {in[0], out[1], err[1]}) ::close(fd);
  if (!pid) {
    for (int fd : {in[1], out[0], err[0]}) ::close(fd);
    return fail(pid.error());
  }
  child->child = *pid;
  child->stdin_pipe = in[1];
  child->channel = std::make_shared<LineChannel>();
  std::thread(read_lines, out[0], child->channel).detach();
  std::thread(read_lines, err[0], child->channel).detach();
  return std::unique_ptr<ServerChild>(std::move(child));
}

std::expected<std::unique_ptr<ServerChild>, std::error_code> SystemLauncher::spawn(
    const LaunchCmd& command, const std::vector<std::string>& masks) {
  return spawn_system(command, masks);
}

void SystemLauncher::open(const fs::path& path) {
  LaunchCmd cmd;
  cmd.program = "/usr/bin/xdg-open";
  cmd.args = {path.native()};
  (void)cs2_server_link::command::open(cmd);
}

// Gathers the texts to mask before the spawn, so the log's writer has them from the first byte.
// hide() uses child_, so it comes after the spawn. The first line of the tail is the command
// itself.
std::expected<ServerProcess, std::error_code> ServerProcess::start(Launcher& launcher, const LaunchCmd& command,
                                                                   const std::string& secret, std::string map,
                                                                   std::uint16_t port, std::vector<std::string> hidden) {
  std::vector<std::string> masks;
  if (!secret.empty()) masks.push_back(secret);
  if (command.rcon && !command.rcon->password.empty()) masks.push_back(command.rcon->password);
  for (const auto& h : hidden) masks.push_back(h);
  auto child = TRY(launcher.spawn(command, masks));
  ServerProcess p;
  p.child_ = std::move(child);
  for (auto& h : hidden) p.hide(h);
  p.command_ = command.display(secret);
  p.lines_.push_back("> " + p.command_);
  p.map_ = std::move(map);
  p.secret_ = secret;
  p.port_ = port;
  p.started_ = Clock::now();
  for (const auto& [path, text] : command.files) p.remove_on_exit(path);
  return p;
}

ServerProcess ServerProcess::adopted(std::unique_ptr<ServerChild> child, const ServerState& state,
                                     std::vector<fs::path> remove) {
  ServerProcess p;
  p.child_ = std::move(child);
  p.secret_ = state.rcon_password;
  p.port_ = state.port;
  p.started_ = Clock::now();
  for (auto& r : remove) p.remove_on_exit(r);
  p.adopted_ = true;
  return p;
}

// Leaves server and files alone when there is no child or it was detached. Otherwise a running
// server gets a second to quit by itself before it is killed.
ServerProcess::~ServerProcess() {
  if (!child_ || detached_) return;
  if (!exit_ && !child_->exited()) {
    child_->quit();
    const auto until = Clock::now() + 1s;
    while (Clock::now() < until && !child_->exited()) std::this_thread::sleep_for(50ms);
  }
  end_child();
  remove_files();
}

// The tail masks with the latest four texts; a fifth pushes out the first. Each new text also goes
// to the child, whose LogWriter keeps all it was given.
void ServerProcess::hide(const std::string& text) {
  if (text.empty() || std::find(hidden_.begin(), hidden_.end(), text) != hidden_.end()) return;
  hidden_.push_back(text);
  if (hidden_.size() > kHiddenMax) hidden_.erase(hidden_.begin());
  child_->hide(text);
}

// Lines from a LineChannel have not been masked yet, so it happens here; for those from a log it
// is a second pass.
bool ServerProcess::read_output() {
  auto got = child_->lines();
  for (auto& line : got) {
    line = cs2_server_link::command::mask(line, secret_);
    for (const auto& h : hidden_) line = cs2_server_link::command::mask(line, h);
    lines_.push_back(std::move(line));
  }
  while (lines_.size() > kTailLines) lines_.pop_front();
  return !got.empty();
}

std::vector<std::string> ServerProcess::tail(std::size_t n) const {
  const std::size_t from = lines_.size() > n ? lines_.size() - n : 0;
  return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

// Meant to be called again and again; true means that something changed. exit_ is set before
// end_child(), which needs it to drop ends_, and the second read_output() fetches lines that
// arrived between the first read and the exit.
bool ServerProcess::tick() {
  const bool got = read_output();
  if (!exit_) {
    auto ended = seen_exit_ ? seen_exit_ : child_->exited();
    if (ended) {
      exit_ = ended;
      read_output();
      end_child();
      remove_files();
      return true;
    }
  }
  // Eight seconds after stop() the server is killed. Clearing stop_asked_ makes this happen once
  // per stop; an exit not yet known is picked up by a later tick.
  if (stop_asked_ && Clock::now() - *stop_asked_ > 8s) {
    end_child();
    stop_asked_.reset();
    return true;
  }
  return got;
}

// Tells whether tick() has an exit or an overdue stop to handle, without reading output. The exit
// is kept in seen_exit_ for that tick.
bool ServerProcess::due() {
  if (exit_) return false;
  if (seen_exit_) return true;
  if (auto e = child_->exited()) {
    seen_exit_ = e;
    return true;
  }
  return stop_asked_ && Clock::now() - *stop_asked_ > 8s;
}

void ServerProcess::stop() {
  if (exit_ || stop_asked_) return;
  child_->quit();
  stop_asked_ = Clock::now();
}

// Kills without asking first. keep_files forgets the list, so nothing is deleted, and detached_
// keeps the destructor from doing the work twice.
void ServerProcess::end_now(bool keep_files) && {
  end_child();
  if (!exit_) exit_ = ServerExit{ServerExit::Kind::Signal, 0};
  if (keep_files) remove_.clear();
  else remove_files();
  detached_ = true;
}

void ServerProcess::detach() && { detached_ = true; }

// The child's own kill may miss server processes outside its group, so with ends_ set the folder
// is scanned and what is found is ended too. ends_ is kept until the exit is known, so a kill
// after a timeout can be followed by one more sweep at the exit.
void ServerProcess::end_child() {
  child_->kill();
  if (ends_) {
    auto found = state_file::server_processes(*ends_->procs, ends_->folder,
                                              ends_->install_layout ? cs2_server_link::Layout::Install
                                                                    : cs2_server_link::Layout::Home);
    if (!found.empty()) {
      const fs::path root = ends_->install_layout ? ends_->folder : cs2_server_link::home_files::game_dir(ends_->folder);
      ends_->procs->end(root, found);
    }
  }
  if (exit_) ends_.reset();
}

ServerProcess ServerProcess::ends_through(fs::path folder, bool install_layout, std::shared_ptr<Procs> procs) && {
  set_ends_through(std::move(folder), install_layout, std::move(procs));
  return std::move(*this);
}

void ServerProcess::set_ends_through(fs::path folder, bool install_layout, std::shared_ptr<Procs> procs) {
  ends_ = EndsThrough{std::move(folder), install_layout, std::move(procs)};
}

void ServerProcess::remove_on_exit(const fs::path& path) {
  if (std::find(remove_.begin(), remove_.end(), path) == remove_.end()) remove_.push_back(path);
}

void ServerProcess::remove_files() {
  for (const auto& p : remove_) ::unlink(p.c_str());
  // Cleared so that a later call does not delete a new file at the same path.
  remove_.clear();
}

void quit_over_rcon(const RconAddress& address) {
  auto link = cs2_server_link::Rcon::connect(address.host, address.port, address.password, 1s);
  if (link) (void)link->send_quit();
}

namespace {

struct Watch {
  std::mutex mutex;
  // nullopt means that no pass has finished yet, an empty list that no server process is left;
  // only the second counts as an exit.
  std::optional<std::vector<std::uint32_t>> pids;
  bool stop = false;
};

class AdoptedChild final : public ServerChild {
 public:
  AdoptedChild(const ServerState& s, std::shared_ptr<Procs> p)
      : folder(s.home), address{s.host, s.rcon_password, s.port}, server_pid(s.server_pid.value_or(0)),
        install(s.layout == cs2_server_link::Layout::Install), procs(std::move(p)), watch(std::make_shared<Watch>()) {}
  ~AdoptedChild() override {
    std::lock_guard lock(watch->mutex);
    watch->stop = true;
  }

  fs::path folder;
  RconAddress address;
  std::uint32_t server_pid;
  bool install;
  std::shared_ptr<Procs> procs;
  std::shared_ptr<Watch> watch;
  bool watcher = false;
  std::optional<ServerExit> exit;
  std::optional<Clock::time_point> last_check, last_scan;

  cs2_server_link::Layout layout() const { return install ? cs2_server_link::Layout::Install : cs2_server_link::Layout::Home; }

  // Takes one look at the processes: known pids are rechecked, and a full scan is made instead
  // when there are none or the last scan is over 4 s old. The lock is held only to copy and to
  // store, so exited() does not wait for a scan. last_scan belongs to the calling side and needs
  // no lock.
  static void pass(Procs& procs, const fs::path& folder, cs2_server_link::Layout layout, Watch& w,
                   std::optional<Clock::time_point>& last_scan) {
    std::optional<std::vector<std::uint32_t>> known;
    {
      std::lock_guard lock(w.mutex);
      known = w.pids;
    }
    std::vector<std::uint32_t> found;
    if (known && !known->empty() && last_scan && Clock::now() - *last_scan <= 4s) {
      found = state_file::still_server_processes(procs, folder, layout, *known);
    } else {
      found = state_file::server_processes(procs, folder, layout);
      last_scan = Clock::now();
    }
    std::lock_guard lock(w.mutex);
    w.pids = std::move(found);
  }

  std::vector<std::string> lines() override { return {}; }
  std::uint32_t pid() override { return server_pid; }
  void quit() override { quit_over_rcon(address); }

  // With a watcher thread this only reads its latest result; without one it makes a pass itself,
  // at most every 500 ms. The scans show only that the processes are gone, not their status, so
  // the end counts as Clean.
  std::optional<ServerExit> exited() override {
    if (exit) return exit;
    if (!watcher && (!last_check || Clock::now() - *last_check >= 500ms)) {
      last_check = Clock::now();
      pass(*procs, folder, layout(), *watch, last_scan);
    }
    std::lock_guard lock(watch->mutex);
    if (watch->pids && watch->pids->empty()) exit = ServerExit{ServerExit::Kind::Clean, 0};
    return exit;
  }

  void kill() override {
    if (exit) return;
    auto found = state_file::server_processes(*procs, folder, layout());
    procs->end(install ? folder : cs2_server_link::home_files::game_dir(folder), found);
    exit = ServerExit{ServerExit::Kind::Signal, 0};
  }
};

}  // namespace

std::unique_ptr<ServerChild> adopt(const ServerState& state, std::shared_ptr<Procs> procs) {
  auto child = std::make_unique<AdoptedChild>(state, procs);
  std::shared_ptr<Procs> own = procs->fresh();
  if (!own) own = procs;
  try {
    // Captures copies and the shared Watch but not the child, so the child may be destroyed first;
    // its destructor sets stop and the thread ends at its next check. It also ends once no process
    // is left.
    std::thread([own, watch = child->watch, folder = child->folder, layout = child->layout()] {
      std::optional<Clock::time_point> last_scan;
      for (;;) {
        {
          std::lock_guard lock(watch->mutex);
          if (watch->stop) return;
        }
        AdoptedChild::pass(*own, folder, layout, *watch, last_scan);
        {
          std::lock_guard lock(watch->mutex);
          if (watch->pids && watch->pids->empty()) return;
        }
        std::this_thread::sleep_for(500ms);
      }
    }).detach();
    child->watcher = true;
  } catch (const std::system_error&) {
    child->watcher = false;
  }
  return child;
}

// Sends quit if there is a link, then checks every 500 ms for up to 8 s and ends what remains.
// Without a sent quit the deadline is now, so running processes are ended at once. No process
// found gives Quit, even if nothing was sent.
StopResult stop_from_home(cs2_server_link::Rcon* link, const fs::path& folder, bool install_layout, Procs& procs,
                          play::Clock& clock) {
  const bool quit_sent = link && link->send_quit().has_value();
  const auto deadline = clock.now() + (quit_sent ? std::chrono::seconds(8) : std::chrono::seconds(0));
  const auto layout = install_layout ? cs2_server_link::Layout::Install : cs2_server_link::Layout::Home;
  auto found = state_file::server_processes(procs, folder, layout);
  for (;;) {
    if (found.empty()) return {StopKind::Quit, 0};
    if (clock.now() >= deadline) {
      const fs::path root = install_layout ? folder : cs2_server_link::home_files::game_dir(folder);
      return {StopKind::Ended, procs.end(root, found)};
    }
    clock.sleep(500ms);
    found = state_file::server_processes(procs, folder, layout);
  }
}

// In the Install layout only the recorded owner may stop the server, and the refusal comes before
// anything is sent. Other layouts have no such check.
StopResult stop(cs2_server_link::Rcon* link, const ServerState& state, Procs& procs, play::Clock& clock,
                cs2_server_link::Owner asking) {
  if (state.layout == cs2_server_link::Layout::Install && state.owner != asking) return {StopKind::Refused, 0};
  return stop_from_home(link, state.home, state.layout == cs2_server_link::Layout::Install, procs, clock);
}

}  // namespace cs2_local_server::process
