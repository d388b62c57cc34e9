// The feed run: fetch "latest.json", decide whether anything newer is
// there, download and prove the plugin archive, a newer gamedata file and
// the Metamod package, unpack them into a private tree and move that tree
// into the home's "addons" as one set.
#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <variant>

#include "common/ascii.hpp"
#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "common/system_error.hpp"
#include "common/try.hpp"
#include "common/utf8.hpp"
#include "contract/json/value.hpp"
#include "cs2-local-server/feed.hpp"
#include "cs2-local-server/lock.hpp"
#include "cs2-local-server/unpack.hpp"
#include "cs2-server-link/json_util.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_local_server::feed {
namespace {

namespace json = tovrin::contract::json;
namespace private_file = cs2_server_link::private_file;
using json::Kind;
using json::Value;
using namespace std::chrono_literals;

// Limits in this file are written as multiples of this, so 4 * kMiB is 4194304 bytes.
constexpr std::uint64_t kMiB = 1048576;
using ::common::last_error;

// Objects, or arrays of the members in their order.
const Value* member(const Value& v, std::string_view name, std::size_t index) {
  // An object is looked up by name and ignores the index; an array is looked up by index and
  // ignores the name. A short array gives null, which callers treat the same as an absent field.
  if (v.kind == Kind::Object) return v.find(name);
  if (v.kind == Kind::Array && index < v.items.size()) return &v.items[index];
  return nullptr;
}

// Objects may carry extra or missing fields and fail only on repeated names; the member lookups
// catch what is missing. Arrays have no names to check, so their length must match exactly.
bool record_shape(const Value& v, std::size_t fields, bool arrays) {
  if (v.kind == Kind::Object) return !cs2_server_link::json_util::has_repeats(v);
  return arrays && v.kind == Kind::Array && v.items.size() == fields;
}

}  // namespace

// With arrays set, ["p", "h", "s"] reads the same as an object holding path, sha256 and signature.
// Only the shape is checked here; Job::verified judges the three values.
std::optional<Entry> read_entry(const Value& v, bool arrays) {
  if (!record_shape(v, 3, arrays)) return std::nullopt;
  Entry e;
  std::string* fields[] = {&e.path, &e.sha256, &e.signature};
  const char* names[] = {"path", "sha256", "signature"};
  for (std::size_t i = 0; i < 3; ++i) {
    const Value* m = member(v, names[i], i);
    if (!m || m->kind != Kind::String) return std::nullopt;
    *fields[i] = m->text;
  }
  return e;
}

// Accepts the object form only, because the revision is found by name next to the three entry
// fields.
std::optional<GamedataEntry> read_gamedata(const Value& v) {
  if (v.kind != Kind::Object) return std::nullopt;
  auto e = read_entry(v, false);
  const Value* r = v.find("revision");
  auto rev = r ? cs2_server_link::json_util::as_unsigned(*r) : std::nullopt;
  // The bound comes before the narrowing cast, which would otherwise turn 4294967296 into revision
  // 0.
  if (!e || !rev || *rev > UINT32_MAX) return std::nullopt;
  return GamedataEntry{*e, static_cast<std::uint32_t>(*rev)};
}

std::optional<Feed> read_feed(std::string_view text) {
  auto root = json::parse(text);
  // For an array the expected length is its own length, so this test always passes the count and
  // the next line sets the real range.
  if (!root || !record_shape(*root, root->kind == Kind::Array ? root->items.size() : 0, true)) return std::nullopt;
  // The array order is version, archives, gamedata, metamod, and trailing sections may be left
  // off. Two items therefore mean a version and its archives.
  if (root->kind == Kind::Array && (root->items.empty() || root->items.size() > 4)) return std::nullopt;
  Feed f;
  const Value* version = member(*root, "version", 0);
  if (!version || version->kind != Kind::String) return std::nullopt;
  f.version = version->text;
  Value* targets[] = {&f.archives, &f.gamedata, &f.metamod};
  const char* names[] = {"archives", "gamedata", "metamod"};
  for (std::size_t i = 0; i < 3; ++i) {
    const Value* m = member(*root, names[i], i + 1);
    // An absent section is left at its default, but one that is present must be an object without
    // repeated names or the whole feed is refused.
    if (!m) continue;
    if (m->kind != Kind::Object || cs2_server_link::json_util::has_repeats(*m)) return std::nullopt;
    *targets[i] = *m;
  }
  // run calls find on these values without looking at their kind, so each must be an object before
  // the feed is accepted.
  for (const auto& m : f.metamod.members)
    if (m.value.kind != Kind::Object) return std::nullopt;
  return f;
}

