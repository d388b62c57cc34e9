// The server plugin's release feed "latest.json", the download and proof of
// one of its files (path rule, size cap, SHA-256 and a prehashed minisign
// signature whose trusted comment names the file, version and channel), and
// the plugin and Metamod install into the server home.
#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/minisign.hpp"
#include "contract/json/value.hpp"
#include "cs2-assets/install/install.hpp"
#include "cs2-server-link/paths.hpp"

namespace cs2_local_server {

namespace fs = std::filesystem;

// How the game is run: the launcher on Linux always passes Linux.
enum class ServerPlatform : std::uint8_t { Windows = 0, Linux = 1, Crossover = 2 };

namespace feed {

enum class SetupCode : std::uint8_t { Offline = 0, NoRelease = 1, Signature = 2, DiskFull = 3, WriteDenied = 4, FileMissing = 5 };
// "offline", "no_release", "signature", "disk_full", "write_denied", "file_missing".
std::string_view reason_code(SetupCode code);
// DiskFull for no space or quota, WriteDenied for the rest.
SetupCode file_error(const std::error_code& error);

enum class PrepareStep : std::uint8_t { Download = 0, Verify = 1, Folder = 2 };
using Progress = std::function<void(PrepareStep)>;

struct FetchError {
  enum class Kind { Offline, NotFound, Io, Other };
  Kind kind = Kind::Other;
  std::error_code io;  // Io
  std::string text;    // Other
};

class Fetch {
 public:
  virtual ~Fetch() = default;
  virtual std::expected<std::string, FetchError> text(std::string_view name, std::uint64_t limit) = 0;
  // Creates destination as a new file, streams the body into it, flushes it.
  virtual std::expected<void, FetchError> file(std::string_view name, const fs::path& destination,
                                               std::uint64_t limit) = 0;
};

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;
  std::vector<std::string> build;

  static std::optional<SemVer> parse(std::string_view text);
  std::string text() const;
  bool operator==(const SemVer&) const = default;
  std::strong_ordering operator<=>(const SemVer& other) const;
};

struct AddonsId {
  SemVer version;
  std::uint32_t revision = 0;

  static std::optional<AddonsId> parse(std::string_view text);
  // "1.4.0-gd12".
  std::string text() const;
  bool operator==(const AddonsId&) const = default;
  std::strong_ordering operator<=>(const AddonsId& other) const;
};

struct FeedKey {
  common::minisign::PublicKey key;
  static std::optional<FeedKey> parse(std::string_view text);
};

struct Entry {
  std::string path;
  std::string sha256;
  std::string signature;
};

struct GamedataEntry {
  Entry entry;
  std::uint32_t revision = 0;
};

struct Manifest {
  std::string version;
  std::string channel;
  std::string platform;
  std::string metamod;
  std::uint32_t gamedata_revision = 0;
};

std::optional<Manifest> read_manifest(std::string_view text);

// The plugin feed "latest.json": the release's version and, as JSON values
// read where they are used, the archives by platform, the gamedata entries
// by version and the Metamod releases. None for a document that does not
// read as one.
struct Feed {
  std::string version;
  tovrin::contract::json::Value archives = tovrin::contract::json::Value::object();
  tovrin::contract::json::Value gamedata = tovrin::contract::json::Value::object();
  tovrin::contract::json::Value metamod = tovrin::contract::json::Value::object();
};
std::optional<Feed> read_feed(std::string_view text);
// A file's entry in the feed: an object, or (where arrays) the array of
// its path, SHA-256 and signature.
std::optional<Entry> read_entry(const tovrin::contract::json::Value& v, bool arrays = true);
std::optional<GamedataEntry> read_gamedata(const tovrin::contract::json::Value& v);
bool path_rule(std::string_view path);

// "linux" or "windows".
std::string_view platform_word(ServerPlatform platform);
// The plugin's four files and the Metamod library, relative to a set folder.
struct AddonPaths {
  std::string vdf, library, gamedata, manifest, metamod;
  std::vector<std::string> plugin() const { return {vdf, library, gamedata, manifest}; }
};
AddonPaths addon_paths(ServerPlatform platform);

// A regular file (not a link) of non-zero size.
bool whole_file(const fs::path& path);
// 16 lower-case hex digits from the system's random source, or its error.
std::expected<std::string, std::error_code> fresh();

std::optional<AddonsId> named_in(const fs::path& mark);
std::optional<AddonsId> current_addons(ServerPlatform platform, const fs::path& home);
std::optional<Manifest> installed_plugin(const fs::path& home);
std::expected<void, std::error_code> keep_mark(ServerPlatform platform, const fs::path& home);
std::optional<AddonsId> floor(const fs::path& home);

// A downloaded file that passed every check; reads never go past `size`.
class Verified {
 public:
  Verified(int fd, std::uint64_t size, std::string name) : fd_(fd), size_(size), name_(std::move(name)) {}
  Verified(Verified&& o) noexcept;
  Verified& operator=(Verified&&) = delete;
  Verified(const Verified&) = delete;
  ~Verified();

  std::uint64_t size() const { return size_; }
  std::uint64_t position() const { return position_; }
  const std::string& name() const { return name_; }
  // Bytes read, 0 at the end; -1 on a read failure.
  std::int64_t read(void* out, std::uint64_t n);
  // whence: SEEK_SET, SEEK_CUR or SEEK_END (from the end of the verified bytes).
  bool seek(std::int64_t offset, int whence);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  std::string name_;
};

struct Job {
  fs::path downloads;
  Fetch* fetch = nullptr;
  FeedKey key;
  std::string channel;
  bool announced = false;

  std::expected<Verified, SetupCode> verified(const Entry& entry, std::uint64_t limit, std::string_view version,
                                              const Progress& progress);
};

enum class InstalledKind { New, Current };
struct Installed {
  InstalledKind kind = InstalledKind::Current;
  AddonsId id;
};

std::expected<Installed, SetupCode> install_addons(Fetch& fetch, const FeedKey& key, ServerPlatform platform,
                                                   cs2_server_link::Channel channel, const fs::path& home,
                                                   const Progress& progress);

// Folder steps shared with the unpacking.
std::expected<void, SetupCode> real_dir(const fs::path& path);
void empty_dir(const fs::path& path);
void sync_tree(const fs::path& folder);
std::expected<void, SetupCode> write_new(const fs::path& path, std::string_view bytes);

}  // namespace feed
}  // namespace cs2_local_server
