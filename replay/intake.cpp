/*
 * Turns a demo file on disk, plain or packed, into a MatchFile. read_demo() calls read_file(),
 * which streams the unpacked pieces straight into a cs2_demo::Reading, and then converts the
 * finished demo with a hint taken from the file name. unpack() goes through the same unpack_into()
 * but collects the bytes in a vector. The four decoders share one shape: they pull from a Tracked,
 * push into a Sink and return a Stop, which unpack_into() translates into a ReadError. The file
 * name checks and the fingerprint stand apart from this path and unpack nothing.
 */
#include "replay/intake.hpp"

#include <bzlib.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "common/ascii.hpp"
#include "common/try.hpp"
#include "cs2-demo/demo.hpp"
#include "replay/convert.hpp"
#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "common/utf8.hpp"

namespace replay {

// Unreadable and Io put their text after a fixed opening, UnknownBuild shows its text alone, and
// the other kinds ignore it. Whoever fills in text has to match this, as from() does.
std::string ReadError::message() const {
  switch (kind) {
    case Kind::NotADemo: return "the file is not a demo";
    case Kind::Csgo: return "the demo is of CS:GO";
    case Kind::NoRounds: return "the demo has no round";
    case Kind::Unreadable: return "the demo could not be read: " + text;
    case Kind::UnknownBuild: return text;
    case Kind::Truncated: return "the demo is cut off";
    case Kind::Io: return "the demo file could not be read: " + text;
  }
  // The switch has no default, so a compiler can warn when a new kind lacks a case. This return
  // covers a value that matches none.
  return {};
}

// Returns a view of a literal, so the code stays valid after the error itself is gone.
std::string_view ReadError::code() const {
  switch (kind) {
    case Kind::NotADemo: return "demo.not_a_demo";
    case Kind::Csgo: return "demo.csgo";
    case Kind::NoRounds: return "demo.no_rounds";
    case Kind::Unreadable: return "demo.unreadable";
    case Kind::UnknownBuild: return "demo.unknown_build";
    case Kind::Truncated: return "demo.truncated";
    case Kind::Io: return "demo.io";
  }
  return {};
}

// Damaged hands over only the bare text because message() adds its own opening. UnknownBuild hands
// over the whole message because message() returns it unchanged.
ReadError ReadError::from(const cs2_demo::Error& e) {
  using E = cs2_demo::Error::Kind;
  switch (e.kind) {
    case E::NotDemo: return {Kind::NotADemo, {}};
    case E::Csgo: return {Kind::Csgo, {}};
    case E::CutOff: return {Kind::Truncated, {}};
    case E::UnknownBuild: return {Kind::UnknownBuild, e.message()};
    case E::Damaged: return {Kind::Unreadable, e.text};
  }
  return {Kind::Unreadable, e.message()};
}

namespace unpack {

namespace {

// The size of every output buffer below, and so the most that one put() receives and the longest
// stretch of output between two looks at the stop token.
constexpr size_t kPiece = 64 * 1024;

// The sniffed bytes, then the rest of the open file.
struct Tracked {
  // Borrowed: the Fd in unpack_into() owns the descriptor and closes it.
  int fd = -1;
  std::string head;
  size_t head_pos = 0;
  // Set when reading the file itself failed, so that unpack_into() reports Io and does not blame
  // the packed data.
  bool failed = false;
  // Set once the file has given its last byte. unpack_into() uses it to tell a bzip2 file that is
  // cut off from one that is corrupt.
  bool at_end = false;
  std::string error;

