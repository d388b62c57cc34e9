// The fake web service as a program, for trying the launcher by hand and
// for whole-program tests: the sample records on 127.0.0.1 at the given port
// (8000, the address a build without a configured service calls, when no
// port is given), until it is stopped.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/stop_signal.hpp"

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 8000;
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
    return 2;
  }
  const tovrin::fakes::StopSignal stop;
  try {
    tovrin::fakes::FakeWebService service(static_cast<std::uint16_t>(port));
    service.record_requests(false);
    tovrin::fakes::serve_samples(service);
    tovrin::fakes::serve_official_sets(service);
    std::printf("fake web service with sample records on %s\n", service.base_url().c_str());
    std::fflush(stdout);
    stop.wait();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the fake web service could not start on port %d: %s\n", port, e.what());
    return 1;
  }
  return 0;
}
