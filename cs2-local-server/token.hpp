// Game-server tokens for the server plugin: when a new one is due, the
// token file the plugin reads, and its delivery to a file on this computer
// or over RCON to a server reached through the network.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cs2-server-link/plugin.hpp"

namespace cs2_local_server::token {

using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;
using Moment = std::chrono::steady_clock::time_point;
using cs2_server_link::plugin::PluginError;

struct TokenProblem {
  enum class Kind { Request, Files, Plugin };
  Kind kind = Kind::Request;
  std::string message;                                              // Request
  std::vector<std::pair<std::filesystem::path, std::string>> files;  // Files
  PluginError plugin;                                               // Plugin
  bool operator==(const TokenProblem&) const = default;
};

class TokenSink {
 public:
  virtual ~TokenSink() = default;
  virtual bool active() = 0;
  virtual std::expected<void, TokenProblem> deliver(const std::string& text) = 0;
  virtual void clear() = 0;
};

// The token as the plugin reads it.
struct TokenFile {
  std::string api_url;
  std::string token;
  Timestamp expires_at;

  // {"api_url":...,"token":...,"expires_at":...} and a line feed.
  static std::string text(std::string_view api_url, std::string_view token, Timestamp expires_at);
};

// Surrounding white space and trailing slashes removed, then one "/".
std::string token_api_url(std::string_view address);

class FileSink final : public TokenSink {
 public:
  explicit FileSink(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {}
  bool active() override { return !paths_.empty(); }
  std::expected<void, TokenProblem> deliver(const std::string& text) override;
  void clear() override;

 private:
  std::vector<std::filesystem::path> paths_;
};

// Delivers over RCON with "qorva_token set". A refused password, or a token
// too long for one plugin command, makes the sink unusable for its life:
// the same failure would come back with every later token.
class RconSink final : public TokenSink {
 public:
  RconSink(std::string host, std::string password, std::uint16_t port)
      : host_(std::move(host)), password_(std::move(password)), port_(port) {}
  bool active() override { return usable(); }
  bool usable() const { return !refused_ && !too_long_; }
  bool refused() const { return refused_; }
  std::expected<void, TokenProblem> deliver(const std::string& text) override;
  void clear() override;

 private:
  std::string host_;
  std::string password_;
  std::uint16_t port_;
  bool refused_ = false;
  bool too_long_ = false;
};

class ServerToken {
 public:
  ServerToken(std::unique_ptr<TokenSink> sink, std::string api_url, std::optional<Timestamp> expiry);

  bool due(Timestamp now, Moment now_mono);
  void set_asking() { asking_ = true; }
  // A renewal that brought nothing to deliver, such as a token that came too late.
  void clear_asking() { asking_ = false; }
  void failed(std::string message, Moment now);
  void renewed(std::string_view token, Timestamp expiry, Moment now);
  void forget();

  bool asking() const { return asking_; }
  const std::optional<TokenProblem>& problem() const { return problem_; }
  std::optional<Timestamp> expiry() const { return expiry_; }
  std::optional<Moment> next_try() const { return next_try_; }
  TokenSink& sink() { return *sink_; }

 private:
  std::string api_url_;
  std::optional<TokenProblem> problem_;
  std::optional<Moment> next_try_;
  std::unique_ptr<TokenSink> sink_;
  std::optional<Timestamp> expiry_;
  bool asking_ = false;
};

}  // namespace cs2_local_server::token
