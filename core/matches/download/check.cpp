/*
 * Unpacks a downloaded bzip2 file in fixed buffers and throws the output away, keeping just its
 * first eight bytes and a running total. The loop reads input, starts a new stream if one has just
 * ended, unpacks one buffer, then tests the start and the size. The result is the unpacked size,
 * or the reason for stopping.
 */
#include "core/matches/download/check.hpp"

#include <bzlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/log.hpp"

namespace tovrin::core::matches::download::check {

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches::download";
constexpr char kMagic[8] = {'P', 'B', 'D', 'E', 'M', 'S', '2', '\0'};

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// open is true only between a successful init and its end call, so the destructor ends a stream
// exactly when one is live.
struct Stream {
  bz_stream s{};
  bool open = false;
  ~Stream() {
    if (open) BZ2_bzDecompressEnd(&s);
  }
};

}  // namespace

std::expected<std::uint64_t, Stopped> check(const std::filesystem::path& path, std::uint64_t cap,
                                            std::stop_token stop) {
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return std::unexpected(Stopped::io(std::strerror(errno)));
  Stream z;
  if (BZ2_bzDecompressInit(&z.s, 0, 0) != BZ_OK) return std::unexpected(Stopped::damaged());
  z.open = true;

  std::vector<char> in(8192), out(65536);
  char head[8];
  std::size_t head_len = 0;
  std::uint64_t total = 0;
  bool input_done = false;
  // A stream ended: the file ends there, or another stream follows, as the
  // library reads streams one after another. Anything else after a stream
  // fails the library's reading, so it fails here too.
  bool ended = false;
  auto does_not_unpack = [](std::string text) {
    common::log::info(kTarget, "a downloaded demo does not unpack", {{"error", std::move(text)}});
    return std::unexpected(Stopped::damaged());
  };

  for (;;) {
    // Asked on each turn, so a cancel waits for at most one read and one 64 KiB output buffer.
    if (stop.stop_requested()) return std::unexpected(Stopped::cancelled());
    if (z.s.avail_in == 0 && !input_done) {
      ssize_t n = ::read(file.fd, in.data(), in.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return does_not_unpack(std::strerror(errno));
      }
      // The loop goes on after the end of the file, since the decoder may still hold output.
      if (n == 0) input_done = true;
      z.s.next_in = in.data();
      z.s.avail_in = static_cast<unsigned>(n);
    }
    if (ended) {
      if (z.s.avail_in == 0) {
        if (input_done) break;
        continue;
      }
      // The unread bytes belong to the next stream; their position is saved because the reset
      // below clears it.
      char* next = z.s.next_in;
      unsigned left = z.s.avail_in;
      BZ2_bzDecompressEnd(&z.s);
      z.open = false;
      z.s = bz_stream{};
      if (BZ2_bzDecompressInit(&z.s, 0, 0) != BZ_OK) return std::unexpected(Stopped::damaged());
      z.open = true;
      z.s.next_in = next;
      z.s.avail_in = left;
      ended = false;
    }
    z.s.next_out = out.data();
    z.s.avail_out = static_cast<unsigned>(out.size());
    int rc = BZ2_bzDecompress(&z.s);
    std::size_t got = out.size() - z.s.avail_out;
    if (rc != BZ_OK && rc != BZ_STREAM_END)
      return does_not_unpack("the bzip2 stream is damaged (" + std::to_string(rc) + ")");
    if (got > 0) {
      // The start may arrive in pieces: with 3 bytes so far, the first 3 are compared, and up to 5
      // more are taken next time.
      std::size_t take = std::min<std::size_t>(8 - head_len, got);
      if (take > 0) {
        std::memcpy(head + head_len, out.data(), take);
        head_len += take;
        if (std::memcmp(head, kMagic, head_len) != 0) {
          common::log::info(kTarget, "a downloaded file is not a CS2 demo");
          return std::unexpected(Stopped::damaged());
        }
      }
      // Stops at the maximum instead of wrapping, so the cap test still holds. A total equal to
      // the cap is accepted.
      total = total > UINT64_MAX - got ? UINT64_MAX : total + got;
      if (total > cap) {
        common::log::info(kTarget, "a downloaded demo unpacks to more than any demo holds",
                          {{"limit", std::to_string(cap)}});
        return std::unexpected(Stopped::damaged());
      }
    }
    if (rc == BZ_STREAM_END) {
      ended = true;
      continue;
    }
    // No output, no input and no more file while the stream is still open means it was cut short.
    if (got == 0 && input_done && z.s.avail_in == 0) return does_not_unpack("the bzip2 stream ends early");
  }
  // Output shorter than the magic matched only as a prefix, so it is refused here.
  if (head_len < 8) return std::unexpected(Stopped::damaged());
  return total;
}

}  // namespace tovrin::core::matches::download::check
