// The development build's page server ended by SIGTERM while it works: a
// download from a slow replay host (the development service in this
// process, its replay host paced), a demo read that takes long, and calls
// the service takes and never answers. It ends at once with status 0,
// leaves nothing half-written, and the next start continues the download
// where it stopped or reads the demo again.
#include <gtest/gtest.h>

#include <zstd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/json.hpp"
#include "core/tests/env_guard.hpp"
#include "tests/e2e/development_pages.hpp"
#include "tests/fakes/dev_service.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace {

namespace fakes = tovrin::fakes;
namespace fs = std::filesystem;
using namespace tovrin::e2e;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The sample Valve match, whose demo the development service's replay host serves.
constexpr std::string_view kValveMatch = "12345678-1234-4234-8234-123456789abd";
// What the runtime's end says when it waited out its bound for blocking
// work that did not heed the end: an end at once never says it. (Its time
// would measure the machine: a loaded one takes seconds for an end that
// heeds, and one that waits out the bound ends in 4 s.)
constexpr std::string_view kOverdue = "blocking work did not end in time after the end was asked for";

// What the language registry's refresh logs when its request failed: a
// request the end stopped is not logged, one it waited out until its time
// limit is.
constexpr std::string_view kRegistryFailed = "reading the language registry failed";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files an interrupted atomic write leaves ("<name>.tmp-<pid>...") anywhere below.
std::vector<std::string> leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().find(".tmp-") != std::string::npos) found.push_back(it->path().string());
  return found;
}

// A zstd demo that takes the reader many seconds: the head of a CS2 demo,
// then empty packets of two ticks in turn up to `size` bytes, each one a
// command the parser takes in (kilobytes on the disk).
void write_slow_demo(const fs::path& path, std::uint64_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> z(ZSTD_createCCtx(), &ZSTD_freeCCtx);
  ZSTD_CCtx_setParameter(z.get(), ZSTD_c_compressionLevel, 1);
  std::string piece(std::string_view("PBDEMS2\0\0\0\0\0\0\0\0\0", 16));
  std::string packets;
  while (packets.size() < (1u << 20)) packets += std::string_view("\x07\x00\x00\x07\x01\x00", 6);
  std::vector<char> packed(ZSTD_CStreamOutSize());
  std::uint64_t written = 0;
  for (bool last = false; !last;) {
    if (written > 0) piece = packets.substr(0, std::min<std::uint64_t>(packets.size(), size - written));
    written += piece.size();
    last = written >= size;
    ZSTD_inBuffer in{piece.data(), piece.size(), 0};
    for (bool done = false; !done;) {
      ZSTD_outBuffer o{packed.data(), packed.size(), 0};
      const std::size_t left = ZSTD_compressStream2(z.get(), &o, &in, last ? ZSTD_e_end : ZSTD_e_continue);
      out.write(packed.data(), static_cast<std::streamsize>(o.pos));
      done = last ? left == 0 : in.pos == in.size;
    }
  }
}

class PageServerEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("XDG_STATE_HOME", (dir / "state").c_str())
        .set("TOVRIN_API_URL", base().c_str())
        .set("TOVRIN_APP_URL", base().c_str())
        .set("TOVRIN_DATA_DIR", data().c_str())
        .set("TOVRIN_REPLAY_PORT", std::to_string(service.replay_port()).c_str())
        .set("TOVRIN_LOG", "debug")
        .set("LANGUAGE", nullptr)
        .set("LC_ALL", nullptr)
        .set("LC_MESSAGES", nullptr)
        .set("LANG", nullptr);
  }
  static fakes::DevService::Options options() {
    fakes::DevService::Options o;
#ifdef TOVRIN_DEV_MATCH
    o.demo = TOVRIN_DEV_MATCH;
#endif
    return o;
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(service.port()); }
  fs::path data() const { return dir / "data"; }
  fs::path log(int run) const { return dir / ("page-server-" + std::to_string(run) + ".log"); }

  // SIGTERM, then how it ended and how long that took.
  static std::pair<std::string, Clock::duration> terminate(PageServer& pages) {
    const auto asked = Clock::now();
    pages.process.terminate();
    const auto how = pages.process.end_within(120s);
    return {how.value_or("still running after 120 s"), Clock::now() - asked};
  }
  static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

  // The status the match list polls, once `seen` holds of it (up to 120 s);
  // the last one read otherwise.
  template <class Seen>
  static std::string status_once(PageServer& pages, Seen seen) {
    std::string last;
    for (const auto until = Clock::now() + 120s; Clock::now() < until;) {
      last = pages.get("/dashboard/matches/status").body;
      if (seen(last)) return last;
      std::this_thread::sleep_for(50ms);
    }
    return last;
  }

  fakes::files::TempDir dir;
  fakes::DevService service{options()};
  EnvGuard env;
};

