#include "cs2-local-server/feed.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

#include "contract/http/http.hpp"
#include "cs2-local-server/feed_http.hpp"
#include "cs2-local-server/unpack.hpp"
#include "release_feed.hpp"
#include "temp_dir.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"

namespace cs2_local_server::feed {
namespace {

using testing::Files;
using testing::make_tar_gz;
using testing::make_zip;
using testing::read_text;
using testing::Release;
using testing::signer;
using testing::TempDir;
using testing::write_text;
using tovrin::fakes::FakeWebService;

struct FeedRun {
  TempDir dir;
  FakeWebService web;
  std::shared_ptr<const tovrin::contract::http::Client> client =
      *tovrin::contract::http::Client::create(tovrin::contract::http::Settings{});
  std::vector<PrepareStep> steps;

  std::expected<Installed, SetupCode> install(Release& release,
                                              cs2_server_link::Channel channel = cs2_server_link::Channel::Stable) {
    release.publish(dir / "release", web);
    auto base = HttpFetch::base_for(" http://127.0.0.1:" + std::to_string(web.port()) + "// ",
                                    channel == cs2_server_link::Channel::Nightly);
    HttpFetch fetch(*base, client);
    auto key = *FeedKey::parse(signer().key_file());
    return install_addons(fetch, key, ServerPlatform::Linux, channel, home(), [&](PrepareStep s) { steps.push_back(s); });
  }
  fs::path home() const { return dir / "server-stable"; }
};

TEST(FeedInstall, a_feed_signed_at_test_time_installs_as_new_and_then_stays_current) {
  FeedRun run;
  Release release;
  release.upper_sha = true;
  auto installed = run.install(release);
  ASSERT_TRUE(installed) << reason_code(installed.error());
  EXPECT_EQ(installed->kind, InstalledKind::New);
  EXPECT_EQ(installed->id.text(), "1.0.0-gd3");
  EXPECT_EQ(run.steps, (std::vector<PrepareStep>{PrepareStep::Download, PrepareStep::Verify, PrepareStep::Verify,
                                                 PrepareStep::Folder}));
  EXPECT_EQ(current_addons(ServerPlatform::Linux, run.home())->text(), "1.0.0-gd3");
  EXPECT_EQ(read_text(run.home() / "installed"), "1.0.0-gd3\n");
  EXPECT_EQ(read_text(run.home() / "addons/current"), "1.0.0-gd3\n");
  EXPECT_EQ(read_text(run.home() / "addons/1.0.0-gd3/addons/metamod/metamod.vdf"), "vdf");
  EXPECT_TRUE(fs::is_empty(run.home() / "downloads"));
  EXPECT_EQ(installed_plugin(run.home())->metamod, "2.0.0 build 1");

  run.web.clear_requests();
  auto again = run.install(release);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->kind, InstalledKind::Current);
  ASSERT_EQ(run.web.requests().size(), 1u);
  EXPECT_EQ(run.web.requests()[0].path, "/plugins/stable/latest.json");
}

TEST(FeedInstall, the_nightly_channel_installs_its_own_release) {
  FeedRun run;
  Release release;
  release.channel = release.signed_channel = release.manifest_channel = "nightly";
  auto installed = run.install(release, cs2_server_link::Channel::Nightly);
  ASSERT_TRUE(installed) << reason_code(installed.error());
  EXPECT_EQ(installed->kind, InstalledKind::New);
}

TEST(FeedInstall, refuses_what_the_signature_does_not_vouch_for) {
  struct Case {
    const char* name;
    std::function<void(Release&)> change;
    cs2_server_link::Channel channel = cs2_server_link::Channel::Stable;
    SetupCode expected = SetupCode::Signature;
  };
  const Case cases[] = {
      {"a signature for another channel",
       [](Release& r) {
         r.channel = "nightly";
         r.manifest_channel = "nightly";
       },
       cs2_server_link::Channel::Nightly},
      {"a manifest of another channel", [](Release& r) { r.manifest_channel = "nightly"; }},
      {"a file served under another name", [](Release& r) { r.served_archive_name = "qorva-2.0.0-linux.zip"; }},
      {"a legacy signature", [](Release& r) { r.legacy = true; }},
      {"a bad global signature", [](Release& r) { r.bad_global = true; }},
      {"a fifth plugin member", [](Release& r) { r.plugin_members.push_back({"addons/qorva/extra.txt", "x"}); }},
      {"a plugin member in another case",
       [](Release& r) { r.plugin_members[0].first = "addons/metamod/QORVA.vdf"; }},
      {"a package member outside addons", [](Release& r) { r.metamod_members.push_back({"metamod/x", "x"}); }},
      {"a package member climbing out", [](Release& r) { r.metamod_members.push_back({"addons/../../x", "x"}); }},
      {"a package member in the plugin's folder",
       [](Release& r) { r.metamod_members.push_back({"addons/QORVA/extra.txt", "x"}); }},
      {"a package member replacing a plugin file",
       [](Release& r) { r.metamod_members.push_back({"addons/metamod/qorva.vdf", "x"}); }},
      {"a package link", [](Release& r) { r.metamod_members.push_back({"addons/metamod/l->/etc", ""}); }},
      {"a zip package member outside", [](Release& r) {
         r.metamod_name = "mmsource-2.0.0-linux.zip";
         r.metamod_members.push_back({"../escape.txt", "x"});
       }},
      {"a package of another kind", [](Release& r) { r.metamod_name = "mmsource-2.0.0-linux.7z"; }},
  };
  for (const auto& c : cases) {
    FeedRun run;
    Release release;
    c.change(release);
    auto result = run.install(release, c.channel);
    if (result) {
      ADD_FAILURE() << c.name << " was installed";
      continue;
    }
    EXPECT_EQ(result.error(), c.expected) << c.name << ": " << reason_code(result.error());
    EXPECT_FALSE(current_addons(ServerPlatform::Linux, run.home())) << c.name;
    EXPECT_FALSE(fs::exists(run.dir / "escape.txt")) << c.name;
    EXPECT_FALSE(fs::exists(run.dir / "x")) << c.name;
  }
}

TEST(FeedInstall, a_missing_feed_is_no_release_and_a_dead_server_offline) {
  FeedRun run;
  auto key = *FeedKey::parse(signer().key_line());
  HttpFetch fetch(*HttpFetch::base_for("http://127.0.0.1:" + std::to_string(run.web.port()), false), run.client);
  EXPECT_EQ(install_addons(fetch, key, ServerPlatform::Linux, cs2_server_link::Channel::Stable, run.home(), {}).error(),
            SetupCode::NoRelease);
  const auto port = run.web.port();
  run.web.stop();
  HttpFetch dead(*HttpFetch::base_for("http://127.0.0.1:" + std::to_string(port), false), run.client);
  EXPECT_EQ(install_addons(dead, key, ServerPlatform::Linux, cs2_server_link::Channel::Stable, run.home(), {}).error(),
            SetupCode::Offline);
}

TEST(FeedNames, ids_paths_and_package_names) {
  EXPECT_FALSE(AddonsId::parse("1.0.0-gd012"));
  EXPECT_FALSE(AddonsId::parse("1.0.0-gd"));
  EXPECT_FALSE(AddonsId::parse("v1.0.0-gd1"));
  EXPECT_FALSE(AddonsId::parse("1.0.0-gd4294967296"));
  auto odd = *AddonsId::parse("1.0.0-gd5-gd7");
  EXPECT_EQ(odd.version.text(), "1.0.0-gd5");
  EXPECT_EQ(odd.revision, 7u);
  EXPECT_LT(*AddonsId::parse("1.0.0-rc.1-gd9"), *AddonsId::parse("1.0.0-gd1"));
  EXPECT_LT(*AddonsId::parse("1.0.0-gd1"), *AddonsId::parse("1.0.0-gd2"));
  EXPECT_LT(*AddonsId::parse("1.2.0-gd9"), *AddonsId::parse("1.10.0-gd0"));

  for (const char* bad : {"", "/a", "a//b", "a/../b", "a b", "a/"}) EXPECT_FALSE(path_rule(bad)) << bad;
  EXPECT_TRUE(path_rule("files/qorva-1.0.0+b_1.zip"));

  for (const char* bad : {"addons/metamod/con.txt", "addons/metamod/LPT1", "addons/metamod/aux .cfg",
                          "addons/metamod/name.", "addons/metamod/name ", "metamod/x", "addons/a:b", "addons/a\\b",
                          "addons//x", "addons/QORVA/extra.txt"})
    EXPECT_FALSE(package_name(bad, false)) << bad;
  for (const char* good : {"addons/metamod/COM0", "addons/metamod/COM10", "addons/metamod/COM"})
    EXPECT_TRUE(package_name(good, false)) << good;
  EXPECT_FALSE(package_name("addons", false));
  EXPECT_EQ(*package_name("addons/", true), "addons");
  EXPECT_FALSE(zip_name("\xff"));
}

TEST(FeedUnpack, limits_per_file_and_per_run) {
  TempDir dir;
  std::string data(1000, 'x');
  auto reader_of = [&](std::size_t size) {
    auto left = std::make_shared<std::size_t>(size);
    return [left, &data](void* out, std::uint64_t n) -> std::int64_t {
      std::size_t k = std::min<std::size_t>({*left, static_cast<std::size_t>(n), data.size()});
      memcpy(out, data.data(), k);
      *left -= k;
      return static_cast<std::int64_t>(k);
    };
  };
  UnpackLimits limits{1000, 1500};
  EXPECT_TRUE(unpack_file(reader_of(1000), dir / "a", limits));
  EXPECT_EQ(limits.remaining, 500u);
  EXPECT_EQ(unpack_file(reader_of(501), dir / "b", limits).error(), SetupCode::Signature);
  UnpackLimits fresh{1000, 5000};
  EXPECT_EQ(unpack_file(reader_of(1001), dir / "c", fresh).error(), SetupCode::Signature);
  EXPECT_EQ(unpack_file(reader_of(1), dir / "a", fresh).error(), SetupCode::Signature);  // never overwrites
}

TEST(FeedFetch, names_stay_inside_the_plugin_folder) {
  auto client = *tovrin::contract::http::Client::create({});
  EXPECT_FALSE(HttpFetch::base_for("ftp://x", false));
  EXPECT_FALSE(HttpFetch::base_for("", false));
  HttpFetch fetch(*HttpFetch::base_for("https://cdn.test/rel/", true), client);
  EXPECT_EQ(*fetch.url("latest.json"), "https://cdn.test/rel/plugins/nightly/latest.json");
  EXPECT_FALSE(fetch.url("../stable/latest.json"));
  EXPECT_FALSE(fetch.url("//other.test/x"));
  EXPECT_FALSE(fetch.url("https://other.test/plugins/nightly/x"));
}

}  // namespace
}  // namespace cs2_local_server::feed
