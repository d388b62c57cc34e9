#include "desktop/updates/shell_updates.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/log.hpp"
#include "common/minisign.hpp"
#include "common/private_file.hpp"
#include "core/runtime/runtime.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/tls_front.hpp"

namespace tovrin::desktop::updates {
namespace {

using fakes::FakeResponse;
using namespace std::chrono_literals;

template <class F>
bool eventually(F done, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

class Updates : public ::testing::Test {
 protected:
  fakes::FakeWebService service;
  fakes::TlsFront tls{service.port()};
  fakes::ReleaseSigner signer;
  fakes::files::TempDir dir;
  core::Runtime runtime;
  common::log::Capture log;
  std::atomic<int> restarts{0};
  std::atomic<int> stops{0};
  const std::string program_bytes = "the running program";

  void SetUp() override { fakes::files::write_text(dir / "tovrin-launcher", program_bytes); }

  Settings settings() {
    Settings s;
    s.current_version = "0.2.0-staging.127";
    s.public_key = common::minisign::encode_base64_text(signer.key_file());
    s.program_file = dir / "tovrin-launcher";
    s.ca_file = tls.ca_file().string();
    s.feed_timeout = 2s;
    s.download_timeout = 5s;
    s.before_install = [this] { ++stops; };
    s.restart = [this] { ++restarts; };
    return s;
  }

  std::string url(std::string_view path) { return tls.base_url() + std::string(path.substr(1)); }

  // A feed offering version with a package whose signature was made by `by`.
  void offer(std::string_view version, std::string_view package, const fakes::ReleaseSigner& by,
             std::string_view comment = "timestamp:1") {
    auto signature = common::minisign::encode_base64_text(by.sign_bytes(package, comment));
    service.set("GET", "/latest.json",
                FakeResponse::json(200, std::string(R"({"version":")") + std::string(version) +
                                            R"(","platforms":{"linux-x86_64":{"url":")" + url("/pkg") +
                                            R"(","signature":")" + signature + R"("}}})"));
    service.set("GET", "/pkg", FakeResponse{200, {{"Content-Type", "application/octet-stream"}}, std::string(package)});
  }

  std::shared_ptr<ShellUpdates> started(Settings s) {
    auto updates = ShellUpdates::start(runtime, url("/latest.json"), std::move(s));
    EXPECT_TRUE(eventually([&] { return !service.requests().empty(); }));
    return updates;
  }

  std::string program() { return *common::read_file(dir / "tovrin-launcher"); }
};

TEST_F(Updates, a_signed_feed_offers_its_version_and_the_install_replaces_the_program) {
  offer("v0.3.0", "the new program", signer, "timestamp:1\tversion:0.3.0");
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  EXPECT_EQ(updates->available(), "0.3.0");
  EXPECT_TRUE(log.contains("update available"));
  EXPECT_EQ(service.requests().front().header("Accept"), "application/json");

  EXPECT_TRUE(updates->install().has_value());
  ASSERT_TRUE(eventually([&] { return restarts.load() == 1; }));
  EXPECT_EQ(program(), "the new program");
  struct stat st{};
  ASSERT_EQ(::stat((dir / "tovrin-launcher").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_EQ(stops.load(), 1);
  EXPECT_TRUE(std::holds_alternative<Installing>(updates->progress()));
  EXPECT_TRUE(log.contains("update installed; restarting"));
  // Nothing but the program is left in its folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(Updates, a_bad_signature_never_reaches_installing_and_leaves_the_program) {
  fakes::ReleaseSigner stranger;
  offer("0.3.0", "a tampered program", stranger);
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  EXPECT_TRUE(updates->install().has_value());
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); }));
  EXPECT_TRUE(log.contains("update install failed"));
  EXPECT_EQ(stops.load(), 0);
  EXPECT_EQ(restarts.load(), 0);
  EXPECT_EQ(program(), program_bytes);
  updates->clear_failure();
  EXPECT_TRUE(std::holds_alternative<Idle>(updates->progress()));
}

TEST_F(Updates, a_signature_for_another_version_fails_the_install) {
  offer("0.3.0", "the new program", signer, "timestamp:1\tversion:0.2.9");
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  (void)updates->install();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); }));
  EXPECT_EQ(program(), program_bytes);
}

