/*
 * Tests the way of a match demo from the service's answer to the library, from the small parts up:
 * stop reasons, range headers, the address gate, the files in the downloads folder, the bzip2
 * check and the table of queued and running downloads. The transfer tests then fetch from a fake
 * replay host on loopback, and the flow tests add a fake web service and a library. A resolver
 * leads the real replay host name to the fake's port, so the address gate sees the addresses it is
 * made for. A part file and its meta file, named after the match id, carry a download over from
 * one start to the next.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stop_token>
#include <thread>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "contract/http/http.hpp"
#include "core/app/state.hpp"
#include "core/config/launcher_config.hpp"
#include "core/matches/download/check.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/matches.hpp"
#include "core/runtime/runtime.hpp"
#include "core/tests/env_guard.hpp"
#include "core/tests/matches_support.hpp"
#include "replay/intake.hpp"
#include "tests/fakes/fake_replay_host.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::core::matches::download {
namespace {

using namespace std::chrono_literals;
using testing::bzip2;
using testing::demo_magic;
using testing::LoopbackResolver;
using testing::TempDir;
namespace fs = std::filesystem;

// Gives an empty string for a file that cannot be opened, so a missing file shows up as a content
// mismatch and not as an error of its own.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void write(const fs::path& p, const std::string& s) { fakes::files::write_text(p, s); }

// ---- stops, ranges, user agent ----

TEST(DownloadStops, display_and_equality_follow_the_payload) {
  struct Row {
    Stopped stop;
    std::string display;
  };
  // Stops with a payload print it after their code: a reason follows a colon, while http gives the
  // bytes received and the total, written Some(20000) or None when the host named no length.
  std::vector<Row> rows = {
      {Stopped::gone(), "download.gone"},
      {Stopped::throttled("demo.busy"), "download.throttled: demo.busy"},
      {Stopped::unavailable("download.address_refused"), "download.unavailable: download.address_refused"},
      {Stopped::http(5000, 20000), "download.http after 5000 of Some(20000) bytes"},
      {Stopped::http(5000, std::nullopt), "download.http after 5000 of None bytes"},
      {Stopped::slow(), "download.slow"},
      {Stopped::too_large(), "download.too_large"},
      {Stopped::damaged(), "download.damaged"},
      {Stopped::io("disk full"), "download.io: disk full"},
      {Stopped::cancelled(), "download.cancelled"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.stop.display(), row.display);
  // Equality covers the payload, not just the kind. The transfer tests below lean on this when
  // they compare a stop with http(0, nullopt) or with one particular reason.
  EXPECT_NE(Stopped::http(5000, 1), Stopped::http(5000, std::nullopt));
  EXPECT_NE(Stopped::unavailable("a"), Stopped::unavailable("b"));
  EXPECT_EQ(Stopped::unavailable("a"), Stopped::unavailable("a"));
  EXPECT_EQ(user_agent("1.2.3"), "qorva-launcher/1.2.3 (linux)");
}

TEST(DownloadStops, content_range_reads_the_first_byte_and_the_length) {
  struct Row {
    std::string text;
    std::optional<ContentRange> range;
  };
  // The last byte is not needed, so "100-/1000" reads like "100-199/1000", and a star for the
  // length gives no total. The unit must be lower-case "bytes" with one space after it, stricter
  // than the 416 form below. 18446744073709551616 is 2^64, one more than 64 bits hold, and is
  // refused, not wrapped.
  std::vector<Row> rows = {
      {"bytes 100-199/1000", ContentRange{100, 1000}},
      {"bytes 100-/1000", ContentRange{100, 1000}},
      {"bytes 0-0/*", ContentRange{0, std::nullopt}},
      {"bytes +7-9/10", ContentRange{7, 10}},
      {"bytes */1000", std::nullopt},
      {"Bytes 1-2/3", std::nullopt},
      {"bytes  1-2/3", std::nullopt},
      {"bytes 1-2/3/4", std::nullopt},
      {"bytes 1-2/", std::nullopt},
      {"bytes -2/3", std::nullopt},
      {"bytes 18446744073709551616-/1", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(parse_content_range(row.text), row.range) << row.text;
}

