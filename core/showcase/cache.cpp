/*
 * Turns builds, renderers, arenas, revisions and lineups into paths below one root folder, and
 * reads such names back only after checking their form. Deletes made through Layout pass through
 * remove_checked, which first splits the place into plain names below the root and then walks
 * there one open folder at a time. Listings are gathered in full before anything is deleted, so no
 * delete disturbs a running iteration. Failures of deletes and listings are logged or passed over,
 * not thrown, so callers must not take a delete as proof that the place is gone.
 */
#include "core/showcase/cache.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/hex.hpp"
#include "common/log.hpp"
#include "common/sha256.hpp"
#include "common/utf8.hpp"
#include "core/showcase/index.hpp"

namespace tovrin::core::showcase::cache {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTarget = "tovrin_launcher_core::showcase::cache";

// Numbers the temporary files of this process's whole-file writes.
std::atomic<std::uint64_t> g_writes{0};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Empty text is refused, which is what makes a lone sign fail in read_revision and a bare "r" fail
// as a renderer folder.
bool all_digits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_digit); }

// The test subtracts from the maximum instead of adding first, because the unsigned sum would wrap
// round before it could be compared.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::string text_of(const fs::path& component) { return common::utf8_lossy(component.native()); }

// A file's own length, links not followed; 0 when it cannot be read.
std::uint64_t own_length(const fs::path& place) {
  struct stat st {};
  if (::lstat(place.c_str(), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

// The plain names below root that lead to place; none when place does not
// lie strictly below it.
std::optional<std::vector<std::string>> names_below(const fs::path& root, const fs::path& place) {
  // Compares whole components, so with the root /d/show the place /d/show-old is not below it,
  // while /d/show/b1/r2 gives "b1" and "r2". The comparison is on the text alone; links are dealt
  // with later, when remove_below opens the folders.
  auto at = place.begin();
  for (const auto& part : root) {
    if (part.empty()) continue;  // a trailing separator of the root
    if (at == place.end() || *at != part) return std::nullopt;
    ++at;
  }
  std::vector<std::string> names;
  for (; at != place.end(); ++at) {
    const std::string& name = at->native();
    // A ".." here could lead back out of the root after the prefix matched, so any such name voids
    // the whole place.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
    names.push_back(name);
  }
  // The root itself leaves no names, so it can never be the thing deleted.
  if (names.empty()) return std::nullopt;
  return names;
}

// Removes what stands at name in the folder dir: a folder with everything
// in it, anything else (a link too) itself. Never follows a link. Gives the
// first error number, 0 when all went.
int remove_at(int dir, const char* name, bool tree) {
  struct stat st {};
  if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  // Without tree, a folder is passed to a plain unlinkat, which fails on folders, so remove_file
  // cannot take a folder away.
  if (!tree || !S_ISDIR(st.st_mode)) return ::unlinkat(dir, name, 0) == 0 ? 0 : errno;
  // O_NOFOLLOW covers the gap after fstatat: if the folder has been swapped for a link since, the
  // open fails instead of entering the link's target.
  const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    // fdopendir takes over the descriptor only when it succeeds, so here it must still be closed,
    // and errno is saved first because close may change it.
    const int code = errno;
    ::close(fd);
    return code;
  }
  int first = 0;
  while (dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const int code = remove_at(::dirfd(listing), entry->d_name, true);
    // An error in one child does not stop the others from going. ENOENT is passed over, since the
    // child is already gone.
    if (code != 0 && code != ENOENT && first == 0) first = code;
  }
  ::closedir(listing);
  // After a child has failed, this removal fails too because the folder is not empty; keeping the
  // first error reports the cause and not that consequence.
  if (::unlinkat(dir, name, AT_REMOVEDIR) != 0 && first == 0) first = errno;
  return first;
}

// Walks from the root to the place's folder without following a link and
// removes the last name there.
int remove_below(const fs::path& root, const std::vector<std::string>& names, bool tree) {
  // The root is opened without O_NOFOLLOW, so the showcase folder may itself be a link; only the
  // names below it must not be.
  int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  // Stops before the last name. For "b1", "r2", "x" it opens b1, then r2 from within b1, and
  // leaves x to remove_at. Each parent is closed as soon as its child is open, and errno is read
  // before that close.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    const int next = ::openat(dir, names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int code = errno;
    ::close(dir);
    if (next < 0) return code;
    dir = next;
  }
  const int code = remove_at(dir, names.back().c_str(), tree);
  ::close(dir);
  return code;
}

void remove_checked(const fs::path& root, const fs::path& place, bool tree) {
  auto names = names_below(root, place);
  if (!names) {
    common::log::error(kTarget, "a delete outside the showcase's folder was refused", {{"path", place.string()}});
    return;
  }
  const int code = remove_below(root, *names, tree);
  // A place that is already gone counts as removed, so callers may delete without checking first.
  if (code == 0 || code == ENOENT) return;
  common::log::warn(kTarget, tree ? "a showcase folder could not be removed" : "a showcase file could not be removed",
                    {{"error", std::strerror(code)}, {"path", place.string()}});
}

// The folder's entries that list without error, with whether each is a
// folder itself (links are not).
struct Listed {
  fs::path path;
  std::optional<bool> folder;  // none when its type cannot be read
};
std::vector<Listed> list(const fs::path& folder) {
  std::vector<Listed> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return out;
  // A failed step ends the listing but keeps what was gathered, so callers can get a partial list.
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code type_error;
    const auto status = it->symlink_status(type_error);
    out.push_back({it->path(), type_error ? std::nullopt : std::optional(fs::is_directory(status))});
  }
  return out;
}

}  // namespace

