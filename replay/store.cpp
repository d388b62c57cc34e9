/*
 * Stores a match as one file and reads back its header or a single round without unpacking the
 * other rounds. Writing turns the header and each round into a line of text, packs each line as
 * its own zstd frame and puts an index of the frames' lengths in front. Reading checks that index
 * against the real file size, then finds a frame by adding up the lengths before it. Frame 0 is
 * the header, so the round at position k is frame k + 1. The version is checked before the rest of
 * the header or a round is read.
 */
#include "replay/store.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "common/private_file.hpp"
#include "common/try.hpp"
#include "replay/record_dialect.hpp"

namespace replay::store {

// `detail` is used for Io and Damaged, `version` for Newer and Older, `position` for NoRound; the
// other fields say nothing for a given kind.
std::string StoreError::message() const {
  switch (kind) {
    case Kind::Io: return "the match file could not be read: " + detail;
    case Kind::Damaged: return "the match file is damaged: " + detail;
    case Kind::Newer:
      return "the match file has version " + std::to_string(version) + ", newer than " + std::to_string(kVersion);
    case Kind::Older:
      return "the match file has version " + std::to_string(version) + ", older than " + std::to_string(kVersion);
    case Kind::NoRound: return "the match file has no round at " + std::to_string(position);
  }
  return {};
}

namespace {

// open compares all 8 bytes, so changing any of them makes existing files count as damaged.
constexpr char kIndexMagic[8] = {'Q', 'O', 'R', 'V', 'A', 'M', 'F', 0x01};
// A frame that unpacks beyond this is not one of ours.
constexpr size_t kMaxLine = size_t{1} << 30;

StoreError damaged(std::string text) { return StoreError{StoreError::Kind::Damaged, std::move(text)}; }
StoreError io_error(int err) { return StoreError{StoreError::Kind::Io, std::strerror(err)}; }

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01. get_u32
// and get_u64 read the same order.
void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint32_t get_u32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t get_u64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::expected<std::string, WriteError> compress(const std::string& line) {
  std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> cctx(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!cctx) return std::unexpected(WriteError{WriteError::Kind::Other, "zstd: cannot create a compressor"});
  ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, kLevel);
  // The checksum lets zstd notice changed content when the frame is unpacked, which then ends as a
  // Damaged error.
  ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_checksumFlag, 1);
  // The bound is the most that zstd may need for this input, so the output always has room; it is
  // cut to the real size afterwards.
  std::string out(ZSTD_compressBound(line.size()), '\0');
  size_t n = ZSTD_compress2(cctx.get(), out.data(), out.size(), line.data(), line.size());
  if (ZSTD_isError(n)) return std::unexpected(WriteError{WriteError::Kind::Other, std::string("zstd: ") + ZSTD_getErrorName(n)});
  out.resize(n);
  return out;
}

// The newline keeps the records on separate lines when the frames are unpacked one after another.
// parse accepts it as surrounding whitespace.
template <typename T>
std::expected<std::string, WriteError> frame_of(const T& record) {
  std::string line;
  line.reserve(128);
  file::write(line, record);
  line.push_back('\n');
  return compress(line);
}

// An open, read-only file descriptor, closed on every path.
struct Fd {
  int fd = -1;
  Fd() = default;
  // Moving leaves -1 behind, so just one owner closes the descriptor. Opened needs this to be
  // returned from open.
  Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads exactly n bytes at offset; false with errno set, or errno 0 at a short file.
bool read_at(int fd, uint64_t offset, size_t n, std::string& out) {
  out.resize(n);
  size_t got = 0;
  while (got < n) {
    // pread takes the offset with each call and leaves the file position alone. It may return
    // fewer bytes than asked, hence the loop.
    ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) {
      // End of file sets no errno, so it is cleared here; callers then say "the file ended early"
      // and do not report an old error.
      errno = 0;
      return false;
    }
    got += static_cast<size_t>(r);
  }
  return true;
}

// A file whose index has been checked. `lengths` has one entry for the header and one for each
// round, so it is never empty after open, and rounds() relies on that. `offset` is where the
// header's frame starts.
struct Opened {
  std::vector<uint64_t> lengths;
  uint64_t offset = 0;
  Fd file;

  uint64_t rounds() const { return lengths.size() - 1; }

