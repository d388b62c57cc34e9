// A stand-in for the service's HTTP JSON API on loopback: answers scripted
// responses per method and path, can delay, stall or cut an answer, and
// records every request it was sent for the test to read. A connection stays
// open for the client's next request unless the client asks otherwise or
// the answer was cut; a pool of workers serves the connections.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::fakes {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string method;
  std::string path;   // as sent, percent-escapes kept, without the query
  std::string query;  // after "?", empty when none
  HeaderList headers; // in the order sent
  std::string body;
  // When the client closed the connection while the answer stalled.
  std::optional<std::chrono::steady_clock::time_point> peer_closed;

  // First value of the header, names compared without case.
  std::optional<std::string> header(std::string_view name) const;
  std::vector<std::string> headers_named(std::string_view name) const;
};

// An answer of 200 with the header "Accept-Ranges: bytes" serves a request's
// single byte range as 206 with its Content-Range.
struct FakeResponse {
  enum class Cut {
    None,
    Stall,      // send nothing, keep the connection open
    StallBody,  // send the head, never the body
    Break,      // send the head and half the body, then close
  };

  std::uint16_t status = 200;
  HeaderList headers;
  std::string body;
  std::chrono::milliseconds delay{0};
  Cut cut = Cut::None;

  static FakeResponse json(std::uint16_t status, std::string body);
  static FakeResponse empty(std::uint16_t status);
  // A problem document with the given code and title.
  static FakeResponse problem(std::uint16_t status, std::string_view code, std::string_view title = "Problem");

  FakeResponse& with_header(std::string name, std::string value);
};

class FakeWebService {
 public:
  // Listens on 127.0.0.1 at a port the system chooses.
  FakeWebService();
  // Listens on 127.0.0.1 at that port; throws when it is taken.
  explicit FakeWebService(std::uint16_t port);
  ~FakeWebService();
  FakeWebService(const FakeWebService&) = delete;
  FakeWebService& operator=(const FakeWebService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/"
  std::string base_url() const;

  // The answer to every later request with this method and path (no query).
  void set(std::string method, std::string path, FakeResponse response);
  // The answer to requests with exactly this query (after "?"); it wins
  // over the answer of `set` for the same method and path.
  void set_query(std::string method, std::string path, std::string query, FakeResponse response);
  // Answers the requests that no answer of `set` or `set_query` names; none
  // from it gives the 404 of an unknown route. Called on the connection's
  // worker, several at a time, outside the fake's lock.
  using Handler = std::function<std::optional<FakeResponse>(const RecordedRequest&)>;
  void set_handler(Handler handler);
  // The answer body read from a fixture file.
  void set_file(std::string method, std::string path, std::uint16_t status, const std::filesystem::path& file);

  std::vector<RecordedRequest> requests() const;
  void clear_requests();
  // Whether requests are kept for `requests` (they are unless told not to,
  // which a long-running service does so as not to grow).
  void record_requests(bool on);

  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::fakes