std::string hash_id(std::string_view id) {
  const auto digest = common::Sha256::of(id);
  // 16 of the digest's 32 bytes give the 32 hexadecimal digits that is_hash expects.
  return common::hex_lower(std::span(digest.data(), 16));
}

bool is_hash(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); });
}

bool is_sound_build(std::string_view build) {
  if (build.empty() || build.size() > 64) return false;
  auto alnum = [](char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!std::any_of(build.begin(), build.end(), alnum)) return false;
  if (!std::all_of(build.begin(), build.end(), [&](char c) { return alnum(c) || c == '-' || c == '.' || c == '_'; }))
    return false;
  // These names share the root with the build folders. A build called "documents" would mix its
  // entries with the arena documents, and start would then tidy that folder as a build.
  for (std::string_view own : {".", "..", "scratch", "documents", "index.json", "settings.json"})
    if (build == own) return false;
  return true;
}

std::optional<std::int32_t> read_revision(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!all_digits(text)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    // The bound is one above the largest int32 because the sign is not applied yet: "-2147483648"
    // must pass, and "2147483648" is caught after the loop. Testing at each digit also keeps value
    // from overflowing on long input.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

bool is_entry_name(std::string_view name) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0;;) {
    const auto slash = name.find('/', at);
    pieces.push_back(name.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  if (pieces.size() != 5) return false;
  if (!is_sound_build(pieces[0])) return false;
  // "r" and one to ten digits, ten being the length of the largest unsigned 32-bit number. Only
  // the length is checked, not the value.
  if (pieces[1].size() < 2 || pieces[1].size() > 11 || pieces[1][0] != 'r' || !all_digits(pieces[1].substr(1)))
    return false;
  if (!is_hash(pieces[2])) return false;
  auto revision = read_revision(pieces[3]);
  // "07" and "+7" both read as 7 but print as "7", so they are refused and one entry cannot go by
  // two names.
  if (!revision || std::to_string(*revision) != pieces[3]) return false;
  return pieces[4] == "arena" || (pieces[4].starts_with("lineup-") && is_hash(pieces[4].substr(7)));
}

std::string key(std::string_view build, std::uint32_t renderer, std::int32_t revision) {
  return std::string(build) + "-r" + std::to_string(renderer) + "-" + std::to_string(revision);
}

std::optional<std::uint32_t> frame_number(std::string_view file) {
  if (!file.ends_with(".jpg")) return std::nullopt;
  const auto stem = file.substr(0, file.size() - 4);
  // The stem needs six digits or more, so "42.jpg" is no frame, while "1000000.jpg" is frame
  // 1000000.
  if (stem.size() < 6 || !all_digits(stem)) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : stem) {
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::expected<void, common::FileError> write_whole(const path& file, std::string_view bytes) {
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
      return std::unexpected(common::FileError{"could not create " + file.parent_path().string() + ": " + ec.message(), ec});
  }
  // The process id and the counter keep two writers of the same file from sharing a temporary. The
  // ".part" ending is what remove_parts looks for if a write is cut short.
  const std::string temp = file.filename().string() + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(g_writes.fetch_add(1)) + ".part";
  return common::write_file_atomic(file, bytes, common::Privacy::Shared, temp);
}

std::uint64_t size_of(const path& place) {
  std::error_code ec;
  fs::directory_iterator it(place, ec);
  if (ec) {
    // A plain file cannot be opened as a folder, so it lands here; file_size resets ec, and
    // anything unreadable counts as 0.
    const auto length = fs::file_size(place, ec);
    return ec ? 0 : length;
  }
  std::uint64_t total = 0;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code type_error;
    const auto status = it->symlink_status(type_error);
    const std::uint64_t bytes =
        !type_error && fs::is_directory(status) ? size_of(it->path()) : own_length(it->path());
    total = saturating_add(total, bytes);
  }
  return total;
}

