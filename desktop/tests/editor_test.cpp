#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/minisign.hpp"
#include "core/runtime/runtime.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "desktop/editor.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop {
namespace {

namespace fs = std::filesystem;
using fakes::files::TempDir;

struct Entry {
  std::string name;
  std::string body;
  mode_t type = AE_IFREG;
  std::string link;  // for a symbolic link
  int perm = 0755;
};

Entry file(std::string name, std::string body, int perm = 0755) { return {std::move(name), std::move(body), AE_IFREG, "", perm}; }
Entry folder(std::string name) { return {std::move(name), "", AE_IFDIR, "", 0755}; }
Entry link(std::string name, std::string target) { return {std::move(name), "", AE_IFLNK, std::move(target), 0777}; }

std::string tar_gz(const std::vector<Entry>& entries) {
  struct archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  std::vector<char> buffer(4 << 20);
  size_t used = 0;
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  for (const auto& e : entries) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, e.perm);
    archive_entry_set_size(entry, static_cast<la_int64_t>(e.body.size()));
    if (!e.link.empty()) archive_entry_set_symlink(entry, e.link.c_str());
    archive_write_header(a, entry);
    if (!e.body.empty()) archive_write_data(a, e.body.data(), e.body.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return std::string(buffer.data(), used);
}

std::string base64(std::string_view text) { return common::minisign::encode_base64_text(text); }

// A feed and its archive on loopback, signed with a key made now.
struct Feed {
  fakes::ReleaseSigner signer;
  fakes::FakeWebService service;
  void publish(const std::string& archive, const fakes::ReleaseSigner& by) {
    service.set("GET", "/editor.tar.gz", fakes::FakeResponse{200, {}, archive});
    const std::string signature = base64(by.sign_bytes(archive, "editor"));
    service.set("GET", "/feed.json",
                fakes::FakeResponse::json(200, R"({"version":"2.0.0","platforms":{"linux-x86_64":{"url":")" +
                                                   service.base_url() + R"(editor.tar.gz","signature":")" + signature +
                                                   R"("}}})"));
  }
  EditorFeed feed() const { return {service.base_url() + "feed.json", base64(signer.key_file())}; }
};

std::string run_install(LocalEditor& editor) {
  core::Runtime runtime;
  auto result = runtime.run(editor.install());
  return result ? std::string("ok") : result.error();
}

TEST(EditorInstall, installs_a_signed_release_and_keeps_the_old_one_on_a_foreign_signature) {
  TempDir data;
  Feed feed;
  feed.publish(tar_gz({file("qorva-editor", "#!/bin/sh\n"), folder("lib"), file("lib/a.txt", "a", 0644)}),
               feed.signer);
  // Leftovers of an interrupted install go first.
  fs::create_directories(data / "editor.part" / "x");
  fs::create_directories(data / "editor.old" / "y");
  LocalEditor editor(data.path(), feed.feed());
  EXPECT_TRUE(editor.can_install());
  ASSERT_EQ(run_install(editor), "ok");
  EXPECT_TRUE(fs::is_regular_file(data / "editor" / "qorva-editor"));
  EXPECT_EQ(fakes::files::read_text(data / "editor" / "version.json"), R"({"version":"2.0.0"})");
  EXPECT_EQ(fakes::files::read_text(data / "editor" / "lib" / "a.txt"), "a");
  EXPECT_NE(fs::status(data / "editor" / "qorva-editor").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_FALSE(fs::exists(data / "editor.part"));
  EXPECT_FALSE(fs::exists(data / "editor.old"));

  fakes::ReleaseSigner stranger;
  feed.publish(tar_gz({file("qorva-editor", "other")}), stranger);
  const auto refused = run_install(editor);
  EXPECT_TRUE(refused.starts_with("the editor archive is not signed by us: ")) << refused;
  EXPECT_EQ(fakes::files::read_text(data / "editor" / "qorva-editor"), "#!/bin/sh\n");

  // The program in a sub-folder only: refused, the installed one untouched.
  feed.publish(tar_gz({folder("bin"), file("bin/qorva-editor", "x")}), feed.signer);
  EXPECT_EQ(run_install(editor), "the editor archive holds no qorva-editor");
  EXPECT_EQ(fakes::files::read_text(data / "editor" / "qorva-editor"), "#!/bin/sh\n");
}

TEST(EditorInstall, an_archive_cannot_write_outside_its_folder) {
  TempDir root;
  const fs::path data = root / "data";
  const fs::path outside = root / "outside";
  fs::create_directories(outside);
  Feed feed;
  LocalEditor editor(data, feed.feed());
  const std::vector<std::vector<Entry>> archives = {
      {link("escape", outside.string()), file("escape/planted", "bad"), file("qorva-editor", "x")},
      {file("../planted", "bad"), file("qorva-editor", "x")},
      {file((outside / "planted").string(), "bad"), file("qorva-editor", "x")},
  };
  for (const auto& entries : archives) {
    feed.publish(tar_gz(entries), feed.signer);
    const auto result = run_install(editor);
    EXPECT_TRUE(result.starts_with("unpacking the editor archive: ")) << result;
    EXPECT_FALSE(fs::exists(outside / "planted"));
    EXPECT_FALSE(fs::exists(root / "planted"));
    EXPECT_FALSE(fs::exists(data / "editor"));
  }
}

// Answers one request with a head announcing more than the limit, and
// records whether the client read on.
class BigAnnouncer {
 public:
  BigAnnouncer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 4);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 536870913\r\n\r\n";
      ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
      // Wait for the client to give up.
      while (::recv(client, buffer, sizeof buffer, 0) > 0) {
      }
      ::close(client);
    });
  }
  ~BigAnnouncer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.tar.gz"; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