// A 416's "bytes */<length>": the length of the file the host holds. The
// unit is a token compared without case, the length digits alone.
TEST(DownloadStops, an_unsatisfied_range_reads_the_files_length) {
  struct Row {
    std::string text;
    std::optional<std::uint64_t> length;
  };
  // Leading zeros are fine, so 0003000 reads as 3000, but signs, blanks and any tail are not. The
  // largest 64-bit value still reads and the next one does not. A star as the length is well
  // formed yet tells no length, so it gives none as well.
  std::vector<Row> rows = {
      {"bytes */3000", 3000},
      {"bytes */0", 0},
      {"bytes */0003000", 3000},
      {"bytes */18446744073709551615", UINT64_MAX},
      {"Bytes */3000", 3000},
      {"BYTES */3000", 3000},
      {"bYtEs */3000", 3000},
      {"bytes */*", std::nullopt},
      {"bytes */", std::nullopt},
      {"bytes */+3000", std::nullopt},
      {"bytes */-3000", std::nullopt},
      {"bytes */+", std::nullopt},
      {"bytes */3000x", std::nullopt},
      {"bytes */3e3", std::nullopt},
      {"bytes */ 3000", std::nullopt},
      {"bytes */3000 ", std::nullopt},
      {"bytes  */3000", std::nullopt},
      {"bytes\t*/3000", std::nullopt},
      {"bytes*/3000", std::nullopt},
      {"byte */3000", std::nullopt},
      {"bytesx */3000", std::nullopt},
      {"items */3000", std::nullopt},
      {"bytes 0-2999/3000", std::nullopt},
      {"bytes */18446744073709551616", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(parse_unsatisfied_range(row.text), row.length) << row.text;
}

// ---- the address gate ----

TEST(ReplayAddress, only_the_canonical_form_on_a_replay_host_passes) {
  const std::string name = "003712345678901234567_1234567890";
  const std::string good = "http://replay129.valve.net/730/" + name + ".dem.bz2";
  struct Row {
    std::string text;
    bool accepted;
  };
  // Each refused row departs from the accepted form in one place, which shows what the gate holds
  // on to: plain http, no port but 80 written as 80, a numbered replay host, the 730 folder, and a
  // name of 1 to 80 letters, digits or underscores. A name of 80 characters passes and one of 81
  // does not. Backslashes, dot segments and leading blanks are refused, not repaired.
  std::vector<Row> rows = {
      {good, true},
      {"http://replay129.valve.net:80/730/" + name + ".dem.bz2", true},
      {"HTTP://Replay129.VALVE.net/730/" + name + ".dem.bz2", true},
      {"https://replay129.valve.net/730/" + name + ".dem.bz2", false},
      {"http://replay129.valve.net:8080/730/" + name + ".dem.bz2", false},
      {"http://replay129.valve.net:0080/730/" + name + ".dem.bz2", false},
      {"http://user@replay129.valve.net/730/" + name + ".dem.bz2", false},
      {good + "?", false},
      {good + "#x", false},
      {"http://replay12345.valve.net/730/" + name + ".dem.bz2", false},
      {"http://replay.valve.net/730/" + name + ".dem.bz2", false},
      {"http://replay1.valve.net/730/a.b.dem.bz2", false},
      {"http://replay1.valve.net/730/a-b.dem.bz2", false},
      {"http://replay1.valve.net/730/.dem.bz2", false},
      {"http://replay1.valve.net/730/" + std::string(81, 'a') + ".dem.bz2", false},
      {"http://replay1.valve.net/730/" + std::string(80, 'a') + ".dem.bz2", true},
      {"http://replay1.valve.net/731/a.dem.bz2", false},
      {"http://replay1.valve.net/730/a.dem", false},
      {"http://replay1.valve.net/730/./a.dem.bz2", false},
      {" http://replay1.valve.net/730/a.dem.bz2", false},
      {"http:\\\\replay1.valve.net/730/a.dem.bz2", false},
      {"http://replay1.valve.net.evil.org/730/a.dem.bz2", false},
      {"http://replay1.valve.net/730/" + std::string(200, 'a') + ".dem.bz2", false},
  };
  for (const auto& row : rows) EXPECT_EQ(address::valve_replay_address(row.text).has_value(), row.accepted) << row.text;
  // What passes is also rewritten: the host in lower case, the default port dropped, the name
  // without its endings. The result is the one spelling that the transfer tests store as the url
  // in a meta file.
  auto a = address::valve_replay_address("HTTP://Replay129.VALVE.net:80/730/" + name + ".dem.bz2");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->host, "replay129.valve.net");
  EXPECT_EQ(a->name, name);
  EXPECT_EQ(a->url, good);
}

TEST(ReplayAddress, private_and_special_blocks_are_not_public) {
  using address::Ipv4;
  using address::Ipv6;
  struct Row {
    address::IpAddress ip;
    bool is_public;
  };
  auto v6 = [](std::initializer_list<int> head, Ipv4 tail = {0, 0, 0, 0}, bool mapped = false) {
    Ipv6 ip{};
    std::size_t i = 0;
    for (int b : head) ip[i++] = static_cast<std::uint8_t>(b);
    if (mapped) ip[10] = ip[11] = 0xff;
    for (std::size_t k = 0; k < 4; ++k) ip[12 + k] = tail[k] ? tail[k] : ip[12 + k];
    return ip;
  };
  std::vector<Row> rows = {
      {Ipv4{8, 8, 8, 8}, true},          {Ipv4{10, 1, 2, 3}, false},      {Ipv4{100, 63, 255, 255}, true},
      {Ipv4{100, 64, 0, 0}, false},      {Ipv4{100, 128, 0, 0}, true},    {Ipv4{172, 15, 0, 1}, true},
      {Ipv4{172, 16, 0, 1}, false},      {Ipv4{172, 32, 0, 1}, true},     {Ipv4{127, 0, 0, 1}, false},
      {Ipv4{169, 254, 1, 1}, false},     {Ipv4{192, 168, 1, 1}, false},   {Ipv4{198, 19, 0, 1}, false},
      {Ipv4{203, 0, 113, 9}, false},     {Ipv4{224, 0, 0, 1}, false},     {Ipv4{255, 255, 255, 255}, false},
      {Ipv4{192, 88, 99, 1}, true},      {Ipv4{0, 0, 0, 0}, false},
      {v6({}), false},                   {v6({}, {0, 0, 0, 1}), false},  {v6({0xfe, 0x80}), false},
      {v6({0xff, 0x02}), false},         {v6({0xfd, 0x00}), false},       {v6({0x20, 0x01, 0x0d, 0xb8}), false},
      {v6({0x26, 0x06, 0x47, 0x00}), true},
      {v6({}, {192, 168, 1, 1}, true), false},
      {v6({}, {8, 8, 8, 8}, true), true},
      // NAT64 and site-local reach private networks too.
      {v6({0x00, 0x64, 0xff, 0x9b}, {10, 0, 0, 1}), false},
      {v6({0xfe, 0xc0}), false},
  };
  // The streamed index names the row when a check fails.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(address::is_public(rows[i].ip), rows[i].is_public) << i;
}

TEST(ReplayAddress, the_system_resolver_gives_no_private_address) {
  SystemResolver resolver;
  auto r = resolver.resolve("localhost");
  ASSERT_FALSE(r);
  // no_public tells a name that resolves, but only to addresses that may not be used, from a
  // lookup that failed. The resolver table below uses the same flag to tell the two resolvers
  // apart.
  EXPECT_TRUE(r.error().no_public);
  EXPECT_EQ(r.error().text, "the replay host resolves to no public address");
}

// ---- which resolver a build takes ----

LauncherConfig build(Channel channel, std::string api_url) {
  LauncherConfig config;
  config.channel = channel;
  config.api_url = std::move(api_url);
  return config;
}

TEST(ReplayResolver, only_a_development_build_on_a_local_service_reaches_a_replay_host_on_loopback) {
  struct Row {
    std::string what;
    LauncherConfig config;
    const char* port;  // TOVRIN_REPLAY_PORT, null: unset
    bool loopback;
  };
  // Three things must hold together for loopback: the development channel, a service on this
  // machine, and a port of digits alone from 1 to 65535. Each refused row breaks one of them. The
  // localhost.velmora.example row catches a check that only compares how the service's host
  // begins.
  const Row rows[] = {
      {"development build", build(Channel::Dev, "http://localhost:8000"), "4711", true},
      {"development build on a test's service", build(Channel::Dev, "http://127.0.0.1:39001"), "4711", true},
      {"no port given", build(Channel::Dev, "http://localhost:8000"), nullptr, false},
      {"port 0", build(Channel::Dev, "http://localhost:8000"), "0", false},
      {"port above 65535", build(Channel::Dev, "http://localhost:8000"), "65536", false},
      {"port with a sign", build(Channel::Dev, "http://localhost:8000"), "+4711", false},
      {"port with a tail", build(Channel::Dev, "http://localhost:8000"), "4711x", false},
      {"development channel on a public service", build(Channel::Dev, "https://api.velmora.example"), "4711", false},
      {"a service whose name only starts like this machine's",
       build(Channel::Dev, "http://localhost.velmora.example"), "4711", false},
      {"staging build", build(Channel::Staging, "http://127.0.0.1:39001"), "4711", false},
      {"stable build", build(Channel::Stable, "http://localhost:8000"), "4711", false},
  };
  for (const auto& row : rows) {
    EnvGuard env;
    // Set before the resolver is made and kept until the row ends, so the making and the lookups
    // see the same port.
    env.set("TOVRIN_REPLAY_PORT", row.port);
    const auto resolver = app::replay_resolver(row.config);
    // localhost leads to 127.0.0.1: the system's lookup refuses it as no
    // public address; the development service's hosts know only replay hosts.
    const auto local = resolver->resolve("localhost");
    ASSERT_FALSE(local) << row.what;
    EXPECT_EQ(local.error().no_public, !row.loopback) << row.what << ": " << local.error().text;
    if (row.loopback) {
      const auto replay = resolver->resolve("replay129.valve.net");
      ASSERT_TRUE(replay) << row.what;
      EXPECT_EQ(replay->text(), "127.0.0.1:4711") << row.what;
    }
  }
}

// ---- the folder ----

TEST(DownloadFiles, names_of_a_game_id) {
  // An id is 1 to 20 digits: 20 zeros pass, 21 ones do not. Ids become part of file names, so this
  // rule also keeps path characters out of them.
  for (auto [text, ok] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"12a", false}, {std::string(21, '1'), false}, {"0", true}, {std::string(20, '0'), true}})
    EXPECT_EQ(files::is_match_id(text), ok) << text;
  struct Row {
    std::string demo, finished;
  };
  // The first number of the finished name is the match id, the second is the part of the demo's
  // name after its first underscore: 003712_456_7 gives 456. When that part is missing, empty or
  // not all digits, as in 45x, it becomes 0, so a finished name always has two numbers.
  for (const auto& row : std::vector<Row>{{"003712_456_7", "match730_3712_456.dem.bz2"},
                                          {"003712", "match730_3712_0.dem.bz2"},
                                          {"003712_", "match730_3712_0.dem.bz2"},
                                          {"003712_45x", "match730_3712_0.dem.bz2"},
                                          {"003712__9", "match730_3712_0.dem.bz2"}})
    EXPECT_EQ(files::finished_name("3712", row.demo), row.finished) << row.demo;
}

