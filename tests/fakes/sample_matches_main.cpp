// Writes the sample match library into the data folder given as the
// argument and prints the match id; "--queued NAME" adds one more demo
// left unread and prints its id on a second line.
#include <cstdio>
#include <exception>
#include <string>

#include "common/program.hpp"
#include "tests/fakes/sample_matches.hpp"

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER [--queued NAME]\n", argv[0]);
    return 2;
  }
  try {
    namespace sample = tovrin::fakes::sample_matches;
    std::printf("%s\n", sample::add_match(argv[1], sample::eight_rounds()).c_str());
    if (argc == 4) std::printf("%s\n", sample::add_match(argv[1], sample::eight_rounds(), argv[3], false).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
