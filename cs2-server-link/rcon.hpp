// Source RCON client: one blocking connection per short exchange with a CS2
// dedicated server, with fixed time limits. The plugin commands, the token
// delivery and the quitting of a server go through it.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cs2_server_link {

struct LinkError {
  enum class Kind { Transport, Refused, NoAnswer, PeerError, Protocol };
  Kind kind = Kind::Transport;
  std::string text;  // empty for Refused and NoAnswer

  static LinkError transport(std::string text) { return {Kind::Transport, std::move(text)}; }
  static LinkError refused() { return {Kind::Refused, {}}; }
  static LinkError no_answer() { return {Kind::NoAnswer, {}}; }
  static LinkError peer(std::string text) { return {Kind::PeerError, std::move(text)}; }
  static LinkError protocol(std::string text) { return {Kind::Protocol, std::move(text)}; }
  bool operator==(const LinkError&) const = default;
};

struct RconPacket {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::string body;
};

class Rcon {
 public:
  // Each read and write waits at most this long, and so does each whole
  // exchange (a login, or the answers of exec_all), however many packets
  // the server sends meanwhile.
  static constexpr std::chrono::seconds kTimeout{6};
  static constexpr std::int32_t kSizeMax = 1048576;

  // Resolves, connects within the deadline, logs in with the password.
  static std::expected<Rcon, LinkError> connect(std::string_view host, std::uint16_t port,
                                                std::string_view password, std::chrono::milliseconds deadline);

  Rcon(Rcon&& other) noexcept;
  Rcon& operator=(Rcon&& other) noexcept;
  Rcon(const Rcon&) = delete;
  Rcon& operator=(const Rcon&) = delete;
  ~Rcon();

  std::expected<std::string, LinkError> exec(std::string_view command);
  // Sends every command, then collects one type-0 answer per command in
  // arrival order.
  std::expected<std::vector<std::string>, LinkError> exec_all(std::span<const std::string> commands);
  // "quit" with the current id, reading nothing.
  std::expected<void, LinkError> send_quit();

  std::expected<void, LinkError> send(std::int32_t id, std::int32_t type, std::string_view body);
  std::expected<RconPacket, LinkError> recv();

  std::int32_t next_id() const { return next_id_; }
  // Tests and fuzzing: a link over a descriptor already connected and
  // logged in; it is closed with the link.
  static Rcon adopt(int fd) { return Rcon(fd); }
  // Tests only: the id the next command carries.
  void set_next_id(std::int32_t id) { next_id_ = id; }

 private:
  using Clock = std::chrono::steady_clock;
  explicit Rcon(int fd) : fd_(fd) {}
  std::expected<RconPacket, LinkError> recv_until(Clock::time_point deadline);
  std::int32_t take_id();

  int fd_ = -1;
  std::int32_t next_id_ = 10;
};

}  // namespace cs2_server_link