TEST(DownloadFiles, meta_files_round_trip_and_refuse_what_does_not_fit) {
  TempDir dir;
  auto meta = files::Meta::make("http://replay1.valve.net/730/a.dem.bz2", "\"v1\"", std::nullopt, 1000);
  // The folder does not exist yet; writing a meta has to make it.
  ASSERT_TRUE(files::write_meta(dir.path() / "downloads", "42", meta));
  EXPECT_EQ(files::read_meta(dir.path() / "downloads", "42"), meta);
  // The meta takes its final name only through a temporary one, and after a successful write that
  // one must be gone.
  EXPECT_FALSE(fs::exists(dir.path() / "downloads" / "valve-42.json.tmp"));
  auto text = read(dir.path() / "downloads" / "valve-42.json");
  // The text is compared as written, so the order of the keys and the null for an absent validator
  // are part of the format. started_at comes last and depends on the clock, so only its closing Z,
  // for UTC, is checked.
  EXPECT_TRUE(text.starts_with(R"({"version":1,"url":"http://replay1.valve.net/730/a.dem.bz2","etag":"\"v1\"","last_modified":null,"total":1000,"started_at":")"));
  EXPECT_TRUE(text.ends_with("Z\"}"));

  struct Row {
    std::string json;
    bool reads;
  };
  // Optional fields may be absent and unknown ones are passed over, but the url is required. A
  // version above 1, a key given twice, a number written as a string or text after the object
  // makes the whole file unreadable; no half-read meta is handed on.
  for (const auto& row : std::vector<Row>{
           {R"({"version":1,"url":"u","started_at":"2026-01-02T03:04:05Z"})", true},
           {R"({"version":0,"url":"u","started_at":"2026-01-02T03:04:05Z","extra":[1]})", true},
           {R"({"version":1,"started_at":"2026-01-02T03:04:05Z"})", false},
           {R"({"version":2,"url":"u","started_at":"2026-01-02T03:04:05Z"})", false},
           {R"({"version":1,"url":"u","url":"v","started_at":"2026-01-02T03:04:05Z"})", false},
           {R"({"version":1,"url":"u","total":"9","started_at":"2026-01-02T03:04:05Z"})", false},
           {R"({"version":1,"url":"u","started_at":"2026-01-02T03:04:05Z"} x)", false},
       })
    EXPECT_EQ(files::decode_meta(row.json).has_value(), row.reads) << row.json;
  auto no_tag = files::decode_meta(R"({"version":1,"url":"u","started_at":"2026-01-02T03:04:05Z"})");
  EXPECT_FALSE(no_tag->etag);
}

TEST(DownloadFiles, finished_lists_only_finished_names_in_byte_order) {
  TempDir dir;
  // Only the first two names count as finished. The others lack one of the numbers, lack the .bz2
  // ending or carry a number of 21 digits.
  for (auto name : {"match730_2_1.dem.bz2", "match730_10_1.dem.bz2", "match730__2.dem.bz2", "match730_1_.dem.bz2",
                    "match730_1_2.dem", "match730_123456789012345678901_2.dem.bz2"})
    write(dir / name, "x");
  // A folder with a finished name is not a demo.
  fs::create_directories(dir / "match730_3_3.dem.bz2");
  auto found = files::finished(dir.path());
  ASSERT_EQ(found.size(), 2u);
  // Byte order puts 10 before 2, because the character 1 sorts before 2; the numbers are not
  // compared by value.
  EXPECT_EQ(found[0].filename(), "match730_10_1.dem.bz2");
  EXPECT_EQ(found[1].filename(), "match730_2_1.dem.bz2");
}

TEST(DownloadFiles, tidy_removes_stale_and_unpaired_files) {
  // One file or pair for each rule of the tidying: temporary files of the downloads go, a part
  // without meta goes, a meta without part goes, and a pair goes once its part is too old.
  // notes.tmp does not begin like the downloads' own files and stays.
  TempDir dir;
  auto meta = files::encode_meta(files::Meta::make("u", "e", std::nullopt, std::nullopt));
  write(dir / "valve-5.json.tmp", "x");
  write(dir / "valve-x.tmp", "x");
  write(dir / "notes.tmp", "x");
  write(dir / "valve-1.dem.bz2.part", "partial");  // no meta
  write(dir / "valve-2.json", meta);                // no partial
  write(dir / "valve-3.dem.bz2.part", "old");
  write(dir / "valve-3.json", meta);
  write(dir / "valve-4.dem.bz2.part", "future");
  write(dir / "valve-4.json", meta);
  write(dir / "valve-6.dem.bz2.part", "kept");
  write(dir / "valve-6.json", meta);
  auto now = fs::file_time_type::clock::now();
  // One second past the limit of 604800 seconds given below, so the pair of match 3 just counts as
  // too old.
  fs::last_write_time(dir / "valve-3.dem.bz2.part", now - std::chrono::seconds(604801));
  // A part dated in the future, as after a clock was set back, has a negative age. It must stay,
  // which an unsigned age would get wrong.
  fs::last_write_time(dir / "valve-4.dem.bz2.part", now + std::chrono::hours(24));
  files::tidy(dir.path(), std::chrono::seconds(604800));
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"notes.tmp", "valve-4.dem.bz2.part", "valve-4.json", "valve-6.dem.bz2.part",
                                         "valve-6.json"}));
  EXPECT_FALSE(files::kept(dir.path(), "2"));
  // The part holds the four bytes of the word kept, and its meta was made without a total.
  EXPECT_EQ(files::kept(dir.path(), "6"), (files::KeptPart{4, std::nullopt}));
}

// ---- the check ----

TEST(DownloadCheck, a_demo_must_unpack_to_the_magic_within_the_cap) {
  TempDir dir;
  struct Row {
    std::string what;
    std::string file;
    std::uint64_t cap;
    std::optional<std::uint64_t> size;
    std::string log;
  };
  // The magic is 8 bytes long, so the demo unpacks to 108. The sizes and caps in the rows follow
  // from that.
  std::string demo = demo_magic() + std::string(100, 'x');
  // A stream that ends past the first read of the file, in its second.
  std::string noise = demo_magic();
  // A generator whose top byte looks random, so bzip2 cannot shrink the data and the packed file
  // stays about as long as the noise. The product wraps modulo 2^32, which is well defined for
  // unsigned numbers.
  for (std::uint32_t x = 1; noise.size() < 20000;) {
    x = x * 1103515245 + 12345;
    noise += static_cast<char>(x >> 24);
  }
  const std::string more(50, 'y');
  // Streams may follow one another, and their output counts as one demo: the magic may be split
  // between two, and 108 + 50 = 158 breaks a cap of 157 although each stream alone would fit. What
  // follows a stream must be a whole stream itself; a single byte, zero padding or a bare header
  // makes the file damaged. The cap is inclusive, so 108 passes at 108 and fails at 107.
  std::vector<Row> rows = {
      {"a demo", bzip2(demo), 1000, 108, ""},
      {"two streams one after another", bzip2(demo) + bzip2(more), 1000, 158, ""},
      {"the magic split over two streams", bzip2(demo.substr(0, 3)) + bzip2(demo.substr(3)), 1000, 108, ""},
      {"an empty stream after the demo", bzip2(demo) + bzip2(""), 1000, 108, ""},
      {"the cap counts every stream", bzip2(demo) + bzip2(more), 157, std::nullopt,
       "a downloaded demo unpacks to more than any demo holds"},
      {"bytes after the stream", bzip2(demo) + "junk", 1000, std::nullopt, "a downloaded demo does not unpack"},
      {"one byte after the stream", bzip2(demo) + "B", 1000, std::nullopt, "a downloaded demo does not unpack"},
      {"zero bytes after the stream", bzip2(demo) + std::string(16, '\0'), 1000, std::nullopt,
       "a downloaded demo does not unpack"},
      {"a stream's header alone after the stream", bzip2(demo) + "BZh9", 1000, std::nullopt,
       "a downloaded demo does not unpack"},
      {"a second stream cut short", bzip2(demo) + bzip2(more).substr(0, 20), 1000, std::nullopt,
       "a downloaded demo does not unpack"},
      {"bytes after a stream that ends in the second read", bzip2(noise) + "junk", 100000, std::nullopt,
       "a downloaded demo does not unpack"},
      {"a stream that ends in the second read", bzip2(noise), 100000, noise.size(), ""},
      {"the magic alone", bzip2(demo_magic()), 1000, 8, ""},
      {"no zero byte", bzip2("PBDEMS2"), 1000, std::nullopt, ""},
      {"an older demo", bzip2("HL2DEMO" + std::string(100, '\0')), 1000, std::nullopt, "a downloaded file is not a CS2 demo"},
      {"not compressed", demo, 1000, std::nullopt, "a downloaded demo does not unpack"},
      {"cut short", bzip2(demo).substr(0, 30), 1000, std::nullopt, "a downloaded demo does not unpack"},
      {"exactly the cap", bzip2(demo), 108, 108, ""},
      {"one byte over the cap", bzip2(demo), 107, std::nullopt, "a downloaded demo unpacks to more than any demo holds"},
  };
  for (const auto& row : rows) {
    common::log::Capture log;
    write(dir / "f", row.file);
    auto r = check::check(dir / "f", row.cap);
    if (row.size) {
      EXPECT_EQ(r, *row.size) << row.what;
    } else {
      ASSERT_FALSE(r) << row.what;
      // Whatever the cause, the caller gets the same stop; only the log line tells the causes
      // apart.
      EXPECT_EQ(r.error(), Stopped::damaged()) << row.what;
    }
    // An empty text means that the row makes no claim about the log, not that nothing may be
    // logged.
    if (!row.log.empty()) {
      EXPECT_TRUE(log.contains(row.log)) << row.what;
    }
    // What passes is what the library then reads, and what the library
    // refuses does not pass; its own limit is far past these caps.
    if (row.cap >= 1000 && row.file.starts_with("BZh")) {
      // Rows with a small cap are left out because they test a limit the library does not share,
      // and so is the file that does not begin as bzip2.
      EXPECT_EQ(r.has_value(), ::replay::unpack::unpack(dir / "f").has_value())
          << row.what << ": the library reads it otherwise";
    }
  }
  std::stop_source ending;
  // The stop is asked for before the check begins. A good file must then give cancelled and not
  // damaged, so that the program's end is not taken for a bad download.
  ending.request_stop();
  write(dir / "f", bzip2(demo));
  EXPECT_EQ(check::check(dir / "f", 1000, ending.get_token()), std::unexpected(Stopped::cancelled()));
  auto missing = check::check(dir / "none", 10);
  ASSERT_FALSE(missing);
  // A file that cannot be opened is an io stop with the system's own words, not a damaged demo.
  EXPECT_EQ(missing.error().kind(), Stopped::Kind::Io);
  EXPECT_EQ(missing.error().detail(), "No such file or directory");
}