TEST_F(Updates, a_package_over_the_size_cap_fails_the_install) {
  offer("0.3.0", std::string(4096, 'x'), signer);
  auto s = settings();
  s.download_max_bytes = 1024;
  auto updates = started(std::move(s));
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  (void)updates->install();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<Failed>(updates->progress()); }));
  EXPECT_EQ(program(), program_bytes);
}

TEST_F(Updates, install_refuses_without_an_offer_and_while_one_runs) {
  service.set("GET", "/latest.json", FakeResponse::empty(204));
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return !service.requests().empty(); }));
  EXPECT_EQ(updates->install().error(), kNoUpdate);

  offer("0.3.0", "pkg", signer);
  FakeResponse stall{200, {}, "pkg"};
  stall.cut = FakeResponse::Cut::StallBody;
  service.set("GET", "/pkg", stall);
  updates->check_now();
  ASSERT_EQ(updates->available(), "0.3.0");
  EXPECT_TRUE(updates->install().has_value());
  auto progress = updates->progress();
  auto* downloading = std::get_if<Downloading>(&progress);
  ASSERT_NE(downloading, nullptr);
  EXPECT_EQ(downloading->received, 0u);
  EXPECT_EQ(downloading->total, std::nullopt);
  EXPECT_EQ(updates->install().error(), kAlreadyInstalling);
  updates->clear_failure();
  EXPECT_TRUE(std::holds_alternative<Downloading>(updates->progress()));
}

TEST_F(Updates, an_answer_204_clears_an_earlier_offer) {
  offer("0.3.0", "pkg", signer);
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  service.set("GET", "/latest.json", FakeResponse::empty(204));
  updates->check_now();
  EXPECT_EQ(updates->available(), std::nullopt);
}

TEST_F(Updates, a_failed_check_keeps_the_earlier_offer) {
  offer("0.3.0", "pkg", signer);
  auto updates = started(settings());
  ASSERT_TRUE(eventually([&] { return updates->available().has_value(); }));
  service.set("GET", "/latest.json", FakeResponse::json(500, "{}"));
  updates->check_now();
  EXPECT_EQ(updates->available(), "0.3.0");
  EXPECT_TRUE(log.contains("update check failed"));
}

TEST_F(Updates, a_feed_that_never_answers_fails_within_the_time_limit) {
  FakeResponse stall = FakeResponse::json(200, "{}");
  stall.cut = FakeResponse::Cut::Stall;
  service.set("GET", "/latest.json", stall);
  auto s = settings();
  s.feed_timeout = 500ms;
  auto stalled = ShellUpdates::start(runtime, url("/latest.json"), s);
  const auto begun = std::chrono::steady_clock::now();
  stalled->check_now();
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s);
  EXPECT_TRUE(log.contains("update check failed"));
}

TEST_F(Updates, a_plain_http_feed_is_refused_without_a_request) {
  auto updates = ShellUpdates::start(runtime, service.base_url() + "latest.json", settings());
  ASSERT_TRUE(eventually([&] { return log.contains("update check failed"); }));
  bool named_https = false;
  for (const auto& e : log.events())
    if (e.message == "update check failed")
      for (const auto& [k, v] : e.fields) named_https |= k == "error" && v.find("https") != std::string::npos;
  EXPECT_TRUE(named_https);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(updates->available(), std::nullopt);
}

TEST_F(Updates, without_a_usable_address_updates_are_off) {
  for (std::optional<std::string> address : {std::optional<std::string>{}, std::optional<std::string>{"not a url"}}) {
    auto updates = ShellUpdates::start(runtime, address, settings());
    updates->check_now();
    EXPECT_EQ(updates->available(), std::nullopt);
    EXPECT_EQ(updates->install().error(), kUpdatesOff);
    EXPECT_TRUE(std::holds_alternative<Idle>(updates->progress()));
  }
  EXPECT_TRUE(log.contains("the update address is not a URL; updates are off"));
  EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace tovrin::desktop::updates