TEST_F(PageServerEnd, sigterm_during_a_slow_download_ends_at_once_and_the_next_start_continues_it) {
#ifndef TOVRIN_DEV_MATCH
  GTEST_SKIP() << "no sample match demo of megabytes in this build: the download would end before the signal";
#endif
  // About a minute for the sample match's megabytes, as a slow host serves them.
  service.replay().pace(200'000);
  const fs::path downloads = data() / "matches" / "downloads";
  auto press_download = [](PageServer& pages) {
    auto [list, _] = pages.visit("/dashboard/matches");
    auto offered = forms(list.body, "/dashboard/matches/download");
    std::erase_if(offered, [](const Form& f) { return f.field("match") != kValveMatch; });
    ASSERT_EQ(offered.size(), 1u) << "no download offered for the sample Valve match";
    ASSERT_EQ(pages.post(offered[0].action, offered[0].body()).status, 303);
  };
  std::uintmax_t kept = 0;
  fs::path part;
  {
    PageServer pages(log(1));
    ASSERT_NO_FATAL_FAILURE(sign_in(pages, base(), service.port()));
    ASSERT_NO_FATAL_FAILURE(press_download(pages));
    const auto status = status_once(pages, [](const std::string& s) {
      return s.find("\"phase\":\"downloading\"") != std::string::npos && s.find("\"received\":0,") == std::string::npos;
    });
    ASSERT_NE(status.find("\"phase\":\"downloading\""), std::string::npos) << status;
    const auto [how, took] = terminate(pages);
    EXPECT_EQ(how, "exited with 0") << read_file(log(1));
    EXPECT_EQ(read_file(log(1)).find(kOverdue), std::string::npos) << "the end during the download waited out blocking work";
    std::printf("SIGTERM to exit during a download at 200 KB/s: %.2f s\n", seconds(took));
  }
  // What came is kept, with its meta file whole; no temporary is left.
  for (const auto& entry : fs::directory_iterator(downloads))
    if (entry.path().extension() == ".part") part = entry.path();
  ASSERT_FALSE(part.empty()) << "no partial download kept";
  kept = fs::file_size(part);
  EXPECT_GT(kept, 0u);
  // "valve-<game id>.dem.bz2.part" beside "valve-<game id>.json".
  const std::string name = part.filename().string();
  const fs::path meta = downloads / (name.substr(0, name.find('.')) + ".json");
  const auto parsed = common::json::parse(read_file(meta));
  ASSERT_TRUE(parsed && parsed->find("url")) << meta << ": " << read_file(meta);
  EXPECT_TRUE(leftovers(data()).empty()) << leftovers(data())[0];

  // The next start offers the download again and continues it with a range.
  PageServer again(log(2));
  ASSERT_NO_FATAL_FAILURE(put_off_setup(again));
  const auto asked_before = service.replay().requests().size();
  ASSERT_NO_FATAL_FAILURE(press_download(again));
  const auto status = status_once(again, [&](const std::string&) { return service.replay().requests().size() > asked_before; });
  const auto asked = service.replay().requests();
  ASSERT_GT(asked.size(), asked_before) << "the replay host was not asked again: " << status;
  EXPECT_EQ(asked.back().header("range"), "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(asked.back().header("if-range"), "\"demo-1\"");
  const auto [how, took] = terminate(again);
  EXPECT_EQ(how, "exited with 0") << read_file(log(2));
  EXPECT_EQ(read_file(log(2)).find(kOverdue), std::string::npos)
      << "the end during the continued download waited out blocking work";
  std::printf("SIGTERM to exit during the continued download: %.2f s\n", seconds(took));
}

TEST_F(PageServerEnd, sigterm_during_a_demo_read_ends_at_once_and_the_next_start_reads_the_demo_again) {
  // A match folder that the index does not know, holding a copy of a demo:
  // a match to read again, at the next look for demos.
  const std::string id = "0123456789abcdef0123456789abcdef";
  const fs::path copy = data() / "matches" / id / "demo.dem.zst";
  write_slow_demo(copy, 1000ull << 20);
  const std::string packed = read_file(copy);
  const auto reading = [&](const std::string& s) { return s.find("\"reading\":{\"id\":\"" + id + "\"") != std::string::npos; };
  {
    PageServer pages(log(1));
    ASSERT_NO_FATAL_FAILURE(sign_in(pages, base(), service.port()));
    ASSERT_EQ(pages.post("/dashboard/matches/scan", "next=%2Fdashboard%2Fmatches").status, 303);
    const auto status = status_once(pages, reading);
    ASSERT_TRUE(reading(status)) << status;
    const auto [how, took] = terminate(pages);
    EXPECT_EQ(how, "exited with 0") << read_file(log(1));
    EXPECT_EQ(read_file(log(1)).find(kOverdue), std::string::npos) << "the end during the read waited out blocking work";
    std::printf("SIGTERM to exit during a demo read: %.2f s\n", seconds(took));
  }
  // The index, whole, has the match queued with no attempt counted; nothing
  // of the read was written, the copy is as it was.
  const std::string index = read_file(data() / "matches" / "index.json");
  const auto parsed = common::json::parse(index);
  ASSERT_TRUE(parsed && parsed->find("matches") && parsed->find("matches")->items.size() == 1) << index;
  const auto& entry = parsed->find("matches")->items[0];
  EXPECT_EQ(entry.find("state")->text, "queued") << index;
  EXPECT_EQ(entry.find("attempts")->text, "0") << index;
  EXPECT_FALSE(fs::exists(data() / "matches" / id / "match.json.zst"));
  EXPECT_EQ(read_file(copy), packed);
  EXPECT_TRUE(leftovers(data()).empty()) << leftovers(data())[0];

  PageServer again(log(2));
  ASSERT_NO_FATAL_FAILURE(put_off_setup(again));
  ASSERT_EQ(again.post("/dashboard/matches/scan", "next=%2Fdashboard%2Fmatches").status, 303);
  const auto status = status_once(again, reading);
  EXPECT_TRUE(reading(status)) << "the next start does not read the demo again: " << status;
  const auto [how, took] = terminate(again);
  EXPECT_EQ(how, "exited with 0") << read_file(log(2));
  EXPECT_EQ(read_file(log(2)).find(kOverdue), std::string::npos) << "the end during the second read waited out blocking work";
  std::printf("SIGTERM to exit during the second read: %.2f s\n", seconds(took));
}

// A service that takes every connection and answers nothing on those held
// below: SIGTERM at each moment ends the page server at once, without
// waiting out the held requests (the registry's refresh would log its
// failure at its time limit; blocking work waited out, its bound).
TEST_F(PageServerEnd, sigterm_while_the_service_holds_its_requests_ends_without_waiting_them_out) {
  {
    PageServer pages(log(0));
    ASSERT_NO_FATAL_FAILURE(sign_in(pages, base(), service.port()));
    const auto [how, took] = terminate(pages);
    ASSERT_EQ(how, "exited with 0") << read_file(log(0));
  }
  fakes::FakeResponse held;
  held.cut = fakes::FakeResponse::Cut::Stall;
  service.web().set("GET", "/v1/i18n/locales", held);
  service.web().set("GET", "/v1/me", held);
  service.web().record_requests(true);
  struct Moment {
    std::string name;
    std::vector<std::string> asked;  // held when the signal comes
    bool page = false;               // a page waits on the service meanwhile
  };
  const std::vector<Moment> moments = {
      {"at once after start", {}},
      {"while the registry is asked", {"/v1/i18n/locales"}},
      {"while the registry and a page's player are asked", {"/v1/i18n/locales", "/v1/me"}, true},
  };
  int run = 1;
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.name);
    service.web().clear_requests();
    ChildProcess program(PAGE_SERVER_PATH, {}, log(run).string());
    const std::string base_url = program.read_line().value_or("");
    const std::string boot_url = program.read_line().value_or("");
    ASSERT_FALSE(boot_url.empty()) << "the page server printed no addresses: " << read_file(log(run));
    std::thread page;
    if (moment.page) {
      const auto window = raw_http::boot(base_url, boot_url);
      ASSERT_EQ(window.boot_status, 303);
      page = std::thread([window] {
        raw_http::send(window.port, "GET", "/setup/cs2", {{"Host", window.host}, {"Cookie", window.cookie}});
      });
    }
    const auto seen = [&] {
      std::string paths;
      for (const auto& r : service.web().requests()) paths += " " + r.path;
      return paths;
    };
    for (const auto& path : moment.asked)
      EXPECT_TRUE(fakes::eventually([&] { return seen().find(" " + path) != std::string::npos; }))
          << path << " was never asked; asked:" << seen();
    // The page's own call carries its request's id; the library's start-up
    // asks for the player without one.
    const auto page_asked = [&] {
      for (const auto& r : service.web().requests())
        if (r.path == "/v1/me" && r.header("x-request-id")) return true;
      return false;
    };
    if (moment.page) EXPECT_TRUE(fakes::eventually(page_asked)) << "the page never asked the service; asked:" << seen();
    const auto asked = Clock::now();
    program.terminate();
    const std::string how = program.end_within(120s).value_or("still running after 120 s");
    const double took = seconds(Clock::now() - asked);
    if (page.joinable()) page.join();
    const std::string logged = read_file(log(run));
    EXPECT_EQ(how, "exited with 0") << logged;
    EXPECT_EQ(logged.find(kRegistryFailed), std::string::npos)
        << "the end waited out the registry's request (" << took << " s):\n" << logged;
    EXPECT_EQ(logged.find(kOverdue), std::string::npos) << "the end waited out blocking work:\n" << logged;
    std::printf("SIGTERM to exit %s: %.2f s\n", moment.name.c_str(), took);
    ++run;
  }
}

