// demo-bench: times the demo reader on one file read many times in one
// process, or on a generated full match, and counts heap allocations.
//
//   demo-bench <demo> <repeat>
//   demo-bench --full-match <repeat> [ticks] [--light]
//   demo-bench --write-match <file> [ticks] [--light]
//   demo-bench --density <demo> ...
//
// Prints the median milliseconds per read (and per read and conversion for
// the full match) with the fastest and slowest, the cost per tick, ticks
// per second, allocations per read and per tick, the heap's high-water mark
// during one read, and a digest of what was read. The full match is 40
// minutes of real density (153,600 ticks) unless told otherwise, or the
// lighter match of the first benchmarks with --light; its cost per tick
// after sign-on is the difference against the same match a tenth as long.
// --write-match writes the generated match to a file; --density prints how
// dense demos are (schema, packets, events), to compare the generated match
// with real ones.
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "bench/demo_density.hpp"
#include "common/program.hpp"
#include "cs2-demo/tests/demo_digest.hpp"
#include "cs2-demo/bits.hpp"
#include "cs2-demo/demo.hpp"
#include "cs2-demo/parser.hpp"
#include "cs2-demo/tests/demo_writer.hpp"
#include "replay/convert.hpp"

namespace {

std::atomic<uint64_t> g_allocations{0};
std::atomic<int64_t> g_live{0}, g_peak{0};

void* counted(size_t n, size_t align = 0) {
  void* p = nullptr;
  if (align ? posix_memalign(&p, align, n ? n : 1) != 0 : !(p = std::malloc(n ? n : 1))) throw std::bad_alloc();
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  int64_t live = g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed) +
                 static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}
void released(void* p) {
  if (!p) return;
  g_live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Run {
  double ms = 0, cpu = 0;
  uint64_t allocations = 0;
  int64_t peak_bytes = 0;
  uint32_t ticks = 0;
  bool ok = false;
  std::string digest;
};

// `copy` is the caller's copy of the bytes (read() owns its buffer), made
// before the clock starts and outside what callgrind counts of a read.
Run once(std::vector<uint8_t> copy, bool convert) {
  Run r;
  uint64_t a0 = g_allocations.load();
  int64_t live0 = g_live.load();
  g_peak.store(live0);
  auto t0 = std::chrono::steady_clock::now();
  double c0 = cpu_ms();
  double digest_ms = 0;  // not counted
  {
    auto demo = cs2_demo::read(std::move(copy));
    if (demo) {
      r.ok = true;
      r.ticks = demo->last_tick >= demo->first_tick ? demo->last_tick - demo->first_tick + 1 : 0;
      if (convert) {
        auto match = replay::convert::convert(*demo, std::nullopt, {});
        r.ok = match.has_value();
      }
    } else {
      std::fprintf(stderr, "read failed: %s\n", demo.error().message().c_str());
    }
    auto d0 = std::chrono::steady_clock::now();
    uint64_t da = g_allocations.load();
    if (demo) r.digest = cs2_demo::testing::digest(*demo);
    digest_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d0).count();
    a0 += g_allocations.load() - da;
  }
  // The demo's destruction counts, as it does for every reader.
  auto t1 = std::chrono::steady_clock::now();
  r.cpu = cpu_ms() - c0 - digest_ms;
  r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count() - digest_ms;
  r.allocations = g_allocations.load() - a0;
  r.peak_bytes = g_peak.load() - live0;
  return r;
}

struct Series {
  double min = 0, median = 0, max = 0;
};
Series series(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  return {v.front(), v[v.size() / 2], v.back()};
}

// Reads (and converts) `repeat` times; prints the figures and returns the
// median milliseconds, or a negative number when a read failed.
double timed(const std::vector<uint8_t>& bytes, int repeat, bool convert, const char* what) {
  std::vector<double> ms, cpu;
  Run last;
  for (int i = 0; i < repeat; ++i) {
    last = once(bytes, convert);
    if (!last.ok) return -1;
    ms.push_back(last.ms);
    cpu.push_back(last.cpu);
  }
  Series s = series(ms);
  double per_tick = last.ticks ? s.median * 1000.0 / last.ticks : 0.0;
  std::printf("%s: %zu bytes, %u ticks, digest %s\n", what, bytes.size(), last.ticks, last.digest.c_str());
  std::printf("  median %.3f ms per %s (%d runs, %.3f to %.3f), %.3f ms of processor time; %.2f us per tick\n",
              s.median, convert ? "read and conversion" : "read", repeat, s.min, s.max, series(cpu).median, per_tick);
  std::printf("  %.0f ticks per second\n", s.median > 0 ? last.ticks / (s.median / 1000.0) : 0.0);
  std::printf("  %llu allocations per read, %.1f per tick\n", static_cast<unsigned long long>(last.allocations),
              last.ticks ? static_cast<double>(last.allocations) / last.ticks : 0.0);
  std::printf("  heap high-water mark %.1f MiB (the input's copy and the frames' mapped pages excluded)\n",
              static_cast<double>(last.peak_bytes) / (1 << 20));
  return s.median;
}

std::vector<uint8_t> load(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}};
}

