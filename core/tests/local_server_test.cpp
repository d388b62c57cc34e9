// The page server's connection handling on loopback: refused heads, body
// limits, the guard before the body, 100 Continue, idle connections giving
// way (and which one does), descriptor exhaustion and close-on-exec.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <boost/beast/http.hpp>

#include "common/log.hpp"
#include "core/bridge/local_server.hpp"
#include "core/bridge/waiting_room.hpp"
#include "core/routes/routes.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/raw_http.hpp"

namespace {

using namespace tovrin::core;
using namespace std::chrono_literals;

constexpr std::size_t kSmallLimit = 64 * 1024;

Task<http::Response> echo_size(std::atomic<int>* runs, http::Request request) {
  runs->fetch_add(1);
  co_return http::Response::text(200, std::to_string(request.body.size()));
}

class LocalServerTest : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    config = std::make_shared<const LauncherConfig>(
        LauncherConfig::from_values(BuildValues{.api_url = "https://svc.example.test/", .version = "0.0.1"}));
    http::Router pages;
    pages.post("/small", [this](http::Request r) { return echo_size(&runs, std::move(r)); }, kSmallLimit);
    pages.post("/default", [this](http::Request r) { return echo_size(&runs, std::move(r)); });
    ASSERT_TRUE(start(runtime, test_pages::with_own_layers(*config, std::move(pages))));
  }

  int status_of_a_plain_request() {
    return raw_http::send_raw(port, head("GET", "/nothing") + "Connection: close\r\n\r\n").status;
  }

  Runtime runtime{Runtime::Options{.workers = 2}};
  std::shared_ptr<const LauncherConfig> config;
  std::atomic<int> runs{0};
};

std::string chunked(std::size_t size) {
  std::string body;
  const std::string chunk(16 * 1024, 'x');
  for (std::size_t sent = 0; sent < size; sent += chunk.size()) body += "4000\r\n" + chunk + "\r\n";
  return body + "0\r\n\r\n";
}