// A demo that an earlier run left queued (its read cut short by the end) is
// read at the next start, with nothing asked of the player.
TEST_F(PageServerEnd, a_demo_an_earlier_run_left_queued_is_read_at_the_next_start) {
#ifndef TOVRIN_DEV_MATCH
  GTEST_SKIP() << "no sample match demo in this build";
#else
  {
    PageServer pages(log(1));
    ASSERT_NO_FATAL_FAILURE(sign_in(pages, base(), service.port()));
    const auto [how, took] = terminate(pages);
    ASSERT_EQ(how, "exited with 0") << read_file(log(1));
  }
  // A match folder holding its demo: the library opens it queued.
  const std::string id = "0123456789abcdef0123456789abcdef";
  fs::create_directories(data() / "matches" / id);
  fs::copy_file(TOVRIN_DEV_MATCH, data() / "matches" / id / "demo.dem.bz2");

  PageServer again(log(2));
  const auto status = status_once(again, [](const std::string& s) { return s.find("\"busy\":false") != std::string::npos; });
  ASSERT_NE(status.find("\"busy\":false"), std::string::npos) << "the queued demo was not read: " << status;
  ASSERT_NO_FATAL_FAILURE(put_off_setup(again));
  auto [list, path] = again.visit("/dashboard/matches");
  std::string state;
  for (auto row : tags(list.body, "li"))
    if (attribute(row, "data-match") == id) state = attribute(row, "data-state").value_or("");
  EXPECT_EQ(state, "ready") << list.body;
  const auto [how, took] = terminate(again);
  EXPECT_EQ(how, "exited with 0") << read_file(log(2));
#endif
}

}  // namespace