  // k must not exceed rounds(). With offset 44 and lengths 100, 50 and 60, line(2) skips 150 bytes
  // and reads 60 from byte 194.
  std::expected<std::string, StoreError> line(size_t k) const {
    uint64_t at = offset;
    for (size_t i = 0; i < k; ++i) at += lengths[i];
    std::string bytes;
    if (lengths[k] > SIZE_MAX || !read_at(file.fd, at, static_cast<size_t>(lengths[k]), bytes))
      return std::unexpected(StoreError{StoreError::Kind::Io, errno ? std::strerror(errno) : "the file ended early"});
    return decompress(bytes);
  }

  // Unpacks piece by piece, so the limit is held against what really comes out and not against a
  // size the frame claims.
  static std::expected<std::string, StoreError> decompress(const std::string& bytes) {
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> dctx(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!dctx) return std::unexpected(damaged("zstd: cannot create a decompressor"));
    std::string out;
    std::string chunk(ZSTD_DStreamOutSize(), '\0');
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    size_t last = 1;
    for (;;) {
      ZSTD_outBuffer o{chunk.data(), chunk.size(), 0};
      last = ZSTD_decompressStream(dctx.get(), &o, &in);
      if (ZSTD_isError(last)) return std::unexpected(damaged(std::string("zstd: ") + ZSTD_getErrorName(last)));
      out.append(chunk.data(), o.pos);
      if (out.size() > kMaxLine) return std::unexpected(damaged("a frame unpacks to more than a match file holds"));
      // Input used up is not enough to stop: a full chunk can mean that zstd still holds output.
      // The loop ends when the frame is finished or the chunk was not filled.
      if (in.pos == in.size && (last == 0 || o.pos < o.size)) break;
    }
    // zstd returns 0 only once a frame is complete, so a cut-off or empty input ends here.
    if (last != 0) return std::unexpected(damaged("zstd: the frame is incomplete"));
    return out;
  }
};

// On each early return the descriptor is closed by `o` going out of scope.
std::expected<Opened, StoreError> open(const std::filesystem::path& path) {
  Opened o;
  o.file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (o.file.fd < 0) return std::unexpected(io_error(errno));
  off_t end = ::lseek(o.file.fd, 0, SEEK_END);
  if (end < 0) return std::unexpected(io_error(errno));
  uint64_t size = static_cast<uint64_t>(end);
  std::string head;
  if (!read_at(o.file.fd, 0, 8, head)) return std::unexpected(damaged("shorter than an index"));
  auto* h = reinterpret_cast<const unsigned char*>(head.data());
  if (get_u32(h) != kSkippableMagic) return std::unexpected(damaged("no index frame"));
  uint64_t len = get_u32(h + 4);
  // The shortest index has 8 bytes of magic, 4 of count and one 8-byte length, so 20; 80020 leaves
  // room for 10000 rounds. Checking before the read also bounds the memory taken for it.
  if (len < 20 || len > 80020 || len + 8 > size) return std::unexpected(damaged("an index of an impossible length"));
  std::string index;
  if (!read_at(o.file.fd, 8, static_cast<size_t>(len), index))
    return std::unexpected(damaged(errno ? std::strerror(errno) : "the file ended early"));
  auto* x = reinterpret_cast<const unsigned char*>(index.data());
  if (std::memcmp(x, kIndexMagic, 8) != 0) return std::unexpected(damaged("not a match file of this layout"));
  uint64_t n = get_u32(x + 8);
  // Two rounds need 8 * 2 + 20 = 36 bytes. This must hold before the loop below, which reads n + 1
  // lengths from the index.
  if (8 * n + 20 != len) return std::unexpected(damaged("the index does not fit its number of rounds"));
  uint64_t total = len + 8;
  o.lengths.reserve(static_cast<size_t>(n + 1));
  for (uint64_t k = 0; k <= n; ++k) {
    uint64_t l = get_u64(x + 12 + 8 * k);
    // An absurd length could wrap the sum round to the right total, so the wrap is caught at each
    // step.
    if (total + l < total) return std::unexpected(damaged("the frames do not fill the file"));
    total += l;
    o.lengths.push_back(l);
  }
  // The sum must match exactly, so a file cut short or with bytes added is refused before a frame
  // is unpacked.
  if (total != size) return std::unexpected(damaged("the frames do not fill the file"));
  o.offset = len + 8;
  return o;
}

