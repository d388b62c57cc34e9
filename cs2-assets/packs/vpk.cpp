/*
 * Opens VPK packs and serves their entries by name. Opening reads only the header and directory
 * tree, which parse_tree turns into a map of lower-case names plus one pool of preload bytes. A
 * later read joins an entry's preload bytes with the rest, taken from the directory file itself or
 * from a numbered archive. Archives are opened on first use, each under its own lock, and stay
 * open for later reads.
 */
#include "cs2-assets/packs/vpk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/try.hpp"

namespace cs2_assets {
namespace vpk {
namespace {

std::string os_error(int err) { return std::strerror(err); }

// A cursor over the header and tree bytes.
struct Reader {
  ByteView bytes;
  std::uint64_t pos;
  std::uint64_t end;

  Result<std::string> cstr() {
    // This test comes first because end - pos is unsigned and would wrap. At pos == end the search
    // covers zero bytes and reports a missing terminator.
    if (pos > end) return fail("VPK tree truncated");
    const auto* begin = bytes.data() + pos;
    const void* nul = std::memchr(begin, 0, end - pos);
    if (!nul) return fail("VPK string not terminated");
    std::size_t len = static_cast<const std::uint8_t*>(nul) - begin;
    std::string s(reinterpret_cast<const char*>(begin), len);
    pos += len + 1;
    if (!valid_utf8(s)) s.clear();
    return s;
  }
};

}  // namespace

// The descriptor has one owner at a time. The old one is closed and the source is set to -1, so
// its destructor doesn't close the descriptor now held here.
File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}
File::~File() {
  if (fd_ >= 0) ::close(fd_);
}
Result<File> File::open(const std::filesystem::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(os_error(errno));
  return File(fd);
}
Result<std::uint64_t> File::size() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return fail(os_error(errno));
  return static_cast<std::uint64_t>(st.st_size);
}
// pread may deliver fewer bytes than asked, so the loop continues until the buffer is full. An
// interrupted call is repeated, and reaching the end of the file early is an error.
Result<void> File::read_at(std::uint8_t* out, std::size_t n, std::uint64_t offset) const {
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return fail(os_error(errno));
    }
    if (r == 0) return fail("failed to fill whole buffer");
    done += static_cast<std::size_t>(r);
  }
  return {};
}

// Needs only the first 12 bytes, so open can call it before it knows the tree size. The size limit
// is applied here, ahead of the allocation in open.
Result<HeaderInfo> header(std::string_view path, ByteView b) {
  if (b.size() < 4 || le32(b.data()) != kMagic) return fail(std::string(path) + " is not a VPK");
  if (b.size() < 12) return fail("VPK tree truncated");
  std::uint32_t version = le32(b.data() + 4);
  if (version != 1 && version != 2) return fail("unsupported VPK version " + std::to_string(version));
  std::uint32_t tree = le32(b.data() + 8);
  if (tree > kTreeLimit)
    return fail(std::string(path) + ": the VPK directory is " + std::to_string(tree) +
                " bytes, over the limit of " + std::to_string(kTreeLimit));
  // Version 2 headers are 28 bytes long, version 1 headers 12, and the tree starts right after.
  return HeaderInfo{version == 1 ? 12u : 28u, tree};
}

Result<Tree> parse_tree(std::string_view path, ByteView b, std::uint64_t dir_size) {
  auto h = TRY(header(path, b));
  const std::uint64_t end = h.header_size + h.tree_size;
  if (b.size() < end) return fail(std::string(path) + ": VPK tree past end of file");
  Tree tree;
  tree.data_start = end;
  Reader r{b, h.header_size, end};
  // The tree nests three levels, extension, folder and name, each ended by an empty string. The
  // strings "vmdl_c", "models", "a" make "models/a.vmdl_c".
  for (;;) {
    std::string ext = TRY(r.cstr());
    if (ext.empty()) break;
    for (;;) {
      std::string folder = TRY(r.cstr());
      if (folder.empty()) break;
      for (;;) {
        std::string name = TRY(r.cstr());
        if (name.empty()) break;
        // The fixed record is 18 bytes: CRC 4, preload length 2, archive 2, offset 4, length 4 and
        // terminator 2.
        if (!in_bounds(end, r.pos, 18)) return fail("VPK tree truncated");
        const std::uint8_t* rec = b.data() + r.pos;
        Entry e;
        e.crc = le32(rec);
        e.preload_len = le16(rec + 4);
        e.archive = le16(rec + 6);
        e.offset = le32(rec + 8);
        e.length = le32(rec + 12);
        if (le16(rec + 16) != 0xFFFF) return fail(std::string(path) + ": bad VPK entry terminator");
        r.pos += 18;
        std::string full;
        // A single space stands for no folder or no extension, so " ", " " and "readme" give just
        // "readme".
        if (folder != " ") full = folder + "/";
        full += name;
        if (ext != " ") full += "." + ext;
        // Only data in the directory file can be checked here, as its size is known. Entries in
        // numbered archives are checked in Vpk::read, once the archive is open.
        if (e.archive == kInDirectory) {
          if (e.length != 0 &&
              tree.data_start + std::uint64_t{e.offset} + e.length > dir_size)
            return fail(std::string(path) + ": the VPK entry " + full +
                        " reaches past the end of the data");
        } else {
          tree.max_archive = std::max<std::int32_t>(tree.max_archive, e.archive);
        }
        if (tree.preload.size() > 0xFFFFFFFFull) return fail("VPK preload too large");
        e.preload_offset = static_cast<std::uint32_t>(tree.preload.size());
        // Preload bytes follow their record directly, so pos must move past them to reach the next
        // name. They are pooled, and the entry keeps its offset into the pool.
        if (!in_bounds(end, r.pos, e.preload_len)) return fail("VPK tree truncated");
        tree.preload.insert(tree.preload.end(), b.begin() + r.pos, b.begin() + r.pos + e.preload_len);
        r.pos += e.preload_len;
        // Names that differ only in case share a key, and the last one in the tree wins.
        tree.entries.insert_or_assign(ascii_lower(full), e);
      }
    }
  }
  return tree;
}

}  // namespace vpk