TEST_F(LocalServerTest, refuses_heads_that_http_1_1_forbids_with_an_answer) {
  struct Row {
    std::string name;
    std::string extra;  // header lines after Host and Cookie
    int status;
  };
  const std::vector<Row> rows = {
      {"two Host headers", "Host: " + host + "\r\n", 400},
      {"Content-Length then Transfer-Encoding", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", 400},
      {"Transfer-Encoding then Content-Length", "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", 400},
      {"unknown coding with Content-Length", "Transfer-Encoding: gzip\r\nContent-Length: 5\r\n", 400},
      {"conflicting Content-Lengths", "Content-Length: 5\r\nContent-Length: 6\r\n", 400},
      {"conflicting list", "Content-Length: 5, 6\r\n", 400},
      {"unknown transfer coding", "Transfer-Encoding: gzip\r\n", 400},
      {"chunked not last", "Transfer-Encoding: chunked, gzip\r\n", 400},
      {"coding before chunked", "Transfer-Encoding: gzip, chunked\r\n", 400},
      {"malformed Content-Length", "Content-Length: five\r\n", 400},
      {"head over 64 KiB", "X-Long: " + std::string(70 * 1024, 'a') + "\r\n", 431},
  };
  for (const auto& row : rows) {
    auto reply = raw_http::send_raw(port, head("POST", "/small") + row.extra + "\r\nhello");
    EXPECT_EQ(reply.status, row.status) << row.name;
    EXPECT_EQ(reply.header("connection"), "close") << row.name;
  }
  EXPECT_EQ(raw_http::send_raw(port, "GARBAGE\r\n\r\n").status, 400);
  EXPECT_EQ(runs, 0);

  // Line ends other than CR LF and folded lines are refused at once, not
  // waited on until the head's time limit.
  const std::vector<Row> lines = {
      {"a folded header line", "X-A: 1\r\n 2\r\n", 400},
      {"a folded Content-Length", "Content-Length:\r\n\t5\r\n", 400},
      {"a bare LF ending a line", "X-A: 1\n", 400},
      {"a bare CR in a line", "X-A: 1\rX-B: 2\r\n", 400},
      {"white space before the first header", "", 400},
  };
  for (const auto& row : lines) {
    std::string request = head("POST", "/small") + row.extra + "\r\nhello";
    if (row.extra.empty()) request.insert(request.find("\r\n") + 2, " ");
    EXPECT_EQ(raw_http::send_raw(port, request).status, row.status) << row.name;
  }
  const std::string bare = "GET /nothing HTTP/1.1\nHost: " + host + "\nCookie: " + cookie + "\n\n";
  EXPECT_EQ(raw_http::send_raw(port, bare).status, 400) << "a head of bare LFs";
  EXPECT_EQ(raw_http::send_raw(port, head("POST", "/small") + "Transfer-Encoding: chunked\r\n\r\n5\nhello\n0\n\n").status,
            400)
      << "a chunk's line ending in a bare LF";
  EXPECT_EQ(runs, 0);

  // A head of exactly 64 KiB, its blank line included, is read; one byte more is not.
  const std::string start = head("GET", "/nothing") + "Connection: close\r\nX-Pad: ";
  const std::string full = start + std::string(64 * 1024 - start.size() - 4, 'p') + "\r\n\r\n";
  ASSERT_EQ(full.size(), 65536u);
  EXPECT_EQ(raw_http::send_raw(port, full).status, 404);
  EXPECT_EQ(raw_http::send_raw(port, full.substr(0, start.size()) + "p" + full.substr(start.size())).status, 431);
  // The same head with one Content-Length reaches the handler.
  EXPECT_EQ(raw_http::send_raw(port, head("POST", "/small") + "Content-Length: 5\r\nConnection: close\r\n\r\nhello")
                .body,
            "5");
}

TEST_F(LocalServerTest, a_body_over_the_limit_answers_413_with_the_security_headers_without_the_handler) {
  struct Row {
    std::string name;
    std::string target;
    std::string framing;  // header lines
    std::string body;     // what the client sends before reading
  };
  const std::string mib(1024 * 1024, 'b');
  const std::vector<Row> rows = {
      {"1 MiB by length to a 64 KiB route", "/small", "Content-Length: 1048576\r\n", mib},
      {"100 MiB declared, little sent", "/small", "Content-Length: 104857600\r\n", "abc"},
      {"1 MiB chunked to a 64 KiB route", "/small", "Transfer-Encoding: chunked\r\n", chunked(1024 * 1024)},
      {"3 MiB by length to the default route", "/default", "Content-Length: 3145728\r\n", "abc"},
      {"100 MiB by length to the fallback", "/no/such/path", "Content-Length: 104857600\r\n", "abc"},
      {"3 MiB chunked to the fallback", "/no/such/path", "Transfer-Encoding: chunked\r\n", chunked(3 << 20)},
  };
  for (const auto& row : rows) {
    auto reply = raw_http::send_raw(port, head("POST", row.target) + row.framing + "\r\n" + row.body);
    EXPECT_EQ(reply.status, 413) << row.name;
    EXPECT_EQ(reply.header("x-content-type-options"), "nosniff") << row.name;
    EXPECT_TRUE(reply.header("content-security-policy")) << row.name;
  }
  EXPECT_EQ(runs, 0);

  // Within the limits the whole body arrives.
  const std::string within(kSmallLimit, 'w');
  EXPECT_EQ(raw_http::send(port, "POST", "/small", {{"Host", host}, {"Cookie", cookie}}, within).body,
            std::to_string(kSmallLimit));
  const std::string big(3 << 19, 'd');  // 1.5 MiB, under the default 2 MiB
  EXPECT_EQ(raw_http::send(port, "POST", "/default", {{"Host", host}, {"Cookie", cookie}}, big).body,
            std::to_string(big.size()));
}

TEST_F(LocalServerTest, the_guard_answers_on_the_head_and_reads_no_body) {
  // No cookie, a body announced but never sent: the refusal comes at once, and
  // the connection ends within the short linger, not a body time limit.
  int fd = raw_http::connect_to(port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(raw_http::send_all(fd, "POST /small HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 1000000\r\n\r\n"));
  const auto began = std::chrono::steady_clock::now();
  auto reply = raw_http::parse(raw_http::read_all(fd));
  const auto took = std::chrono::steady_clock::now() - began;
  ::close(fd);
  EXPECT_EQ(reply.status, 403);
  EXPECT_LT(took, 8s);
  EXPECT_EQ(runs, 0);
}

TEST_F(LocalServerTest, a_refused_request_ends_its_connection_and_what_came_after_it_goes_unanswered) {
  struct Row {
    const char* name;
    std::string first;
  };
  const std::vector<Row> rows = {
      {"no cookie", "GET /x HTTP/1.1\r\nHost: " + host + "\r\n\r\n"},
      {"from another origin", head("POST", "/small") + "Origin: null\r\nContent-Length: 5\r\n\r\nhello"},
      {"a bad head", "GET /x HTTP/1.1\r\nHost: " + host + "\r\nBad Header\r\n\r\n"},
  };
  for (const auto& row : rows) {
    int fd = raw_http::connect_to(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(raw_http::send_all(fd, row.first + head("GET", "/after") + "\r\n"));
    const std::string answers = raw_http::read_all(fd).bytes;
    ::close(fd);
    const auto reply = raw_http::parse(answers);
    EXPECT_GE(reply.status, 400) << row.name;
    EXPECT_EQ(reply.header("connection"), "close") << row.name;
    EXPECT_EQ(answers.find("HTTP/1.1", 1), std::string::npos) << row.name << ": one answer only";
  }
  EXPECT_EQ(runs, 0);
}

// Bytes from the peer up to the end of the first head.
std::string read_head_of(int fd) { return raw_http::read_head(fd).bytes; }

TEST_F(LocalServerTest, a_client_expecting_continue_gets_it_once_the_head_is_admitted) {
  // Admitted and within the limit: 100 Continue before any body byte is sent.
  int fd = raw_http::connect_to(port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(raw_http::send_all(
      fd, head("POST", "/small") + "Expect: 100-Continue\r\nContent-Length: 5\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(read_head_of(fd), "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_TRUE(raw_http::send_all(fd, "hello"));
  auto reply = raw_http::parse(raw_http::read_all(fd));
  ::close(fd);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "5");
  EXPECT_EQ(runs, 1);

  // Refused heads get their final answer at once; the body is never asked for.
  struct Row {
    std::string name;
    std::string request;
    int status;
  };
  const std::vector<Row> refused = {
      {"over the route's limit", head("POST", "/small") + "Content-Length: 1048576\r\n", 413},
      {"without the cookie", "POST /small HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 5\r\n", 403},
  };
  for (const auto& row : refused) {
    fd = raw_http::connect_to(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(raw_http::send_all(fd, row.request + "Expect: 100-continue\r\n\r\n"));
    auto answer = raw_http::parse(raw_http::read_all(fd));
    ::close(fd);
    EXPECT_EQ(answer.status, row.status) << row.name;
  }
  EXPECT_EQ(runs, 1);

  // An HTTP/1.0 client is never sent 100.
  std::string old = head("POST", "/small") + "Expect: 100-continue\r\nContent-Length: 5\r\n\r\nhello";
  old.replace(old.find("HTTP/1.1"), 8, "HTTP/1.0");
  auto answer = raw_http::send_raw(port, old);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "5");
}

// Whether the server has read all that the client of this connection sent:
// its socket's receive queue, as the kernel lists it, is empty (waits up to
// ten seconds).
bool read_by_server(int server_port, int client) {
  sockaddr_in mine{};
  socklen_t size = sizeof mine;
  if (::getsockname(client, reinterpret_cast<sockaddr*>(&mine), &size) != 0) return false;
  char ends[32];
  std::snprintf(ends, sizeof ends, ":%04X 0100007F:%04X", server_port, ntohs(mine.sin_port));
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    std::ifstream table("/proc/net/tcp");
    for (std::string line; std::getline(table, line);) {
      const auto at = line.find(ends);
      if (at == std::string::npos) continue;
      // "st tx_queue:rx_queue" follow the two addresses.
      std::istringstream rest(line.substr(at + std::strlen(ends)));
      std::string state, queues;
      rest >> state >> queues;
      if (queues.size() > 9 && std::stoul(queues.substr(9), nullptr, 16) == 0) return true;
    }
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST_F(LocalServerTest, idle_connections_give_way_to_new_ones_and_never_to_the_window) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_cur < 1024) {
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 1024);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur < 800) GTEST_SKIP() << "too few descriptors";
  const std::size_t budget = bridge::waiting_budget();
  // The window's connection, admitted once and kept.
  int window = raw_http::connect_to(port);
  ASSERT_GE(window, 0);
  ASSERT_TRUE(raw_http::send_all(window, head("GET", "/first") + "\r\n"));
  EXPECT_EQ(read_head_of(window).substr(0, 12), "HTTP/1.1 404");

  common::log::Capture log;
  // Each has sent the start of a head and waits with nothing more to read
  // (a refused request would end its connection, and one that sends nothing
  // reaches the server only after the kernel has held it for seconds).
  std::vector<int> idle;
  for (int i = 0; i < 300; ++i) {
    int fd = raw_http::connect_to(port);
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
    ASSERT_TRUE(raw_http::send_all(fd, "GET /x HTTP/1.1\r\nHost: " + host + "\r\n"));
    ASSERT_TRUE(read_by_server(port, fd)) << "connection " << i;
  }
  // The oldest gave way, in order, as newcomers came; the newest still wait.
  std::vector<bool> ended;
  for (int fd : idle) {
    char byte;
    ended.push_back(::recv(fd, &byte, 1, MSG_DONTWAIT) == 0);
  }
  const std::size_t gave_way = idle.size() - budget;
  for (std::size_t i = 0; i < idle.size(); ++i) EXPECT_EQ(ended[i], i < gave_way) << "connection " << i;

  // A newcomer is served at once, and so is the window's kept connection.
  EXPECT_EQ(status_of_a_plain_request(), 404);
  ASSERT_TRUE(raw_http::send_all(window, head("GET", "/second") + "Connection: close\r\n\r\n"));
  EXPECT_EQ(raw_http::parse(raw_http::read_all(window)).status, 404);
  ::close(window);
  for (int fd : idle) ::close(fd);
  int flood_lines = 0;
  for (const auto& event : log.events()) flood_lines += event.message.find("give way") != std::string::npos;
  EXPECT_EQ(flood_lines, 1) << "one line for the flood, not one a connection";
}

TEST_F(LocalServerTest, a_connection_that_sends_nothing_ends_within_seconds) {
  int fd = raw_http::connect_to(port);
  ASSERT_GE(fd, 0);
  const auto began = std::chrono::steady_clock::now();
  const auto ended = raw_http::read_all(fd, 30s);
  EXPECT_TRUE(ended.closed_with_no_answer()) << ended.how();
  const auto took = std::chrono::steady_clock::now() - began;
  ::close(fd);
  EXPECT_GT(took, 3s);
  // Room for a loaded machine, still well under the 30 s a head may take.
  EXPECT_LT(took, 20s);
}

TEST_F(LocalServerTest, accepting_survives_running_out_of_descriptors) {
  int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(waiting, 0);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  int highest = 0;
  for (int fd = 0; fd < 4096; ++fd)
    if (::fcntl(fd, F_GETFD) >= 0) highest = fd;
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(highest + 64);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  // The sanitizers need descriptors of their own the first time they meet
  // a type; the log line the server writes on running out is met here first.
  common::log::warn("tests", "out of descriptors on purpose");
  // Fill the descriptor table, then connect and send (a connection reaches
  // accept with its first bytes): the server's accept fails with EMFILE.
  std::vector<int> fillers;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(waiting, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_TRUE(raw_http::send_all(waiting, head("GET", "/after") + "Connection: close\r\n\r\n"));
  std::this_thread::sleep_for(400ms);
  for (int fd : fillers) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  auto reply = raw_http::parse(raw_http::read_all(waiting));
  ::close(waiting);
  EXPECT_EQ(reply.status, 404);
  EXPECT_EQ(status_of_a_plain_request(), 404);
}

// The server writes answer heads itself; they are the bytes Beast writes for
// the same message, body and all.
TEST(AnswerHead, is_what_beast_writes_for_the_same_answer) {
  namespace bhttp = boost::beast::http;
  const auto beast_bytes = [](const http::Response& response, unsigned version, bool keep_alive) {
    bhttp::response<bhttp::string_body> message;
    message.version(version);
    message.result(static_cast<unsigned>(response.status));
    for (const auto& [name, value] : response.headers.all()) message.insert(name, value);
    message.body() = response.body;
    message.set(bhttp::field::content_length, std::to_string(response.body.size()));
    message.keep_alive(keep_alive);
    std::ostringstream out;
    out << message;
    return out.str();
  };
  http::Response page = http::Response::html("<!doctype html><p>gone</p>", 404);
  page.headers.set("cache-control", "no-store");
  page.headers.set("x-request-id", "0f0e-11");
  page.headers.set("Content-Security-Policy", "default-src 'self'");
  http::Response unknown = http::Response::text(299, "odd");
  unknown.headers.add("x-twice", "a");
  unknown.headers.add("x-twice", "b");
  const struct {
    std::string name;
    http::Response response;
    unsigned version;
    bool keep_alive;
  } cases[] = {
      {"a page kept open", page, 11, true},
      {"a page, then close", page, 11, false},
      {"HTTP/1.0 kept open", page, 10, true},
      {"HTTP/1.0, then close", page, 10, false},
      {"a refusal", http::Response::empty(403), 11, true},
      {"a bad head", http::Response::empty(400), 11, false},
      {"a redirect", http::Response::redirect("/login?back=/a b"), 11, true},
      {"too large", http::Response::text(413, "Payload Too Large"), 11, false},
      {"a status without a name", unknown, 11, true},
      {"a teapot", http::Response::empty(418), 11, true},
  };
  for (const auto& c : cases) {
    std::string head = "left over";
    ASSERT_TRUE(bridge::write_answer_head(head, c.response, c.version, c.keep_alive)) << c.name;
    EXPECT_EQ(head + c.response.body, beast_bytes(c.response, c.version, c.keep_alive)) << c.name;
  }

  // Answers with framing of their own are left to Beast.
  for (const std::string name : {"Content-Length", "connection", "Transfer-Encoding"}) {
    http::Response framed = http::Response::text(200, "x");
    framed.headers.set(name, "1");
    std::string head = "kept";
    EXPECT_FALSE(bridge::write_answer_head(head, framed, 11, true)) << name;
    EXPECT_EQ(head, "kept");
  }
}

TEST_F(LocalServerTest, every_socket_is_close_on_exec) {
  int fd = raw_http::connect_to(port);  // the client side is close-on-exec too
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(raw_http::send_all(fd, head("GET", "/kept")));
  std::this_thread::sleep_for(200ms);
  int sockets = 0;
  DIR* dir = ::opendir("/proc/self/fd");
  ASSERT_NE(dir, nullptr);
  while (auto* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    char target[256] = {};
    const std::string link = "/proc/self/fd/" + name;
    if (::readlink(link.c_str(), target, sizeof target - 1) <= 0) continue;
    if (!std::string_view(target).starts_with("socket:")) continue;
    ++sockets;
    std::ifstream info("/proc/self/fdinfo/" + name);
    std::string line;
    while (std::getline(info, line)) {
      if (!line.starts_with("flags:")) continue;
      const unsigned long flags = std::stoul(line.substr(6), nullptr, 8);
      EXPECT_TRUE(flags & O_CLOEXEC) << "descriptor " << name;
    }
  }
  ::closedir(dir);
  ::close(fd);
  EXPECT_GE(sockets, 3);  // listening, accepted, client
}

// Which connection gives way to a newcomer: only one whose task waits with
// nothing in hand (idle), the oldest of those with nothing to read, else
// the oldest idle one; none when no one is idle.
TEST(WaitingRoom, only_an_idle_connection_gives_way_and_one_with_nothing_to_read_first) {
  struct Connection {
    bool idle;
    bool bytes_waiting;
  };
  struct Row {
    const char* name;
    std::vector<Connection> connections;  // oldest first
    int gives_way;                        // index, or -1 for none
  };
  const std::vector<Row> rows = {
      {"both idle and quiet", {{true, false}, {true, false}}, 0},
      {"the oldest is being read", {{false, false}, {true, false}}, 1},
      {"the oldest has bytes waiting", {{true, true}, {true, false}}, 1},
      {"both have bytes waiting", {{true, true}, {true, true}}, 0},
      {"only a busy one is quiet", {{false, false}, {true, true}}, 1},
      {"no one is idle", {{false, false}, {false, true}}, -1},
  };
  for (const auto& row : rows) {
    auto room = std::make_shared<bridge::WaitingRoom>(8);
    std::vector<std::unique_ptr<bridge::WaitingRoom::Place>> places;
    std::vector<std::array<int, 2>> pairs;
    for (const auto& connection : row.connections) {
      std::array<int, 2> pair{};
      ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()), 0);
      if (connection.bytes_waiting) {
        ASSERT_EQ(::send(pair[1], "G", 1, MSG_NOSIGNAL), 1);
      }
      bool gave_way = false;
      places.push_back(bridge::WaitingRoom::enter(room, pair[0], gave_way));
      EXPECT_FALSE(gave_way);
      if (connection.idle) places.back()->idle(true);
      pairs.push_back(pair);
    }
    EXPECT_EQ(room->drop_one(), row.gives_way >= 0) << row.name;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      char byte;
      const bool ended = ::recv(pairs[i][1], &byte, 1, MSG_DONTWAIT) == 0;
      EXPECT_EQ(ended, static_cast<int>(i) == row.gives_way) << row.name << ", connection " << i;
    }
    EXPECT_EQ(room->size(), pairs.size() - (row.gives_way >= 0 ? 1 : 0)) << row.name;
    places.clear();
    for (const auto& pair : pairs) {
      ::close(pair[0]);
      ::close(pair[1]);
    }
  }
}

}  // namespace