  // Reads up to n bytes; 0 at the end; -1 on an error.
  ssize_t read(char* out, size_t n) {
    // Sniffing has already moved the descriptor past these bytes, so they must come first for a
    // decoder to see the file from byte 0. One call never mixes both sources: with 18 sniffed
    // bytes, a first request for 65536 returns 18.
    if (head_pos < head.size()) {
      size_t k = std::min(n, head.size() - head_pos);
      std::memcpy(out, head.data() + head_pos, k);
      head_pos += k;
      return static_cast<ssize_t>(k);
    }
    for (;;) {
      ssize_t r = ::read(fd, out, n);
      // A signal interrupted the call before it read anything, so it is simply repeated.
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        failed = true;
        error = std::strerror(errno);
        return -1;
      }
      // A request for 0 bytes also returns 0, which says nothing about the end of the file.
      if (r == 0 && n > 0) at_end = true;
      return r;
    }
  }
};

struct Fd {
  // -1 means there is nothing to close, as after a failed open. Do not copy an Fd, since both
  // copies would close the same descriptor.
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

enum class Kind { Plain, Zstd, Gzip, Bzip2 };

// Why a decoder stopped.
struct Stop {
  // Eof means that the data ended inside a frame or member. Other also covers the size limit and
  // an early end of bzip2 data, which unpack_into() sorts out through Tracked::at_end.
  enum class Why { Io, Eof, Stopped, Other } why;
  std::string text;
};

// Where the unpacked bytes go: into a buffer, or to a reading of the demo
// as they come.
struct Sink {
  uint64_t limit = kMaxDemo;
  uint64_t size = 0;
  // Neither target is owned. If both are set, put() uses bytes and the reading gets nothing.
  std::vector<uint8_t>* bytes = nullptr;
  cs2_demo::Reading* reading = nullptr;
  // The reading threw; the rest is unpacked all the same, for the unpacking
  // errors that come first.
  bool panicked = false;
  // Asked between pieces: the reader's caller may end it early.
  std::stop_token stop = {};

