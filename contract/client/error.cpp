/*
 * Builds the client's error values and turns them into text. Each factory sets the kind first and
 * then only the fields that belong to it, and the readers look at the kind before they touch a
 * field. Two texts exist: a short one for display and a structured one for debugging, which quotes
 * free text through append_quoted. A local 404 goes through the same factory as an answer from the
 * service, so callers handle both alike.
 */
#include "contract/client/error.hpp"

#include "common/quoted.hpp"

namespace tovrin::contract::client {

std::string TransportError::debug() const {
  // Indexed by the numeric value of Kind, so the order must match the enum: Timeout is 2 and picks
  // the third name. A new kind needs its name at the same position.
  static constexpr const char* kNames[] = {"Builder", "Connect", "Timeout", "Request", "Body", "Decode"};
  std::string out = "http::Error { kind: ";
  out += kNames[static_cast<int>(kind)];
  out += ", text: ";
  ::common::append_quoted(text, out);
  out += " }";
  return out;
}

ClientError ClientError::invalid_base_url(std::string text) {
  ClientError e;
  e.kind_ = Kind::InvalidBaseUrl;
  e.text_ = std::move(text);
  return e;
}

ClientError ClientError::transport(TransportError error) {
  ClientError e;
  e.kind_ = Kind::Transport;
  e.transport_ = std::move(error);
  return e;
}

ClientError ClientError::api(std::uint16_t status, Problem problem, std::optional<std::uint64_t> retry_after) {
  ClientError e;
  e.kind_ = Kind::Api;
  e.status_ = status;
  // The problem is held through a shared pointer to const, so copies of the error share one
  // Problem. Both text methods dereference it for Kind::Api without a null check and rely on this
  // line.
  e.problem_ = std::make_shared<const Problem>(std::move(problem));
  e.retry_after_ = retry_after;
  return e;
}

ClientError ClientError::unexpected_status(std::uint16_t status) {
  ClientError e;
  e.kind_ = Kind::UnexpectedStatus;
  e.status_ = status;
  return e;
}

ClientError ClientError::not_found(std::string code) {
  return api(404, Problem::make(404, std::move(code), "Not Found"), std::nullopt);
}

// The kind decides, not the number: status_ is 0 for the other kinds and must not leak out as a
// status.
std::optional<std::uint16_t> ClientError::status() const {
  if (kind_ == Kind::Api || kind_ == Kind::UnexpectedStatus) return status_;
  return std::nullopt;
}

// The pointer leads into this object, so it is valid only as long as the error itself.
const TransportError* ClientError::source() const {
  return kind_ == Kind::Transport ? &transport_ : nullptr;
}

std::string ClientError::display() const {
  switch (kind_) {
    case Kind::InvalidBaseUrl: return "invalid API URL `" + text_ + "`";
    case Kind::Transport: return "request to the API failed: " + transport_.text;
    case Kind::Api: return "API returned " + std::to_string(status_) + ": " + problem_->code;
    case Kind::UnexpectedStatus: return "API returned unexpected status " + std::to_string(status_);
  }
  // Reached only if kind_ holds a value outside the enum; each named kind returns above.
  return {};
}

std::string ClientError::debug() const {
  std::string out;
  switch (kind_) {
    case Kind::InvalidBaseUrl:
      out = "InvalidBaseUrl(";
      ::common::append_quoted(text_, out);
      out += ')';
      break;
    case Kind::Transport:
      out = "Transport(" + transport_.debug() + ")";
      break;
    case Kind::Api:
      out = "Api { status: " + std::to_string(status_) + ", problem: " + debug_text(*problem_) + ", retry_after: ";
      out += retry_after_ ? "Some(" + std::to_string(*retry_after_) + ")" : std::string("None");
      out += " }";
      break;
    case Kind::UnexpectedStatus:
      out = "UnexpectedStatus(" + std::to_string(status_) + ")";
      break;
  }
  return out;
}

}  // namespace tovrin::contract::client
