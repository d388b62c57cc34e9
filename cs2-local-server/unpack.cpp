/*
 * Unpacks the plugin ZIP and the ZIP or tar package into a directory tree, and stops at the first
 * member that breaks a rule. libzip and libarchive pull their bytes from a Verified through
 * callbacks. Package members pass package_name for the name, then package_entry for the state of
 * the path on disk, then unpack_file; plugin members are matched against a given list and go
 * straight to unpack_file. One UnpackLimits runs through the whole archive, so each finished file
 * leaves less for the next. Files written before a refusal stay in the tree.
 */
#include "cs2-local-server/unpack.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "common/ascii.hpp"
#include "common/system_error.hpp"
#include "common/utf8.hpp"

namespace cs2_local_server::feed {
namespace {

using ::common::last_error;
// Content that breaks a rule is reported as Signature; failures of the disk go through file_error
// instead.
std::unexpected<SetupCode> refuse() { return std::unexpected(SetupCode::Signature); }

// Windows reserves these names in any case and with any extension: "con.txt" is cut to "con" and
// matches CON, and "COM1 .log" loses the space before its dot. "COM10" has five characters and
// passes.
bool device_name(std::string_view component) {
  std::string stem(component.substr(0, component.find('.')));
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '\t')) stem.pop_back();
  stem = common::ascii_upper(stem);
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9')
    return true;
  return false;
}

// Empty parts are kept: "addons//x" gives "addons", "" and "x", which lets package_name refuse
// doubled slashes.
std::vector<std::string> components(std::string_view name) {
  std::vector<std::string> out;
  for (;;) {
    auto slash = name.find('/');
    out.emplace_back(name.substr(0, slash));
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  return out;
}

// Adapts a Verified to the readers of libzip and libarchive.
zip_int64_t zip_source_cb(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* v = static_cast<Verified*>(user);
  switch (cmd) {
    case ZIP_SOURCE_OPEN: return 0;
    case ZIP_SOURCE_READ: return v->read(data, len);
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = v->size();
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SEEK: {
      auto* args = static_cast<zip_source_args_seek_t*>(data);
      return v->seek(args->offset, args->whence) ? 0 : -1;
    }
    case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(v->position());
    // libzip asks here what the source can do. Seek and tell must be listed because the ZIP
    // directory sits at the end of the archive; -1 ends the list.
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                            ZIP_SOURCE_SUPPORTS, -1);
    default: return -1;
  }
}

struct Zip {
  zip_t* archive = nullptr;
  // zip_discard closes without writing anything back. The archive reads through the Verified,
  // which must outlive this object.
  ~Zip() {
    if (archive) zip_discard(archive);
  }
};

std::expected<void, SetupCode> open_zip(Verified& v, Zip& z) {
  if (!v.seek(0, SEEK_SET)) return refuse();
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_function_create(zip_source_cb, &v, &error);
  if (!src) return refuse();
  z.archive = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  // An archive that opened owns src and frees it on closing; after a failed open it still belongs
  // to this function.
  if (!z.archive) {
    zip_source_free(src);
    return refuse();
  }
  return {};
}

// Attributes that cannot be read count as a link, so the member is refused. For Unix entries the
// high 16 bits hold the file mode: 0xA1FF0000 shifted gives 0xA1FF, and masking with S_IFMT leaves
// 0xA000, which is S_IFLNK.
bool zip_is_link(zip_t* z, zip_uint64_t i) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, i, 0, &opsys, &attributes) != 0) return true;
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Borrows f, so the file must stay open while the reader is in use.
Reader zip_reader(zip_file_t* f) {
  return [f](void* out, std::uint64_t n) -> std::int64_t { return zip_fread(f, out, n); };
}

}  // namespace

std::optional<std::string> zip_name(std::string_view raw) {
  if (!common::is_valid_utf8(raw)) return std::nullopt;
  return std::string(raw);
}

