// The plugin feed's downloader against loopback HTTP servers: where it may
// go, which redirects it follows, its byte limit and its cancellation.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>

#include "cs2-local-server/feed_http.hpp"
#include "cs2-local-server/tests/temp_dir.hpp"
#include "desktop/local/tests/loopback.hpp"
#include "tests/fakes/fake_web_service.hpp"

namespace {

namespace fs = std::filesystem;
using cs2_local_server::feed::FetchError;
using cs2_local_server::feed::HttpFetch;
using tovrin::fakes::FakeResponse;
using tovrin::fakes::FakeWebService;

std::string message(const FetchError& e) { return e.kind == FetchError::Kind::Other ? e.text : "kind " + std::to_string(int(e.kind)); }

// Answers every connection with the same raw bytes, then closes it.
class RawServer {
 public:
  explicit RawServer(std::string answer) : answer_(std::move(answer)) {
    std::tie(fd_, port_) = tovrin::desktop::local::testing::bind_loopback();
    ::listen(fd_, 4);
    thread_ = std::thread([this] {
      for (;;) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0 || stop_) {
          if (c >= 0) ::close(c);
          return;
        }
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);
        (void)::send(c, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        ::close(c);
      }
    });
  }
  ~RawServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::uint16_t port() const { return port_; }

 private:
  std::string answer_;
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string base_of(std::uint16_t port) { return *HttpFetch::base_for("http://127.0.0.1:" + std::to_string(port), false); }

TEST(FeedDownload, stays_inside_the_feed_and_follows_only_its_own_redirects) {
  FakeWebService web;
  auto client = HttpFetch::client_for("1.2.3");
  ASSERT_TRUE(client);
  HttpFetch fetch(base_of(web.port()), client);
  const std::string folder = "/plugins/stable/";

  for (const std::string name : {"../x", "http://localhost:1/plugins/stable/x", "/other/x"}) {
    auto r = fetch.text(name, 1000);
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(message(r.error()), "not a path of release storage") << name;
  }

  web.set("GET", folder + "away",
          FakeResponse::empty(302).with_header("Location", "http://localhost:" + std::to_string(web.port()) + folder + "x"));
  auto away = fetch.text("away", 1000);
  ASSERT_FALSE(away);
  EXPECT_EQ(message(away.error()), "status 302");

  // r1 .. r6 each send on to the next; r7 is the file.
  for (int i = 1; i <= 6; ++i)
    web.set("GET", folder + "r" + std::to_string(i),
            FakeResponse::empty(302).with_header("Location", folder + "r" + std::to_string(i + 1)));
  web.set("GET", folder + "r7", FakeResponse{200, {}, "end", {}, {}});
  web.set("GET", folder + "r2", FakeResponse::empty(302).with_header("Location", folder + "r3"));
  auto six = fetch.text("r1", 1000);
  ASSERT_FALSE(six);
  EXPECT_EQ(message(six.error()), "status 302");
  auto five = fetch.text("r2", 1000);
  ASSERT_TRUE(five) << message(five.error());
  EXPECT_EQ(*five, "end");

  web.set("GET", folder + "gone", FakeResponse::empty(404));
  web.set("GET", folder + "broken", FakeResponse::empty(500));
  EXPECT_EQ(fetch.text("gone", 10).error().kind, FetchError::Kind::NotFound);
  EXPECT_EQ(message(fetch.text("broken", 10).error()), "status 500");
  web.set("GET", folder + "latin", FakeResponse{200, {}, "\xff\xfe", {}, {}});
  EXPECT_EQ(message(fetch.text("latin", 10).error()), "not text");

  auto request = web.requests();
  ASSERT_FALSE(request.empty());
  EXPECT_EQ(request.back().header("user-agent"), "qorva-launcher/1.2.3 (linux)");
}

TEST(FeedDownload, a_body_over_its_limit_leaves_no_file) {
  cs2_local_server::testing::TempDir dir;
  auto client = HttpFetch::client_for("1.2.3");
  RawServer raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1001, 'x'));
  HttpFetch fetch(base_of(raw.port()), client);
  const fs::path destination = dir / "file";
  auto r = fetch.file("file", destination, 1000);
  ASSERT_FALSE(r);
  EXPECT_EQ(message(r.error()), "larger than its limit");
  EXPECT_FALSE(fs::exists(destination));
  auto fits = fetch.file("file", destination, 1001);
  ASSERT_TRUE(fits) << message(fits.error());
  EXPECT_EQ(fs::file_size(destination), 1001u);
  // An existing destination is never written over.
  auto again = fetch.file("file", destination, 2000);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, FetchError::Kind::Io);

  FakeWebService web;
  web.set("GET", "/plugins/stable/big", FakeResponse{200, {}, std::string(2000, 'y'), {}, {}});
  HttpFetch announced(base_of(web.port()), client);
  EXPECT_EQ(message(announced.text("big", 1000).error()), "larger than its limit");
}

TEST(FeedDownload, a_shutdown_cancels_a_waiting_download) {
  cs2_local_server::testing::TempDir dir;
  FakeWebService web;
  FakeResponse stalled{200, {}, std::string(100, 'z'), {}, FakeResponse::Cut::StallBody};
  web.set("GET", "/plugins/stable/slow", stalled);
  std::atomic<bool> shut{false};
  HttpFetch fetch(base_of(web.port()), HttpFetch::client_for("1.2.3"), [&] { return shut.load(); });
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shut = true;
  });
  const fs::path destination = dir / "slow";
  auto r = fetch.file("slow", destination, 1000);
  later.join();
  ASSERT_FALSE(r);
  EXPECT_EQ(message(r.error()), "cancelled");
  EXPECT_FALSE(fs::exists(destination));
  web.stop();
}

}  // namespace
