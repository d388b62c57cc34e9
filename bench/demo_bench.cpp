// demo-bench: times the demo reader on one file read many times in one
// process, or on a generated full match, and counts heap allocations.
//
//   demo-bench <demo> <repeat>
//   demo-bench --full-match <repeat> [ticks]
//
// Prints the median milliseconds per read (and per read and conversion for
// the full match), ticks per second, allocations per read and per tick, and
// the heap's high-water mark during one read.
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

#include "cs2-demo/demo.hpp"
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
};

Run once(const std::vector<uint8_t>& bytes, bool convert) {
  std::vector<uint8_t> copy = bytes;  // read() owns its buffer
  Run r;
  uint64_t a0 = g_allocations.load();
  int64_t live0 = g_live.load();
  g_peak.store(live0);
  auto t0 = std::chrono::steady_clock::now();
  double c0 = cpu_ms();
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
  }
  auto t1 = std::chrono::steady_clock::now();
  r.cpu = cpu_ms() - c0;
  r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  r.allocations = g_allocations.load() - a0;
  r.peak_bytes = g_peak.load() - live0;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int bench(const std::vector<uint8_t>& bytes, int repeat, bool convert, const char* what) {
  std::vector<double> ms, cpu;
  Run last;
  for (int i = 0; i < repeat; ++i) {
    last = once(bytes, convert);
    if (!last.ok) return 1;
    ms.push_back(last.ms);
    cpu.push_back(last.cpu);
  }
  double med = median(ms);
  std::printf("%s: %zu bytes, %u ticks\n", what, bytes.size(), last.ticks);
  std::printf("  median %.3f ms per %s (%d runs), %.3f ms of processor time\n", med,
              convert ? "read and conversion" : "read", repeat, median(cpu));
  std::printf("  %.0f ticks per second\n", med > 0 ? last.ticks / (med / 1000.0) : 0.0);
  std::printf("  %llu allocations per read, %.1f per tick\n", static_cast<unsigned long long>(last.allocations),
              last.ticks ? static_cast<double>(last.allocations) / last.ticks : 0.0);
  std::printf("  heap high-water mark %.1f MiB (the input's copy excluded)\n",
              static_cast<double>(last.peak_bytes) / (1 << 20));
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
  if (argc >= 3 && std::string(argv[1]) == "--full-match") {
    int repeat = std::max(1, std::atoi(argv[2]));
    uint32_t ticks = argc > 3 ? static_cast<uint32_t>(std::atoll(argv[3])) : 150000;
    auto bytes = cs2_demo::testing::full_match(ticks);
    int rc = bench(bytes, repeat, false, "generated full match, read");
    if (!rc) rc = bench(bytes, repeat, true, "generated full match, read and converted");
    if (rc) return rc;
    // Allocations that grow with the recording: the same match at a tenth
    // of its length, the difference per tick.
    auto shorter = cs2_demo::testing::full_match(ticks / 10);
    Run a = once(shorter, false), b = once(bytes, false);
    std::printf("  %.3f allocations per tick after sign-on (%u against %u ticks)\n",
                static_cast<double>(b.allocations - a.allocations) / (b.ticks - a.ticks), b.ticks, a.ticks);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo-bench <demo> <repeat>\n       demo-bench --full-match <repeat> [ticks]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return bench(bytes, std::max(1, std::atoi(argv[2])), false, argv[1]);
}
