// Structured logging facade: level, target module, message and fields.
// Every library logs through here; spdlog stays behind log.cpp. The desktop
// adds the daily rolling file; tests may capture events.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace common::log {

enum class Level { Trace, Debug, Info, Warn, Error };

struct Field {
  std::string_view key;
  std::string value;
};

struct Event {
  Level level;
  std::string target;
  std::string message;
  std::vector<std::pair<std::string, std::string>> fields;
};

void write(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields = {});

inline void trace(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
  write(Level::Trace, target, message, fields);
}
inline void debug(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
  write(Level::Debug, target, message, fields);
}
inline void info(std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields = {}) {
  write(Level::Info, target, message, fields);
}
inline void warn(std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields = {}) {
  write(Level::Warn, target, message, fields);
}
inline void error(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
  write(Level::Error, target, message, fields);
}

// Lines of one failing cause that can come once per request (a service out
// of reach, a failing page): the first is written, then at most one a period,
// which carries the field "repeated" with the number of lines left out since
// the one before (so the count of a flood's last period comes with the
// cause's next line). One object per cause, kept for the program's life.
// A new Capture starts every cause afresh, so each test sees its first line.
class Limited {
 public:
  constexpr explicit Limited(std::chrono::milliseconds period = std::chrono::minutes(1)) : period_(period) {}
  Limited(const Limited&) = delete;
  Limited& operator=(const Limited&) = delete;

  void write(Level level, std::string_view target, std::string_view message,
             std::initializer_list<Field> fields = {});
  void warn(std::string_view target, std::string_view message, std::initializer_list<Field> fields = {}) {
    write(Level::Warn, target, message, fields);
  }
  void error(std::string_view target, std::string_view message, std::initializer_list<Field> fields = {}) {
    write(Level::Error, target, message, fields);
  }

 private:
  const std::chrono::milliseconds period_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point next_{};
  std::uint64_t left_out_ = 0;
  unsigned epoch_ = 0;  // of the captures
};

// Lowest level written; events below it are dropped before formatting.
void set_level(Level level);
Level level();

// Parses "trace", "debug", "info", "warn" or "error"; anything else gives fallback.
Level parse_level(std::string_view text, Level fallback);

// Adds a daily rolling file "<stem>.<date>.log" in folder, keeping max_files.
// The files take each line before standard error does, so that a line that
// waits on standard error (a full pipe that nobody reads) is in them all the
// same.
bool add_daily_file(const std::string& folder, const std::string& stem, int max_files);

// Standard error gets each line as format_line gives it, without the time
// stamp (for a helper process whose parent keeps the log).
void plain_terminal();

// Stops writing to standard error; the daily files stay. Every line is then
// flushed as it is written, so a file read at any time is whole.
void remove_terminal();

// Writes out what the log holds back: the files first, then standard error
// (a pipe that may not be read).
void flush();
// The files alone: never waits on standard error.
void flush_files();

// Tests: receive every event written (at any level) while installed. A
// newer capture takes the events until it ends, then the older one again.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::vector<Event> events() const;
  bool contains(std::string_view message_part) const;

 private:
  std::vector<Event>* events_;
  std::vector<Event>* outer_;
};

// Formats an event as one line: "LEVEL target: message key=value ...".
std::string format_line(const Event& event);

}  // namespace common::log