path Layout::renderer_dir(std::string_view build, std::uint32_t renderer) const {
  return root_ / std::string(build) / ("r" + std::to_string(renderer));
}

// Hashing the arena id lets any id, whatever characters it holds, become a single folder name of
// fixed length.
path Layout::arena_dir(std::string_view build, std::uint32_t renderer, std::string_view arena) const {
  return renderer_dir(build, renderer) / hash_id(arena);
}

// Build 1.2, renderer 3 and revision 7 without a lineup give 1.2/r3/<arena hash>/7/arena below the
// root, the five pieces is_entry_name checks for.
path Layout::entry_dir(std::string_view build, std::uint32_t renderer, std::string_view arena, std::int32_t revision,
                       const std::optional<std::string>& lineup) const {
  return arena_dir(build, renderer, arena) / std::to_string(revision) /
         (lineup ? "lineup-" + hash_id(*lineup) : std::string("arena"));
}

path Layout::documents_dir(std::string_view arena) const { return root_ / "documents" / hash_id(arena); }

path Layout::document(std::string_view arena, std::int32_t revision) const {
  return documents_dir(arena) / ("document-" + std::to_string(revision) + ".json");
}

std::string Layout::relative(const path& place) const {
  auto at = place.begin();
  bool below = true;
  for (const auto& part : root_) {
    if (part.empty()) continue;
    if (at == place.end() || *at != part) {
      below = false;
      break;
    }
    ++at;
  }
  // A place outside the root is given as its whole path, since the walk starts again from its
  // first component.
  if (!below) at = place.begin();
  std::string out;
  for (; at != place.end(); ++at) {
    if (!out.empty()) out += '/';
    out += text_of(*at);
  }
  return out;
}

