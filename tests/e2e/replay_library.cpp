// A state folder signed in with set-up put off, and a data folder whose
// match library holds the synthetic eight-round match and each given demo
// read into a match file; prints one match id a line.
//   replay-library STATE_FOLDER DATA_FOLDER [DEMO...]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/program.hpp"
#include "cs2-server-link/setup_file.hpp"
#include "replay/intake.hpp"
#include "tests/fakes/sample_matches.hpp"

int main(int argc, char** argv) {
  common::start_program();
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s STATE_FOLDER DATA_FOLDER [DEMO...]\n", argv[0]);
    return 2;
  }
  namespace sample = tovrin::fakes::sample_matches;
  try {
    const std::filesystem::path state = std::filesystem::path(argv[1]) / "qorva";
    std::filesystem::create_directories(state);
    std::filesystem::permissions(state, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    std::ofstream(state / "session-dev") << "session-1\n";
    std::filesystem::permissions(state / "session-dev", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    cs2_server_link::setup_file::SetupFile put_off;
    put_off.later = true;
    std::ofstream(state / "setup-dev.json") << cs2_server_link::setup_file::text(put_off);

    std::printf("%s\n", sample::add_match(argv[2], sample::eight_rounds()).c_str());
    for (int k = 3; k < argc; k++) {
      auto match = replay::read_demo(argv[k], sample::kPlayer);
      if (!match) {
        std::fprintf(stderr, "%s: %s\n", argv[k], match.error().message().c_str());
        return 1;
      }
      std::printf("%s\n", sample::add_match(argv[2], *match, std::filesystem::path(argv[k]).filename().string()).c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
