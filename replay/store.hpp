// The match file: one zstd frame per JSON line (header first, then one per
// round) behind an index in a skippable frame, so single rounds can be read
// without the rest and the whole file is still a plain zstd stream.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/file.hpp"

namespace replay {

struct MatchFile {
  file::MatchHeader header;
  std::vector<file::RoundData> rounds;
};

}  // namespace replay

namespace replay::store {

inline constexpr uint32_t kSkippableMagic = 0x184D2A50;
inline constexpr int kLevel = 7;
inline constexpr uint32_t kMaxRounds = 10000;
inline constexpr uint32_t kVersion = 1;

struct WriteError {
  enum class Kind { InvalidInput, Other, Io };
  Kind kind;
  std::string message;
};

struct StoreError {
  enum class Kind { Io, Damaged, Newer, Older, NoRound };
  Kind kind;
  std::string detail;     // Io, Damaged
  uint32_t version = 0;   // Newer, Older
  uint64_t position = 0;  // NoRound
  std::string message() const;
};

// Writes the whole file atomically at path.
std::expected<void, WriteError> write(const std::filesystem::path& path, const MatchFile& match);

std::expected<file::MatchHeader, StoreError> read_header(const std::filesystem::path& path);

// position: place in the header's rounds, from 0 (not the round's number).
std::expected<file::RoundData, StoreError> read_round(const std::filesystem::path& path, uint64_t position);

}  // namespace replay::store