namespace {

// What install_addons has settled from the feed and the home before the archive is downloaded. run
// and place only read it.
struct Plan {
  std::string version_text;
  SemVer version;
  Entry archive;
  std::string platform_word;
  fs::path home;
  UnpackLimits limits;
  std::optional<GamedataEntry> gamedata;
  // The set found in the home when the run began, empty if there was none. run reports it as
  // Current when the feed offers something below the floor.
  std::optional<AddonsId> installed;
  // The lowest id that may be placed; without a value there is no lower bound.
  std::optional<AddonsId> floor;
  ServerPlatform platform = ServerPlatform::Linux;
  Feed feed;
};

// Moves the finished tree to addons/<id> and then points the home at it. The order matters: the
// tree is in place under its final name before either record names it, and older sets are deleted
// only after both records are written. The move is a rename, so downloads and addons must be on
// one filesystem.
std::expected<void, SetupCode> place(const Plan& plan, const fs::path& tree, const AddonsId& id) {
  sync_tree(tree);
  const fs::path addons = plan.home / "addons";
  if (auto r = real_dir(addons); !r) return r;
  const fs::path target = addons / id.text();
  std::error_code ec;
  // A run that stopped after the rename can leave a folder with this id. The error is ignored
  // because a non-empty folder that could not be removed makes the rename below fail.
  fs::remove_all(target, ec);
  ::unlink(target.c_str());
  if (::rename(tree.c_str(), target.c_str()) != 0) return std::unexpected(file_error(last_error()));
  private_file::sync_dir(addons);
  const std::string text = id.text() + "\n";
  if (auto w = private_file::write_replacing(plan.home / "installed", text); !w)
    return std::unexpected(file_error(w.error()));
  if (auto w = private_file::write_replacing(addons / "current", text); !w)
    return std::unexpected(file_error(w.error()));
  private_file::sync_dir(addons);
  private_file::sync_dir(plan.home);
  // Drops every other set and any symbolic link, while plain files such as "current" stay. lstat
  // reports a link as a link, so a link to a folder is unlinked and its destination is left alone.
  // Failures here do not fail the install.
  if (auto names = private_file::list_names(addons)) {
    for (const auto& n : *names) {
      struct stat st{};
      const fs::path p = addons / n;
      if (::lstat(p.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode) && p != target) fs::remove_all(p, ec);
      else if (S_ISLNK(st.st_mode)) ::unlink(p.c_str());
    }
  }
  // Reads the result back the way the next run will, so success is reported only if the home now
  // yields exactly this id.
  auto now = current_addons(plan.platform, plan.home);
  if (!now || !(*now == id)) return std::unexpected(SetupCode::FileMissing);
  return {};
}

// Proves and unpacks the archive first, because its manifest holds the gamedata revision and
// Metamod key that decide the rest. Early returns may leave the tree behind; install_addons
// empties downloads afterwards, whatever the result.
std::expected<Installed, SetupCode> run(Job& job, const Plan& plan, const Progress& progress) {
  auto archive = TRY(job.verified(plan.archive, 128 * kMiB, plan.version_text, progress));
  auto unique = fresh();
  if (!unique) return std::unexpected(file_error(unique.error()));
  const fs::path tree = job.downloads / ("tree-" + *unique);
  // mkdir fails on an existing name, so the tree is known to start empty.
  if (::mkdir(tree.c_str(), 0777) != 0) return std::unexpected(file_error(last_error()));
  const auto paths = addon_paths(plan.platform);
  UnpackLimits limits = plan.limits;
  TRY(unpack_plugin_zip(archive, tree, paths.plugin(), limits));

  auto manifest_text = private_file::read_all(tree / paths.manifest);
  auto manifest = manifest_text ? read_manifest(*manifest_text) : std::nullopt;
  // The feed only claims which archive belongs to a platform. This check uses the manifest inside
  // the proven archive, so a validly signed archive listed under the wrong platform word is
  // refused.
  if (!manifest || manifest->version != plan.version_text || manifest->platform != plan.platform_word ||
      manifest->channel != job.channel)
    return std::unexpected(SetupCode::Signature);
  // Takes the text before the first space: "1.2 x" gives "1.2", and text without a space is used
  // whole. A leading space gives an empty key, which is refused.
  const std::string key = manifest->metamod.substr(0, manifest->metamod.find(' '));
  if (key.empty()) return std::unexpected(SetupCode::Signature);
  std::optional<GamedataEntry> gd;
  // Strictly newer only. With revision 7 in the manifest, a feed entry of 7 keeps the packed file
  // and 8 is downloaded.
  if (plan.gamedata && plan.gamedata->revision > manifest->gamedata_revision) gd = plan.gamedata;
  // For version 1.4.0 with manifest revision 7 and feed revision 9, the id is 1.4.0 with 9;
  // without the feed entry it is 1.4.0 with 7.
  const AddonsId id{plan.version, gd ? gd->revision : manifest->gamedata_revision};
  // install_addons could compare only versions with the floor. The revision is known now, so the
  // same version with a lower revision is stopped here.
  if (plan.floor && id < *plan.floor) {
    if (plan.installed) return Installed{InstalledKind::Current, *plan.installed};
    return std::unexpected(SetupCode::NoRelease);
  }
  if (plan.installed && *plan.installed == id) return Installed{InstalledKind::Current, id};

  if (gd) {
    auto file = TRY(job.verified(gd->entry, 4 * kMiB, plan.version_text, progress));
    // Job::verified has already capped the file at 4 MiB, so with one spare byte the loop ends on
    // a zero read before the buffer is full.
    std::string bytes(4 * kMiB + 1, '\0');
    std::uint64_t got = 0;
    for (;;) {
      auto n = file.read(bytes.data() + got, bytes.size() - got);
      if (n < 0) return std::unexpected(SetupCode::Signature);
      if (n == 0 || got + static_cast<std::uint64_t>(n) == bytes.size()) {
        got += static_cast<std::uint64_t>(n);
        break;
      }
      got += static_cast<std::uint64_t>(n);
    }
    bytes.resize(got);
    auto root = json::parse(bytes);
    // The signature's comment names the plugin version, not this revision. The number inside the
    // file must therefore match the feed's, since it becomes part of the id.
    const Value* rev = root && root->kind == Kind::Object ? root->find("revision") : nullptr;
    auto n = rev ? cs2_server_link::json_util::as_unsigned(*rev) : std::nullopt;
    if (!n || *n != gd->revision) return std::unexpected(SetupCode::Signature);
    ::unlink((tree / paths.gamedata).c_str());
    // write_new refuses an existing name, which is why the packed gamedata is unlinked first.
    TRY(write_new(tree / paths.gamedata, bytes));
  }

  // Looks up the key first and the platform word second. A missing step at either level means
  // there is nothing to install.
  const Value* versions = plan.feed.metamod.find(key);
  const Value* raw = versions ? versions->find(plan.platform_word) : nullptr;
  auto entry = raw ? read_entry(*raw) : std::nullopt;
  if (!entry) return std::unexpected(SetupCode::NoRelease);
  // The Metamod key stands in the version position here, so the package must be signed for that
  // key and not for the plugin version.
  auto package = TRY(job.verified(*entry, 128 * kMiB, key, progress));
  // This is the last part of the feed path, not the local file name with its unique prefix.
  // Lowering it lets ".ZIP" match as well.
  const std::string name = common::ascii_lower(package.name());
  std::expected<void, SetupCode> unpacked;
  if (name.ends_with(".tar.gz")) unpacked = unpack_tar_gz(package, tree, paths.plugin(), limits);
  else if (name.ends_with(".zip")) unpacked = unpack_zip_package(package, tree, paths.plugin(), limits);
  else return std::unexpected(SetupCode::Signature);
  TRY(std::move(unpacked));
  // The package must have supplied this file; unpacking without an error is not enough.
  if (!whole_file(tree / paths.metamod)) return std::unexpected(SetupCode::Signature);
  if (progress) progress(PrepareStep::Folder);
  TRY(place(plan, tree, id));
  return Installed{InstalledKind::New, id};
}

}  // namespace

