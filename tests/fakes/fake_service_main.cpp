// The development service as a program, for trying the launcher by hand and
// for whole-program tests: the sample records on 127.0.0.1 at the given port
// (8000, the address a build without a configured service calls, when no
// port is given; 0 lets the system choose), kept in memory as the pages
// change them until it is stopped. Its first line names its addresses.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tests/fakes/dev_service.hpp"
#include "tests/fakes/stop_signal.hpp"

int main(int argc, char** argv) {
  char* end = nullptr;
  const long port = argc > 1 ? std::strtol(argv[1], &end, 10) : 8000;
  if (argc > 2 || (argc > 1 && (*argv[1] == '\0' || *end != '\0')) || port < 0 || port > 65535) {
    std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
    return 2;
  }
  const tovrin::fakes::StopSignal stop;
  try {
    tovrin::fakes::DevService::Options options;
    options.port = static_cast<std::uint16_t>(port);
#ifdef TOVRIN_DEV_CLIP
    options.clip = TOVRIN_DEV_CLIP;
#endif
#ifdef TOVRIN_DEV_MATCH
    options.demo = TOVRIN_DEV_MATCH;
#endif
    tovrin::fakes::DevService service(options);
    std::printf("fake web service with sample records on %s (attachment storage on port %u, replay host on port %u)\n",
                service.base_url().c_str(), static_cast<unsigned>(service.storage_port()),
                static_cast<unsigned>(service.replay_port()));
    std::fflush(stdout);
    stop.wait();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the fake web service could not start on port %ld: %s\n", port, e.what());
    return 1;
  }
  return 0;
}
