// A stand-in for a CS2 dedicated server's RCON port on loopback: a real
// Source RCON server with scripted logins and answers, and a stand-in for
// the server plugin's console commands. Records every packet it was sent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::fakes {

struct RconReceived {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::string body;
};

// What the server does with one command.
struct RconReply {
  enum class Kind {
    Text,   // one type-0 packet with the text
    Silent, // never answers, keeps the connection
    Flood,  // sends unrelated type-2 packets without end
    Close,  // closes the connection
  };
  Kind kind = Kind::Text;
  std::string text;
  static RconReply of(std::string t) { return {Kind::Text, std::move(t)}; }
};

class FakeRconServer {
 public:
  enum class Login {
    EmptyFirst,  // an empty type-0 packet, then the type-2 answer, as CS2 does
    Plain,       // the type-2 answer alone
    Silent,      // never answers the login
    Flood,       // sends type-0 packets without end, never the answer
  };
  struct Options {
    std::string password;
    Login login = Login::EmptyFirst;
    std::uint16_t port = 0;  // 0: the system chooses
  };
  using Handler = std::function<RconReply(const std::string& command)>;

  // Listens on 127.0.0.1; a wrong password is answered with id -1.
  FakeRconServer(Options options, Handler handler);
  ~FakeRconServer();
  FakeRconServer(const FakeRconServer&) = delete;
  FakeRconServer& operator=(const FakeRconServer&) = delete;

  std::uint16_t port() const;
  std::vector<RconReceived> received() const;
  std::vector<std::string> commands() const;  // bodies of type-2 packets after login
  int connections() const;
  // Set when a client sent "quit".
  bool quit_asked() const;
  void stop();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// The server plugin's console as the launcher sees it: info, play and token
// commands, and the link probe. Every field may be changed between commands.
class FakePlugin {
 public:
  bool loaded = true;       // false: the qorva_ commands are unknown
  bool probe = true;        // false: the probe is unknown too
  std::string info = "2 link=1 version=1.0.0 channel=stable platform=linux gamedata=3 map=de_mirage humans=0 "
                     "ready=1 session=ready target=none";
  std::vector<std::string> info_sequence;  // answered in turn before `info`
  std::string play = "qorva play ok";
  std::string token = "qorva token ok expires_at=2030-01-01T00:00:00Z";
  std::string clear = "qorva token ok cleared";

  RconReply answer(const std::string& command);
  // The decoded texts of every "qorva_token set".
  std::vector<std::string> tokens() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> tokens_;
};

// Decodes base64url without padding; nothing for a bad text.
std::optional<std::string> decode_base64url(const std::string& text);

}  // namespace tovrin::fakes
