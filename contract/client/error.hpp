// ClientError: the one error of every call to the service, with the display
// texts that logs and pages show. No variant carries a URL or a token.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "contract/problem.hpp"

namespace tovrin::contract::client {

// A failure of the HTTP exchange itself, with the request's address removed.
struct TransportError {
  enum class Kind { Builder, Connect, Timeout, Request, Body, Decode };
  Kind kind = Kind::Request;
  std::string text;
  std::string debug() const;
};

class ClientError {
 public:
  enum class Kind { InvalidBaseUrl, Transport, Api, UnexpectedStatus };

  static ClientError invalid_base_url(std::string text);
  static ClientError transport(TransportError error);
  static ClientError api(std::uint16_t status, Problem problem, std::optional<std::uint64_t> retry_after);
  static ClientError unexpected_status(std::uint16_t status);
  // A local 404 made without any request: Problem::make(404, code, "Not Found").
  static ClientError not_found(std::string code);

  Kind kind() const { return kind_; }
  // The HTTP status of Api and UnexpectedStatus, else none.
  std::optional<std::uint16_t> status() const;
  // Api only; other variants give nullptr.
  const Problem* problem() const { return problem_.get(); }
  std::optional<std::uint64_t> retry_after() const { return retry_after_; }
  const std::string& text() const { return text_; }
  // The HTTP client's error for Transport, else nullptr (also `cause`).
  const TransportError* source() const;
  const TransportError* cause() const { return source(); }

  std::string display() const;
  std::string debug() const;

 private:
  Kind kind_ = Kind::Transport;
  std::string text_;
  TransportError transport_;
  std::uint16_t status_ = 0;
  std::shared_ptr<const Problem> problem_;
  std::optional<std::uint64_t> retry_after_;
};

}  // namespace tovrin::contract::client

namespace tovrin::contract {
using client::ClientError;
}
