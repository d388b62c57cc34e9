/*
 * Drives the RCON client over loopback connections to servers living in the same process. A
 * scripted fake server covers login, command numbering and deadlines; a small raw server sends
 * hand-made bytes for the frame limits. Each test connects, which includes the login, then runs
 * commands on the link and checks either the answers or the kind of error that came back.
 */
#include "cs2-server-link/rcon.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/fakes/fake_rcon_server.hpp"

namespace cs2_server_link {
namespace {

using tovrin::fakes::FakeRconServer;
using tovrin::fakes::RconReply;
using namespace std::chrono_literals;

// The answer repeats its command, so a test can tell which command it belongs to.
FakeRconServer echo_server(FakeRconServer::Login login = FakeRconServer::Login::EmptyFirst) {
  return FakeRconServer({"secret", login, 0}, [](const std::string& c) { return RconReply::of("echo " + c); });
}

TEST(Rcon, logs_in_past_an_empty_answer_and_numbers_commands_from_ten) {
  auto server = echo_server();
  auto link = Rcon::connect("127.0.0.1", server.port(), "secret", 2s);
  ASSERT_TRUE(link) << link.error().text;
  EXPECT_EQ(*link->exec("status"), "echo status");
  // The answers come back in the order of the commands.
  auto two = link->exec_all(std::vector<std::string>{"a", "b"});
  ASSERT_TRUE(two);
  EXPECT_EQ(*two, (std::vector<std::string>{"echo a", "echo b"}));
  auto got = server.received();
  // The login is one packet, with id 1 and type 3. The three commands follow as type 2 with ids
  // 10, 11 and 12, counted on across both calls.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].id, 1);
  EXPECT_EQ(got[0].type, 3);
  EXPECT_EQ(got[0].body, "secret");
  EXPECT_EQ(got[1].id, 10);
  EXPECT_EQ(got[2].id, 11);
  EXPECT_EQ(got[3].id, 12);
  EXPECT_EQ(got[3].type, 2);
}

TEST(Rcon, ids_wrap_back_to_ten) {
  auto server = echo_server(FakeRconServer::Login::Plain);
  auto link = Rcon::connect("localhost", server.port(), "secret", 2s);
  ASSERT_TRUE(link);
  // This is the largest signed 32-bit number. Counting past it would overflow, and RCON uses the
  // id -1 for a refused login, so the count goes back to 10.
  link->set_next_id(2147483647);
  ASSERT_TRUE(link->exec("x"));
  EXPECT_EQ(link->next_id(), 10);
  ASSERT_TRUE(link->send_quit());
  // Sending quit takes no number from the count.
  EXPECT_EQ(link->next_id(), 10);
}

// A refusal has its own error, so a caller can tell a wrong password from a server it couldn't
// reach.
TEST(Rcon, a_wrong_password_is_refused) {
  auto server = echo_server();
  auto link = Rcon::connect("127.0.0.1", server.port(), "wrong", 2s);
  ASSERT_FALSE(link);
  EXPECT_EQ(link.error(), LinkError::refused());
}

TEST(Rcon, gives_up_at_the_deadline_against_silent_and_chatty_servers) {
  // Each exchange has one 6 s deadline, whatever else the server sends.
  struct Case {
    const char* name;
    FakeRconServer::Login login;
    RconReply reply;
  };
  const Case cases[] = {
      {"silent command", FakeRconServer::Login::EmptyFirst, {RconReply::Kind::Silent, {}}},
      {"flooded command", FakeRconServer::Login::EmptyFirst, {RconReply::Kind::Flood, {}}},
      {"flooded login", FakeRconServer::Login::Flood, {}},
  };
  // The cases run side by side, so the waits of about 6 s overlap and don't add up to 18.
  std::vector<std::thread> runs;
  // Sized before the threads start: each thread writes only its own slot, so no lock is needed and
  // the vector doesn't move.
  std::vector<std::pair<bool, double>> results(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    runs.emplace_back([&, i] {
      FakeRconServer server({"secret", cases[i].login, 0}, [&](const std::string&) { return cases[i].reply; });
      auto start = std::chrono::steady_clock::now();
      auto link = Rcon::connect("127.0.0.1", server.port(), "secret", 2s);
      bool transport = false;
      // A flooded login already fails inside connect, while the other two cases get a link and
      // fail in exec. Both ways must end as a transport failure.
      if (!link) {
        transport = link.error().kind == LinkError::Kind::Transport;
      } else {
        auto answer = link->exec("status");
        transport = !answer && answer.error().kind == LinkError::Kind::Transport;
      }
      results[i] = {transport, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    });
  }
  // The results may be read only after every thread has been joined.
  for (auto& r : runs) r.join();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(results[i].first) << cases[i].name;
    // The lower bound also shows that the 2 s given to connect doesn't limit the login exchange.
    EXPECT_GE(results[i].second, 5.5) << cases[i].name;
    // Just over 6 s on a quiet machine; a flood that kept it going would
    // not end at all. The room is a loaded machine's.
    EXPECT_LT(results[i].second, 20.0) << cases[i].name;
  }
}

TEST(Rcon, an_unknown_host_and_a_closed_port_are_transport_failures) {
  // The invalid top-level domain is reserved, so this name can't resolve.
  auto none = Rcon::connect("no-such-host.invalid", 1, "x", 1s);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().kind, LinkError::Kind::Transport);

  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which makes the system pick a free one; getsockname then tells which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);  // nobody listens there now
  auto closed = Rcon::connect("127.0.0.1", ntohs(addr.sin_port), "x", 1s);
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error().kind, LinkError::Kind::Transport);
  EXPECT_FALSE(closed.error().text.empty());
}

