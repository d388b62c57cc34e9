// Writes a match library of many matches for bench/match_library.sh: the
// synthetic eight-round match under COUNT distinct ids, with NOTES notes on
// each, into DATA_FOLDER/matches; prints one match id a line.
//   match-library-writer DATA_FOLDER COUNT NOTES
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/program.hpp"
#include "tests/fakes/sample_matches.hpp"

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER COUNT NOTES\n", argv[0]);
    return 2;
  }
  namespace sample = tovrin::fakes::sample_matches;
  try {
    const auto ids = sample::add_matches(argv[1], sample::eight_rounds(), std::strtoul(argv[2], nullptr, 10),
                                         std::strtoul(argv[3], nullptr, 10));
    for (const auto& id : ids) std::printf("%s\n", id.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
