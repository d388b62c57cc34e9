// Writes small demos from the test-side writer into a folder, as starting
// inputs of the demo fuzz target: whole matches a few kilobytes long, so a
// mutated input reaches entity and event decoding in well under a
// millisecond (the real recordings take seconds each under the sanitizers).
//   cs2_demo_fuzz_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/private_file.hpp"
#include "common/program.hpp"
#include "cs2-demo/tests/demo_writer.hpp"

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 2) {
    std::fprintf(stderr, "usage: cs2_demo_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "cs2_demo_fuzz_seeds: %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  using namespace cs2_demo::testing;
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
      {"sample.dem", sample_match(false)},
      {"sample_snappy.dem", sample_match(true)},
      {"sample_newer_build.dem", sample_match(false, 10956)},
      {"light_match_64.dem", light_match(64)},
  };
  for (const auto& [name, bytes] : seeds) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto written = common::write_file_atomic(folder / name, text, common::Privacy::Shared); !written) {
      std::fprintf(stderr, "cs2_demo_fuzz_seeds: %s\n", written.error().message.c_str());
      return 1;
    }
  }
  return 0;
}
