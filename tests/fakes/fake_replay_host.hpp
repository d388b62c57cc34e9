// A stand-in for the game maker's demo replay host on loopback: serves one
// demo file over plain HTTP with range requests (Range, If-Range against
// its ETag; a range that starts at or past the file's end answered 416 with
// "Content-Range: bytes */<length>"), can be scripted to answer a status,
// cut a body short, stall or resume at the wrong offset, can serve slowly,
// and records every request it was sent.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/fake_web_service.hpp"

namespace tovrin::fakes {

struct ReplayAnswer {
  std::optional<std::uint16_t> status;       // answer this status with an empty body
  std::optional<std::string> content_range;  // and this Content-Range with it
  std::optional<std::size_t> cut_after;      // send this many body bytes, then close
  std::optional<std::size_t> stall_after;    // send this many body bytes, then go quiet
  bool wrong_offset = false;                 // a 206 that starts at byte 0 whatever was asked
  bool no_length = false;                    // no Content-Length: the body ends when the host closes

  static ReplayAnswer answer_status(std::uint16_t s) { ReplayAnswer a; a.status = s; return a; }
  static ReplayAnswer unsatisfiable(std::string range) {
    ReplayAnswer a = answer_status(416);
    a.content_range = std::move(range);
    return a;
  }
  static ReplayAnswer cut(std::size_t n) { ReplayAnswer a; a.cut_after = n; return a; }
  static ReplayAnswer stall(std::size_t n) { ReplayAnswer a; a.stall_after = n; return a; }
  static ReplayAnswer elsewhere() { ReplayAnswer a; a.wrong_offset = true; return a; }
  static ReplayAnswer unannounced() { ReplayAnswer a; a.no_length = true; return a; }
  // The whole body without a length, then the connection held open: the
  // client has every byte and still waits for the body's end.
  static ReplayAnswer whole_then_quiet() { ReplayAnswer a = stall(SIZE_MAX); a.no_length = true; return a; }
};

class FakeReplayHost {
 public:
  // Listens on 127.0.0.1 at a port the system chooses.
  FakeReplayHost(std::string content, std::optional<std::string> etag);
  ~FakeReplayHost();
  FakeReplayHost(const FakeReplayHost&) = delete;
  FakeReplayHost& operator=(const FakeReplayHost&) = delete;

  std::uint16_t port() const;
  // Answers for the next requests, in order; then the file as it is.
  void script(std::vector<ReplayAnswer> answers);
  // Bodies go out at about this many bytes a second (0: as fast as the
  // connection takes them), as a slow host's do.
  void pace(std::size_t bytes_per_second);
  // Called with each request as it arrives, on the host's thread.
  void on_request(std::function<void(const RecordedRequest&)> seen);
  std::vector<RecordedRequest> requests() const;
  // When each request arrived.
  std::vector<std::chrono::steady_clock::time_point> arrivals() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::fakes
