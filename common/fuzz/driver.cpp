// Bounded fuzz driver for LLVMFuzzerTestOneInput entries, for compilers
// without libFuzzer. Runs every seed input, then random mutations of those
// until the time budget is spent. The random seed is printed at start, so a
// run can be repeated with --seed. An input that crashes (when built with
// sanitizers) is written to "<found>/crash-input"; one that runs longer than
// the time-out is written to "<found>/hang-input" and the run aborts.
//
//   fuzz_x [--seconds N] [--runs N] [--seed N] [--timeout S] [--found DIR]
//          [seed files or folders...]
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/program.hpp"
#include "common/sanitizers.hpp"

#if COMMON_ADDRESS_SANITIZER && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TOVRIN_FUZZ_DEATH_CALLBACK 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The input being run, kept in a global because the crash callback takes no arguments and the
// watchdog runs on another thread; both save it from here.
std::vector<uint8_t> g_current;
std::string g_found = ".";

// Replaces an earlier file of the same name. If the file cannot be opened nothing is written or
// printed, and the caller goes on to end the process as it would have.
void save_current(const char* name) {
  std::string path = g_found + "/" + name;
  std::FILE* out = std::fopen(path.c_str(), "wbe");
  if (!out) return;
  std::fwrite(g_current.data(), 1, g_current.size(), out);
  std::fclose(out);
  std::fprintf(stderr, "fuzz: input written to %s (%zu bytes)\n", path.c_str(), g_current.size());
}

void save_crash() { save_current("crash-input"); }