// The first line's version, read before the rest of the header.
struct Versioned {
  uint32_t version = 0;
};
constexpr auto describe(common::record::Tag<Versioned>) {
  return common::record::table("Versioned", common::record::req("version", &Versioned::version));
}

// Run ahead of file::read_header, so that a file of another version is reported as Newer or Older
// and not as damaged.
std::expected<void, StoreError> check_version(const std::string& line) {
  auto v = json::parse(line);
  if (!v) return std::unexpected(damaged(v.error().message));
  // Taken before the general reader, whose text would say "1 elements".
  if (v->kind == json::Value::Kind::Array && v->items.size() != 1)
    return std::unexpected(damaged("invalid length " + std::to_string(v->items.size()) + ", expected struct Versioned with 1 element"));
  Versioned versioned;
  if (auto read = record::get<record::NoForms>(*v, versioned); !read) return std::unexpected(damaged(read.error().message));
  const uint32_t version = versioned.version;
  if (version > kVersion) return std::unexpected(StoreError{StoreError::Kind::Newer, {}, version});
  if (version < kVersion) return std::unexpected(StoreError{StoreError::Kind::Older, {}, version});
  return {};
}

std::expected<file::MatchHeader, StoreError> header_of(const Opened& o) {
  auto line = TRY(o.line(0));
  TRY(check_version(line));
  auto h = file::read_header(line);
  if (!h) return std::unexpected(damaged(h.error().message));
  // The index and the header each tell the number of rounds; a position is only meaningful when
  // they agree.
  if (h->rounds.size() != o.rounds()) return std::unexpected(damaged("the header lists other rounds than the file holds"));
  return std::move(*h);
}

}  // namespace

// Everything is checked and packed in memory first, so an invalid match or a failed compression
// returns before the path is touched.
std::expected<void, WriteError> write(const std::filesystem::path& path, const MatchFile& match) {
  using K = WriteError::Kind;
  if (match.header.rounds.size() != match.rounds.size())
    return std::unexpected(WriteError{K::InvalidInput, std::to_string(match.header.rounds.size()) + " rounds but " +
                                                           std::to_string(match.rounds.size()) + " entries of round data"});
  if (match.rounds.size() > kMaxRounds) return std::unexpected(WriteError{K::InvalidInput, "too many rounds"});
  std::vector<std::string> frames;
  frames.reserve(match.rounds.size() + 1);
  // The header must go first, as readers take frame 0 for it; the rounds follow in their order.
  frames.push_back(TRY(frame_of(match.header)));
  for (const auto& r : match.rounds) frames.push_back(TRY(frame_of(r)));

  std::string index(kIndexMagic, 8);
  put_u32(index, static_cast<uint32_t>(match.rounds.size()));
  for (const auto& f : frames) put_u64(index, f.size());

  auto name = path.filename();
  // A path ending in a slash has an empty file name and is refused here as well.
  if (name.empty() || name == ".." || name == ".")
    return std::unexpected(WriteError{K::InvalidInput, "the path names no file"});

  std::string head;
  put_u32(head, kSkippableMagic);
  put_u32(head, static_cast<uint32_t>(index.size()));
  // The pieces are views into `head`, `index` and `frames`, which must stay unchanged until the
  // write returns.
  std::vector<std::string_view> pieces{head, index};
  for (const auto& f : frames) pieces.push_back(f);
  auto done = common::write_file_atomic(path, pieces, common::Privacy::Private);
  if (!done) return std::unexpected(WriteError{K::Io, std::move(done.error().message)});
  return {};
}

std::expected<file::MatchHeader, StoreError> read_header(const std::filesystem::path& path) {
  auto o = TRY(open(path));
  return header_of(o);
}

std::expected<file::RoundData, StoreError> read_round(const std::filesystem::path& path, uint64_t position) {
  auto o = TRY(open(path));
  // Checked against the index alone, before a frame is unpacked. It also keeps line() within
  // `lengths`.
  if (position >= o.rounds()) return std::unexpected(StoreError{StoreError::Kind::NoRound, {}, 0, position});
  // The header itself is not needed, but reading it checks the version and the number of rounds
  // before the round is trusted to fit this format.
  TRY(header_of(o));
  auto line = TRY(o.line(static_cast<size_t>(position + 1)));
  auto r = file::read_round(line);
  if (!r) return std::unexpected(damaged(r.error().message));
  return std::move(*r);
}

}  // namespace replay::store
