// The development service: a stand-in for the whole web service that keeps
// in memory, for as long as it runs, what the launcher's pages change (sets,
// arenas copied, teams, tickets with their attachments, notices, the account,
// its links, lesson progress), over sample content for every page area. It
// answers with the service's records and refusals. Beside its API port it
// runs the attachment storage on a loopback port of its own and a replay
// host with the sample match's demo. One sample player; any bearer token not
// signed out is that player's session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/fakes/fake_replay_host.hpp"
#include "tests/fakes/fake_web_service.hpp"

namespace tovrin::fakes {

class DevService {
 public:
  struct Options {
    std::uint16_t port = 0;                    // 0: the system chooses
    std::optional<std::filesystem::path> clip; // the lessons' video (MP4)
    // The sample match's demo (.dem.bz2), as sample_match_demo() writes it;
    // none, or a file that cannot be read: a short match of two players.
    std::optional<std::filesystem::path> demo;
  };
  explicit DevService(Options options);
  ~DevService();
  DevService(const DevService&) = delete;
  DevService& operator=(const DevService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/"
  std::string base_url() const;
  std::uint16_t storage_port() const;
  std::uint16_t replay_port() const;
  // The API's own fake, for a test to read what it was asked.
  FakeWebService& web();
  // The replay host, for a test to pace it and read what it was asked.
  FakeReplayHost& replay();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The sample match's demo as the replay host serves it: bzip2 of three
// rounds of the generated match of real density, on Nuke, with the sample
// player among its ten. Seconds of work and megabytes: made once at build
// time (tovrin-dev-demo), not at every start. Only where the demo tests'
// writer is built; elsewhere empty.
std::string sample_match_demo();

}  // namespace tovrin::fakes
