// sha256-bench: common::Sha256's throughput, fed as the demo fingerprint
// feeds it (64 KiB pieces) and whole for short texts (ids, tokens).
//
//   build/release/bench/sha256-bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>

#include "common/program.hpp"
#include "common/sha256.hpp"

namespace {

void pieces_of_64_kib(benchmark::State& state) {
  const std::string piece(64 * 1024, 'a');
  // 4 << 20 bytes in pieces of 65536 make 64 updates an iteration. The division drops a remainder
  // while the byte count below uses the whole argument, so an argument has to be a multiple of 64
  // KiB for the rate to be true.
  const auto pieces = static_cast<int>(state.range(0) / static_cast<long>(piece.size()));
  for (auto _ : state) {
    common::Sha256 hash;
    for (int i = 0; i < pieces; ++i) hash.update(piece);
    benchmark::DoNotOptimize(hash.finish());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(pieces_of_64_kib)->Arg(4 << 20);

void whole_short_text(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) benchmark::DoNotOptimize(common::Sha256::of(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(whole_short_text)->Arg(43)->Arg(1024);

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv, so what is left, bar the program name, is a
  // mistake and ends the run before any measurement.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