// The source gives up its descriptor, so only one object closes it.
Verified::Verified(Verified&& o) noexcept : fd_(o.fd_), size_(o.size_), position_(o.position_), name_(std::move(o.name_)) {
  o.fd_ = -1;
}

Verified::~Verified() {
  if (fd_ >= 0) ::close(fd_);
}

// Returns the bytes read, 0 at the end or -1 on error, and may return fewer than asked. Reads stop
// at the size that was hashed, so bytes appended later are not handed out.
std::int64_t Verified::read(void* out, std::uint64_t n) {
  if (position_ >= size_) return 0;
  n = std::min(n, size_ - position_);
  ssize_t got;
  do {
    // pread uses position_ and leaves the descriptor's own offset alone, so seek needs no system
    // call.
    got = ::pread(fd_, out, n, static_cast<off_t>(position_));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return -1;
  position_ += static_cast<std::uint64_t>(got);
  return got;
}

// A position before the start is refused and leaves the old one in place. One past the end is
// accepted, and read then returns 0.
bool Verified::seek(std::int64_t offset, int whence) {
  std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? static_cast<std::int64_t>(size_)
                                                                   : static_cast<std::int64_t>(position_);
  std::int64_t at = base + offset;
  if (at < 0) return false;
  position_ = static_cast<std::uint64_t>(at);
  return true;
}

// Downloads one entry and returns it open only if its size, SHA-256, signature and signed comment
// all hold. Checking and later reading use the same descriptor, so replacing the name on disk
// afterwards does not change what the caller reads.
std::expected<Verified, SetupCode> Job::verified(const Entry& entry, std::uint64_t limit, std::string_view version,
                                                 const Progress& progress) {
  if (!path_rule(entry.path)) return std::unexpected(SetupCode::Signature);
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
  // One run can fetch up to three files, but Download is reported once; Verify is reported for
  // each.
  if (!announced) {
    if (progress) progress(PrepareStep::Download);
    announced = true;
  }
  auto unique = fresh();
  if (!unique) return std::unexpected(file_error(unique.error()));
  const fs::path local = downloads / (*unique + "-" + name);
  int fd = -1;
  // Every failure from here on must go through this, so that the descriptor is closed and the
  // local file removed.
  auto fail = [&](SetupCode c) {
    if (fd >= 0) ::close(fd);
    ::unlink(local.c_str());
    return std::unexpected(c);
  };
  if (auto got = fetch->file(entry.path, local, limit); !got) {
    switch (got.error().kind) {
      case FetchError::Kind::Offline: return fail(SetupCode::Offline);
      case FetchError::Kind::Io: return fail(file_error(got.error().io));
      default: return fail(SetupCode::Signature);
    }
  }
  if (progress) progress(PrepareStep::Verify);
  // O_NOFOLLOW makes the open fail if the name is a symbolic link.
  fd = ::open(local.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? SetupCode::FileMissing : SetupCode::Signature);
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(SetupCode::Signature);
  auto signature = common::minisign::Signature::parse(entry.signature);
  if (!signature) return fail(SetupCode::Signature);
  common::minisign::Verifier verifier(key.key, *signature, common::minisign::Mode::PrehashedOnly);
  if (sodium_init() < 0) return fail(SetupCode::Signature);
  common::Sha256 sha;
  std::vector<unsigned char> buf(65536);
  std::uint64_t total = 0;
  for (;;) {
    ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(SetupCode::Signature);
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    // Counts the bytes really read, so the limit holds whatever the fetch did with it.
    if (total > limit) return fail(SetupCode::Signature);
    sha.update(std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n)));
    verifier.update(std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n)));
  }
  // A size that no longer equals the bytes hashed means the file changed while it was being read.
  if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) != total) return fail(SetupCode::Signature);
  if (::lseek(fd, 0, SEEK_SET) != 0) return fail(SetupCode::Signature);
  const bool signed_ok = verifier.finish();
  const common::Sha256Digest digest = sha.finish();
  // For "x/plugin.zip", version 1.4.0 and channel "c" this is "file:plugin.zip version:1.4.0
  // channel:c". A correctly signed file from another release or channel fails the comparison even
  // if the feed offers it.
  const std::string expected =
      "file:" + name + " version:" + std::string(version) + " channel:" + channel;
  if (common::hex_lower(digest) != common::ascii_lower(entry.sha256) || !signed_ok || signature->trusted_comment != expected)
    return fail(SetupCode::Signature);
  Verified out(fd, total, name);
  // The descriptor now belongs to the returned object, so a later call to fail must not close it.
  fd = -1;
  return out;
}

