// The entry for one demo file on disk: unpacking (plain, zstd, gzip,
// bzip2), what the file name tells, the demo's identity (fingerprint),
// read_file, which reads the demo as it is unpacked, and read_demo, which
// also converts it into a match file.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <stop_token>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cs2-demo/demo.hpp"
#include "replay/file.hpp"
#include "replay/store.hpp"

namespace replay {

struct ReadError {
  enum class Kind { NotADemo, Csgo, NoRounds, Unreadable, UnknownBuild, Truncated, Io };
  Kind kind;
  std::string text;  // Unreadable, UnknownBuild, Io
  std::string message() const;
  std::string_view code() const;  // "demo.…"
  static ReadError from(const cs2_demo::Error& e);
};

struct NameHint {
  std::optional<std::string> match_id;
  std::optional<file::Source> source;
};

// The demo a file holds, read as the file is unpacked: no more of the
// file is held at a time than a piece and the command being read. A panic
// of the reader is an Unreadable error; a requested stop, seen between
// pieces, an Io error.
std::expected<cs2_demo::Demo, ReadError> read_file(const std::filesystem::path& path, std::stop_token stop = {});
// read_file, converted into a match file; only a UTF-8 file name tells
// anything. `build`, when given, gets the build of the game that recorded
// the demo. The demo itself is let go before this returns.
std::expected<MatchFile, ReadError> read_demo(const std::filesystem::path& path, std::optional<uint64_t> me,
                                              cs2_demo::Build* build = nullptr, std::stop_token stop = {});

namespace unpack {
// No demo unpacks to more than this.
inline constexpr uint64_t kMaxDemo = uint64_t{1} << 30;
// The demo's bytes; more than `limit` of them is an Unreadable error.
std::expected<std::vector<uint8_t>, ReadError> unpack(const std::filesystem::path& path, uint64_t limit = kMaxDemo);
}  // namespace unpack

namespace name {
std::optional<std::string> stem(std::string_view file_name);
bool is_demo(std::string_view file_name);
std::optional<std::pair<std::string, std::string>> faceit_id(std::string_view text);
bool is_faceit_download(std::string_view file_name);
NameHint hint(std::string_view file_name);
}  // namespace name

namespace fingerprint {
std::expected<std::string, std::error_code> fingerprint(const std::filesystem::path& path);
bool is_id(std::string_view text);
}  // namespace fingerprint

}  // namespace replay
