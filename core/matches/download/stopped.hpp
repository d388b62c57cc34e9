// Why a demo download ended without a demo, the reading of a Content-Range
// value, and the HTTP client of demo downloads with its user agent.
// Shared by the transfer, the download flow and the match pages.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contract/client/error.hpp"

namespace tovrin::contract::http {
class Client;
}

namespace tovrin::core::matches::download {

class Stopped {
 public:
  // In this order; the position is the discriminant.
  enum class Kind { Gone, Throttled, Unavailable, Http, Slow, TooLarge, Damaged, Io, Cancelled };

  static Stopped gone() { return Stopped(Kind::Gone); }
  static Stopped throttled(std::string detail) { return Stopped(Kind::Throttled, std::move(detail)); }
  static Stopped unavailable(std::string detail) { return Stopped(Kind::Unavailable, std::move(detail)); }
  static Stopped http(std::uint64_t received, std::optional<std::uint64_t> total);
  static Stopped slow() { return Stopped(Kind::Slow); }
  static Stopped too_large() { return Stopped(Kind::TooLarge); }
  static Stopped damaged() { return Stopped(Kind::Damaged); }
  static Stopped io(std::string detail) { return Stopped(Kind::Io, std::move(detail)); }
  static Stopped cancelled() { return Stopped(Kind::Cancelled); }

  Kind kind() const { return kind_; }
  // "download.gone", "download.throttled", ...
  std::string_view code() const;
  // Throttled, Unavailable and Io; empty for the others.
  const std::string& detail() const { return detail_; }
  std::uint64_t received() const { return received_; }
  std::optional<std::uint64_t> total() const { return total_; }

  // The code, then ": " and the detail, or for Http " after N of Some(T) bytes".
  std::string display() const;

  bool operator==(const Stopped&) const = default;

 private:
  explicit Stopped(Kind kind, std::string detail = {}) : kind_(kind), detail_(std::move(detail)) {}
  Kind kind_;
  std::string detail_;
  std::uint64_t received_ = 0;
  std::optional<std::uint64_t> total_;
};

struct ContentRange {
  std::uint64_t first = 0;
  std::optional<std::uint64_t> complete;  // none for "*"
  bool operator==(const ContentRange&) const = default;
};

// "bytes " first "-" [last] "/" (complete | "*"); the last position is not read.
std::optional<ContentRange> parse_content_range(std::string_view text);
// A 416's "bytes */" complete length, the unit in any case and the length
// digits alone: the length of the file the host holds.
std::optional<std::uint64_t> parse_unsatisfied_range(std::string_view text);

// "qorva-launcher/<version> (linux)".
std::string user_agent(std::string_view version);

// The one HTTP client of demo downloads: no proxy, no redirects, no content
// decoding, 10 s to connect, no overall limit (each step bounds itself).
std::expected<std::shared_ptr<const contract::http::Client>, contract::client::TransportError> client(
    std::string user_agent);

}  // namespace tovrin::core::matches::download