// ---- the manager ----

contract::Uuid uuid(int n) {
  // 36 characters and the closing zero. The number fills the last group, so uuid(3) ends in
  // 000000000003, as in the JSON expected further down.
  char text[37];
  std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
  return *contract::Uuid::parse(text);
}

TEST(DownloadsTable, queues_once_refuses_bad_ids_and_cancels_what_it_holds) {
  TempDir dir;
  // There is no client here because nothing is fetched: start only queues, and it takes a call of
  // work to run what is queued.
  auto d = Downloads::open(dir.path(), nullptr, std::make_shared<LoopbackResolver>(1));
  common::log::Capture log;
  // Empty, with a letter, and of 21 digits. start returns nothing, so the refusal shows only in
  // the log and in the queue that stays empty.
  for (auto bad : {"", "12a", "123456789012345678901"}) d->start(uuid(9), bad);
  EXPECT_TRUE(log.contains("a demo download of a match whose id names no file was refused"));
  EXPECT_EQ(d->queued(), 0u);
  d->start(uuid(1), "12345678901234567890");
  // The second start of a queued match changes nothing. Its id has 20 digits, the most allowed.
  d->start(uuid(1), "12345678901234567890");
  d->start(uuid(2), "7");
  EXPECT_EQ(d->queued(), 2u);
  EXPECT_TRUE(d->is_queued(uuid(2)));
  d->cancel(uuid(2), "7");
  EXPECT_FALSE(d->is_queued(uuid(2)));

  // Marks match 3 as the running download and gives back the flag that cancel raises. While it
  // runs uncancelled, another start for it is dropped, so only match 1 is left in the queue.
  auto signal = d->begin(uuid(3), Phase::resolving);
  d->start(uuid(3), "3");
  EXPECT_EQ(d->queued(), 1u);
  write(dir / "valve-3.dem.bz2.part", "x");
  write(dir / "valve-3.json", files::encode_meta(files::Meta::make("u", "e", std::nullopt, std::nullopt)));
  d->cancel(uuid(3), "3");
  EXPECT_TRUE(signal->load());
  EXPECT_TRUE(fs::exists(dir / "valve-3.dem.bz2.part"));  // the running download cleans up itself
  // Started again while the cancelled one winds down: queued, not dropped.
  d->start(uuid(3), "3");
  EXPECT_TRUE(d->is_queued(uuid(3)));
  // Once more a repeated start adds nothing: the queue holds match 1 and the one new place of
  // match 3.
  d->start(uuid(3), "3");
  EXPECT_EQ(d->queued(), 2u);
  // This cancel meets both a running download, already cancelled, and a queued one, and takes the
  // queued one out.
  d->cancel(uuid(3), "3");
  EXPECT_FALSE(d->is_queued(uuid(3)));
  // Ending a match that is not the running one must leave the running one's progress alone.
  d->end(uuid(4));
  EXPECT_TRUE(d->progress());
  d->report(Phase::downloading, 10, 20);
  EXPECT_EQ(to_json(d->progress()),
            R"({"match":"00000000-0000-4000-8000-000000000003","phase":"downloading","received":10,"total":20})");
  d->end(uuid(3));
  EXPECT_EQ(to_json(d->progress()), "null");
  // A report that comes after the end has no download to belong to and must not bring the progress
  // back.
  d->report(Phase::checking, 1, std::nullopt);
  EXPECT_FALSE(d->progress());
  // Nothing runs any more, so no transfer will clean up, and cancel removes the part and its meta
  // itself.
  d->cancel(uuid(3), "3");
  EXPECT_FALSE(fs::exists(dir / "valve-3.dem.bz2.part"));
  EXPECT_FALSE(fs::exists(dir / "valve-3.json"));

  // For a match given twice the last id wins. Each call replaces the whole list, so an empty one
  // forgets what was there.
  d->remember({{uuid(1), "11"}, {uuid(1), "12"}});
  EXPECT_EQ(d->reported(uuid(1)), "12");
  d->remember({});
  EXPECT_FALSE(d->reported(uuid(1)));
}

// ---- the transfer against a loopback replay host ----

// A library that keeps nothing: the transfer tests look at the downloads folder.
struct TransferFixture : ::testing::Test {
  TempDir dir;
  // Built from dir, which has to be declared before it. The folder itself is not made here, so the
  // downloads have to make it when they need it.
  fs::path folder = dir / "downloads";
  const std::string name = "003712345678_456_7";
  const std::string host = "replay129.valve.net";
  // Declared last and so destroyed first: its threads have ended before the temporary folder is
  // removed.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};