// Leaves an existing folder as it is. A plain file or symbolic link with that name is removed and
// replaced by a new folder, so later writes do not go through the link.
std::expected<void, SetupCode> real_dir(const fs::path& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    if (::unlink(path.c_str()) != 0) return std::unexpected(file_error(last_error()));
  }
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return std::unexpected(file_error(ec));
  return {};
}

// Best effort: the folder itself stays, and a missing folder or a failed removal is ignored. Links
// are unlinked, not followed.
void empty_dir(const fs::path& path) {
  auto names = private_file::list_names(path);
  if (!names) return;
  for (const auto& n : *names) {
    struct stat st{};
    const fs::path p = path / n;
    if (::lstat(p.c_str(), &st) != 0) continue;
    std::error_code ec;
    if (S_ISDIR(st.st_mode)) fs::remove_all(p, ec);
    else ::unlink(p.c_str());
  }
}

// Works from the deepest folders up and does not descend into links. It syncs folders only; file
// contents must be synced by whoever writes them, as write_new does.
void sync_tree(const fs::path& folder) {
  if (auto names = private_file::list_names(folder)) {
    for (const auto& n : *names) {
      struct stat st{};
      if (::lstat((folder / n).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) sync_tree(folder / n);
    }
  }
  private_file::sync_dir(folder);
}

// Creates the file or fails if the name exists, and returns success only after fsync. A failed
// write can leave a partial file, so callers should write into a tree they can discard.
std::expected<void, SetupCode> write_new(const fs::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(file_error(last_error()));
  if (auto written = private_file::write_all(fd, bytes); !written) {
    ::close(fd);
    return std::unexpected(file_error(written.error()));
  }
  if (::fsync(fd) != 0) {
    // Saved before close, which may change errno.
    auto e = last_error();
    ::close(fd);
    return std::unexpected(file_error(e));
  }
  ::close(fd);
  return {};
}

// Runs one whole update under the home lock, which is held until return so that two runs cannot
// share downloads or addons. Cheap refusals come first: feed shape, installed version and floor
// are all checked before the archive is downloaded.
std::expected<Installed, SetupCode> install_addons(Fetch& fetch, const FeedKey& key, ServerPlatform platform,
                                                   cs2_server_link::Channel channel, const fs::path& home,
                                                   const Progress& progress) {
  auto held = lock::lock_home(home, 60s);
  if (!held) return std::unexpected(file_error(held.error()));
  if (std::holds_alternative<lock::TimedOut>(*held)) return std::unexpected(SetupCode::WriteDenied);
  if (auto m = keep_mark(platform, home); !m) return std::unexpected(file_error(m.error()));

  auto text = fetch.text("latest.json", kMiB);
  if (!text) {
    switch (text.error().kind) {
      case FetchError::Kind::Offline: return std::unexpected(SetupCode::Offline);
      case FetchError::Kind::Io: return std::unexpected(file_error(text.error().io));
      default: return std::unexpected(SetupCode::NoRelease);
    }
  }
  if (text->size() > kMiB) return std::unexpected(SetupCode::NoRelease);
  auto feed = read_feed(*text);
  if (!feed) return std::unexpected(SetupCode::NoRelease);
  auto version = SemVer::parse(feed->version);
  // The version must be written exactly as SemVer prints it, because the same string is a lookup
  // key in the feed and part of the signed comment.
  if (!version || version->text() != feed->version) return std::unexpected(SetupCode::NoRelease);
  const std::string word(platform_word(platform));
  const Value* raw_archive = feed->archives.find(word);
  auto archive = raw_archive ? read_entry(*raw_archive) : std::nullopt;
  if (!archive) return std::unexpected(SetupCode::NoRelease);
  std::optional<GamedataEntry> gamedata;
  // No entry for this version is fine and leaves the packed gamedata in use. A malformed entry
  // rejects the feed.
  if (const Value* g = feed->gamedata.find(feed->version)) {
    gamedata = read_gamedata(*g);
    if (!gamedata) return std::unexpected(SetupCode::NoRelease);
  }
  auto installed = current_addons(platform, home);
  if (installed) {
    // A feed older than the installed set does not downgrade it.
    if (*version < installed->version) return Installed{InstalledKind::Current, *installed};
    // At an equal version only newer gamedata is a reason to go on: with revision 7 installed, a
    // feed entry of 7 or none ends here and 8 continues.
    if (*version == installed->version && (!gamedata || installed->revision >= gamedata->revision))
      return Installed{InstalledKind::Current, *installed};
  }
  auto low = floor(home);
  // With a floor at 1.4.0 and a feed at 1.3.0, an installed set is kept; with none installed there
  // is no release to offer.
  if (low && *version < low->version) {
    if (installed) return Installed{InstalledKind::Current, *installed};
    return std::unexpected(SetupCode::NoRelease);
  }
  const fs::path downloads = home / "downloads";
  TRY(real_dir(downloads));
  // Clears what an interrupted run left behind; the lock keeps this from touching another run's
  // files.
  empty_dir(downloads);
  Job job{downloads, &fetch, key, std::string(cs2_server_link::channel_word(channel)), false};
  Plan plan;
  plan.version_text = feed->version;
  plan.version = *version;
  plan.archive = *archive;
  plan.platform_word = word;
  plan.home = home;
  plan.gamedata = gamedata;
  plan.installed = installed;
  plan.floor = low;
  plan.platform = platform;
  // Moved last, since the fields above are still copied from the feed.
  plan.feed = std::move(*feed);
  // Kept in a variable and not passed through TRY, so downloads is emptied on failure too.
  auto result = run(job, plan, progress);
  empty_dir(downloads);
  return result;
}

}  // namespace cs2_local_server::feed
