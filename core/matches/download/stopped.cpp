/*
 * Turns the end of a download into a code and a text, reads the two forms of range header that a
 * resumed transfer meets, and sets up the HTTP client. A Stopped carries its kind and, for some
 * kinds, a detail or byte counts; code looks the kind up in a table by position, and display adds
 * what the kind carries. The parsers give none for text they cannot read.
 */
#include "core/matches/download/stopped.hpp"

#include <array>
#include <charconv>

#include "common/ascii.hpp"
#include "contract/http/http.hpp"
#include "core/matches/decimal.hpp"

namespace tovrin::core::matches::download {

namespace {

// Indexed by Kind's value in code(), so the order must be that of the enumerators, and a new kind
// needs its code at the same position.
constexpr std::array<std::string_view, 9> kCodes = {
    "download.gone",     "download.throttled", "download.unavailable", "download.http",     "download.slow",
    "download.too_large", "download.damaged",  "download.io",          "download.cancelled"};

}  // namespace

Stopped Stopped::http(std::uint64_t received, std::optional<std::uint64_t> total) {
  Stopped s(Kind::Http);
  s.received_ = received;
  s.total_ = total;
  return s;
}

std::string_view Stopped::code() const { return kCodes[static_cast<std::size_t>(kind_)]; }

std::string Stopped::display() const {
  std::string out(code());
  switch (kind_) {
    case Kind::Throttled:
    case Kind::Unavailable:
    case Kind::Io:
      out += ": " + detail_;
      break;
    case Kind::Http:
      // With 10 received and a total of 100 this reads "download.http after 10 of Some(100)
      // bytes"; without a total it ends "of None bytes".
      out += " after " + std::to_string(received_) + " of " +
             (total_ ? "Some(" + std::to_string(*total_) + ")" : std::string("None")) + " bytes";
      break;
    default:
      break;
  }
  return out;
}

std::optional<ContentRange> parse_content_range(std::string_view text) {
  constexpr std::string_view kPrefix = "bytes ";
  if (!text.starts_with(kPrefix)) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view range = text.substr(0, slash);
  std::string_view complete = text.substr(slash + 1);
  auto dash = range.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  auto first = parse_decimal_u64(range.substr(0, dash));
  if (!first) return std::nullopt;
  ContentRange out{*first, std::nullopt};
  if (complete != "*") {
    auto n = parse_decimal_u64(complete);
    if (!n) return std::nullopt;
    out.complete = *n;
  }
  return out;
}

std::optional<std::uint64_t> parse_unsatisfied_range(std::string_view text) {
  // The unit is a token, which HTTP compares without case; the length is
  // digits alone.
  constexpr std::string_view kUnit = "bytes";
  constexpr std::string_view kRest = " */";
  if (text.size() < kUnit.size() || !common::iequals(text.substr(0, kUnit.size()), kUnit)) return std::nullopt;
  text.remove_prefix(kUnit.size());
  if (!text.starts_with(kRest)) return std::nullopt;
  text.remove_prefix(kRest.size());
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  return parse_decimal_u64(text);
}

std::string user_agent(std::string_view version) { return "qorva-launcher/" + std::string(version) + " (linux)"; }

std::expected<std::shared_ptr<const contract::http::Client>, contract::client::TransportError> client(
    std::string agent) {
  contract::http::Settings settings;
  settings.user_agent = std::move(agent);
  settings.connect_timeout = std::chrono::seconds(10);
  settings.use_proxy = false;
  // Ranges count bytes as they are sent, so decoding would set the size on disk at odds with them.
  settings.decode_content = false;
  // Each request sets its own limit from the download's deadline.
  settings.timeout = std::chrono::hours(1);
  return contract::http::Client::create(std::move(settings));
}

}  // namespace tovrin::core::matches::download
