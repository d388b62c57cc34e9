// The server plugin's console commands ("qorva_...") and its one-line
// answers ("qorva <family> ..."), and the info record it reports. The
// plugin is a separate program; these texts are the contract with it.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "cs2-server-link/rcon.hpp"

namespace cs2_server_link::plugin {

inline constexpr std::size_t kCommandLimit = 480;  // bytes

struct PluginError {
  enum class Kind { Link, PluginMissing, PluginTooOld, PluginTooNew, CommandTooLong, ErrorCode };
  Kind kind = Kind::Link;
  LinkError link;            // Link
  std::uint32_t number = 0;  // PluginTooNew: the link the plugin reported
  std::string code;          // ErrorCode

  static PluginError of(LinkError e) { return {Kind::Link, std::move(e), 0, {}}; }
  static PluginError missing() { return {Kind::PluginMissing, {}, 0, {}}; }
  static PluginError too_old() { return {Kind::PluginTooOld, {}, 0, {}}; }
  static PluginError too_new(std::uint32_t n) { return {Kind::PluginTooNew, {}, n, {}}; }
  static PluginError too_long() { return {Kind::CommandTooLong, {}, 0, {}}; }
  static PluginError error_code(std::string c) { return {Kind::ErrorCode, {}, 0, std::move(c)}; }
  bool operator==(const PluginError&) const = default;
};

enum class SessionState { None, Ready, Denied, Upgrade };

struct TargetFailure {
  enum class Kind { NotFound, Unreachable, NoMap, Denied, Other };
  Kind kind = Kind::Other;
  std::string text;  // Other
  bool operator==(const TargetFailure&) const = default;
};

struct Target {
  enum class Kind { None, Loading, Ready, Failed };
  Kind kind = Kind::None;
  TargetFailure failure;  // Failed
  bool operator==(const Target&) const = default;
};

enum class Presence { NotTold, Yes, No };

struct Info {
  std::uint32_t form = 0;
  std::uint32_t link = 0;
  std::string version;
  std::string channel;
  std::string platform;
  std::uint32_t gamedata = 0;
  std::optional<std::string> map;
  std::uint32_t humans = 0;
  Presence player = Presence::NotTold;
  bool ready = false;
  SessionState session = SessionState::None;
  Target target;
  bool operator==(const Info&) const = default;
};

using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;

std::expected<Info, PluginError> info(Rcon& link);
std::expected<Info, PluginError> info_for(Rcon& link, std::uint64_t player);
std::expected<void, PluginError> play_set(Rcon& link, std::string_view data);
std::expected<void, PluginError> play_arena(Rcon& link, std::string_view arena,
                                            std::optional<std::string_view> lineup);
// The expiry the plugin reports, in UTC.
std::expected<Timestamp, PluginError> token_set(Rcon& link, std::string_view token);
std::expected<void, PluginError> token_clear(Rcon& link);

// Building blocks.
std::string token_set_command(std::string_view token);
std::expected<Info, PluginError> ask_info(Rcon& link, std::string_view command);
std::expected<Info, PluginError> parse_info(std::string_view payload);
std::expected<void, PluginError> play_command(Rcon& link, std::string_view command);
// The payload of the family's line; none when the console did not know the
// command (an empty answer, or "Unknown command").
std::expected<std::optional<std::string>, LinkError> reply_line(std::string_view answer, std::string_view family);
// The text after "ok", trimmed.
std::expected<std::string, PluginError> ok_or_code(Rcon& link, std::string_view answer, std::string_view family);
// The probe's verdict, always a failure: too old, missing, or the link's.
PluginError unknown(Rcon& link);

Target parse_target(std::string_view value);

}  // namespace cs2_server_link::plugin
