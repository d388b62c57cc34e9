// read(): the checks on the raw bytes, the parser's run with the observer,
// and the end of the demo.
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

}  // namespace

std::expected<Demo, Error> read_as(std::vector<uint8_t> bytes, bool refuse_cut) {
  using K = Error::Kind;
  bool cut = false;
  // 1. Decompression.
  if (bytes.size() >= 4 && std::equal(kZstdMagic, kZstdMagic + 4, bytes.begin())) {
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> ds(ZSTD_createDStream(), ZSTD_freeDStream);
    if (!ds) return std::unexpected(Error{K::Damaged, "zstd: cannot create a decoder", {}});
    std::vector<uint8_t> out;
    std::vector<uint8_t> chunk(ZSTD_DStreamOutSize());
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    size_t last = 0;
    for (;;) {
      ZSTD_outBuffer o{chunk.data(), chunk.size(), 0};
      last = ZSTD_decompressStream(ds.get(), &o, &in);
      if (ZSTD_isError(last)) return std::unexpected(Error{K::Damaged, std::string("zstd: ") + ZSTD_getErrorName(last), {}});
      out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(o.pos));
      if (out.size() > (size_t{1} << 30)) return std::unexpected(Error{K::Damaged, "zstd: it unpacks to more than any demo holds", {}});
      if (in.pos == in.size && o.pos < o.size) break;
    }
    if (last != 0) cut = true;
    bytes = std::move(out);
  }
  // 2. Recognition.
  static const char kMagic[8] = {'P', 'B', 'D', 'E', 'M', 'S', '2', 0};
  if (bytes.size() < 8 || !std::equal(kMagic, kMagic + 8, bytes.begin())) {
    if (bytes.size() >= 7 && std::memcmp(bytes.data(), "HL2DEMO", 7) == 0) return std::unexpected(Error{K::Csgo, {}, {}});
    if (cut && bytes.size() < 8 && std::equal(bytes.begin(), bytes.end(), kMagic))
      return std::unexpected(Error{K::CutOff, {}, {}});
    return std::unexpected(Error{K::NotDemo, {}, {}});
  }
  uint32_t info_at = bytes.size() >= 12 ? (uint32_t(bytes[8]) | uint32_t(bytes[9]) << 8 | uint32_t(bytes[10]) << 16 |
                                           uint32_t(bytes[11]) << 24)
                                        : 0;
  // 3. Header build.
  Build header_build;
  bool header_known = false;
  if (bytes.size() > 16) {
    size_t pos = 16;
    uint32_t kind = 0;
    if (varint32(bytes, pos, kind) && kind == 1) {
      CommandHead h;
      if (command_head(bytes, 16, h) && h.size <= bytes.size() - h.payload) {
        try {
          FileHeader fh = decode_file_header({bytes.data() + h.payload, h.size});
          header_build.build = fh.build_num && *fh.build_num > 0 ? static_cast<uint32_t>(*fh.build_num) : 0;
          header_build.version = fh.network_protocol && *fh.network_protocol > 0 ? static_cast<uint32_t>(*fh.network_protocol) : 0;
          header_known = true;
        } catch (const Bad&) {
        }
      }
    }
  }
  // 4. Message chain.
  {
    size_t pos = 16;
    bool met_info = false, at_end = false;
    CommandHead h;
    while (pos < bytes.size() && command_head(bytes, pos, h) && h.size <= bytes.size() - h.payload) {
      if (pos == info_at && h.kind == 2) met_info = true;
      pos = h.payload + h.size;
      if (pos == bytes.size()) {
        at_end = true;
        break;
      }
    }
    if (bytes.size() == 16) at_end = false;
    if (!(at_end && met_info)) {
      CommandHead ih;
      if (info_at >= 16 && info_at < bytes.size() && command_head(bytes, info_at, ih) && ih.kind == 2 &&
          ih.size <= bytes.size() - ih.payload && ih.payload + ih.size == bytes.size()) {
        std::string text = "its messages do not follow one another";
        if (header_known && header_build.newer_than_known()) return std::unexpected(Error{K::UnknownBuild, text, header_build});
        return std::unexpected(Error{K::Damaged, text, {}});
      }
      return std::unexpected(Error{K::CutOff, {}, {}});
    }
    if (cut && refuse_cut) return std::unexpected(Error{K::CutOff, {}, {}});
  }
  // 5. Parsing.
  auto fail = [&](std::string text) -> std::unexpected<Error> {
    if (cut) return std::unexpected(Error{K::CutOff, {}, {}});
    if (header_known && header_build.newer_than_known()) return std::unexpected(Error{K::UnknownBuild, text, header_build});
    return std::unexpected(Error{K::Damaged, std::move(text), {}});
  };
  auto reader = std::make_unique<Reader>();
  FileInfo info;
  try {
    auto parser = Parser::create({bytes.data(), bytes.size()});
    if (!parser) return fail(parser.error());
    info = (*parser)->file_info();
    // The recording's length, as far as the file can hold it: every tick
    // takes a command of at least three bytes.
    if (info.playback_ticks && *info.playback_ticks > 0)
      reader->expected_ticks = std::min(static_cast<size_t>(*info.playback_ticks) + 1, bytes.size() / 3);
    auto run = (*parser)->run(*reader);
    if (!run) return fail(run.error());
  } catch (const std::exception& e) {
    std::string what = e.what();
    return fail("the parser panicked: " + (what.empty() ? std::string("no message") : what));
  } catch (...) {
    return fail("the parser panicked: no message");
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

std::expected<Demo, Error> read(std::vector<uint8_t> bytes) { return read_as(std::move(bytes), true); }

}  // namespace cs2_demo