std::expected<void, SetupCode> unpack_file(const Reader& reader, const fs::path& target, UnpackLimits& limits) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return std::unexpected(file_error(ec));
  // O_EXCL makes a name that already exists an error, so a second member of the same name cannot
  // overwrite the first. That case is the archive's fault and is refused; other errors are
  // reported as disk errors.
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST || errno == ELOOP) return refuse();
    return std::unexpected(file_error(last_error()));
  }
  // With 256 MiB allowed per file but 100 MiB remaining, the cap is 100 MiB.
  const std::uint64_t cap = std::min(limits.per_file, limits.remaining);
  std::uint64_t total = 0;
  std::vector<char> buf(65536);
  auto fail = [&](SetupCode c) {
    ::close(fd);
    return std::unexpected(c);
  };
  for (;;) {
    std::int64_t n = reader(buf.data(), buf.size());
    if (n < 0) return fail(SetupCode::Signature);
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    // Counts the bytes really unpacked, not a size the archive declares, and does so before
    // writing, so nothing past the cap reaches the disk. A file of exactly the cap passes.
    if (total > cap) return fail(SetupCode::Signature);
    // write may take less than it was given: after 40000 of 65536 bytes the next turn offers the
    // other 25536.
    for (std::int64_t done = 0; done < n;) {
      ssize_t w = ::write(fd, buf.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail(file_error(last_error()));
      }
      done += w;
    }
  }
  // Brings out write errors the system has held back, before the file counts as done.
  if (::fsync(fd) != 0) return fail(file_error(last_error()));
  ::close(fd);
  // Cannot wrap below zero, since total is at most cap and cap at most remaining.
  limits.remaining -= total;
  return {};
}

// Returns the name without a folder's final slash, or none when it is not allowed. The folder
// "addons/metamod/" becomes "addons/metamod"; "addons" itself passes only as a folder.
std::optional<std::string> package_name(std::string_view name, bool is_folder) {
  if (is_folder && name.ends_with('/')) name.remove_suffix(1);
  if (is_folder ? !(name == "addons" || name.starts_with("addons/")) : !(name.size() >= 7 && name.starts_with("addons/")))
    return std::nullopt;
  // On Windows a colon marks a drive or a stream and a backslash separates folders, so either
  // could change where the name leads.
  for (char c : name)
    if (c == '\0' || c == ':' || c == '\\') return std::nullopt;
  for (const auto& part : components(name)) {
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    // Windows drops trailing spaces and dots, so "addons/qorva." would pass the comparison below
    // and still land in "addons/qorva".
    if (part.back() == ' ' || part.back() == '.') return std::nullopt;
    if (device_name(part)) return std::nullopt;
  }
  // Lower case only for the comparison, as a file system may ignore case; the returned name keeps
  // its own.
  const std::string low = common::ascii_lower(std::string(name));
  if (low == "addons/qorva" || low.starts_with("addons/qorva/")) return std::nullopt;
  return std::string(name);
}

std::expected<void, SetupCode> package_entry(const fs::path& tree, std::string_view name, bool is_folder,
                                             const std::vector<std::string>& refused, const Reader& reader,
                                             UnpackLimits& limits) {
  const auto parts = components(name);
  for (const auto& r : refused)
    if (components(r) == parts) return refuse();
  fs::path target = tree;
  for (const auto& p : parts) {
    // No step of the way may be a link: the tree is ours, a link is not.
    struct stat st{};
    // For "addons/a/b" this looks at the tree, "addons" and "addons/a"; the last part is looked at
    // after the loop. A step that does not exist yet is fine.
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return refuse();
    target /= p;
  }
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) {
    if (is_folder) {
      std::error_code ec;
      fs::create_directories(target, ec);
      if (ec) return std::unexpected(file_error(ec));
      return {};
    }
    return unpack_file(reader, target, limits);
  }
  // Archives may list a folder that an earlier member already created. A file over anything, or a
  // folder over something else, is refused; lstat shows a link as a link, not as the folder behind
  // it.
  if (is_folder && S_ISDIR(st.st_mode)) return {};
  return refuse();
}

std::expected<void, SetupCode> unpack_plugin_zip(Verified& archive, const fs::path& tree,
                                                 const std::vector<std::string>& plugin_paths, UnpackLimits& limits) {
  Zip z;
  if (auto o = open_zip(archive, z); !o) return o;
  const zip_int64_t count = zip_get_num_entries(z.archive, 0);
  // Together with the checks for listed and unrepeated names below, a count of four means that a
  // list of four different paths is matched in full.
  if (count != 4) return refuse();
  std::set<std::string> seen;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* raw = zip_get_name(z.archive, i, ZIP_FL_ENC_RAW);
    if (!raw) return refuse();
    auto name = zip_name(raw);
    if (!name || std::find(plugin_paths.begin(), plugin_paths.end(), *name) == plugin_paths.end() ||
        !seen.insert(*name).second || name->ends_with('/') || name->ends_with('\\') || zip_is_link(z.archive, i))
      return refuse();
    zip_file_t* f = zip_fopen_index(z.archive, i, 0);
    if (!f) return refuse();
    // The name equals one of plugin_paths and skips package_name. Those paths must be relative:
    // joining an absolute one would replace the tree.
    auto done = unpack_file(zip_reader(f), tree / *name, limits);
    zip_fclose(f);
    if (!done) return done;
  }
  return {};
}