  std::expected<void, Stop> put(const char* p, size_t n) {
    if (stop.stop_requested()) return std::unexpected(Stop{Stop::Why::Stopped, "the read was stopped"});
    // Checked before anything is stored, so a small file that unpacks to a huge one cannot go past
    // the limit. With a limit of 100 and a size of 90, 10 more bytes are taken and 11 are refused.
    if (size + n > limit) return std::unexpected(Stop{Stop::Why::Other, "it unpacks to more than any demo holds"});
    // Counted even after the reading threw, so the limit still holds while the rest is unpacked.
    size += n;
    if (bytes) {
      bytes->insert(bytes->end(), p, p + n);
    } else if (reading && !panicked) {
      try {
        reading->feed({reinterpret_cast<const uint8_t*>(p), n});
      } catch (...) {
        panicked = true;
      }
    }
    return {};
  }
};

// Copies the pieces through unchanged. Plain data has no frame around it, so an early end cannot
// be noticed at this level and Eof is never returned.
std::expected<void, Stop> run_plain(Tracked& in, Sink& out) {
  std::vector<char> buf(kPiece);
  for (;;) {
    ssize_t r = in.read(buf.data(), buf.size());
    if (r < 0) return std::unexpected(Stop{Stop::Why::Io, in.error});
    if (r == 0) return {};
    auto g = out.put(buf.data(), static_cast<size_t>(r));
    if (!g) return g;
  }
}

std::expected<void, Stop> run_zstd(Tracked& in, Sink& out) {
  std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> ds(ZSTD_createDStream(), ZSTD_freeDStream);
  if (!ds) return std::unexpected(Stop{Stop::Why::Other, "zstd: cannot create a decoder"});
  std::vector<char> ibuf(kPiece), obuf(kPiece);
  // The decoder's latest result: 0 when a frame is complete and fully flushed, otherwise nonzero.
  // It starts at 0 so that an empty input skips the flush loop below, and any keeps that case from
  // passing as a finished frame.
  size_t last = 0;
  bool any = false;
  for (;;) {
    ssize_t r = in.read(ibuf.data(), ibuf.size());
    if (r < 0) return std::unexpected(Stop{Stop::Why::Io, in.error});
    if (r == 0) break;
    any = true;
    ZSTD_inBuffer ib{ibuf.data(), static_cast<size_t>(r), 0};
    // One piece of input can fill the output buffer many times, so the decoder is called until the
    // piece is used up. When a frame ends inside the piece, the next call starts on the frame
    // after it, and the outputs simply join.
    while (ib.pos < ib.size) {
      ZSTD_outBuffer ob{obuf.data(), obuf.size(), 0};
      last = ZSTD_decompressStream(ds.get(), &ob, &ib);
      if (ZSTD_isError(last)) return std::unexpected(Stop{Stop::Why::Other, std::string("zstd: ") + ZSTD_getErrorName(last)});
      auto g = out.put(obuf.data(), ob.pos);
      if (!g) return g;
    }
  }
  // Flush what the decoder still holds of an unfinished frame.
  while (last != 0) {
    // The loop above stops when the input is used up, even if the last output buffer was full and
    // more is waiting. Calls with empty input fetch that remainder.
    ZSTD_inBuffer ib{nullptr, 0, 0};
    ZSTD_outBuffer ob{obuf.data(), obuf.size(), 0};
    last = ZSTD_decompressStream(ds.get(), &ob, &ib);
    if (ZSTD_isError(last)) return std::unexpected(Stop{Stop::Why::Other, std::string("zstd: ") + ZSTD_getErrorName(last)});
    auto g = out.put(obuf.data(), ob.pos);
    if (!g) return g;
    // An output buffer that is not full means the decoder has no more to give without input. If
    // last is still nonzero then, the frame is incomplete and the check below reports Eof.
    if (ob.pos < ob.size) break;
  }
  if (!any || last != 0) return std::unexpected(Stop{Stop::Why::Eof, "unexpected end of file"});
  return {};
}

std::expected<void, Stop> run_gzip(Tracked& in, Sink& out) {
  z_stream z{};
  // 15 selects the largest window, 2^15 = 32 KiB, and the added 16 makes zlib expect a gzip header
  // and trailer instead of its own format.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return std::unexpected(Stop{Stop::Why::Other, "gzip: cannot create a decoder"});
  // Created only after the setup succeeded, so inflateEnd runs on an initialised stream on every
  // later return.
  std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&z, inflateEnd);
  std::vector<char> ibuf(32 * 1024), obuf(kPiece);
  bool in_member = false;
  for (;;) {
    ssize_t r = in.read(ibuf.data(), ibuf.size());
    if (r < 0) return std::unexpected(Stop{Stop::Why::Io, in.error});
    if (r == 0) break;
    z.next_in = reinterpret_cast<Bytef*>(ibuf.data());
    z.avail_in = static_cast<uInt>(r);
    while (z.avail_in > 0) {
      // Any byte still unread counts as the start of a member. Bytes after a finished member must
      // therefore form another complete one.
      in_member = true;
      z.next_out = reinterpret_cast<Bytef*>(obuf.data());
      z.avail_out = static_cast<uInt>(obuf.size());
      int rc = inflate(&z, Z_NO_FLUSH);
      // The output goes out before rc is judged, because the call that reports the end of a member
      // can also deliver its last bytes.
      auto g = out.put(obuf.data(), obuf.size() - z.avail_out);
      if (!g) return g;
      if (rc == Z_STREAM_END) {
        in_member = false;
        // A gzip file may hold several members in a row. The reset leaves next_in and avail_in
        // alone, so decoding goes on at the byte after the trailer.
        if (inflateReset(&z) != Z_OK) return std::unexpected(Stop{Stop::Why::Other, "gzip: cannot restart"});
        continue;
      }
      // No progress was possible although there was room for output, so the decoder needs more
      // input, which the next read brings.
      if (rc == Z_BUF_ERROR && z.avail_out != 0) break;
      if (rc != Z_OK) return std::unexpected(Stop{Stop::Why::Other, std::string("gzip: ") + (z.msg ? z.msg : "corrupt stream")});
    }
  }
  if (in_member) return std::unexpected(Stop{Stop::Why::Eof, "unexpected end of file"});
  return {};
}

std::expected<void, Stop> run_bzip2(Tracked& in, Sink& out) {
  bz_stream z{};
  if (BZ2_bzDecompressInit(&z, 0, 0) != BZ_OK) return std::unexpected(Stop{Stop::Why::Other, "bzip2: cannot create a decoder"});
  std::unique_ptr<bz_stream, decltype(&BZ2_bzDecompressEnd)> guard(&z, BZ2_bzDecompressEnd);
  std::vector<char> ibuf(kPiece), obuf(kPiece);
  bool done = false;
  for (;;) {
    ssize_t r = in.read(ibuf.data(), ibuf.size());
    if (r < 0) return std::unexpected(Stop{Stop::Why::Io, in.error});
    if (r == 0) break;
    z.next_in = ibuf.data();
    z.avail_in = static_cast<unsigned>(r);
    while (z.avail_in > 0) {
      // The restart waits until another byte is there. A file that stops exactly at the end of a
      // stream thus leaves done set and counts as complete.
      if (done) {
        // Another stream follows, where the last one ended.
        char* next = z.next_in;
        const unsigned left = z.avail_in;
        // The library has no call to reset a decoder, so the old one is freed and a new one set
        // up. Clearing the struct also wipes the input position, which is why next and left are
        // saved first. If the new setup fails, the guard meets a cleared struct, which
        // BZ2_bzDecompressEnd turns down without freeing anything twice.
        BZ2_bzDecompressEnd(&z);
        z = bz_stream{};
        if (BZ2_bzDecompressInit(&z, 0, 0) != BZ_OK) return std::unexpected(Stop{Stop::Why::Other, "bzip2: cannot restart"});
        z.next_in = next;
        z.avail_in = left;
        done = false;
      }
      z.next_out = obuf.data();
      z.avail_out = static_cast<unsigned>(obuf.size());
      int rc = BZ2_bzDecompress(&z);
      auto g = out.put(obuf.data(), obuf.size() - z.avail_out);
      if (!g) return g;
      if (rc == BZ_STREAM_END) {
        done = true;
        continue;
      }
      if (rc != BZ_OK) return std::unexpected(Stop{Stop::Why::Other, "bzip2: corrupt stream (" + std::to_string(rc) + ")"});
    }
  }
  // Covers an empty input as well as a stream that was cut. The kind is Other, but the input has
  // been read to its end by now, so unpack_into() reports Truncated.
  if (!done) return std::unexpected(Stop{Stop::Why::Other, "bzip2: the stream ends early"});
  return {};
}

// Sniffs what the file is packed in and unpacks it into the sink; an error
// when it cannot be opened, read or unpacked, or is no demo by its first
// bytes. `reserve` is given how many bytes it is likely to unpack to.
template <typename Reserve>
std::expected<void, ReadError> unpack_into(const std::filesystem::path& path, Sink& out, Reserve&& reserve) {
  using K = ReadError::Kind;
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) return std::unexpected(ReadError{K::Io, std::strerror(errno)});
  // Seeking to the end gives the size and also turns away what cannot seek, such as a pipe. The
  // second seek goes back so that sniffing starts at byte 0.
  off_t end = ::lseek(f.fd, 0, SEEK_END);
  if (end < 0 || ::lseek(f.fd, 0, SEEK_SET) < 0) return std::unexpected(ReadError{K::Io, std::strerror(errno)});
  uint64_t size = static_cast<uint64_t>(end);
  std::string head;
  char buf[18];
  // A read may return less than was asked for, so this repeats until 18 bytes are there. A shorter
  // head then means that the file itself is shorter.
  while (head.size() < 18) {
    ssize_t r = ::read(f.fd, buf, 18 - head.size());
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return std::unexpected(ReadError{K::Io, std::strerror(errno)});
    if (r == 0) break;
    head.append(buf, static_cast<size_t>(r));
  }
  size_t n = head.size();
  // The length test comes first, so a short head never matches and memcmp never reads past it.
  auto begins = [&](const char* m, size_t len) { return n >= len && std::memcmp(head.data(), m, len) == 0; };
  Kind kind;
  uint64_t expected = 0;
  if (begins("\x28\xB5\x2F\xFD", 4)) {
    kind = Kind::Zstd;
    // The size is known only if the packer stored it in the frame header, and it covers the first
    // frame alone. Otherwise twice the packed size serves as a guess. Either way it only guides
    // reserve and is not checked against the result.
    unsigned long long cs = ZSTD_getFrameContentSize(head.data(), head.size());
    expected = (cs != ZSTD_CONTENTSIZE_UNKNOWN && cs != ZSTD_CONTENTSIZE_ERROR) ? cs : 2 * size;
  } else if (n < 2) {
    return std::unexpected(ReadError{K::NotADemo, {}});
  } else if (begins("\x1F\x8B", 2)) {
    kind = Kind::Gzip;
    expected = 2 * size;
  } else if (n < 3) {
    return std::unexpected(ReadError{K::NotADemo, {}});
  } else if (begins("BZh", 3)) {
    kind = Kind::Bzip2;
    expected = 2 * size;
  } else if (begins("PBDEMS2\0", 8)) {
    kind = Kind::Plain;
    expected = size;
  } else if (begins("HL2DEMO", 7)) {
    return std::unexpected(ReadError{K::Csgo, {}});
  } else {
    return std::unexpected(ReadError{K::NotADemo, {}});
  }
  // The figure from a zstd header is only a claim, so it is capped at 64 times the file size and
  // at the sink's limit. A file of 1 MiB that announces 10 GiB leads to a reservation of at most
  // 64 MiB.
  reserve(std::min({expected, 64 * size, out.limit}));
  Tracked in{f.fd, head, 0, false, false, {}};
  std::expected<void, Stop> r;
  switch (kind) {
    case Kind::Plain: r = run_plain(in, out); break;
    case Kind::Zstd: r = run_zstd(in, out); break;
    case Kind::Gzip: r = run_gzip(in, out); break;
    case Kind::Bzip2: r = run_bzip2(in, out); break;
  }
  if (!r) {
    // A failed read outranks whatever the decoder reported. A requested stop shares the kind Io
    // and differs only in its text.
    if (in.failed || r.error().why == Stop::Why::Stopped) return std::unexpected(ReadError{K::Io, r.error().text});
    if (r.error().why == Stop::Why::Eof) return std::unexpected(ReadError{K::Truncated, {}});
    // run_bzip2 has no Eof of its own, so a failure after the last byte of the file was read is
    // taken as a cut-off file. A failure before that falls through to Unreadable.
    if (kind == Kind::Bzip2 && in.at_end) return std::unexpected(ReadError{K::Truncated, {}});
    return std::unexpected(ReadError{K::Unreadable, "the file could not be unpacked: " + r.error().text});
  }
  return {};
}

}  // namespace