  // Short pauses between attempts; a step ends only past the tests' patience,
  // so that no stall a case does not script (a loaded machine's) ends one. A
  // case about stalls sets its own limit.
  static Limits quick() {
    Limits l;
    // Three pauses stand between four attempts.
    l.retry_waits = {20ms, 50ms, 100ms};
    l.step_timeout = fakes::kPatience;
    return l;
  }
  // Bytes no packer shrinks, the same for the same seed.
  static std::string noise(std::size_t n, std::uint32_t seed) {
    std::string out;
    out.reserve(n);
    for (std::uint32_t x = seed; out.size() < n;) {
      x = x * 1103515245 + 12345;
      out += static_cast<char>(x >> 24);
    }
    return out;
  }
  // A bzip2 demo of exactly `size` bytes (at least 100), read whole by the
  // check and the library: the magic and noise in a first stream, whose
  // noise is as long as the size asks, and in a large file most of the
  // noise in a second stream.
  static std::string demo_file(std::size_t size) {
    // Sizes above 4096 get a second stream. Its noise is corrected by the amount the packed size
    // misses size - 1000, until that size lies between size - 1500 and size - 500. For 20000 bytes
    // a bulk of 19200 is taken at once and leaves 800 for the first stream.
    std::string bulk;
    if (size > 4096) {
      for (std::size_t n = size - 1000; bulk.size() + 500 > size || bulk.size() + 1500 < size;) {
        bulk = bzip2(noise(n, 7));
        n = n + (size - 1000) - bulk.size();
      }
    }
    // What the bulk leaves over, the first stream must fill to the byte. Its noise starts 100
    // bytes short of that, to allow for the magic and bzip2's own framing, and then moves by half
    // the remaining miss, at least one byte.
    const std::size_t want = size - bulk.size();
    // The packed size does not grow evenly, so one seed may skip over the wanted size; the next
    // seed gives other noise and another chance.
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
      std::size_t n = want > 100 ? want - 100 : 0;
      for (int tries = 0; tries < 40; ++tries) {
        std::string first = bzip2(demo_magic() + noise(n, seed));
        if (first.size() == want) return first + bulk;
        if (first.size() < want) n += std::max<std::size_t>(1, (want - first.size()) / 2);
        else if (n == 0) break;
        else n -= std::min(n, std::max<std::size_t>(1, (first.size() - want) / 2));
      }
    }
    // The failure is recorded without ending the test, since a function that returns a value
    // cannot use the fatal form. The caller goes on with an empty file.
    ADD_FAILURE() << "no bzip2 demo of " << size << " bytes";
    return {};
  }
  std::shared_ptr<Downloads> downloads(const fakes::FakeReplayHost& fake, Limits limits = quick(), bool refuse = false) {
    auto client = client_or_die();
    // The folder is shared between calls, so opening downloads a second time in one test stands
    // for the program's next start over the same files.
    return Downloads::open(folder, client, std::make_shared<LoopbackResolver>(fake.port(), refuse), limits);
  }
  static std::shared_ptr<const contract::http::Client> client_or_die() { return client(user_agent("test")).value(); }
  address::ReplayAddress address() const {
    return *address::valve_replay_address("http://" + host + "/730/" + name + ".dem.bz2");
  }
  std::expected<fs::path, Stopped> fetch(Downloads& d, Cancel cancel = std::make_shared<std::atomic<bool>>(false)) {
    // Goes straight to the transfer, past the queue and the service. The job's id 3712 names the
    // part and the meta, valve-3712.dem.bz2.part and valve-3712.json. The default flag is made
    // anew for each call and is raised by no one.
    return runtime.run(d.fetch_in_hand(folder, Job{"3712", uuid(1)}, address(), cancel));
  }
  // The transfer on a runtime of its own, which the test ends before the
  // transfer does.
  std::unique_ptr<Runtime> fetch_until_the_end(Downloads& d) {
    auto ending = std::make_unique<Runtime>(Runtime::Options{.workers = 2, .blocking_threads = 2});
    // The coroutine outlives the lambda it comes from, so it captures nothing and takes what it
    // needs as parameters, which its frame keeps. The downloads come by reference and must live
    // until the returned runtime is destroyed; declaring the runtime after them sees to that even
    // when an assertion leaves the test early.
    ending->spawn([](Downloads& d, fs::path folder, Job job, address::ReplayAddress address) -> Task<void> {
      auto cancel = std::make_shared<std::atomic<bool>>(false);
      auto fetched = co_await d.fetch_in_hand(folder, job, address, cancel);
      // Reached only if the transfer finishes before the runtime is destroyed, and then the test
      // would not have shown an interruption.
      ADD_FAILURE() << "the transfer ended on its own: "
                    << (fetched ? fetched->string() : fetched.error().display());
    }(d, folder, Job{"3712", uuid(1)}, address()));
    return ending;
  }
  // Either file counts: a part without its meta cannot be resumed, and a meta alone is of no use.
  bool pair_left() const {
    return fs::exists(folder / "valve-3712.dem.bz2.part") || fs::exists(folder / "valve-3712.json");
  }
};

TEST_F(TransferFixture, a_cut_transfer_resumes_with_range_and_if_range) {
  std::string content = demo_file(20000);
  fakes::FakeReplayHost fake(content, "\"tag-1\"");
  // The first answer breaks off after 5000 of 20000 bytes. With the script used up, the host
  // serves the file as asked.
  fake.script({fakes::ReplayAnswer::cut(5000)});
  auto d = downloads(fake);
  common::log::Capture log;
  auto r = fetch(*d);
  // The text after an assertion is evaluated only when it fails, so the error is not touched on a
  // success.
  ASSERT_TRUE(r) << r.error().display();
  // The id of the job gives 3712 and the demo's name, 003712345678_456_7, gives 456.
  EXPECT_EQ(r->filename(), "match730_3712_456.dem.bz2");
  EXPECT_EQ(read(*r), content);
  EXPECT_FALSE(pair_left());
  auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/730/" + name + ".dem.bz2");
  EXPECT_EQ(requests[0].header("host"), host);
  EXPECT_FALSE(requests[0].header("range"));
  EXPECT_EQ(requests[0].header("user-agent"), "qorva-launcher/test (linux)");
  // The range starts at the bytes already in the part. If-Range carries the validator of the first
  // answer, so a host whose file has changed sends it whole and two versions are not joined into
  // one.
  EXPECT_EQ(requests[1].header("range"), "bytes=5000-");
  EXPECT_EQ(requests[1].header("if-range"), "\"tag-1\"");
  EXPECT_TRUE(log.contains("a download was cut off"));
  EXPECT_TRUE(log.contains("a demo was downloaded and checked"));
}

TEST_F(TransferFixture, range_refusals_and_misplaced_resumes_start_over) {
  std::string content = demo_file(3000);
  auto refused = fakes::ReplayAnswer::answer_status;
  struct Row {
    std::string what;
    std::vector<fakes::ReplayAnswer> script;
    bool fetched;
    std::vector<std::optional<std::string>> ranges;  // Range of each request after the kept part's
  };
  // The first 416 drops the part and asks again without a range, at no cost to the attempts. A
  // second 416 counts as a failed attempt, and with three 503 answers after it the usual four are
  // used up: 1 + 4 = 5 requests. A 206 that starts at another place than asked would misplace the
  // bytes, so it also leads to a fresh start.
  std::vector<Row> rows = {
      {"416 once", {fakes::ReplayAnswer::answer_status(416)}, true, {"bytes=1000-", std::nullopt}},
      {"416 twice", {refused(416), refused(416), refused(503), refused(503), refused(503)},
       false, {"bytes=1000-", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {"206 elsewhere", {fakes::ReplayAnswer::elsewhere()}, true, {"bytes=1000-", std::nullopt}},
  };
  for (const auto& row : rows) {
    fakes::FakeReplayHost fake(content, "\"t\"");
    fake.script(row.script);
    fs::create_directories(folder);
    // A part of 1000 bytes with a meta of the same url and validator, as an earlier start would
    // leave them, so the first request asks for bytes=1000-.
    write(folder / "valve-3712.dem.bz2.part", content.substr(0, 1000));
    ASSERT_TRUE(files::write_meta(folder, "3712", files::Meta::make(address().url, "\"t\"", std::nullopt, 3000)));
    auto d = downloads(fake);
    auto r = fetch(*d);
    EXPECT_EQ(r.has_value(), row.fetched) << row.what;
    if (r) {
      EXPECT_EQ(read(*r), content) << row.what;
    }
    auto requests = fake.requests();
    ASSERT_EQ(requests.size(), row.ranges.size()) << row.what;
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].header("range"), row.ranges[i]) << row.what << i;
    // The next row must not find this one's finished demo or leftovers.
    fs::remove_all(folder);
  }
}

// A part that holds the whole file (the program ended between its last
// byte and its check) is a finished download, checked as any other: the
// host is not asked when the meta knows the file's length; else the host's
// 416 for the range past the part finishes it when its Content-Range names
// the part's length. Any other 416 starts over.
TEST_F(TransferFixture, a_part_that_holds_the_whole_file_is_checked_as_a_finished_download) {
  const std::string content = demo_file(3000);
  // As long as the real file, so a comparison of lengths accepts it and only the check can find
  // the damage.
  const std::string broken(3000, 'x');
  using fakes::ReplayAnswer;
  struct Row {
    std::string what;
    std::string part;
    std::optional<std::uint64_t> total;  // the meta's
    std::optional<std::string> etag;     // the meta's
    std::vector<ReplayAnswer> script;
    std::optional<Stopped> stop;                     // none: fetched, the host's file
    std::vector<std::optional<std::string>> ranges;  // Range of each request the host was sent
  };
  // No ranges means that the host was never asked. An empty script leaves the fake to answer a
  // range past its file with a 416 of its own that names 3000. A part of 3005 bytes matches
  // neither that nor a total of 3000 and is fetched anew. A damaged part stops the download
  // without another try, and its files go too.
  const std::vector<Row> rows = {
      {"the meta's total", content, 3000, "\"t\"", {}, std::nullopt, {}},
      {"the meta's total, no validator", content, 3000, std::nullopt, {}, std::nullopt, {}},
      {"the meta's total, damaged", broken, 3000, "\"t\"", {}, Stopped::damaged(), {}},
      {"the host's 416", content, std::nullopt, "\"t\"", {}, std::nullopt, {"bytes=3000-"}},
      {"the host's 416, damaged", broken, std::nullopt, "\"t\"", {}, Stopped::damaged(), {"bytes=3000-"}},
      {"a 416 of another length", content, std::nullopt, "\"t\"", {ReplayAnswer::unsatisfiable("bytes */2999")},
       std::nullopt, {"bytes=3000-", std::nullopt}},
      {"a 416 of an unknown length", content, std::nullopt, "\"t\"", {ReplayAnswer::unsatisfiable("bytes */*")},
       std::nullopt, {"bytes=3000-", std::nullopt}},
      {"a 416 without a range", content, std::nullopt, "\"t\"", {ReplayAnswer::answer_status(416)}, std::nullopt,
       {"bytes=3000-", std::nullopt}},
      {"a part longer than the file", content + "extra", std::nullopt, "\"t\"", {}, std::nullopt,
       {"bytes=3005-", std::nullopt}},
      {"a part longer than the meta's total", content + "extra", 3000, "\"t\"", {}, std::nullopt,
       {"bytes=3005-", std::nullopt}},
  };
  for (const auto& row : rows) {
    fakes::FakeReplayHost fake(content, "\"t\"");
    fake.script(row.script);
    fs::create_directories(folder);
    write(folder / "valve-3712.dem.bz2.part", row.part);
    ASSERT_TRUE(files::write_meta(folder, "3712", files::Meta::make(address().url, row.etag, std::nullopt, row.total)));
    // The temporary that owns the downloads lives to the end of the full expression, and so past
    // the whole transfer.
    auto r = fetch(*downloads(fake));
    if (row.stop) {
      EXPECT_EQ(r, std::unexpected(*row.stop)) << row.what << ": " << (r ? r->string() : r.error().display());
    } else {
      EXPECT_TRUE(r) << row.what << ": " << r.error().display();
      if (r) EXPECT_EQ(read(*r), content) << row.what;
    }
    EXPECT_FALSE(pair_left()) << row.what;
    std::vector<std::optional<std::string>> ranges;
    for (const auto& request : fake.requests()) ranges.push_back(request.header("range"));
    EXPECT_EQ(ranges, row.ranges) << row.what;
    fs::remove_all(folder);
  }
}

