/*
 * Reads UUIDs from their text forms, writes them back and makes random ones. The parsers strip any
 * wrapping and leave the digits to read_digits. Random ones take 16 bytes from a per-thread pool,
 * which is refilled when it runs short or when the process has forked since the last fill.
 */
#include "common/uuid.hpp"

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "common/hex.hpp"
#include "common/random.hpp"
#include "common/try.hpp"

namespace common {
namespace {

// 36 characters with hyphens at 8, 13, 18 and 23, or 32 bare digits.
std::optional<Uuid> read_digits(std::string_view text) {
  const bool hyphenated = text.size() == 36;
  if (!hyphenated && text.size() != 32) return std::nullopt;
  Uuid uuid;
  std::size_t digit = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int value = hex_value(text[i]);
    if (value < 0) return std::nullopt;
    // The first digit of a pair fills the high half and the second is or-ed in, so "8f" gives 0x80
    // and then 0x8F. This relies on the bytes starting at zero.
    uuid.bytes[digit / 2] = static_cast<std::uint8_t>(uuid.bytes[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
    ++digit;
  }
  return uuid;
}

}  // namespace

std::optional<Uuid> Uuid::parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  return read_digits(text);
}

std::optional<Uuid> Uuid::parse_any(std::string_view text) {
  constexpr std::string_view kUrn = "urn:uuid:";
  auto urn = [&] {
    for (std::size_t i = 0; i < kUrn.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != kUrn[i]) return false;
    }
    return true;
  };
  // 45 is the 9 of the prefix plus 36, so urn() can index the text without a check of its own and
  // a bare 32-digit form is not taken behind the prefix.
  if (text.size() == 45) {
    if (!urn()) return std::nullopt;
    text.remove_prefix(kUrn.size());
  } else if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    text = text.substr(1, 36);
  }
  return read_digits(text);
}

namespace {

// Random bytes drawn from the kernel a page at a time, per thread: one
// system call per 256 identifiers. A forked child draws its own, so parent
// and child never hand out the same identifier.
std::atomic<unsigned> g_fork_generation{0};

struct RandomPool {
  std::uint8_t bytes[4096];
  // Starts as used up, so the first draw of a thread fills the pool.
  std::size_t used = sizeof bytes;
  unsigned generation = 0;
};

std::expected<void, std::error_code> pooled_random(std::span<std::uint8_t> out) {
  static std::once_flag registered;
  // Only the child handler is set. It raises the counter in the child, whose copied pool then no
  // longer matches and is refilled before use.
  std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, [] { g_fork_generation.fetch_add(1); }); });
  thread_local RandomPool pool;
  const unsigned generation = g_fork_generation.load(std::memory_order_relaxed);
  if (pool.used + out.size() > sizeof pool.bytes || pool.generation != generation) {
    // A failure returns here before the fields below change, so the pool still counts as stale and
    // the next call tries again.
    TRY(random_bytes(pool.bytes));
    pool.used = 0;
    pool.generation = generation;
  }
  std::memcpy(out.data(), pool.bytes + pool.used, out.size());
  // Bytes handed out are wiped, so the pool keeps no copy of them.
  std::memset(pool.bytes + pool.used, 0, out.size());
  pool.used += out.size();
  return {};
}

}  // namespace

std::expected<Uuid, std::error_code> Uuid::random() {
  Uuid uuid;
  TRY(pooled_random(uuid.bytes));
  // Version 4 goes into the high half of byte 6 (0xA7 becomes 0x47) and the variant bits 10 to the
  // top of byte 8 (0xFF becomes 0xBF).
  uuid.bytes[6] = static_cast<std::uint8_t>((uuid.bytes[6] & 0x0F) | 0x40);
  uuid.bytes[8] = static_cast<std::uint8_t>((uuid.bytes[8] & 0x3F) | 0x80);
  return uuid;
}

std::string Uuid::text() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  char out[36];
  std::size_t n = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Four hyphens and 32 digits fill the 36 characters exactly.
    if (i == 4 || i == 6 || i == 8 || i == 10) out[n++] = '-';
    out[n++] = kDigits[bytes[i] >> 4];
    out[n++] = kDigits[bytes[i] & 0xF];
  }
  return std::string(out, n);
}

}  // namespace common
