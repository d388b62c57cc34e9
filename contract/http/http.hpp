// The program's one HTTP client over libcurl: system trust store, no
// redirects unless its settings follow some, a total time limit per
// request, capped answer bodies. Curl stays inside http.cpp.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "contract/client/error.hpp"

namespace tovrin::contract::http {

enum class Method { Get, Post, Put, Patch, Delete, Head };
std::string_view method_name(Method method);

struct Header {
  std::string name;
  std::string value;
};

// Answers larger than this are not read on; a peer cannot fill our memory.
inline constexpr std::size_t kMaxBodyBytes = 16u * 1024 * 1024;

struct Settings {
  std::optional<std::string> user_agent;
  std::vector<Header> default_headers;
  std::chrono::milliseconds timeout{10'000};
  std::size_t max_body_bytes = kMaxBodyBytes;
  // Limit for setting up a connection; none leaves curl's own.
  std::optional<std::chrono::milliseconds> connect_timeout;
  // Off: proxy settings of the system and the environment are ignored.
  bool use_proxy = true;
  // Off: no Accept-Encoding is sent and bodies arrive as the server stores
  // them, so byte counts and ranges are those of the file.
  bool decode_content = true;
  // Certificate authorities (a PEM file) trusted instead of the system's.
  std::optional<std::string> ca_file;
  // Redirects followed, to http: and https: addresses only; 0 follows none
  // (a 3xx answer reaches the caller). Past the limit the request fails.
  long max_redirects = 0;
};

struct Response;

// Stops a transfer from another thread at once: its connection is shut
// down, where keep_going is asked only about once a second while the peer
// is silent. Requesting it again, or after the transfer, does nothing.
class Abort {
 public:
  void request();
  bool requested() const { return requested_.load(); }

 private:
  std::atomic<bool> requested_{false};
};

struct Request {
  Method method = Method::Get;
  std::string url;
  std::vector<Header> headers;
  std::optional<std::string> body;
  std::optional<std::chrono::milliseconds> timeout;  // replaces the client's own
  // A 2xx answer's body is dropped unread.
  bool skip_success_body = false;
  // When set, a 2xx answer's body goes here chunk by chunk instead of into
  // the response (and is not capped by max_body_bytes); returning false
  // stops the transfer.
  std::function<bool(const Response& head, std::string_view chunk)> body_sink = {};
  // When set, asked while the transfer runs; false stops it.
  std::function<bool()> keep_going = {};
  // When set, called once the answer's head (status and headers) is in,
  // before any of its body; returning false stops the transfer there.
  std::function<bool(const Response& head)> on_head = {};
  std::shared_ptr<Abort> abort = {};
  // When requested (the program's end, a caller's own stop), the transfer
  // stops as an abort stops it; at once when it already was.
  std::stop_token stop = {};
};

struct Response {
  std::uint16_t status = 0;
  std::vector<Header> headers;
  std::string body;
  // Set when the head arrived but the body did not (broken, too slow, too big).
  std::optional<client::TransportError> body_error;

  // First value of the header, names compared without case.
  const std::string* header(std::string_view name) const;
};

class Client {
 public:
  static std::expected<std::shared_ptr<const Client>, client::TransportError> create(Settings settings);
  ~Client();

  // Fails when no answer head arrived (connection, TLS, time limit).
  std::expected<Response, client::TransportError> perform(const Request& request) const;

  const Settings& settings() const;

 private:
  struct Impl;
  explicit Client(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::contract::http