TEST_F(TransferFixture, gone_too_large_and_refused_stops_leave_no_files) {
  std::string content = demo_file(3000);
  struct Row {
    std::string what;
    fakes::ReplayAnswer answer;
    Stopped stop;
  };
  Limits small = quick();
  // One byte less than the file, so the announced length of 3000 is already too much.
  small.max_download_bytes = 2999;
  std::vector<Row> rows = {
      {"404", fakes::ReplayAnswer::answer_status(404), Stopped::gone()},
      {"410", fakes::ReplayAnswer::answer_status(410), Stopped::gone()},
      {"an announced length over the cap", fakes::ReplayAnswer{}, Stopped::too_large()},
  };
  for (const auto& row : rows) {
    fakes::FakeReplayHost fake(content, "\"t\"");
    fake.script({row.answer});
    auto d = downloads(fake, small);
    auto r = fetch(*d);
    ASSERT_FALSE(r) << row.what;
    EXPECT_EQ(r.error(), row.stop) << row.what;
    EXPECT_FALSE(fs::exists(folder / "valve-3712.dem.bz2.part")) << row.what;
    EXPECT_FALSE(fs::exists(folder / "valve-3712.json")) << row.what;
    // A single request: these stops are final, and trying again would not change the answer.
    EXPECT_EQ(fake.requests().size(), 1u) << row.what;
  }
  // A body that grows past the cap without a length stops before the piece that passes it.
  fakes::FakeReplayHost fake(content, "\"t\"");
  fake.script({fakes::ReplayAnswer::unannounced()});
  Limits tiny = quick();
  // No length is announced here, so the bytes have to be counted as they arrive.
  tiny.max_download_bytes = 100;
  auto r = fetch(*downloads(fake, tiny));
  EXPECT_EQ(r.error(), Stopped::too_large());
  EXPECT_FALSE(pair_left());
}

// A link planted at the partial download's name, with or without its
// record: nothing is read or written through it, the download stops with
// the reason, and the next one goes through.
TEST_F(TransferFixture, a_link_at_the_partial_name_is_never_written_through) {
  std::string content = demo_file(3000);
  for (bool with_meta : {false, true}) {
    fs::create_directories(folder);
    fakes::FakeReplayHost fake(content, "\"t\"");
    // Planted once the downloads are open, after their tidying.
    auto d = downloads(fake);
    // The link's target holds known text, so any write through the link would show.
    write(dir / "elsewhere", "untouched");
    fs::create_symlink(dir / "elsewhere", folder / "valve-3712.dem.bz2.part");
    if (with_meta) {
      ASSERT_TRUE(files::write_meta(folder, "3712", files::Meta::make(address().url, "\"t\"", std::nullopt, 3000)));
    }
    auto r = fetch(*d);
    ASSERT_FALSE(r) << with_meta;
    EXPECT_EQ(r.error().kind(), Stopped::Kind::Io) << with_meta;
    EXPECT_NE(r.error().detail().find("something other than a file"), std::string::npos) << r.error().display();
    EXPECT_FALSE(fake.requests().at(0).header("range")) << "no kept part is read through a link";
    EXPECT_EQ(read(dir / "elsewhere"), "untouched");
    EXPECT_FALSE(fs::is_symlink(folder / "valve-3712.dem.bz2.part"));
    // The stop took away the link and not its target, so the same downloads can make a plain file
    // under that name now.
    auto again = fetch(*d);
    ASSERT_TRUE(again) << again.error().display();
    EXPECT_EQ(read(*again), content);
    EXPECT_EQ(read(dir / "elsewhere"), "untouched");
    fs::remove_all(folder);
  }
}

TEST_F(TransferFixture, a_host_refusing_every_attempt_is_tried_four_times_with_the_pauses) {
  // The real pauses are checked here as values only, because waiting them out would take 22
  // seconds.
  EXPECT_EQ(Limits{}.retry_waits, (std::vector<std::chrono::nanoseconds>{2s, 5s, 15s}));
  fakes::FakeReplayHost fake(demo_file(100), "\"t\"");
  // One answer more than the attempts allowed: a fifth attempt would be recorded as another
  // arrival.
  fake.script(std::vector<fakes::ReplayAnswer>(5, fakes::ReplayAnswer::answer_status(503)));
  auto limits = quick();
  limits.retry_waits = {100ms, 250ms, 400ms};
  common::log::Capture log;
  auto r = fetch(*downloads(fake, limits));
  EXPECT_EQ(r.error(), Stopped::http(0, std::nullopt));
  auto at = fake.arrivals();
  ASSERT_EQ(at.size(), 4u);
  // Only the lower bound is checked, since a busy machine may stretch a pause but nothing may
  // shorten it.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(at[i + 1] - at[i], limits.retry_waits[i]) << i;
  std::size_t refused = 0, resumed = 0;
  for (const auto& e : log.events()) {
    refused += e.message == "the replay host refused the demo";
    resumed += e.message == "a download stopped; resuming it";
  }
  // Four refusals but three resumptions, because no attempt follows the last one.
  EXPECT_EQ(refused, 4u);
  EXPECT_EQ(resumed, 3u);
}

TEST_F(TransferFixture, a_stalled_body_is_resumed_and_a_cancel_removes_the_files) {
  std::string content = demo_file(4000);
  {
    fakes::FakeReplayHost fake(content, "\"t\"");
    fake.script({fakes::ReplayAnswer::stall(1500)});
    common::log::Capture log;
    auto limits = quick();
    // Short, because this half waits the limit out: the host sends 1500 bytes and goes quiet, and
    // only the limit ends the step.
    limits.step_timeout = 700ms;
    auto r = fetch(*downloads(fake, limits));
    ASSERT_TRUE(r) << r.error().display();
    EXPECT_TRUE(log.contains("a download stalled"));
    EXPECT_EQ(fake.requests().at(1).header("range"), "bytes=1500-");
  }
  fs::remove_all(folder);
  fakes::FakeReplayHost fake(content, "\"t\"");
  fake.script({fakes::ReplayAnswer::stall(1000)});
  auto limits = quick();
  // Long this time, so that the cancel and not the step limit is what ends the stalled transfer.
  limits.step_timeout = 30s;
  auto d = downloads(fake, limits);
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  std::thread raise([&] {
    // Raises the flag only once the 1000 bytes are on disk, when the transfer is held in the stall
    // and there are files to remove.
    while (!fs::exists(folder / "valve-3712.dem.bz2.part") || fs::file_size(folder / "valve-3712.dem.bz2.part") < 1000)
      std::this_thread::sleep_for(5ms);
    cancel->store(true);
  });
  auto r = fetch(*d, cancel);
  raise.join();
  EXPECT_EQ(r.error(), Stopped::cancelled());
  EXPECT_FALSE(pair_left());
}

