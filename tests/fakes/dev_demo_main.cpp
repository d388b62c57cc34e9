// Writes the development service's sample match demo to the file given, at
// build time: tovrin-fake-service serves it from its replay host.
//   tovrin-dev-demo <file>
#include <cstdio>

#include "common/private_file.hpp"
#include "common/program.hpp"
#include "tests/fakes/dev_service.hpp"

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  const std::string demo = tovrin::fakes::sample_match_demo();
  if (demo.empty()) {
    std::fprintf(stderr, "%s: this build has no demo writer\n", argv[0]);
    return 1;
  }
  if (auto written = common::write_file_atomic(argv[1], demo, common::Privacy::Shared); !written) {
    std::fprintf(stderr, "%s: %s\n", argv[0], written.error().message.c_str());
    return 1;
  }
  return 0;
}
