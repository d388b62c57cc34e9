// read() and Reading: the checks on the raw bytes, the parser's run with
// the observer, and the end of the demo. The file passes once, command by
// command: the walk through the commands, the file header's build, the
// file information and the parse all go along with it, and what a broken
// file is called is decided at its end, as if it had been read whole.
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "cs2-demo/bits.hpp"
#include "cs2-demo/demo.hpp"
#include "cs2-demo/parser.hpp"
#include "cs2-demo/reader.hpp"

namespace cs2_demo {

namespace {

constexpr uint8_t kZstdMagic[4] = {0x28, 0xB5, 0x2F, 0xFD};
constexpr char kMagic[8] = {'P', 'B', 'D', 'E', 'M', 'S', '2', 0};
// The file's own head: the magic, where the file information is, and four
// bytes more; the commands follow.
constexpr size_t kFileHead = 16;
// A command head is three varints of at most five bytes.
constexpr size_t kLongestHead = 15;

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

struct Reading::State {
  using K = Error::Kind;

  // Bytes given so far, and the first of them.
  uint64_t total = 0;
  std::array<uint8_t, kFileHead> head{};
  // The walk through the commands: where the next one starts (0 while the
  // file's head is not in), what is left of a payload passed over, and the
  // bytes held of a unit not yet whole (the file's head, or a command
  // whose payload is needed), of which `want` make it whole or readable.
  uint64_t at = 0, skip = 0;
  std::vector<uint8_t> carry;
  size_t want = kFileHead;
  bool recognised = false, refused = false;
  // Where the file says its information is, and the bytes there (at most
  // a command head), for the verdict on a file whose walk fails.
  uint32_t info_at = 0;
  std::array<uint8_t, kLongestHead> at_info{};
  size_t at_info_n = 0;
  bool met_info = false;
  FileInfo info;
  // The first command's build, when it is an uncompressed file header.
  Build header_build;
  bool header_known = false;
  // The parse: before its first command, going, or over (the stop command,
  // or what it could not read).
  enum class Parse { Before, Going, Over } parse = Parse::Before;
  std::optional<std::string> parse_error;
  Parser parser;
  std::unique_ptr<Reader> reader = std::make_unique<Reader>();

  bool info_known() const { return total >= 12; }

  // Takes in the bytes at the file's current end, which are `piece`.
  void capture(std::span<const uint8_t> piece) {
    uint64_t start = total;
    if (start < kFileHead) std::memcpy(head.data() + start, piece.data(), std::min<uint64_t>(kFileHead - start, piece.size()));
    total += piece.size();
    if (!info_known()) return;
    info_at = le32(head.data() + 8);
    if (info_at < kFileHead) return;
    uint64_t lo = std::max<uint64_t>(start, info_at), hi = std::min<uint64_t>(total, uint64_t{info_at} + kLongestHead);
    if (lo >= hi) return;
    std::memcpy(at_info.data() + (lo - info_at), piece.data() + (lo - start), hi - lo);
    at_info_n = std::max<size_t>(at_info_n, hi - info_at);
  }

  // Walks on through `b`, the bytes from the walk's place on; returns how
  // many it went past (the rest are wanted again with more after them).
  size_t consume(std::span<const uint8_t> b) {
    if (refused) return b.size();
    size_t i = 0;
    if (!recognised) {
      if (b.size() < kFileHead) {
        want = kFileHead;
        return 0;
      }
      if (std::memcmp(head.data(), kMagic, 8) != 0) {
        refused = true;
        return b.size();
      }
      recognised = true;
      at = i = kFileHead;
    }
    for (;;) {
      if (skip) {
        size_t k = static_cast<size_t>(std::min<uint64_t>(skip, b.size() - i));
        i += k;
        at += k;
        skip -= k;
        if (skip) return i;
      }
      CommandHead h;
      if (!command_head(b.subspan(i), 0, h)) {
        want = kLongestHead;
        return i;
      }
      bool is_info = at == info_at && h.kind == DEM_FileInfo;
      if (is_info) met_info = true;
      bool is_header = at == kFileHead && h.kind == DEM_FileHeader && !h.compressed;
      if (!is_info && !is_header && parse == Parse::Over) {
        i += h.payload;
        at += h.payload;
        skip = h.size;
        continue;
      }
      if (h.size > b.size() - i - h.payload) {
        want = h.payload + h.size;
        return i;
      }
      command(h, b.subspan(i + h.payload, h.size), is_header, is_info);
      i += h.payload + h.size;
      at += h.payload + h.size;
    }
  }

  void command(const CommandHead& h, std::span<const uint8_t> payload, bool is_header, bool is_info) {
    if (is_header) {
      try {
        FileHeader fh = decode_file_header(payload);
        header_build.build = fh.build_num && *fh.build_num > 0 ? static_cast<uint32_t>(*fh.build_num) : 0;
        header_build.version = fh.network_protocol && *fh.network_protocol > 0 ? static_cast<uint32_t>(*fh.network_protocol) : 0;
        header_known = true;
      } catch (const Bad&) {
      }
    }
    if (is_info) info = decode_file_info(payload, h.compressed);
    if (parse == Parse::Over) return;
    guarded([&] {
      if (parse == Parse::Before) {
        parse = Parse::Going;
        parser.start(*reader);
      }
      if (!parser.command(h, payload, *reader)) {
        parse = Parse::Over;
        parser.end(*reader);
      }
    });
  }

