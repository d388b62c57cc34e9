// The development service as a program, for trying the launcher by hand and
// for whole-program tests: the sample records on 127.0.0.1 at the given port
// (8000, the address a build without a configured service calls, when no
// port is given; 0 lets the system choose), kept in memory as the pages
// change them until it is stopped. Its first line names its addresses. With
// --replay-rate, the replay host serves about that many bytes a second, as a
// slow one does, and a line follows for each request it is sent ("replay
// host was asked GET <path> range=<Range or ->").
//   tovrin-fake-service [port] [--replay-rate <bytes a second>]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "common/program.hpp"
#include "tests/fakes/dev_service.hpp"
#include "tests/fakes/stop_signal.hpp"

namespace {

// A decimal number of `text` within [0, most], or -1.
long number(const char* text, long most) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  return *text == '\0' || *end != '\0' || errno != 0 || n < 0 || n > most ? -1 : n;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  long port = 8000;
  long rate = 0;
  bool usage = false;
  for (int i = 1; i < argc && !usage; ++i) {
    if (std::strcmp(argv[i], "--replay-rate") == 0) {
      rate = i + 1 < argc ? number(argv[++i], 1L << 40) : -1;
      usage = rate <= 0;
    } else if (i == 1) {
      port = number(argv[i], 65535);
      usage = port < 0;
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::fprintf(stderr, "usage: %s [port] [--replay-rate <bytes a second>]\n", argv[0]);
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
    if (rate > 0) {
      service.replay().pace(static_cast<std::size_t>(rate));
      service.replay().on_request([](const tovrin::fakes::RecordedRequest& request) {
        std::printf("replay host was asked %s %s range=%s\n", request.method.c_str(), request.path.c_str(),
                    request.header("range").value_or("-").c_str());
        std::fflush(stdout);
      });
    }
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