std::optional<path> Layout::absolute(std::string_view name) const {
  if (!is_entry_name(name)) return std::nullopt;
  path out = root_;
  for (std::size_t at = 0;;) {
    const auto slash = name.find('/', at);
    out /= std::string(name.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  // Applies the same test as the deletes, so a path given out here is one that remove_dir accepts
  // as lying below the root.
  if (!names_below(root_, out)) return std::nullopt;
  return out;
}

void Layout::remove_dir(const path& place) const { remove_checked(root_, place, true); }

void Layout::remove_file(const path& place) const { remove_checked(root_, place, false); }

void Layout::remove_parts(const path& folder) const {
  for (const auto& entry : list(folder)) {
    // An entry of unknown type is left alone. A link counts as no folder, so it is never entered.
    if (!entry.folder) continue;
    if (*entry.folder) remove_parts(entry.path);
    else if (text_of(entry.path.filename()).ends_with(".part")) remove_file(entry.path);
  }
}

// The build is checked before anything is touched. With an empty build, build_dir would be the
// root itself, and the second loop would remove the documents folder.
bool Layout::start(std::string_view build, std::uint32_t renderer) const {
  if (!is_sound_build(build)) {
    common::log::warn(kTarget, "a game build that cannot name the showcase's folder", {{"build", std::string(build)}});
    return false;
  }
  for (const auto& entry : list(root_)) {
    const std::string name = entry.path.filename().native();
    // Only folders are dropped at this level, so loose files such as "settings.json" stay.
    if (entry.folder.value_or(false) && name != "scratch" && name != "documents" && name != build) remove_dir(entry.path);
  }
  const path build_dir = root_ / std::string(build);
  const std::string kept = "r" + std::to_string(renderer);
  for (const auto& entry : list(build_dir))
    if (entry.folder.value_or(false) && entry.path.filename().native() != kept) remove_dir(entry.path);
  // Scratch is emptied by removing the whole folder and making it anew, so nothing from an earlier
  // run stays in it if the delete succeeds.
  remove_dir(scratch());
  std::error_code ec;
  fs::create_directories(scratch(), ec);
  if (ec) common::log::warn(kTarget, "the showcase's scratch folder could not be made", {{"error", ec.message()}});
  remove_parts(build_dir);
  remove_parts(root_ / "documents");
  return true;
}

void Layout::clear() const {
  for (const auto& entry : list(root_)) {
    if (entry.path.filename().native() == "settings.json") continue;
    if (entry.folder.value_or(false)) remove_dir(entry.path);
    else remove_file(entry.path);
  }
}

std::vector<std::int32_t> Layout::document_revisions(std::string_view arena) const {
  std::vector<std::int32_t> out;
  for (const auto& entry : list(documents_dir(arena))) {
    const std::string name = entry.path.filename().native();
    // "document-" is 9 bytes and ".json" is 5, so 15 leaves room for at least one digit and keeps
    // the length below from wrapping. "document-12.json" has 16 bytes, and substr(9, 2) gives
    // "12".
    if (name.size() < 15 || !common::is_valid_utf8(name) || !name.starts_with("document-") || !name.ends_with(".json"))
      continue;
    if (auto revision = read_revision(std::string_view(name).substr(9, name.size() - 14))) out.push_back(*revision);
  }
  return out;
}

std::vector<std::string> Layout::drop_older_revisions(std::string_view build, std::uint32_t renderer,
                                                      std::string_view arena, std::int32_t kept) const {
  std::vector<std::string> dropped;
  for (const auto& entry : list(arena_dir(build, renderer, arena))) {
    const std::string name = entry.path.filename().native();
    if (!common::is_valid_utf8(name)) continue;
    auto revision = read_revision(name);
    if (!revision || *revision >= kept) continue;
    // Noted before the delete and returned whether or not it succeeds. The text is
    // build/rN/hash/revision, a prefix of the names of the entries that lay in it.
    dropped.push_back(relative(entry.path));
    remove_dir(entry.path);
  }
  for (std::int32_t revision : document_revisions(arena))
    if (revision < kept) remove_file(document(arena, revision));
  return dropped;
}

Index Layout::rebuild_index(std::string_view build, std::uint32_t renderer) const {
  Index index;
  auto folders = [](const path& folder) {
    std::vector<path> out;
    for (const auto& entry : list(folder))
      if (entry.folder.value_or(false)) out.push_back(entry.path);
    return out;
  };
  for (const auto& arena : folders(renderer_dir(build, renderer)))
    for (const auto& revision : folders(arena))
      for (const auto& entry : folders(revision)) {
        // The sizes are measured afresh from disk, and folders whose names do not have the entry
        // form are left out of the index but not deleted.
        auto name = relative(entry);
        if (is_entry_name(name)) index.entries[name] = IndexEntry{size_of(entry), 0};
      }
  return index;
}

}  // namespace tovrin::core::showcase::cache