TEST(EditorInstall, an_announced_length_over_512_MiB_stops_before_the_body) {
  TempDir data;
  Feed feed;
  BigAnnouncer big;
  feed.service.set("GET", "/feed.json",
                   fakes::FakeResponse::json(200, R"({"version":"2.0.0","platforms":{"linux-x86_64":{"url":")" +
                                                      big.url() + R"(","signature":"c2ln"}}})"));
  LocalEditor editor(data.path(), feed.feed());
  EXPECT_EQ(run_install(editor), "the editor archive is too large");
  EXPECT_FALSE(fs::exists(data / "editor"));
}

TEST(EditorFeed, names_what_the_feed_lacks) {
  const std::pair<std::string, std::string> rows[] = {
      {"not json", "the editor feed is not JSON"},
      {R"({"version":"1","platforms":{}})", "the editor feed has nothing for linux-x86_64"},
      {R"({"version":"1","platforms":{"linux-x86_64":"x"}})", "the editor feed has nothing for linux-x86_64"},
      {R"({"version":"","platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})", "the editor feed has no version"},
      {R"({"version":"1","platforms":{"linux-x86_64":{"signature":"s"}}})", "the editor feed has no address"},
      {R"({"version":"1","platforms":{"linux-x86_64":{"url":"u","signature":7}}})", "the editor feed has no signature"},
  };
  for (const auto& [text, message] : rows) {
    auto read = editor::read_feed(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error(), message);
  }
  auto ok = editor::read_feed(R"({"version":"2","platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->url, "u");
}

// Waits for the fake editor's record.
std::string recorded(const fs::path& file) {
  for (int i = 0; i < 200 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fakes::files::read_text(file);
}

TEST(EditorStart, starts_the_editor_beside_the_launcher_first_with_an_argument_list) {
  TempDir root;
  const fs::path record = root / "record.txt";
  ::setenv("FAKE_EDITOR_RECORD", record.c_str(), 1);
  LocalEditor none(root / "data", std::nullopt, root / "program");
  EXPECT_EQ(none.open_arena("a"), std::unexpected(core::ports::EditorError::Missing));
  EXPECT_FALSE(none.can_install());

  fs::create_directories(root / "data" / "editor");
  fs::create_symlink(FAKE_EDITOR, root / "data" / "editor" / "qorva-editor");
  LocalEditor editor(root / "data", std::nullopt, root / "program");
  ASSERT_TRUE(editor.open_arena("arena one; rm -rf /"));
  EXPECT_EQ(recorded(record), "--open-arena\narena one; rm -rf /\ncwd=" + (root / "data" / "editor").string() + "\n");
  fs::remove(record);

  fs::create_directories(root / "program" / "editor");
  fs::create_symlink(FAKE_EDITOR, root / "program" / "editor" / "qorva-editor");
  ASSERT_TRUE(editor.open_demo("/demos/a b.dem", 7, 76561198000000001ull, 2));
  EXPECT_EQ(recorded(record), "--import-demo\n/demos/a b.dem\n--round\n7\n--as\n76561198000000001\n--grenade\n2\ncwd=" +
                                  (root / "program" / "editor").string() + "\n");
  ::unsetenv("FAKE_EDITOR_RECORD");
}

}  // namespace
}  // namespace tovrin::desktop

namespace tovrin::desktop {
namespace {

// The game pages' editor button over the real adapter.
class EditorPage : public core::test_pages::SignedInPages {};

TEST_F(EditorPage, opening_an_arena_starts_the_editor_with_exactly_its_two_arguments) {
  const fs::path record = folder.path() / "record.txt";
  fs::create_directories(folder.path() / "data" / "editor");
  fs::create_symlink(FAKE_EDITOR, folder.path() / "data" / "editor" / "qorva-editor");
  *state = std::move(*state).with_editor(
      std::make_shared<LocalEditor>(folder.path() / "data", std::nullopt, folder.path() / "program"));
  serve();
  ::setenv("FAKE_EDITOR_RECORD", record.c_str(), 1);
  auto answer = post("/editor/open", "arena=mirage-a-site-7&next=%2Fdashboard");
  EXPECT_EQ(answer.status, 303);
  const auto lines = recorded(record);
  ::unsetenv("FAKE_EDITOR_RECORD");
  EXPECT_EQ(lines.substr(0, lines.find("cwd=")), "--open-arena\nmirage-a-site-7\n");
}

}  // namespace
}  // namespace tovrin::desktop