// The program's end cuts a transfer short at once (a stalled host would
// hold it for the step limit, a slow one for the whole download), keeps the
// part and its meta, and the next start resumes where it stopped.
TEST_F(TransferFixture, the_runtimes_end_cuts_a_transfer_short_and_the_next_start_resumes_it) {
  std::string content = demo_file(6000);
  fakes::FakeReplayHost fake(content, "\"t\"");
  fake.script({fakes::ReplayAnswer::stall(2500)});
  auto limits = quick();
  // Far above the 20 seconds allowed below, so a quick end can only come from the runtime and not
  // from the step limit.
  limits.step_timeout = 120s;
  auto d = downloads(fake, limits);
  auto ending = fetch_until_the_end(*d);
  const fs::path part = folder / "valve-3712.dem.bz2.part";
  // While there is no part, its size is an empty optional, which compares as less than any number,
  // so the wait simply goes on.
  ASSERT_TRUE(fakes::eventually([&] { return files::part_size(folder, "3712") >= 2500; }))
      << "the part never reached the stall: " << files::part_size(folder, "3712").value_or(0) << " bytes";
  ASSERT_EQ(fs::file_size(part), 2500u);
  const auto asked_end = std::chrono::steady_clock::now();
  // Destroying the runtime stands for the program's end, with the transfer still waiting on the
  // host.
  ending.reset();
  const auto took = std::chrono::steady_clock::now() - asked_end;
  EXPECT_LT(took, 20s) << "the end waited for the stalled transfer";
  ASSERT_TRUE(fs::exists(part));
  EXPECT_EQ(fs::file_size(part), 2500u);
  // Without the validator and the total the part could not be continued, so both must have reached
  // the disk before the end.
  auto meta = files::read_meta(folder, "3712");
  ASSERT_TRUE(meta) << "the meta file is missing or broken";
  EXPECT_EQ(meta->etag, "\"t\"");
  EXPECT_EQ(meta->total, content.size());
  for (const auto& f : fs::directory_iterator(folder)) EXPECT_EQ(f.path().string().find(".tmp-"), std::string::npos);

  // Opening the downloads again also tidies the folder; the fresh pair has to survive that to be
  // resumed. The fake is the same one, so its list holds the requests of both starts.
  auto r = fetch(*downloads(fake));
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(read(*r), content);
  ASSERT_EQ(fake.requests().size(), 2u);
  EXPECT_EQ(fake.requests()[1].header("range"), "bytes=2500-");
  EXPECT_EQ(fake.requests()[1].header("if-range"), "\"t\"");
}

// The program's end after the last byte came but before the body ended (a
// host that holds the connection open, with no length that says the body
// is whole): the next start asks past the part's end, the host's 416 names
// the part's length, and the part is the download; nothing comes again.
TEST_F(TransferFixture, the_runtimes_end_after_the_last_byte_leaves_a_download_the_next_start_finishes) {
  const std::string content = demo_file(6000);
  fakes::FakeReplayHost fake(content, "\"t\"");
  fake.script({fakes::ReplayAnswer::whole_then_quiet()});
  auto limits = quick();
  limits.step_timeout = 120s;
  auto d = downloads(fake, limits);
  auto ending = fetch_until_the_end(*d);
  // The whole file is in the part, yet the transfer cannot know that it is complete, because no
  // length was announced and the connection stays open.
  ASSERT_TRUE(fakes::eventually([&] { return files::part_size(folder, "3712") == content.size(); }))
      << "the part never held the whole file";
  ending.reset();
  ASSERT_EQ(files::part_size(folder, "3712"), content.size());

  auto r = fetch(*downloads(fake));
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(read(*r), content);
  EXPECT_FALSE(pair_left());
  const auto asked = fake.requests();
  ASSERT_EQ(asked.size(), 2u) << "the demo was fetched again";
  EXPECT_EQ(asked[1].header("range"), "bytes=6000-");
}

TEST_F(TransferFixture, a_host_without_a_public_address_is_not_asked) {
  fakes::FakeReplayHost fake(demo_file(100), "\"t\"");
  common::log::Capture log;
  auto r = fetch(*downloads(fake, quick(), /*refuse=*/true));
  // The stop comes from the lookup, before any connection, and is given at once as a refused
  // address, not as an http stop.
  EXPECT_EQ(r.error(), Stopped::unavailable("download.address_refused"));
  EXPECT_TRUE(log.contains("the replay host leads to no public address; nothing is fetched"));
  EXPECT_TRUE(fake.requests().empty());
}

// ---- the whole flow: service, replay host, library ----

Task<void> work_then_count(Downloads& d, const contract::ApiClient& api, const contract::client::RequestContext& c,
                           const std::shared_ptr<Matches>& l, std::atomic<int>& done) {
  // The parameters are references and the coroutine's frame keeps them as such, so the caller's
  // objects must live until done has been raised.
  auto working = d.work(api, c, l, std::nullopt);
  co_await std::move(working);
  ++done;
}

// Adds the service and its client to the transfer setup, so that a test can go through work or
// download from the service's answer on. The service is declared before the client, which needs
// its address when it is made.
struct FlowFixture : TransferFixture {
  fakes::FakeWebService service;
  // The fake answers at once: only a stalled machine would reach a limit.
  contract::ApiClient api =
      contract::ApiClient::public_client(service.base_url(), "1.0.0").value().with_time_limit(fakes::kPatience);
  contract::client::RequestContext context = [] {
    contract::client::RequestContext c;
    c.token = "token";
    return c;
  }();

  void answer(const std::string& json) {
    // The answer stays in place for later requests about uuid(1) until another one is set.
    service.set("POST", "/v1/me/matches/" + uuid(1).text() + "/demo", fakes::FakeResponse::json(200, json));
  }
  std::string url() const { return "http://" + host + "/730/" + name + ".dem.bz2"; }
};

TEST_F(FlowFixture, a_download_ends_in_the_library_and_a_gone_demo_is_remembered) {
  std::string content = demo_file(5000);
  fakes::FakeReplayHost fake(content, "\"t\"");
  auto library = Matches::open(dir / "library", std::make_shared<NoReader>(), std::make_shared<NoFolders>());
  auto d = downloads(fake);
  answer(R"({"state":"available","url":")" + url() + R"("})");
  d->start(uuid(1), "3712");
  runtime.run(d->work(api, context, library, std::nullopt));
  // An outcome is kept only for a download that stopped; after a success there is none.
  EXPECT_FALSE(d->outcome(uuid(1))) << d->outcome(uuid(1))->display();
  auto entries = library->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].source, replay::file::Source::valve);
  EXPECT_EQ(entries[0].source_match_id, "3712");
  EXPECT_EQ(entries[0].state, index::State::failed);  // the library here reads nothing
  EXPECT_TRUE(entries[0].demo.ours);
  EXPECT_FALSE(fs::exists(folder / "match730_3712_456.dem.bz2"));  // the library keeps its copy
  EXPECT_EQ(read(entries[0].demo.path), content);

  // The match now ends the other way: the host says the demo is gone, and the library records that
  // under the source and its match id.
  fake.script({fakes::ReplayAnswer::answer_status(404)});
  d->start(uuid(1), "3712");
  runtime.run(d->work(api, context, library, std::nullopt));
  EXPECT_EQ(d->outcome(uuid(1)), Stopped::gone());
  EXPECT_TRUE(library->source_gone(replay::file::Source::valve, "3712"));
  // Forgets the requests so far, so the check below sees only what the third round asks. A demo
  // known to be gone is answered from the library, without the service.
  service.clear_requests();
  d->start(uuid(1), "3712");
  runtime.run(d->work(api, context, library, std::nullopt));
  EXPECT_EQ(d->outcome(uuid(1)), Stopped::gone());
  EXPECT_TRUE(service.requests().empty());
}