std::expected<void, SetupCode> unpack_zip_package(Verified& package, const fs::path& tree,
                                                  const std::vector<std::string>& refused, UnpackLimits& limits) {
  Zip z;
  if (auto o = open_zip(package, z); !o) return o;
  const zip_int64_t count = zip_get_num_entries(z.archive, 0);
  if (count < 0) return refuse();
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* raw = zip_get_name(z.archive, i, ZIP_FL_ENC_RAW);
    if (!raw || zip_is_link(z.archive, i)) return refuse();
    auto text = zip_name(raw);
    if (!text) return refuse();
    // A final backslash counts as a folder here, but package_name then refuses the name for the
    // backslash.
    const bool folder = text->ends_with('/') || text->ends_with('\\');
    auto name = package_name(*text, folder);
    if (!name) return refuse();
    zip_file_t* f = folder ? nullptr : zip_fopen_index(z.archive, i, 0);
    if (!folder && !f) return refuse();
    // A folder gets an empty Reader, which package_entry does not call for folders.
    auto done = package_entry(tree, *name, folder, refused, f ? zip_reader(f) : Reader{}, limits);
    if (f) zip_fclose(f);
    if (!done) return done;
  }
  return {};
}

namespace {

// The buffer lives outside the callback because libarchive goes on reading from it after the
// callback returns.
struct ArchiveSource {
  Verified* verified;
  std::vector<char> buffer = std::vector<char>(32768);
};

la_ssize_t archive_read_cb(struct archive*, void* user, const void** out) {
  auto* s = static_cast<ArchiveSource*>(user);
  std::int64_t n = s->verified->read(s->buffer.data(), s->buffer.size());
  *out = s->buffer.data();
  return n;
}

}  // namespace

std::expected<void, SetupCode> unpack_tar_gz(Verified& package, const fs::path& tree,
                                             const std::vector<std::string>& refused, UnpackLimits& limits) {
  if (!package.seek(0, SEEK_SET)) return refuse();
  struct archive* a = archive_read_new();
  // Only tar is enabled as a format and gzip as a compression filter; other formats fail on
  // opening or at the first header.
  archive_read_support_filter_gzip(a);
  archive_read_support_format_tar(a);
  ArchiveSource source{&package};
  auto close = [&] { archive_read_free(a); };
  if (archive_read_open(a, &source, nullptr, archive_read_cb, nullptr) != ARCHIVE_OK) {
    close();
    return refuse();
  }
  for (;;) {
    struct archive_entry* entry = nullptr;
    int rc = archive_read_next_header(a, &entry);
    if (rc == ARCHIVE_EOF) break;
    // Warnings are refused along with errors.
    if (rc != ARCHIVE_OK) {
      close();
      return refuse();
    }
    const mode_t type = archive_entry_filetype(entry);
    const bool folder = type == AE_IFDIR;
    // A hard link can carry the type of a regular file, so the link fields are tested apart from
    // the type.
    if ((type != AE_IFREG && !folder) || archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
        archive_entry_sparse_count(entry) > 0) {
      close();
      return refuse();
    }
    const char* raw = archive_entry_pathname(entry);
    auto name = raw && common::is_valid_utf8(raw) ? package_name(raw, folder) : std::nullopt;
    if (!name) {
      close();
      return refuse();
    }
    // archive_read_data gives 0 at the end and negative codes such as ARCHIVE_FATAL (-30) on
    // failure; unpack_file takes any negative value as a failure.
    Reader reader = [a](void* out, std::uint64_t n) -> std::int64_t { return archive_read_data(a, out, n); };
    auto done = package_entry(tree, *name, folder, refused, reader, limits);
    if (!done) {
      close();
      return done;
    }
  }
  close();
  return {};
}

}  // namespace cs2_local_server::feed