std::expected<std::vector<uint8_t>, ReadError> unpack(const std::filesystem::path& path, uint64_t limit) {
  using K = ReadError::Kind;
  std::vector<uint8_t> out;
  Sink sink{limit, 0, &out, nullptr, false, {}};
  TRY(unpack_into(path, sink, [&](uint64_t n) { out.reserve(static_cast<size_t>(n)); }));
  // For a packed file only the packing's signature has been checked so far, so the demo's own
  // first bytes are checked here, after unpacking.
  if (out.size() >= 8 && std::memcmp(out.data(), "PBDEMS2\0", 8) == 0) return out;
  if (out.size() >= 7 && std::memcmp(out.data(), "HL2DEMO", 7) == 0) return std::unexpected(ReadError{K::Csgo, {}});
  return std::unexpected(ReadError{K::NotADemo, {}});
}

}  // namespace unpack

namespace name {

namespace {
bool hexdigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::optional<std::string> stem(std::string_view file_name) {
  // The lower-case copy serves only the comparison. The result is cut from the original name and
  // keeps its case: "Match.DEM.GZ" gives "Match".
  std::string l = common::ascii_lower(file_name);
  for (std::string_view end : {".dem", ".dem.zst", ".dem.gz", ".dem.bz2"}) {
    // The name must be longer than the ending, so a file called just ".dem" has no stem.
    if (l.size() > end.size() && l.ends_with(end)) return std::string(file_name.substr(0, file_name.size() - end.size()));
  }
  return std::nullopt;
}

bool is_demo(std::string_view file_name) { return stem(file_name).has_value(); }

// Splits a text into a leading id and whatever follows it. The id has 38 characters: "1-" and a
// UUID of 36 with dashes at 8, 13, 18 and 23. It comes back in lower case, while the rest keeps
// its case and is left for the caller to judge.
std::optional<std::pair<std::string, std::string>> faceit_id(std::string_view text) {
  if (text.size() < 38 || !text.starts_with("1-")) return std::nullopt;
  std::string_view uuid = text.substr(2, 36);
  for (size_t i = 0; i < 36; ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? uuid[i] != '-' : !hexdigit(uuid[i])) return std::nullopt;
  }
  return std::make_pair(common::ascii_lower(text.substr(0, 38)), std::string(text.substr(38)));
}

bool is_faceit_download(std::string_view file_name) {
  auto s = stem(file_name);
  if (!s || common::ascii_lower(file_name).ends_with(".bz2")) return false;
  auto id = faceit_id(*s);
  if (!id) return false;
  std::string_view rest = id->second;
  if (!rest.starts_with("-")) return false;
  rest.remove_prefix(1);
  auto dash = rest.find('-');
  if (dash == std::string_view::npos) return false;
  return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

NameHint hint(std::string_view file_name) {
  NameHint h;
  if (file_name.starts_with("match730_")) {
    std::string_view rest = file_name.substr(9);
    auto us = rest.find('_');
    if (us != std::string_view::npos && digits(rest.substr(0, us))) {
      std::string id(rest.substr(0, us));
      // Drops leading zeros but keeps at least one digit: "003712" becomes "3712". For "000" no
      // other digit is found, so the minimum picks size - 1 = 2 and "0" is left.
      id.erase(0, std::min(id.find_first_not_of('0'), id.size() - 1));
      h.source = file::Source::valve;
      h.match_id = id;
      return h;
    }
  }
  // This looks at the whole file name, not the stem, so a "." may follow the id directly.
  // Requiring "-" or "." refuses a name in which the id runs on into other characters.
  if (auto id = faceit_id(file_name); id && (id->second.starts_with("-") || id->second.starts_with("."))) {
    h.source = file::Source::faceit;
    h.match_id = id->first;
  }
  return h;
}

}  // namespace name

namespace fingerprint {

// Hashes the file size, the first 4 MiB and up to 64 KiB from the end, so the cost stays bounded
// for large files. The bytes in between do not count. The file is hashed as it lies on disk, so a
// packed and an unpacked copy of a demo get different results.
std::expected<std::string, std::error_code> fingerprint(const std::filesystem::path& path) {
  // Reads errno when it is called, so it has to follow the failed call directly, before another
  // call can overwrite the value.
  auto err = [] { return std::unexpected(std::error_code(errno, std::generic_category())); };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return err();
  std::unique_ptr<int, void (*)(int*)> guard(&fd, [](int* p) { ::close(*p); });
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0 || ::lseek(fd, 0, SEEK_SET) < 0) return err();
  uint64_t size = static_cast<uint64_t>(end);
  common::Sha256 sha;
  std::uint8_t le[8];
  // Shifting writes the lowest byte first on any machine, so the result does not depend on the
  // byte order: a size of 258 gives 2, 1 and then six zeros.
  for (int i = 0; i < 8; ++i) le[i] = static_cast<std::uint8_t>(size >> (8 * i));
  sha.update(le);
  constexpr uint64_t kHead = 4194304;
  std::vector<char> buf(64 * 1024);
  // Reads on from the current file position up to limit bytes or the end of the file, so the
  // caller has to seek first.
  auto hash = [&](uint64_t limit) -> bool {
    uint64_t done = 0;
    while (done < limit) {
      ssize_t r = ::read(fd, buf.data(), static_cast<size_t>(std::min<uint64_t>(buf.size(), limit - done)));
      if (r < 0) return false;
      if (r == 0) break;
      sha.update(std::string_view(buf.data(), static_cast<size_t>(r)));
      done += static_cast<uint64_t>(r);
    }
    return true;
  };
  if (!hash(std::min(size, kHead))) return err();
  if (size > kHead) {
    // The maximum keeps the tail from overlapping the head. For 4200000 bytes, size - 65536 is
    // 4134464, so the tail starts at 4194304 and has 5696 bytes. For 10000000 bytes it starts at
    // 9934464 and has the full 65536.
    uint64_t at = std::max(kHead, size - 65536);
    if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) return err();
    if (!hash(65536)) return err();
  }
  // The first half of the digest names the match.
  const common::Sha256Digest digest = sha.finish();
  // 16 bytes make 32 lower-case hex digits, the form that is_id() accepts.
  return common::hex_lower(std::span(digest).first(16));
}