// Watches the input being run; one that outlives the time-out is saved and
// the run aborts, since the entry cannot be stopped from outside.
class Watchdog {
 public:
  // A limit of zero or less starts no thread; started() and ended() still work then, and the
  // destructor finds nothing to join.
  explicit Watchdog(double seconds) : limit_(seconds) {
    if (limit_ > 0) thread_ = std::thread([this] { watch(); });
  }
  ~Watchdog() {
    if (!thread_.joinable()) return;
    {
      // done_ changes under the mutex so that the watcher cannot test it, miss the notification
      // and sleep on; the lock is let go before the join, since the watcher needs it to wake.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void started() { started_ns_.store(now_ns()); }
  // Zero means that no input is running, so the watcher ignores the time between two inputs.
  void ended() { started_ns_.store(0); }

 private:
  static long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void watch() {
    std::unique_lock lock(mutex_);
    // wait_for gives false when 100 ms pass without done_, which makes the loop body a poll. An
    // overrun is therefore noticed up to about 100 ms after the limit.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
      long long at = started_ns_.load();
      if (at != 0 && static_cast<double>(now_ns() - at) / 1e9 > limit_) {
        std::fprintf(stderr, "fuzz: an input ran longer than %g s\n", limit_);
        save_current("hang-input");
        // Ends the process without destructors or exit handlers: the main thread is still inside
        // the entry, and the destructor of this object would join the very thread that is running
        // here.
        std::_Exit(70);
      }
    }
  }

  double limit_;
  std::atomic<long long> started_ns_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

Watchdog* g_watchdog = nullptr;

void run(const std::vector<uint8_t>& input) {
  // The copy comes before started(), so that the time-out measures the entry alone and the
  // watchdog does not save a half-copied input.
  g_current = input;
  g_watchdog->started();
  LLVMFuzzerTestOneInput(g_current.empty() ? nullptr : g_current.data(), g_current.size());
  g_watchdog->ended();
}

std::vector<uint8_t> read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> mutate(std::vector<uint8_t> data, std::mt19937_64& rng,
                            const std::vector<std::vector<uint8_t>>& seeds) {
  // One to eight changes, each made to the result of the one before. A case that needs bytes does
  // nothing on empty data, but still uses up its step.
  const int steps = 1 + static_cast<int>(rng() % 8);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 8) {
      case 0:  // flip a bit
        if (!data.empty()) data[rng() % data.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:  // random byte
        if (!data.empty()) data[rng() % data.size()] = static_cast<uint8_t>(rng());
        break;
      case 2:  // interesting byte
        if (!data.empty()) {
          static const uint8_t interesting[] = {0, 1, 0x7f, 0x80, 0xff, 0x20, '"', '{', '[', '0'};
          data[rng() % data.size()] = interesting[rng() % sizeof interesting];
        }
        break;
      case 3:  // truncate
        // The new size is below the old one, so at least one byte goes, and possibly all of them.
        if (!data.empty()) data.resize(rng() % data.size());
        break;
      case 4:  // insert bytes
      {
        size_t at = data.empty() ? 0 : rng() % (data.size() + 1);
        size_t n = 1 + rng() % 16;
        std::vector<uint8_t> extra(n);
        for (auto& b : extra) b = static_cast<uint8_t>(rng());
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
        break;
      }
      case 5:  // erase a range
        if (data.size() > 1) {
          size_t at = rng() % data.size();
          // The length is capped by what follows the start: with 100 bytes and a start of 90, n is
          // 1 to 10, so the range cannot pass the end.
          size_t n = 1 + rng() % std::min<size_t>(64, data.size() - at);
          data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                     data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
      case 6:  // duplicate a range
        if (!data.empty() && data.size() < (1u << 20)) {
          size_t at = rng() % data.size();
          size_t n = 1 + rng() % std::min<size_t>(256, data.size() - at);
          // The range is copied out first, because a vector's insert may not take iterators into
          // the same vector.
          std::vector<uint8_t> part(data.begin() + static_cast<std::ptrdiff_t>(at),
                                    data.begin() + static_cast<std::ptrdiff_t>(at + n));
          data.insert(data.begin() + static_cast<std::ptrdiff_t>(rng() % (data.size() + 1)),
                      part.begin(), part.end());
        }
        break;
      case 7:  // splice with another seed
        if (!seeds.empty()) {
          const auto& other = seeds[rng() % seeds.size()];
          if (!other.empty()) {
            // Keeps the first cut bytes and adds the other seed's tail: a cut of 4 and a tail from
            // byte 7 of 9 give 6 bytes.
            size_t cut = data.empty() ? 0 : rng() % data.size();
            size_t from = rng() % other.size();
            data.resize(cut);
            data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
          }
        }
        break;
    }
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  double seconds = 10;
  double timeout = 10;
  long long max_runs = -1;
  uint64_t seed = std::random_device{}();
  // random_device yields 32 bits a call, so two calls fill the 64-bit seed.
  seed = seed << 32 | std::random_device{}();
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--runs" && i + 1 < argc) {
      max_runs = std::atoll(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--timeout" && i + 1 < argc) {
      timeout = std::atof(argv[++i]);
    } else if (arg == "--found" && i + 1 < argc) {
      g_found = argv[++i];
    } else {
      // Any other argument is taken as a path; one that is neither a folder nor a regular file
      // adds no seed.
      std::filesystem::path path(arg);
      std::error_code ec;
      if (std::filesystem::is_directory(path, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
          if (entry.is_regular_file()) seeds.push_back(read_all(entry.path()));
      } else if (std::filesystem::is_regular_file(path, ec)) {
        seeds.push_back(read_all(path));
      }
    }
  }
#ifdef TOVRIN_FUZZ_DEATH_CALLBACK
  __sanitizer_set_death_callback(save_crash);
#else
  (void)save_crash;
#endif
  std::printf("fuzz: random seed %llu\n", static_cast<unsigned long long>(seed));
  // Flushed now, so that the seed is already out if an input kills the process.
  std::fflush(stdout);
  Watchdog watchdog(timeout);
  // run() uses this pointer without a test, so it is set before the first input.
  g_watchdog = &watchdog;
  // An empty seed keeps the modulo by seeds.size() from dividing by zero and gives the insert case
  // something to grow from.
  if (seeds.empty()) seeds.push_back({});
  for (const auto& input : seeds) run(input);

  std::mt19937_64 rng(seed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long long runs = 0;
  while (std::chrono::steady_clock::now() < deadline && (max_runs < 0 || runs < max_runs)) {
    // The clock and the run limit are looked at once per 64 runs, so --runs 100 makes 128 mutated
    // runs if time allows.
    for (int batch = 0; batch < 64; ++batch, ++runs)
      run(mutate(seeds[rng() % seeds.size()], rng, seeds));
  }
  std::printf("fuzz: %zu seeds, %lld mutated runs, no failure (random seed %llu)\n", seeds.size(), runs,
              static_cast<unsigned long long>(seed));
  return 0;
}