  // Runs a step of the parse; what it throws ends the parse with its text.
  template <typename F>
  void guarded(F&& step) {
    try {
      step();
      return;
    } catch (const Bad& e) {
      parse_error = e.what();
    } catch (const std::exception& e) {
      std::string what = e.what();
      parse_error = "the parser panicked: " + (what.empty() ? std::string("no message") : what);
    } catch (...) {
      parse_error = "the parser panicked: no message";
    }
    parse = Parse::Over;
  }

  void feed(std::span<const uint8_t> piece) {
    capture(piece);
    if (refused) return;
    size_t p = 0;
    // Make the unit held whole with the piece's first bytes.
    while (!carry.empty() && p < piece.size()) {
      size_t held = carry.size();
      size_t k = std::min(want - held, piece.size() - p);
      carry.insert(carry.end(), piece.begin() + static_cast<std::ptrdiff_t>(p),
                   piece.begin() + static_cast<std::ptrdiff_t>(p + k));
      p += k;
      size_t used = consume(carry);
      if (used >= held) {
        // The rest held is the piece's, read again from the piece itself.
        p -= carry.size() - used;
        carry.clear();
      } else {
        carry.erase(carry.begin(), carry.begin() + static_cast<std::ptrdiff_t>(used));
      }
    }
    if (carry.empty() && p < piece.size()) {
      size_t used = consume(piece.subspan(p));
      carry.assign(piece.begin() + static_cast<std::ptrdiff_t>(p + used), piece.end());
    }
  }

  std::expected<Demo, Error> finish(bool cut) {
    // 2. Recognition.
    if (!recognised) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(total, kFileHead));
      const uint8_t* b = head.data();
      if (n < 8 || std::memcmp(b, kMagic, 8) != 0) {
        if (n >= 7 && std::memcmp(b, "HL2DEMO", 7) == 0) return std::unexpected(Error{K::Csgo, {}, {}});
        if (cut && n < 8 && std::memcmp(b, kMagic, n) == 0) return std::unexpected(Error{K::CutOff, {}, {}});
        return std::unexpected(Error{K::NotDemo, {}, {}});
      }
      // A demo's head with no command after it.
      return std::unexpected(Error{K::CutOff, {}, {}});
    }
    // 4. Message chain: the walk ends exactly at the file's end.
    bool at_end = total > kFileHead && at == total && skip == 0;
    if (!(at_end && met_info)) {
      CommandHead ih;
      if (info_at >= kFileHead && info_at < total && command_head({at_info.data(), at_info_n}, 0, ih) &&
          ih.kind == DEM_FileInfo && uint64_t{info_at} + ih.payload + ih.size == total) {
        std::string text = "its messages do not follow one another";
        if (header_known && header_build.newer_than_known()) return std::unexpected(Error{K::UnknownBuild, text, header_build});
        return std::unexpected(Error{K::Damaged, text, {}});
      }
      return std::unexpected(Error{K::CutOff, {}, {}});
    }
    if (cut) return std::unexpected(Error{K::CutOff, {}, {}});
    // 5. Parsing.
    if (parse != Parse::Over) guarded([&] { parser.end(*reader); });
    if (parse_error) {
      if (header_known && header_build.newer_than_known())
        return std::unexpected(Error{K::UnknownBuild, std::move(*parse_error), header_build});
      return std::unexpected(Error{K::Damaged, std::move(*parse_error), {}});
    }
    // 6. Tick rate.
    float rate = 64;
    if (info.playback_time && *info.playback_time > 0) {
      double ticks = info.playback_ticks ? std::max<int32_t>(*info.playback_ticks, 1) : 1;
      float r = static_cast<float>(std::round(ticks / static_cast<double>(*info.playback_time)));
      rate = std::isnormal(r) && r > 0 ? r : 64;
    }
    reader->demo.tick_rate = rate;
    // 7, 8.
    Demo demo = reader->finish();
    if (demo.players.empty() && demo.build.newer_than_known())
      return std::unexpected(Error{K::UnknownBuild, "the demo was read to its end and no player was found in it", demo.build});
    return demo;
  }
};

Reading::Reading() : s_(std::make_unique<State>()) {}
Reading::~Reading() = default;
void Reading::feed(std::span<const uint8_t> piece) {
  if (!piece.empty()) s_->feed(piece);
}
std::expected<Demo, Error> Reading::finish(bool cut) { return s_->finish(cut); }

std::expected<Demo, Error> read(std::vector<uint8_t> bytes) {
  using K = Error::Kind;
  Reading reading;
  // 1. Decompression, a piece at a time.
  if (bytes.size() >= 4 && std::equal(kZstdMagic, kZstdMagic + 4, bytes.begin())) {
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> ds(ZSTD_createDStream(), ZSTD_freeDStream);
    if (!ds) return std::unexpected(Error{K::Damaged, "zstd: cannot create a decoder", {}});
    std::vector<uint8_t> chunk(ZSTD_DStreamOutSize());
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    size_t last = 0;
    uint64_t out = 0;
    for (;;) {
      ZSTD_outBuffer o{chunk.data(), chunk.size(), 0};
      last = ZSTD_decompressStream(ds.get(), &o, &in);
      if (ZSTD_isError(last)) return std::unexpected(Error{K::Damaged, std::string("zstd: ") + ZSTD_getErrorName(last), {}});
      out += o.pos;
      if (out > (uint64_t{1} << 30)) return std::unexpected(Error{K::Damaged, "zstd: it unpacks to more than any demo holds", {}});
      reading.feed({chunk.data(), o.pos});
      if (in.pos == in.size && o.pos < o.size) break;
    }
    bytes = {};
    return reading.finish(last != 0);
  }
  reading.feed(bytes);
  bytes = {};
  return reading.finish();
}

}  // namespace cs2_demo