// Checks the form only. Upper-case digits are refused because fingerprint() writes lower case.
bool is_id(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace fingerprint

// Feeds the demo to the reading while it is being unpacked, so the unpacked file is never held
// here as a whole.
std::expected<cs2_demo::Demo, ReadError> read_file(const std::filesystem::path& path, std::stop_token stop) {
  ReadError panicked{ReadError::Kind::Unreadable, "the reader panicked"};
  cs2_demo::Reading reading;
  unpack::Sink sink{unpack::kMaxDemo, 0, nullptr, &reading, false, stop};
  TRY(unpack::unpack_into(path, sink, [](uint64_t) {}));
  // Looked at only after the unpacking succeeded, so an unpacking error wins over a reading that
  // threw.
  if (sink.panicked) return std::unexpected(panicked);
  // The variable has to exist outside the try block, so it starts with a placeholder error that
  // finish() replaces.
  std::expected<cs2_demo::Demo, cs2_demo::Error> demo = std::unexpected(cs2_demo::Error{});
  try {
    demo = reading.finish();
  } catch (...) {
    return std::unexpected(panicked);
  }
  if (!demo) return std::unexpected(ReadError::from(demo.error()));
  return std::move(*demo);
}

std::expected<MatchFile, ReadError> read_demo(const std::filesystem::path& path, std::optional<uint64_t> me,
                                              cs2_demo::Build* build, std::stop_token stop) {
  auto demo = TRY(read_file(path, stop));
  // The token was last looked at while pieces were coming in. Asking again here catches a stop
  // made during finish(), before the conversion starts.
  if (stop.stop_requested()) return std::unexpected(ReadError{ReadError::Kind::Io, "the read was stopped"});
  // Filled in as soon as the demo is read, so the caller learns the build even if the conversion
  // fails. On an earlier error it is left untouched.
  if (build) *build = demo.build;
  std::string file_name;
  auto fn = path.filename().string();
  // Only valid UTF-8 names tell anything.
  if (common::is_valid_utf8(fn)) file_name = fn;
  // The hint comes from the file name without its folders. If the name was not valid UTF-8,
  // file_name is still empty and hint() returns its defaults.
  return convert::convert(demo, me, name::hint(file_name));
}

}  // namespace replay
