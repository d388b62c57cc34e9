/*
 * Passes each event to the capture in place, if there is one, and as one formatted line to a
 * single spdlog logger shared by the process. The level is checked here and not in the logger,
 * because a capture takes events of any level. The logger's sinks stand in a fixed order, files
 * before standard error. The functions that add, remove or reformat sinks take no lock here, so
 * call them before other threads log.
 */
#include "common/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <span>
#include <utility>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace common::log {
namespace {

std::atomic<Level> g_level{Level::Info};

// Guards g_capture and the contents of the vector it points to.
std::mutex g_capture_mutex;
std::vector<Event>* g_capture = nullptr;
// Goes up with each capture, which tells a Limited to start afresh. It begins at 0 as
// Limited::epoch_ does, so nothing is reset in a program without captures.
std::atomic<unsigned> g_capture_epoch{0};

spdlog::level::level_enum to_spdlog(Level level) {
  switch (level) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// UTC time with microseconds, then the line of format_line.
constexpr const char* kPattern = "%Y-%m-%dT%H:%M:%S.%fZ %v";

// Built once, on first use, even when several threads log at the same time. Its own level is trace
// so that g_level alone decides. set_pattern reaches only the sinks present now, which is why
// add_daily_file sets a formatter itself.
std::shared_ptr<spdlog::logger> logger() {
  static std::shared_ptr<spdlog::logger> instance = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto made = std::make_shared<spdlog::logger>("tovrin", sink);
    made->set_level(spdlog::level::trace);
    made->set_pattern(kPattern, spdlog::pattern_time_type::utc);
    return made;
  }();
  return instance;
}

bool is_terminal(const spdlog::sink_ptr& sink) {
  return dynamic_cast<spdlog::sinks::stderr_color_sink_mt*>(sink.get()) != nullptr;
}

// Flushes either the terminal sinks or the others. The try is inside the loop so that one failing
// file does not keep the rest from being flushed.
void flush_sinks(bool terminals) {
  for (const auto& sink : logger()->sinks())
    if (is_terminal(sink) == terminals) {
      try {
        sink->flush();
      } catch (const spdlog::spdlog_ex&) {
        // A file that cannot be written keeps nothing more back.
      }
    }
}

const char* level_name(Level level) {
  switch (level) {
    case Level::Trace: return "TRACE";
    case Level::Debug: return "DEBUG";
    case Level::Info: return "INFO";
    case Level::Warn: return "WARN";
    case Level::Error: return "ERROR";
  }
  return "INFO";
}

}  // namespace

std::string format_line(const Event& event) {
  std::string line = level_name(event.level);
  line += ' ';
  line += event.target;
  line += ": ";
  line += event.message;
  for (const auto& [key, value] : event.fields) {
    line += ' ';
    line += key;
    line += '=';
    line += value;
  }
  return line;
}

namespace {

// With the level at Info and a capture in place, a Debug event is captured but not written;
// without the capture it is dropped before any string is copied.
void write_fields(Level level, std::string_view target, std::string_view message, std::span<const Field> fields) {
  bool captured;
  {
    std::lock_guard lock(g_capture_mutex);
    captured = g_capture != nullptr;
  }
  if (level < g_level.load() && !captured) return;
  Event event{level, std::string(target), std::string(message), {}};
  event.fields.reserve(fields.size());
  for (const auto& field : fields) event.fields.emplace_back(std::string(field.key), field.value);
  if (captured) {
    std::lock_guard lock(g_capture_mutex);
    // Looked at again because the lock was released since the first check: the capture may have
    // ended and its vector been deleted.
    if (g_capture) g_capture->push_back(event);
  }
  if (level < g_level.load()) return;
  // The line goes in as an argument, not as the format string, so braces in a message come out as
  // written.
  logger()->log(to_spdlog(level), "{}", format_line(event));
}

}  // namespace

void write(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields) {
  write_fields(level, target, message, std::span<const Field>(fields.begin(), fields.size()));
}