// A row shows the download while it runs and the library's entry after:
// at no moment between the two is the match neither, which the page would
// show as a demo still to download.
TEST_F(FlowFixture, a_finished_download_is_in_the_library_before_it_stops_showing_as_a_download) {
  // 4 MiB, so the transfer lasts long enough for the watcher to see it running.
  fakes::FakeReplayHost fake(demo_file(4 << 20), "\"t\"");
  auto library = Matches::open(dir / "library", std::make_shared<NoReader>(), std::make_shared<NoFolders>());
  auto d = downloads(fake);
  answer(R"({"state":"available","url":")" + url() + R"("})");
  d->start(uuid(1), "3712");
  std::atomic<bool> done{false};
  std::atomic<int> gaps{0};
  std::thread watcher([&] {
    bool begun = false;
    while (!done) {
      // Progress has to be read before the library. If the download ends between the two reads,
      // its entry must already be there; read the other way round, an entry added in between would
      // look like a gap that never was.
      const bool downloading = d->progress().has_value();
      const bool held = !library->entries().empty();
      begun = begun || downloading;
      // Before the download begins neither side shows the match, which is right and does not
      // count, hence begun.
      if (begun && !downloading && !held) ++gaps;
      if (held) return;
    }
  });
  runtime.run(d->work(api, context, library, std::nullopt));
  // Lets the watcher leave its loop even if the library never got an entry; without it the join
  // could wait forever.
  done = true;
  watcher.join();
  EXPECT_EQ(gaps.load(), 0);
  EXPECT_FALSE(d->progress());
  EXPECT_EQ(library->entries().size(), 1u);
}

TEST_F(FlowFixture, the_services_answers_decide_the_stop) {
  fakes::FakeReplayHost fake(demo_file(100), "\"t\"");
  auto library = Matches::open(std::nullopt, std::make_shared<NoReader>(), std::make_shared<NoFolders>());
  struct Row {
    std::string what;
    fakes::FakeResponse response;
    Stopped stop;
  };
  // A reason or problem code given by the service is passed on, and a missing one gets a default,
  // such as demo.lookup_failed. A 429 reads like the throttled state. An address that is missing
  // or fails the gate is a refused one. A wait of 200 seconds is more than a download will bear
  // and stops it as slow.
  std::vector<Row> rows = {
      {"available without url", fakes::FakeResponse::json(200, R"({"state":"available"})"),
       Stopped::unavailable("download.address_refused")},
      {"another host", fakes::FakeResponse::json(200, R"({"state":"available","url":"http://evil.example/730/a.dem.bz2"})"),
       Stopped::unavailable("download.address_refused")},
      {"unavailable", fakes::FakeResponse::json(200, R"({"state":"unavailable","reason":"demo.expired"})"),
       Stopped::unavailable("demo.expired")},
      {"unavailable bare", fakes::FakeResponse::json(200, R"({"state":"unavailable"})"),
       Stopped::unavailable("demo.lookup_failed")},
      {"throttled", fakes::FakeResponse::json(200, R"({"state":"throttled"})"), Stopped::throttled("demo.busy")},
      {"unknown state", fakes::FakeResponse::json(200, R"({"state":"melted"})"),
       Stopped::unavailable("download.unknown_state")},
      {"429", fakes::FakeResponse::problem(429, "rate.limited"), Stopped::throttled("demo.busy")},
      {"403", fakes::FakeResponse::problem(403, "match.not_yours"), Stopped::unavailable("match.not_yours")},
      {"401", fakes::FakeResponse::problem(401, "auth.unauthenticated"), Stopped::http(0, std::nullopt)},
      {"503", fakes::FakeResponse::empty(503), Stopped::http(0, std::nullopt)},
      {"pending too long", fakes::FakeResponse::json(200, R"({"state":"pending","retry_after_secs":200})"), Stopped::slow()},
  };
  auto d = downloads(fake);
  for (const auto& row : rows) {
    service.set("POST", "/v1/me/matches/" + uuid(1).text() + "/demo", row.response);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // Calls download itself, which returns the stop, so one queue entry and one outcome need not
    // be cleared between the rows.
    auto r = runtime.run(d->download(Job{"3712", uuid(1)}, api, context, *library, cancel));
    ASSERT_FALSE(r) << row.what;
    EXPECT_EQ(r.error(), row.stop) << row.what << ": " << r.error().display();
  }
  // In none of these cases may the replay host be asked, not even after the answer that names a
  // url on another host.
  EXPECT_TRUE(fake.requests().empty());
}

// Whether /etc/hosts names `host` as 127.0.0.1, read from the file so that
// no name server is asked. tests/isolated.sh puts such a file in place in a
// namespace of the test's own (TOVRIN_HOSTS_FILE); elsewhere the case skips.
bool hosts_file_leads_to_loopback(const std::string& host) {
  std::ifstream in("/etc/hosts");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string ip, name;
    if (!(words >> ip) || ip != "127.0.0.1") continue;
    while (words >> name)
      if (name == host) return true;
  }
  return false;
}

// The replay host's name itself resolves to loopback, where the development
// service's replay host listens and TOVRIN_REPLAY_PORT names it: only the
// development build fetches from it.
struct ReplayHostOnLoopback : FlowFixture {};

TEST_F(ReplayHostOnLoopback, a_staging_build_refuses_it_and_a_development_build_fetches_from_it) {
  if (!hosts_file_leads_to_loopback(host)) GTEST_SKIP() << "/etc/hosts does not lead " << host << " to 127.0.0.1";
  struct Row {
    std::string what;
    LauncherConfig config;
    bool fetched;
  };
  // Each row gets a working port below, so a refusal comes from the channel or from the service's
  // address and not from a missing variable.
  const Row rows[] = {
      {"development build", build(Channel::Dev, "http://localhost:8000"), true},
      {"staging build", build(Channel::Staging, service.base_url()), false},
      {"stable build", build(Channel::Stable, service.base_url()), false},
      {"development channel on a public service", build(Channel::Dev, "https://api.velmora.example"), false},
  };
  const std::string content = demo_file(3000);
  auto library = Matches::open(std::nullopt, std::make_shared<NoReader>(), std::make_shared<NoFolders>());
  answer(R"({"state":"available","url":")" + url() + R"("})");
  for (const auto& row : rows) {
    // A host of the row's own: what it is asked is this row's alone.
    fakes::FakeReplayHost fake(content, "\"t\"");
    EnvGuard env;
    env.set("TOVRIN_REPLAY_PORT", std::to_string(fake.port()).c_str());
    common::log::Capture log;
    // Opened anew for each row, since the resolver is fixed when the downloads are opened.
    auto d = Downloads::open(folder, client_or_die(), app::replay_resolver(row.config), quick());
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto r = runtime.run(d->download(Job{"3712", uuid(1)}, api, context, *library, cancel));
    if (row.fetched) {
      ASSERT_TRUE(r) << row.what << ": " << r.error().display();
      EXPECT_FALSE(fake.requests().empty()) << row.what;
      // The rows share the folder, and the next one must not start with this row's demo in it.
      fs::remove(*r);
    } else {
      ASSERT_FALSE(r) << row.what;
      EXPECT_EQ(r.error(), Stopped::unavailable("download.address_refused")) << row.what << ": " << r.error().display();
      EXPECT_TRUE(log.contains("the replay host leads to no public address; nothing is fetched")) << row.what;
      EXPECT_TRUE(fake.requests().empty()) << row.what << ": asked " << fake.requests().size() << " times";
    }
  }
}

TEST_F(FlowFixture, a_second_worker_waits_for_the_first_and_finds_nothing_left) {
  std::string content = demo_file(4000);
  fakes::FakeReplayHost fake(content, "\"t\"");
  // The body comes over about a second, which the first worker spends on it.
  fake.pace(content.size());
  auto d = downloads(fake);
  auto library = Matches::open(dir / "library", std::make_shared<NoReader>(), std::make_shared<NoFolders>());
  answer(R"({"state":"available","url":")" + url() + R"("})");
  d->start(uuid(1), "3712");
  std::atomic<int> done{0};
  runtime.spawn(work_then_count(*d, api, context, library, done));
  // Only once the progress shows is the first worker surely at work, so that the second really
  // comes while it is busy.
  ASSERT_TRUE(fakes::eventually([&] { return d->progress().has_value(); })) << "the first worker never began the download";
  runtime.run(d->work(api, context, library, std::nullopt));
  // The second ran only after the first had drained the queue.
  EXPECT_TRUE(fakes::eventually([&] { return done.load() > 0; })) << "the first worker never ended";
  EXPECT_EQ(done.load(), 1);
  // Had both workers taken the match, the host would have been asked twice.
  EXPECT_EQ(fake.requests().size(), 1u);
  EXPECT_EQ(library->entries().size(), 1u);
}

}  // namespace
}  // namespace tovrin::core::matches::download