// A server that logs in and then answers with a raw size field.
class RawServer {
 public:
  // Binding and listening happen before the thread starts, so a client can connect as soon as the
  // constructor returns. The thread serves one connection.
  explicit RawServer(std::string after_login) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 1);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, after_login] {
      int c = ::accept(fd_, nullptr, nullptr);
      char buf[64];
      ::recv(c, buf, sizeof buf, 0);
      // The size field says 10, lowest byte first, and ten bytes follow it. The id 1 answers the
      // client's login packet.
      const char login[] = {10, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0};
      ::send(c, login, sizeof login, 0);
      ::recv(c, buf, sizeof buf, 0);
      ::send(c, after_login.data(), after_login.size(), 0);
      // The connection stays open a little longer, so the client meets the bytes before it meets
      // the end of the stream.
      std::this_thread::sleep_for(200ms);
      ::close(c);
    });
  }
  // The join comes first because the thread still uses the listening socket. The thread waits in
  // accept until someone connects, so a RawServer that gets no client would block here.
  ~RawServer() {
    thread_.join();
    ::close(fd_);
  }
  std::uint16_t port() const { return port_; }

 private:
  int fd_;
  std::uint16_t port_;
  std::thread thread_;
};

TEST(Rcon, sizes_outside_the_frame_are_protocol_failures) {
  // The size is a signed number, lowest byte first: 01 00 10 00 is 1048577, one over 1 MiB, and
  // four ff bytes are -1. Size 9 is one short of the smallest frame, the 10 bytes of id, type and
  // two zero bytes. The explicit length of 4 keeps the zero bytes, which would otherwise end the
  // string.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\x09\0\0\0", 4), "packet size 9"},
      {std::string("\x01\0\x10\0", 4), "packet size 1048577"},
      {std::string("\xff\xff\xff\xff", 4), "packet size -1"},
  };
  for (const auto& [bytes, text] : cases) {
    RawServer server(bytes);
    auto link = Rcon::connect("127.0.0.1", server.port(), "pw", 2s);
    ASSERT_TRUE(link);
    auto answer = link->exec("x");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), LinkError::protocol(text));
  }
  // A frame of the smallest size, 10, with id 10 to match the first command. Its empty body is a
  // valid answer, not a failure.
  RawServer empty(std::string("\x0a\0\0\0\x0a\0\0\0\0\0\0\0\0\0", 14));
  auto link = Rcon::connect("127.0.0.1", empty.port(), "pw", 2s);
  ASSERT_TRUE(link);
  auto answer = link->exec("x");
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "");
}

}  // namespace
}  // namespace cs2_server_link
