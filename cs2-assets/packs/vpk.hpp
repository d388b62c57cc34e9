// One opened VPK pack: the directory file's tree held in memory, archive
// files opened on first use. Reads are safe from many threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"

namespace cs2_assets {

namespace vpk {

inline constexpr std::uint32_t kMagic = 0x55AA1234;
inline constexpr std::uint32_t kTreeLimit = 16777216;
inline constexpr std::uint16_t kInDirectory = 0x7FFF;

struct Entry {
  std::uint32_t preload_offset = 0;
  std::uint16_t preload_len = 0;
  std::uint16_t archive = 0;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t crc = 0;  // as stored; readers do not check it
};

struct Tree {
  std::unordered_map<std::string, Entry> entries;
  Bytes preload;
  std::uint64_t data_start = 0;
  std::int32_t max_archive = -1;
};

struct HeaderInfo {
  std::uint64_t header_size;
  std::uint64_t tree_size;
};

Result<HeaderInfo> header(std::string_view path, ByteView bytes);
Result<Tree> parse_tree(std::string_view path, ByteView bytes, std::uint64_t dir_size);

// An open file descriptor with positioned reads.
class File {
 public:
  File() = default;
  explicit File(int fd) : fd_(fd) {}
  File(File&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  File& operator=(File&& o) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();
  static Result<File> open(const std::filesystem::path& p);
  Result<std::uint64_t> size() const;
  // Fills the whole buffer from `offset`; a short read is an error.
  Result<void> read_at(std::uint8_t* out, std::size_t n, std::uint64_t offset) const;
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vpk

class Vpk {
 public:
  static Result<std::shared_ptr<Vpk>> open(const std::filesystem::path& path);

  // None when the pack has no such entry.
  Result<std::optional<Bytes>> read(std::string_view name) const;

  const std::filesystem::path& path() const { return path_; }
  const std::unordered_map<std::string, vpk::Entry>& entries() const { return entries_; }
  std::uint64_t size() const { return size_; }
  std::uint32_t version() const { return version_; }
  std::size_t archive_count() const { return archives_.size(); }

 private:
  struct Slot {
    std::mutex lock;
    vpk::File file;
    std::uint64_t size = 0;
  };
  Vpk() = default;

  std::filesystem::path path_;
  std::string display_;
  Bytes preload_;
  std::vector<std::unique_ptr<Slot>> archives_;
  mutable std::mutex dir_lock_;
  vpk::File dir_;
  std::optional<std::string> prefix_;
  std::unordered_map<std::string, vpk::Entry> entries_;
  std::uint64_t data_start_ = 0;
  std::uint64_t size_ = 0;
  std::uint32_t version_ = 0;
};

}  // namespace cs2_assets