Result<std::shared_ptr<Vpk>> Vpk::open(const std::filesystem::path& path) {
  const std::string shown = utf8_lossy(path.string());
  auto file = TRY(with_context(vpk::File::open(path), "opening " + shown));
  std::uint64_t size = TRY(with_context(file.size(), "opening " + shown));
  // A file shorter than 28 bytes gives a shorter head, which header judges by its length.
  Bytes head(std::min<std::uint64_t>(size, 28));
  TRY(file.read_at(head.data(), head.size(), 0));
  auto h = TRY(vpk::header(shown, head));
  // The declared tree size is compared with the real file size before that much memory is
  // allocated.
  if (size < h.header_size + h.tree_size) return fail(shown + ": VPK tree past end of file");
  Bytes tree_bytes(h.header_size + h.tree_size);
  TRY(file.read_at(tree_bytes.data(), tree_bytes.size(), 0));
  auto tree = TRY(vpk::parse_tree(shown, tree_bytes, size));

  std::shared_ptr<Vpk> v(new Vpk());
  v->path_ = path;
  v->display_ = shown;
  v->version_ = le32(head.data() + 4);
  v->preload_ = std::move(tree.preload);
  v->entries_ = std::move(tree.entries);
  v->data_start_ = tree.data_start;
  v->size_ = size;
  // The prefix is the path without "_dir.vpk", so "csgo/pak01_dir.vpk" gives "csgo/pak01". Other
  // packs have none and can serve only entries stored in the pack itself.
  const std::string p = path.string();
  constexpr std::string_view kSuffix = "_dir.vpk";
  if (p.size() >= kSuffix.size() && p.compare(p.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0 &&
      valid_utf8(p))
    v->prefix_ = p.substr(0, p.size() - kSuffix.size());
  // Slots are made up front for each number up to the highest used, so a highest index of 3 makes
  // four. read can then pick a slot without changing the list.
  for (std::int32_t i = 0; i <= tree.max_archive; ++i) v->archives_.push_back(std::make_unique<Slot>());
  v->dir_ = std::move(file);
  return v;
}

Result<std::optional<Bytes>> Vpk::read(std::string_view name) const {
  auto it = entries_.find(ascii_lower(name));
  if (it == entries_.end()) return std::optional<Bytes>{};
  const vpk::Entry& e = it->second;
  if (!in_bounds(preload_.size(), e.preload_offset, e.preload_len)) return fail("VPK preload out of range");
  const auto* pre = preload_.data() + e.preload_offset;
  // An entry held entirely in the preload pool needs no file access and no lock.
  if (e.length == 0) return std::optional<Bytes>(Bytes(pre, pre + e.preload_len));

  if (e.archive == vpk::kInDirectory) {
    std::uint64_t pos = data_start_ + e.offset;  // both far below 2^64
    if (pos + e.length > size_)
      return fail("the VPK entry " + std::string(name) + " reaches past the end of the data");
    Bytes out(std::size_t{e.preload_len} + e.length);
    std::copy(pre, pre + e.preload_len, out.begin());
    std::lock_guard guard(dir_lock_);
    TRY(dir_.read_at(out.data() + e.preload_len, e.length, pos));
    return std::optional<Bytes>(std::move(out));
  }

  if (e.archive >= archives_.size()) return fail("VPK archive index out of range");
  Slot& slot = *archives_[e.archive];
  // The lock covers both the open check and the opening, so two threads can't open the same
  // archive at once. Reads from different archives don't wait for each other.
  std::lock_guard guard(slot.lock);
  if (!slot.file.is_open()) {
    if (!prefix_) return fail("VPK entry points at an archive, but the pack isn't a _dir.vpk");
    char num[16];
    // The number is padded to three digits: archive 7 of "pak01" is "pak01_007.vpk".
    std::snprintf(num, sizeof num, "_%03u.vpk", unsigned{e.archive});
    std::string apath = *prefix_ + num;
    auto f = TRY(with_context(vpk::File::open(apath), "opening " + apath));
    auto sz = TRY(with_context(f.size(), "reading " + apath));
    // The slot is filled only after both the open and the size query succeed, so after a failure
    // it stays closed and the next read tries again.
    slot.file = std::move(f);
    slot.size = sz;
  }
  if (std::uint64_t{e.offset} + e.length > slot.size)
    return fail("the VPK entry " + std::string(name) + " reaches past the end of archive " +
                std::to_string(e.archive));
  // The archive's size bounds this allocation.
  Bytes out(std::size_t{e.preload_len} + e.length);
  std::copy(pre, pre + e.preload_len, out.begin());
  TRY(slot.file.read_at(out.data() + e.preload_len, e.length, e.offset));
  return std::optional<Bytes>(std::move(out));
}

}  // namespace cs2_assets