// With a period of 60 s, calls at 0, 10, 20 and 70 s write the first and the last, and the last
// carries repeated=2.
void Limited::write(Level level, std::string_view target, std::string_view message,
                    std::initializer_list<Field> fields) {
  std::uint64_t left_out = 0;
  {
    const auto now = std::chrono::steady_clock::now();
    const unsigned epoch = g_capture_epoch.load();
    std::lock_guard lock(mutex_);
    if (epoch != epoch_) {
      epoch_ = epoch;
      next_ = {};
      left_out_ = 0;
    }
    if (now < next_) {
      ++left_out_;
      return;
    }
    next_ = now + period_;
    left_out = std::exchange(left_out_, 0);
  }
  // The lock is released by now, so other callers do not wait on it while this line goes to the
  // sinks.
  if (left_out == 0) {
    log::write(level, target, message, fields);
    return;
  }
  std::vector<Field> all(fields);
  all.push_back({"repeated", std::to_string(left_out)});
  write_fields(level, target, message, all);
}

void set_level(Level level) { g_level.store(level); }
Level level() { return g_level.load(); }

// Matches the exact lower-case words: "WARN" or "warn " gives the fallback.
Level parse_level(std::string_view text, Level fallback) {
  if (text == "trace") return Level::Trace;
  if (text == "debug") return Level::Debug;
  if (text == "info") return Level::Info;
  if (text == "warn") return Level::Warn;
  if (text == "error") return Level::Error;
  return fallback;
}

bool add_daily_file(const std::string& folder, const std::string& stem, int max_files) {
  try {
    // Programs the launcher starts must not inherit the log file.
    spdlog::file_event_handlers handlers;
    // Runs for each file the sink opens, so the one begun at a change of day is covered too.
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
      ::fcntl(::fileno(file), F_SETFD, FD_CLOEXEC);
    };
    // The zeros are the hour and minute of the change of file; false means an existing file is
    // appended to, so a restart keeps the day's earlier lines.
    auto sink = std::make_shared<spdlog::sinks::daily_file_format_sink_mt>(
        folder + "/" + stem + ".%Y-%m-%d.log", 0, 0, false, static_cast<uint16_t>(max_files), handlers);
    sink->set_formatter(std::make_unique<spdlog::pattern_formatter>(kPattern, spdlog::pattern_time_type::utc));
    // Before standard error, which waits on a full pipe that nobody reads.
    auto& sinks = logger()->sinks();
    // Once the terminal sink is removed, find_if gives the end and the file is simply appended.
    sinks.insert(std::find_if(sinks.begin(), sinks.end(), is_terminal), sink);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void plain_terminal() {
  for (auto& sink : logger()->sinks())
    if (is_terminal(sink)) sink->set_formatter(std::make_unique<spdlog::pattern_formatter>("%v"));
}

// After this is_terminal matches no sink, so plain_terminal and the second half of flush do
// nothing.
void remove_terminal() {
  std::erase_if(logger()->sinks(), is_terminal);
  logger()->flush_on(spdlog::level::trace);
}

void flush_files() { flush_sinks(false); }

void flush() {
  flush_sinks(false);
  flush_sinks(true);
}

// Captures form a stack linked through outer_, with the newest in g_capture.
Capture::Capture() : events_(new std::vector<Event>()) {
  ++g_capture_epoch;
  std::lock_guard lock(g_capture_mutex);
  outer_ = g_capture;
  g_capture = events_;
}

// Captures must end in the reverse order of their making, as nested scopes do, since a newer one
// holds a pointer to this vector. The delete stays under the lock so that no thread is adding an
// event at that moment.
Capture::~Capture() {
  std::lock_guard lock(g_capture_mutex);
  if (g_capture == events_) g_capture = outer_;
  delete events_;
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<Event> Capture::events() const {
  std::lock_guard lock(g_capture_mutex);
  return *events_;
}

bool Capture::contains(std::string_view message_part) const {
  for (const auto& event : events())
    if (event.message.find(message_part) != std::string::npos) return true;
  return false;
}

}  // namespace common::log
