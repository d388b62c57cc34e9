// A release feed over TLS on loopback for the test build of the program:
// serves the feed file at "/feed.json" (and a package file at "/package")
// on the given port (0: a free one) and writes the certificate authority
// that the test build trusts, until it is stopped. "{base}" in the feed
// file stands for the feed's own address ("https://127.0.0.1:<port>/").
//   desktop_feed_host <port> <feed file> <certificate file to write> [package file]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "common/program.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/stop_signal.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/tls_front.hpp"

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <port> <feed file> <certificate file> [package file]\n", argv[0]);
    return 2;
  }
  const tovrin::fakes::StopSignal stop;
  try {
    tovrin::fakes::FakeWebService service;
    tovrin::fakes::TlsFront front(service.port(), static_cast<std::uint16_t>(std::atoi(argv[1])));
    std::string feed = tovrin::fakes::files::read_text(argv[2]);
    for (auto at = feed.find("{base}"); at != std::string::npos; at = feed.find("{base}", at))
      feed.replace(at, 6, front.base_url());
    service.set("GET", "/feed.json", tovrin::fakes::FakeResponse::json(200, feed));
    if (argc == 5)
      service.set("GET", "/package",
                  tovrin::fakes::FakeResponse{200, {{"Content-Type", "application/octet-stream"}},
                                              tovrin::fakes::files::read_text(argv[4])});
    std::filesystem::copy_file(front.ca_file(), argv[3], std::filesystem::copy_options::overwrite_existing);
    std::printf("release feed on %sfeed.json\n", front.base_url().c_str());
    std::fflush(stdout);
    stop.wait();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the release feed could not start: %s\n", e.what());
    return 1;
  }
  return 0;
}
