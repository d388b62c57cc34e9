// The server state file "server-{}.json": who owns the running local server,
// where it runs from, how to reach it over RCON and when it started. The
// launcher and the arena editor both read and write it, so its text form is
// fixed to the byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

namespace cs2_server_link {

namespace fs = std::filesystem;
using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;

enum class Phase { Starting, Running };
enum class Owner { Launcher, Editor };
enum class Layout { Home, Install };

std::string_view phase_word(Phase phase);
std::string_view owner_word(Owner owner);
std::string_view layout_word(Layout layout);
// "Launcher", "Editor", "Home", "Install": the names log lines use.
std::string_view owner_name(Owner owner);
std::string_view layout_name(Layout layout);

struct ServerState {
  std::uint32_t version = 1;
  Phase phase = Phase::Starting;
  Owner owner = Owner::Launcher;
  std::uint32_t owner_pid = 0;
  std::optional<Timestamp> owner_started_at;
  std::optional<std::uint32_t> server_pid;
  Layout layout = Layout::Home;
  std::string host;
  std::uint16_t port = 0;
  std::string rcon_password;
  fs::path home;
  std::optional<std::string> plugin;
  Timestamp started_at{};

  static ServerState starting(Owner owner, std::uint32_t owner_pid, Layout layout, std::string host,
                              std::uint16_t port, std::string rcon_password, fs::path home, Timestamp started_at);
  bool valid() const;
  fs::path token_file() const;
  fs::path rcon_cfg() const;

  // Members equal; home compared component by component.
  bool operator==(const ServerState& other) const;
};

struct FileState {
  enum class Kind { Missing, Unreadable, Newer, Failed, Present };
  Kind kind = Kind::Missing;
  std::uint32_t newer = 0;      // Newer
  std::error_code error;        // Failed
  ServerState record;           // Present

  bool operator==(const FileState& other) const;
};

namespace state_file {

std::expected<std::string, std::error_code> text(const ServerState& record);
FileState read_file(const fs::path& path);
std::optional<ServerState> read(const fs::path& path);
// Reads a state from its text, as read_file does after reading the bytes.
FileState parse(std::string_view bytes);

}  // namespace state_file

// RFC 3339 in UTC with "Z"; a fraction only when not zero, in 3, 6 or 9 digits.
std::string format_time(Timestamp t);

}  // namespace cs2_server_link
