// Bounded fuzz driver for LLVMFuzzerTestOneInput entries, for compilers
// without libFuzzer. Runs every seed input, then random mutations of those
// until the time budget is spent. The input that crashed is written to
// "crash-input" in the working directory when built with sanitizers.
//
//   fuzz_x [--seconds N] [--runs N] [seed files or folders...]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TOVRIN_FUZZ_DEATH_CALLBACK 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> g_current;

void save_current() {
  std::FILE* out = std::fopen("crash-input", "wb");
  if (!out) return;
  std::fwrite(g_current.data(), 1, g_current.size(), out);
  std::fclose(out);
  std::fprintf(stderr, "fuzz: input written to crash-input (%zu bytes)\n", g_current.size());
}

void run(const std::vector<uint8_t>& input) {
  g_current = input;
  LLVMFuzzerTestOneInput(g_current.empty() ? nullptr : g_current.data(), g_current.size());
}

std::vector<uint8_t> read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> mutate(std::vector<uint8_t> data, std::mt19937_64& rng,
                            const std::vector<std::vector<uint8_t>>& seeds) {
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
          size_t n = 1 + rng() % std::min<size_t>(64, data.size() - at);
          data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                     data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
      case 6:  // duplicate a range
        if (!data.empty() && data.size() < (1u << 20)) {
          size_t at = rng() % data.size();
          size_t n = 1 + rng() % std::min<size_t>(256, data.size() - at);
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
  double seconds = 10;
  long long max_runs = -1;
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--runs" && i + 1 < argc) {
      max_runs = std::atoll(argv[++i]);
    } else {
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
  __sanitizer_set_death_callback(save_current);
#else
  (void)save_current;
#endif
  if (seeds.empty()) seeds.push_back({});
  for (const auto& seed : seeds) run(seed);

  std::mt19937_64 rng(0x5eed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long long runs = 0;
  while (std::chrono::steady_clock::now() < deadline && (max_runs < 0 || runs < max_runs)) {
    for (int batch = 0; batch < 64; ++batch, ++runs)
      run(mutate(seeds[rng() % seeds.size()], rng, seeds));
  }
  std::printf("fuzz: %zu seeds, %lld mutated runs, no failure\n", seeds.size(), runs);
  return 0;
}