// The recording cut after the first hundredth of its packets (at least
// one), ended as a whole recording ends: the sign-on and a few ticks.
std::vector<uint8_t> head_of(const std::vector<uint8_t>& bytes) {
  using namespace cs2_demo;
  std::vector<std::pair<size_t, size_t>> packets;  // where each packet command ends, and its kind
  size_t info_at = 0, info_end = 0, packets_seen = 0;
  for (size_t pos = 16; pos < bytes.size();) {
    CommandHead h;
    if (!command_head(bytes, pos, h) || h.size > bytes.size() - h.payload) break;
    if (h.kind == DEM_Packet) packets.emplace_back(h.payload + h.size, ++packets_seen);
    if (h.kind == DEM_FileInfo) info_at = pos, info_end = h.payload + h.size;
    pos = h.payload + h.size;
  }
  if (packets.empty() || !info_end) return {};
  size_t keep = std::max<size_t>(1, packets.size() / 100);
  std::vector<uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(packets[keep - 1].first));
  out.insert(out.end(), {0, 0, 0});  // stop
  uint32_t at = static_cast<uint32_t>(out.size());
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(info_at), bytes.begin() + static_cast<std::ptrdiff_t>(info_end));
  for (int i = 0; i < 4; ++i) out[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(at >> (8 * i));
  return out;
}

// A real recording: the whole read, then what a tick costs after sign-on
// (the difference against its first hundredth, the two read in turn).
int recording(const std::vector<uint8_t>& bytes, int repeat, const char* what) {
  double whole = timed(bytes, repeat, false, what);
  if (whole < 0) return 1;
  auto head = head_of(bytes);
  if (head.empty()) return 0;
  std::vector<double> a, b;
  Run ra, rb;
  for (int i = 0; i < repeat; ++i) {
    rb = once(bytes, false);
    ra = once(head, false);
    if (!ra.ok || !rb.ok) return 1;
    a.push_back(ra.ms);
    b.push_back(rb.ms);
  }
  std::vector<double> diff(a.size());
  for (size_t i = 0; i < a.size(); ++i) diff[i] = (b[i] - a[i]) * 1000.0 / (static_cast<double>(rb.ticks) - ra.ticks);
  Series d = series(diff);
  std::printf("  after sign-on (against its first %u ticks, read in turn): %.2f us per tick (%.2f to %.2f)\n", ra.ticks,
              d.median, d.min, d.max);
  return 0;
}

// The generated match of `ticks` ticks, dense or light.
std::vector<uint8_t> generated(uint32_t ticks, bool light) {
  return light ? cs2_demo::testing::light_match(ticks) : cs2_demo::testing::full_match(ticks);
}

int full_match(int repeat, uint32_t ticks, bool light) {
  auto bytes = generated(ticks, light);
  double read = timed(bytes, repeat, false, light ? "generated light match, read" : "generated full match, read");
  if (read < 0) return 1;
  double both = timed(bytes, repeat, true, light ? "generated light match, read and converted" : "generated full match, read and converted");
  if (both < 0) return 1;
  // What grows with the recording: the same match at a tenth of its
  // length, the difference per tick.
  auto shorter = generated(ticks / 10, light);
  std::vector<double> short_read, short_both;
  Run a, b = once(bytes, false);
  for (int i = 0; i < repeat; ++i) {
    a = once(shorter, false);
    short_read.push_back(a.ms);
    short_both.push_back(once(shorter, true).ms);
  }
  double span = static_cast<double>(b.ticks) - a.ticks;
  std::printf("after sign-on (against the same match of %u ticks): %.2f us per tick read, %.2f read and converted; "
              "%.3f allocations per tick\n",
              a.ticks, (read - series(short_read).median) * 1000.0 / span, (both - series(short_both).median) * 1000.0 / span,
              static_cast<double>(b.allocations - a.allocations) / span);
  return 0;
}

}  // namespace

void* operator new(size_t n) { return counted(n); }
void* operator new[](size_t n) { return counted(n); }
void operator delete(void* p) noexcept { released(p); }
void operator delete[](void* p) noexcept { released(p); }
void operator delete(void* p, size_t) noexcept { released(p); }
void operator delete[](void* p, size_t) noexcept { released(p); }
void* operator new(size_t n, std::align_val_t a) { return counted(n, static_cast<size_t>(a)); }
void* operator new[](size_t n, std::align_val_t a) { return counted(n, static_cast<size_t>(a)); }
void operator delete(void* p, std::align_val_t) noexcept { released(p); }
void operator delete[](void* p, std::align_val_t) noexcept { released(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { released(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { released(p); }

int main(int argc, char** argv) {
  common::start_program();
  if (argc >= 3 && std::string(argv[1]) == "--density") {
    for (int i = 2; i < argc; ++i) {
      auto bytes = load(argv[i]);
      std::printf("%s: %zu bytes\n", argv[i], bytes.size());
      auto d = bench::density(bytes, true);
      if (!d) {
        std::printf("  %s\n", d.error().c_str());
        continue;
      }
      bench::print(*d);
    }
    return 0;
  }
  auto usage = [] {
    std::fprintf(stderr,
                 "usage: demo-bench <demo> <repeat>\n"
                 "       demo-bench --full-match <repeat> [ticks] [--light]\n"
                 "       demo-bench --write-match <file> [ticks] [--light]\n"
                 "       demo-bench --density <demo> ...\n");
    return 2;
  };
  std::vector<std::string> args(argv + 1, argv + argc);
  bool light = std::erase(args, "--light") > 0;
  auto ticks_at = [&](size_t i) { return args.size() > i ? static_cast<uint32_t>(std::atoll(args[i].c_str())) : 153600u; };
  if (args.size() >= 2 && args[0] == "--full-match") return full_match(std::max(1, std::atoi(args[1].c_str())), ticks_at(2), light);
  if (args.size() >= 2 && args[0] == "--write-match") {
    auto bytes = generated(ticks_at(2), light);
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write\n", args[1].c_str());
      return 1;
    }
    return 0;
  }
  if (args.size() != 2 || light) return usage();
  auto bytes = load(args[0].c_str());
  if (bytes.empty()) {
    std::fprintf(stderr, "%s: cannot open\n", args[0].c_str());
    return 1;
  }
  return recording(bytes, std::max(1, std::atoi(args[1].c_str())), args[0].c_str());
}
