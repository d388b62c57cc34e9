// The match library's index file "index.json": its records, the lenient
// reading (a bad entry is left out, a broken file set aside), the pretty
// writing, and the whole-file atomic write shared with the notes files.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/values.hpp"
#include "replay/file.hpp"

namespace tovrin::core::matches::index {

using contract::Timestamp;
using replay::file::Source;

enum class State { queued, reading, ready, failed };
std::string_view name_of(State state);

struct DemoFile {
  std::string path;
  bool ours = false;
  std::uint64_t bytes = 0;
  bool gone = false;
  bool operator==(const DemoFile&) const = default;
};

struct Entry {
  std::string id;
  std::string name;
  Source source = Source::other;
  std::optional<std::string> source_match_id;
  std::optional<std::string> map;
  Timestamp added_at{};
  Timestamp file_time{};
  DemoFile demo;
  State state = State::queued;
  std::optional<std::string> error;
  std::optional<std::uint32_t> reader;
  std::uint32_t attempts = 0;
  std::optional<std::uint64_t> read_for;
  bool mine = false;
  std::optional<bool> won;
  std::optional<std::array<std::uint32_t, 2>> score;
  std::optional<std::uint32_t> rounds;
  std::optional<std::uint32_t> kills;
  std::optional<std::uint32_t> deaths;
  std::optional<std::uint32_t> assists;
  bool operator==(const Entry&) const = default;
};

struct SourceGone {
  Source source = Source::other;
  std::string source_match_id;
  Timestamp at{};
  bool operator==(const SourceGone&) const = default;
};

inline constexpr std::uint64_t kDefaultBudget = 10737418240ull;  // 10 GiB

struct Settings {
  std::uint64_t budget_bytes = kDefaultBudget;
  bool watch_downloads = true;
  bool operator==(const Settings&) const = default;
};

struct Index {
  std::uint32_t version = 1;
  Settings settings;
  std::vector<Entry> matches;
  std::set<std::string> forgotten;  // written in byte order
  std::optional<std::uint64_t> player;
  std::vector<SourceGone> source_gone;
  bool operator==(const Index&) const = default;
};

// Readers of one record (object or array form); the message on refusal.
std::expected<Entry, std::string> read_entry(std::string_view json);
std::expected<std::vector<SourceGone>, std::string> read_source_gone(std::string_view json);

// The bytes of the file as an Index, or the reader's message.
std::expected<Index, std::string> parse(std::string_view bytes);
// Reads "index.json" of the folder: default when missing, unreadable or
// broken (a broken file is moved aside as "index.json.broken-<seconds>").
Index load(const std::filesystem::path& folder);
// Pretty JSON, two spaces per level; fails on a text that is not UTF-8.
std::expected<std::string, std::string> encode(const Index& index);
// Creates the folder and writes "index.json" atomically.
std::expected<void, std::string> save(const std::filesystem::path& folder, const Index& index);
// One file of the folder, through "<name>.tmp-<pid>": readers see the old
// or the whole new text.
std::expected<void, std::string> write_whole(const std::filesystem::path& folder, std::string_view name,
                                             std::string_view bytes);

// "<name>.broken-<seconds since 1970>" beside the file, for files set aside.
std::filesystem::path aside_name(const std::filesystem::path& file);
// Whether a file name is one aside_name gives a file of this name.
bool is_aside_name(std::string_view name, std::string_view of);

}  // namespace tovrin::core::matches::index
