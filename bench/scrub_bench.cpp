// scrub-bench: the support bundle's scrubber over logs of up to the bundle's
// 2 MiB log budget: an ordinary log, one of near misses of the known homes
// and secrets, and one of many repeats of a home and a secret in many
// spellings; runs of escapes of each kind the scrubber reads, for its peak
// memory; and the scrubber's construction, which every bundle pays once.
//
//   build/release/bench/scrub-bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/program.hpp"
#include "core/support/scrub.hpp"

namespace {

using tovrin::core::support::Scrubber;

const std::vector<std::string> kSecrets{"sess-8f2Kq9ZrT4LmW0pXy7Bv", "Rc0n/Pa+ss", "join me", "Gr/\u00fcn+Pass 42",
                                        "short"};
const std::vector<std::string> kHomes{"/home/Zo\u00eb Kowalska", "/srv/players/alice"};

// Lines as the launcher logs them: paths, addresses with queries, JSON
// with escapes, plus signs and percent signs.
const std::vector<std::string> kOrdinary{
    "INFO core::matches: read /usr/share/games/cs2/replays/match_0412.dem in 412 ms",
    "DEBUG http: GET /dashboard/training/sets?map=de_dust2&page=2&q=a%20b+c 200 (3.1 ms)",
    "WARN server: rcon answered {\"state\":\"warmup\",\"log\":\"line\\nnext\\t\\\"quoted\\\"\"}",
    "INFO setup: cs2 found at /opt/steam/steamapps/common/Counter-Strike Global Offensive",
    "DEBUG opener: file:///tmp/tovrin-export/set%20list.json opened (C:\\\\Temp\\\\x)",
    "INFO updater: feed 1.4.2+build.7 is the newest; nothing to do",
};

// Near misses: the start of a home or secret in some spelling, cut short
// or going on into a longer name.
const std::vector<std::string> kNearMisses{
    "opened /srv/players/alic/x and /srv/players/alicex/y and /srv/players/alice2/y",
    "moved /srv/players/alice+bob/x to /srv/players/alice.old/x (/srv/players/alice-backup/x)",
    "q=%2Fsrv%2Fplayers%2Falic&next=%252Fsrv%252Fplayers%252Falicia {\"h\":\"\\/srv\\/players\\/alicia\"}",
    "home /home/Zo\u00eb Kowalsk and /home/Zo\\u00eb Kowalsk and %2Fhome%2FZo%C3%AB+Kowalsk",
    "login Gr/\u00fcn+Pass 4 then Gr%2F%C3%BCn%2BPass+4 then Rc0n/Pa+s then Rc0n%2FPa%2Bs",
    "token sess-8f2Kq9ZrT4LmW0pXy7B and {\"t\":\"sess-8f2Kq9ZrT4LmW0pXy7\"} join+m join%20m",
};

// The home and a secret again and again, spelled as URLs, forms, JSON and
// shells write them, one inside another.
const std::vector<std::string> kRepeats{
    "opened /srv/players/alice/x and \u201C/srv/players/alice\u201D and -I/srv/players/alice/include",
    "q=open%20%2Fsrv%2Fplayers%2Falice&next=file%3A%2F%2F%2Fsrv%2Fplayers%2Falice%2Fm.dem",
    "{\"home\":\"\\/srv\\/players\\/alice\",\"u\":\"%252Fsrv%252Fplayers%252Falice\"}",
    "{\"h\":\"/home/Zo\\u00eb Kowalska\"} q=%2Fhome%2FZo%C3%AB+Kowalska cd /home/Zo\u00eb\\ Kowalska/x",
    "pw=Gr%2F%C3%BCn%2BPass+42 {\"pw\":\"Gr\\/\\u00fcn\\u002BPass 42\"} rcon=Rc0n%2FPa%2Bss",
    "{\"log\":\"{\\\"pw\\\":\\\"Gr\\\\/\\\\u00fcn+Pass 42\\\"}\"} join=join%20me",
};

std::string log_of(const std::vector<std::string>& kinds, std::size_t size) {
  std::string log;
  log.reserve(size + 256);
  for (std::size_t n = 0; log.size() < size; ++n) {
    log += "2026-12-28T10:00:00.";
    log += std::to_string(100000 + n % 900000);
    log += "Z ";
    log += kOrdinary[n % kOrdinary.size()];
    log += '\n';
    if (n % 2 == 0) {
      log += kinds[n / 2 % kinds.size()];
      log += '\n';
    }
  }
  log.resize(size);
  return log;
}

void scrub_log(benchmark::State& state, const std::vector<std::string>& kinds, bool known = true) {
  const Scrubber scrubber = known ? Scrubber(kSecrets, kHomes) : Scrubber();
  const std::string log = log_of(kinds, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scrubber.scrub(log));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void ordinary_log(benchmark::State& state) { scrub_log(state, kOrdinary); }
void near_misses(benchmark::State& state) { scrub_log(state, kNearMisses); }
void home_and_secret_repeated(benchmark::State& state) { scrub_log(state, kRepeats); }
// The same logs with no secret or home known: the patterns' share.
void near_misses_patterns_only(benchmark::State& state) { scrub_log(state, kNearMisses, false); }
void home_and_secret_repeated_patterns_only(benchmark::State& state) { scrub_log(state, kRepeats, false); }

BENCHMARK(ordinary_log)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(near_misses)->Arg(512 << 10)->Arg(1 << 20)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(home_and_secret_repeated)->Arg(512 << 10)->Arg(1 << 20)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(near_misses_patterns_only)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(home_and_secret_repeated_patterns_only)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

// Lines that are mostly one run of escapes (a name of letters outside ASCII
// as each writer escapes it, a string of a form's spaces), each run
// starting at a home's folder: the most escapes a log can hold.
void escape_runs(benchmark::State& state, const char* opened, const char* escape) {
  const Scrubber scrubber(kSecrets, kHomes);
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string log;
  log.reserve(size + 2048);
  while (log.size() < size) {
    log += "INFO opened ";
    log += opened;
    while (log.size() % 1024 < 1000) log += escape;
    log += "/x\n";
  }
  log.resize(size);
  for (auto _ : state) benchmark::DoNotOptimize(scrubber.scrub(log));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
// No escape at all: what the log and its copies take.
BENCHMARK_CAPTURE(escape_runs, plain, "/srv/players/", "eb")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, percent, "/srv/players/", "%C3%AB")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, form, "/srv/players/", "+")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, json, "/srv/players/", "\\u00eb")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, shell, "/srv/players/", "\\ ")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, octal, "/srv/players/", "\\303\\253")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, hex, "/srv/players/", "\\xc3\\xab")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, wide, "L\"/srv/players/", "\\00eb")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, reference, "/srv/players/", "&#235;")->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(escape_runs, splice, "/srv/players/", "'\\''")->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void construction(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Scrubber(kSecrets, kHomes));
}
BENCHMARK(construction)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
