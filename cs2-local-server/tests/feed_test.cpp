#include "cs2-local-server/feed.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

#include "contract/http/http.hpp"
#include "cs2-local-server/feed_http.hpp"
#include "cs2-local-server/unpack.hpp"
#include "temp_dir.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"

namespace cs2_local_server::feed {
namespace {

using testing::read_text;
using testing::TempDir;
using testing::write_text;
using tovrin::fakes::FakeWebService;
using tovrin::fakes::ReleaseSigner;
using Files = std::vector<std::pair<std::string, std::string>>;

const ReleaseSigner& signer() {
  static ReleaseSigner s;
  return s;
}

void make_zip(const fs::path& path, const Files& members) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, bytes] : members) {
    if (name.ends_with('/')) {
      zip_dir_add(z, name.c_str(), ZIP_FL_ENC_RAW);
      continue;
    }
    // libzip reads the bytes at zip_close, so they must outlive this loop.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// Members: name, bytes; a name ending "->x" is a symbolic link to x.
void make_tar_gz(const fs::path& path, const Files& members) {
  struct archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open_filename(a, path.c_str());
  for (const auto& [name, bytes] : members) {
    struct archive_entry* e = archive_entry_new();
    auto arrow = name.find("->");
    if (arrow != std::string::npos) {
      archive_entry_set_pathname(e, name.substr(0, arrow).c_str());
      archive_entry_set_filetype(e, AE_IFLNK);
      archive_entry_set_symlink(e, name.substr(arrow + 2).c_str());
    } else if (name.ends_with('/')) {
      archive_entry_set_pathname(e, name.c_str());
      archive_entry_set_filetype(e, AE_IFDIR);
      archive_entry_set_perm(e, 0755);
    } else {
      archive_entry_set_pathname(e, name.c_str());
      archive_entry_set_filetype(e, AE_IFREG);
      archive_entry_set_perm(e, 0644);
      archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    }
    archive_write_header(a, e);
    if (!bytes.empty()) archive_write_data(a, bytes.data(), bytes.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

std::string sha256_hex(const std::string& bytes) {
  unsigned char d[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  static const char* k = "0123456789abcdef";
  std::string out;
  for (auto c : d) out += {k[c >> 4], k[c & 15]};
  return out;
}

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

// A release of the plugin and Metamod, with knobs for every way it can be wrong.
struct Release {
  std::string channel = "stable";  // where the release is served
  std::string signed_channel = "stable";
  std::string manifest_channel = "stable";
  std::string served_archive_name = "qorva-1.0.0-linux.zip";
  std::string signed_archive_name = "qorva-1.0.0-linux.zip";
  bool legacy = false;
  bool bad_global = false;
  bool upper_sha = false;
  Files plugin_members;
  Files metamod_members = {{"addons/", ""},
                           {"addons/metamod/bin/linuxsteamrt64/metamod.2.cs2.so", "metamod library"},
                           {"addons/metamod/metamod.vdf", "vdf"}};
  std::string metamod_name = "mmsource-2.0.0-linux.tar.gz";

  Release() {
    plugin_members = {
        {"addons/metamod/qorva.vdf", "\"Metamod Plugin\" {}"},
        {"addons/qorva/bin/linuxsteamrt64/qorva.so", "plugin library"},
        {"addons/qorva/gamedata.json", "{\"revision\":3}"},
        {"addons/qorva/manifest.json", ""},
    };
  }

  std::string entry(const fs::path& file, const std::string& served, const std::string& signed_name,
                    const std::string& version) const {
    std::string sig = signer().sign(file, "file:" + signed_name + " version:" + version + " channel:" + signed_channel, legacy);
    if (bad_global) {
      auto last = sig.rfind('\n', sig.size() - 2);
      sig[last + 1] = sig[last + 1] == 'A' ? 'B' : 'A';
    }
    std::string sha = sha256_hex(read_text(file));
    if (upper_sha)
      for (auto& c : sha) c = static_cast<char>(std::toupper(c));
    return "{\"path\":" + json_string("files/" + served) + ",\"sha256\":\"" + sha + "\",\"signature\":" +
           json_string(sig) + "}";
  }

  // Writes the release into folder and serves it from the fake service.
  void publish(const fs::path& folder, FakeWebService& web) {
    fs::create_directories(folder);
    for (auto& [name, bytes] : plugin_members)
      if (name == "addons/qorva/manifest.json" && bytes.empty())
        bytes = "{\"version\":\"1.0.0\",\"channel\":\"" + manifest_channel +
                "\",\"platform\":\"linux\",\"metamod\":\"2.0.0 build 1\",\"gamedata_revision\":3}";
    make_zip(folder / served_archive_name, plugin_members);
    if (metamod_name.ends_with(".zip")) make_zip(folder / metamod_name, metamod_members);
    else make_tar_gz(folder / metamod_name, metamod_members);
    const std::string feed = "{\"version\":\"1.0.0\",\"archives\":{\"linux\":" +
                             entry(folder / served_archive_name, served_archive_name, signed_archive_name, "1.0.0") +
                             ",\"windows\":\"broken but never read\"},\"metamod\":{\"2.0.0\":{\"linux\":" +
                             entry(folder / metamod_name, metamod_name, metamod_name, "2.0.0") + "}}}";
    write_text(folder / "latest.json", feed);
    const std::string base = "/plugins/" + channel + "/";
    web.set_file("GET", base + "latest.json", 200, folder / "latest.json");
    web.set_file("GET", base + "files/" + served_archive_name, 200, folder / served_archive_name);
    web.set_file("GET", base + "files/" + metamod_name, 200, folder / metamod_name);
  }
};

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
