/*
 * Writes small demo files into temporary directories and checks what the reader makes of them:
 * error codes for bad input, equal results for plain, gzip, bzip2 and zstd files, the stop token,
 * the size limit, file name hints and fingerprints. The synthetic demos come from the cs2_demo
 * test writer and are packed by the fakes, so only one test needs real recordings, and it skips
 * when their folder is absent. The last tests run the demo-info program through a shell and read
 * the match file it wrote through the store. Tests share no state: each one that writes files has
 * its own directory.
 */
#include "tests/fakes/testdata.hpp"
#include "replay/intake.hpp"

#include <bzlib.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stop_token>

#include "cs2-demo/tests/demo_digest.hpp"
#include "cs2-demo/tests/demo_writer.hpp"
#include "tests/fakes/packing.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace replay {
namespace {

namespace fs = std::filesystem;

using tovrin::fakes::files::write_text;
using tovrin::fakes::files::TempDir;

std::string str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

using tovrin::fakes::packing::bzip2;
using tovrin::fakes::packing::gzip;
using tovrin::fakes::packing::zstd;

TEST(Intake, files_are_classified_by_what_they_hold) {
  TempDir dir;
  std::string demo = str(cs2_demo::testing::sample_match());
  // The explicit length of 8 keeps the NUL that ends the magic; building from the literal alone
  // would stop at seven characters.
  std::string csgo = std::string("HL2DEMO\0", 8) + std::string(100, 'x');
  std::string corrupt_gz = gzip(demo);
  // The first 20 bytes stay, so the file is still recognised as gzip and the fault is met while
  // unpacking. XOR with 0x55 changes each of the 40 bytes whatever its value, which overwriting
  // with a constant would not ensure.
  for (size_t i = 20; i < 60; ++i) corrupt_gz[i] = static_cast<char>(corrupt_gz[i] ^ 0x55);
  struct Case {
    const char* what;
    std::string bytes;
    const char* code;
  };
  // The near misses mark the borders between codes. Seven bytes of the old magic are enough for
  // demo.csgo, six are not. A packed file is judged by what it unpacks to. After a complete bzip2
  // stream, bytes that begin no new stream are unreadable, while a bare "BZh9" begins one that
  // never continues and so counts as truncated.
  std::vector<Case> cases{
      {"empty", "", "demo.not_a_demo"},
      {"one byte", "P", "demo.not_a_demo"},
      {"csgo magic", "HL2DEMO", "demo.csgo"},
      {"short csgo magic", "HL2DEM", "demo.not_a_demo"},
      {"text", "hello, this is no demo at all", "demo.not_a_demo"},
      {"gzip csgo", gzip(csgo), "demo.csgo"},
      {"bzip2 csgo", bzip2(csgo), "demo.csgo"},
      {"zstd text", zstd("not a demo either"), "demo.not_a_demo"},
      {"gzip cut", gzip(demo).substr(0, 300), "demo.truncated"},
      {"bzip2 cut", bzip2(demo).substr(0, 300), "demo.truncated"},
      {"zstd cut", zstd(demo).substr(0, 300), "demo.truncated"},
      {"plain cut", demo.substr(0, demo.size() - 5), "demo.truncated"},
      {"gzip corrupt", corrupt_gz, "demo.unreadable"},
      {"bytes after the bzip2 stream", bzip2(demo) + "junk", "demo.unreadable"},
      {"a bzip2 stream's header alone after the stream", bzip2(demo) + "BZh9", "demo.truncated"},
  };
  for (const auto& c : cases) {
    // The same plain .dem name serves all the cases, so the packing can be told only from the
    // bytes.
    auto p = dir / "case.dem";
    write_text(p, c.bytes);
    auto r = read_demo(p, std::nullopt);
    // The assertion has to stop the test here, because the next line reads the error, which a
    // successful result does not have.
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().code(), c.code) << c.what << ": " << r.error().message();
  }
  // The same corrupt bytes under a .gz name. Only the start of the message is compared, as what
  // follows the last colon is detail about the unpacking.
  write_text(dir / "c.dem.gz", corrupt_gz);
  auto r = read_demo(dir / "c.dem.gz", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().message().starts_with("the demo could not be read: the file could not be unpacked: "))
      << r.error().message();
  // A file that cannot be opened is an I/O error, kept apart from the codes that judge a file's
  // content.
  auto missing = read_demo(dir / "absent.dem", std::nullopt);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code(), "demo.io");

  // The good counterpart of the cases above: one demo in four packings gives the same two rounds,
  // and the player asked for is found at index 0.
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"match730_003_4.dem", demo}, {"m.dem.gz", gzip(demo)}, {"m.dem.bz2", bzip2(demo)}, {"m.dem.zst", zstd(demo)}}) {
    write_text(dir / name, bytes);
    auto m = read_demo(dir / name, cs2_demo::testing::kAlice);
    ASSERT_TRUE(m) << name << ": " << m.error().message();
    EXPECT_EQ(m->header.rounds.size(), 2u);
    EXPECT_EQ(m->header.me, 0u);
    // Only this name carries a match ID. It is the first number with its leading zeros dropped, so
    // 003 becomes "3".
    if (name.starts_with("match730")) {
      EXPECT_EQ(m->header.source_match_id, "3");
    }
  }
}

TEST(Intake, a_demo_read_as_it_is_unpacked_is_the_demo_its_bytes_hold) {
  TempDir dir;
  for (const auto& [what, demo] : std::vector<std::pair<std::string, std::string>>{
           {"sample", str(cs2_demo::testing::sample_match())}, {"light", str(cs2_demo::testing::light_match(200))}}) {
    // Packed in pieces one after another, as parallel packers write them.
    const std::string head = demo.substr(0, demo.size() / 3), tail = demo.substr(demo.size() / 3);
    // The split pieces check that unpacking goes on past the end of the first gzip member or bzip2
    // stream; stopping there would yield a third of the demo. The empty stream in the middle
    // checks that a stream yielding no bytes is not taken for the end of the file.
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"m.dem", demo},
             {"m.dem.gz", gzip(demo)},
             {"m.dem.bz2", bzip2(demo)},
             {"m.dem.zst", zstd(demo)},
             {"members.dem.gz", gzip(head) + gzip(tail)},
             {"streams.dem.bz2", bzip2(head) + bzip2(tail)},
             {"streams-and-an-empty-one.dem.bz2", bzip2(head) + bzip2("") + bzip2(tail)}}) {
      write_text(dir / name, bytes);
      // The reference result is parsed from the unpacked bytes in memory, so it involves neither a
      // file nor an unpacker.
      auto whole = cs2_demo::read(std::vector<uint8_t>(demo.begin(), demo.end()));
      ASSERT_TRUE(whole) << what;
      auto streamed = read_file(dir / name);
      ASSERT_TRUE(streamed) << what << " " << name << ": " << streamed.error().message();
      // Digests stand for the whole parsed demo, so a difference shows up without comparing field
      // by field.
      EXPECT_EQ(cs2_demo::testing::digest(*streamed), cs2_demo::testing::digest(*whole)) << what << " " << name;
    }
  }
}

// The reader's caller (the library, at the program's end) may stop it: the
// read ends at its next piece, whatever the packing, as a read error.
TEST(Intake, a_requested_stop_ends_the_read_at_its_next_piece) {
  TempDir dir;
  const std::string demo = str(cs2_demo::testing::sample_match());
  // The stop is requested before the read begins, so the outcome does not depend on timing.
  std::stop_source stopped;
  stopped.request_stop();
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"m.dem", demo}, {"m.dem.gz", gzip(demo)}, {"m.dem.bz2", bzip2(demo)}, {"m.dem.zst", zstd(demo)}}) {
    write_text(dir / name, bytes);
    // The control case: a token whose source never asked for a stop lets the same file read to its
    // end, so the failure below can come only from the stop.
    ASSERT_TRUE(read_demo(dir / name, std::nullopt, nullptr, std::stop_source().get_token())) << name;
    auto r = read_demo(dir / name, std::nullopt, nullptr, stopped.get_token());
    ASSERT_FALSE(r) << name;
    // A stop is reported as demo.io and not as demo.truncated, though the read ended early: it
    // says nothing about the file's content.
    EXPECT_EQ(r.error().code(), "demo.io") << name;
    EXPECT_EQ(r.error().message(), "the demo file could not be read: the read was stopped") << name;
  }
}

TEST(Intake, unpacking_stops_at_the_limit) {
  EXPECT_EQ(unpack::kMaxDemo, uint64_t{1} << 30);
  // A small limit stands in for the gibibyte: a demo of exactly the limit
  // unpacks, one byte more is refused, whatever the packing.
  constexpr uint64_t kLimit = uint64_t{1} << 20;
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the packers are free functions and the lambda for
    // the plain case captures nothing.
    std::string (*pack)(const std::string&);
  };
  const Case cases[] = {
      {"plain.dem", [](const std::string& b) { return b; }},
      {"big.dem.zst", zstd},
      {"big.dem.gz", gzip},
      {"big.dem.bz2", bzip2},
  };
  TempDir dir;
  std::string demo = "PBDEMS2";
  demo.push_back('\0');
  // Seven letters and a NUL make the 8-byte magic, and zeros fill the rest up to 1048576 bytes.
  // Zeros pack very small, so the limit must be applied to the unpacked size and not to the file's
  // size.
  demo.resize(kLimit, '\0');
  for (const auto& c : cases) {
    write_text(dir / c.name, c.pack(demo));
    auto fits = unpack::unpack(dir / c.name, kLimit);
    ASSERT_TRUE(fits) << c.name << ": " << fits.error().message();
    EXPECT_EQ(fits->size(), kLimit) << c.name;
    // One byte more makes 1048577, the smallest size that must be refused.
    write_text(dir / c.name, c.pack(demo + '\0'));
    auto r = unpack::unpack(dir / c.name, kLimit);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().code(), "demo.unreadable") << c.name;
    EXPECT_TRUE(r.error().message().ends_with("it unpacks to more than any demo holds")) << r.error().message();
  }
}

TEST(Intake, file_names_tell_source_and_match_id) {
  struct Case {
    const char* name;
    std::optional<file::Source> source;
    std::optional<std::string> id;
  };
  const char* uuid = "1-0A1B2C3D-4E5F-6789-ABCD-EF0123456789";
  std::string lower_id = "1-0a1b2c3d-4e5f-6789-abcd-ef0123456789";
  // The ID is the first of the two numbers without leading zeros, but 000 still leaves one zero. A
  // name with a single number gives neither source nor ID.
  std::vector<Case> cases{
      {"match730_003_4.dem.bz2", file::Source::valve, "3"},
      {"match730_000_1.dem", file::Source::valve, "0"},
      {"match730_12.dem", std::nullopt, std::nullopt},
      {"random.dem", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto h = name::hint(c.name);
    EXPECT_EQ(h.source, c.source) << c.name;
    EXPECT_EQ(h.match_id, c.id) << c.name;
  }
  // The ID keeps its "1-" prefix and is folded to lower case, so two spellings of one name give
  // the same ID.
  auto f = name::hint(std::string(uuid) + ".dem");
  EXPECT_EQ(f.source, file::Source::faceit);
  EXPECT_EQ(f.match_id, lower_id);
  // Without a demo suffix the same text is no hint at all.
  EXPECT_FALSE(name::hint(uuid).source);
  // The download form has two more numbers after the ID and is accepted with .dem.gz, but not with
  // .dem.bz2.
  EXPECT_TRUE(name::is_faceit_download(std::string(uuid) + "-1-7.dem.gz"));
  EXPECT_FALSE(name::is_faceit_download(std::string(uuid) + "-1-7.dem.bz2"));
  // The suffix matches in either case while the stem keeps its own. A name that is only a suffix
  // has no stem, and a further ending such as .tmp means the file is not a demo yet.
  EXPECT_EQ(name::stem("MATCH.DEM"), "MATCH");
  EXPECT_EQ(name::stem(".dem"), std::nullopt);
  EXPECT_EQ(name::stem("demo.dem.gz.tmp"), std::nullopt);
  EXPECT_TRUE(name::is_demo("x.dem.zst"));
}

// Computes the expected ID apart from the code under test: the first 16 of SHA-256's 32 bytes,
// written as 32 lower-case hex digits. The high half of a byte comes first, so 0xa7 gives "a7".
std::string sha_id(const std::string& bytes_hashed) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  EVP_Digest(bytes_hashed.data(), bytes_hashed.size(), d, &len, EVP_sha256(), nullptr);
  std::string out;
  const char* hex = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) {
    out.push_back(hex[d[i] >> 4]);
    out.push_back(hex[d[i] & 15]);
  }
  return out;
}

// Eight bytes, lowest first, whatever the machine's own byte order: 0x0102 gives 02 01 and then
// six zeros.
std::string le64(uint64_t v) {
  std::string s;
  for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

TEST(Intake, fingerprint_hashes_size_head_and_tail) {
  TempDir dir;
  // Exactly 4 MiB, the size of the head. The head covers the whole file, so the hash takes in the
  // size and the content once.
  std::string four(4194304, 'a');
  write_text(dir / "four", four);
  auto id = fingerprint::fingerprint(dir / "four");
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, sha_id(le64(four.size()) + four));  // hashed once, no tail pass
  EXPECT_TRUE(fingerprint::is_id(*id));
  // The right length and all hex digits, but the upper-case letters are refused.
  EXPECT_FALSE(fingerprint::is_id("ABCDEF0123456789abcdef0123456789"));

  std::string big(5 * 1048576, 'b');
  std::string other = big;
  // The file has 5242880 bytes, the head ends at 4194304 and the 65536-byte tail begins at
  // 5177344. The changed byte at 4194404 lies between them, so both files get the same
  // fingerprint.
  other[4194304 + 100] = 'c';  // after the head, before the tail
  write_text(dir / "big1", big);
  write_text(dir / "big2", other);
  EXPECT_EQ(*fingerprint::fingerprint(dir / "big1"), *fingerprint::fingerprint(dir / "big2"));
  EXPECT_EQ(*fingerprint::fingerprint(dir / "big1"),
            sha_id(le64(big.size()) + big.substr(0, 4194304) + big.substr(big.size() - 65536)));
  // With one more 'b' the head and tail hold the same bytes as before; only the size hashed in
  // front of them tells the files apart.
  write_text(dir / "big3", big + "b");
  EXPECT_NE(*fingerprint::fingerprint(dir / "big1"), *fingerprint::fingerprint(dir / "big3"));
  EXPECT_FALSE(fingerprint::fingerprint(dir / "absent"));
}

TEST(Intake, real_recordings_and_another_game) {
  fs::path base = fs::path(TOVRIN_TESTDATA_DIR) / "demo";
  if (!fs::exists(base)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(base);
  // The file is a demo the reader can get through, so it fails for having no rounds and not as
  // demo.not_a_demo.
  auto other = read_demo(base / "other_source2_game" / "deadlock_hltv_10524.dem", std::nullopt);
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().code(), "demo.no_rounds");
  // A clip whose round comes from its events converts.
  auto nuke = read_demo(base / "cs2" / "14065.dem", 76561197966986733ull);
  ASSERT_TRUE(nuke) << nuke.error().message();
  EXPECT_EQ(nuke->header.map, "de_nuke");
  EXPECT_EQ(nuke->header.players.size(), 10u);
  EXPECT_EQ(nuke->header.me, 0u);
  EXPECT_EQ(nuke->header.rounds.size(), 1u);

  // Clips recorded in play hold one round that went live; clips in freeze
  // time throughout hold none.
  struct Clip {
    const char* file;
    bool in_play;
  };
  for (const auto& c : {Clip{"14011.dem", true}, Clip{"14090.dem", true}, Clip{"14150_ag2.dem", true},
                        Clip{"14132.dem", false}, Clip{"14155.dem", false}, Clip{"14160.dem", false}}) {
    auto m = read_demo(base / "cs2" / c.file, std::nullopt);
    if (!c.in_play) {
      ASSERT_FALSE(m) << c.file;
      EXPECT_EQ(m.error().code(), "demo.no_rounds") << c.file;
      continue;
    }
    ASSERT_TRUE(m) << c.file << ": " << m.error().message();
    ASSERT_EQ(m->header.rounds.size(), 1u) << c.file;
    // A round that went live must do so before its end.
    EXPECT_LT(m->header.rounds[0].live, m->header.rounds[0].to) << c.file;
  }
}

}  // namespace
}  // namespace replay

namespace replay {
namespace {

// The status is what pclose returns, a wait status and not an exit code; it stays -1 when the
// shell could not be started.
struct Run {
  int status;
  std::string out;
};

// Runs the command through the shell and collects its standard output. Error output is caught only
// if the command redirects it, which is why callers add 2>&1.
Run run(const std::string& cmd) {
  Run r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // Closed only after reading to the end of the output, so the program is never cut off while
  // writing; pclose then waits for it to finish.
  r.status = ::pclose(p);
  return r;
}

TEST(DemoInfo, prints_a_summary_or_the_error_code) {
  TempDir dir;
  write_text(dir / "sample.dem.zst", zstd(str(cs2_demo::testing::sample_match())));
  std::string tool = std::string(TOVRIN_BINARY_DIR) + "/replay/demo-info";
  auto ok = run(tool + " " + (dir / "sample.dem.zst").string() + " " + (dir / "match.json.zst").string() +
                " 76561198000000001 2>&1");
  EXPECT_EQ(ok.status, 0) << ok.out;
  // Computed from the same packed file that the tool is given, so the two must agree.
  auto fp = fingerprint::fingerprint(dir / "sample.dem.zst");
  EXPECT_NE(ok.out.find("{\"map\":\"de_sample\",\"server\":\"Valve Sample Server\",\"build\":10772,"
                        "\"network_protocol\":14155,\"tick_rate\":64,\"fingerprint\":\"" + *fp + "\""),
            std::string::npos)
      << ok.out;
  EXPECT_NE(ok.out.find("{\"name\":\"Alice\",\"steam_id\":\"76561198000000001\",\"roster\":0,\"first_side\":\"ct\"}"),
            std::string::npos);
  EXPECT_NE(ok.out.find("\"rounds\":[{\"number\":1,\"winner\":0,\"reason\":\"elimination\"},"
                        "{\"number\":2,\"winner\":1,\"reason\":\"bomb\"}]"),
            std::string::npos);
  EXPECT_NE(ok.out.find("{\"player\":0,\"kills\":1,\"deaths\":0,\"assists\":0}"), std::string::npos);
  EXPECT_TRUE(store::read_header(dir / "match.json.zst"));

  write_text(dir / "text.dem", "no demo");
  struct Case {
    std::string file, out;
  };
  // The system's own error text is taken from strerror, since its wording belongs to the C
  // library.
  std::vector<Case> failures{
      {"text.dem", "demo.not_a_demo: the file is not a demo: " + (dir / "text.dem").string() + "\n"},
      {"missing.dem", "demo.io: the demo file could not be read: " + std::string(std::strerror(ENOENT)) + ": " +
                          (dir / "missing.dem").string() + "\n"},
  };
  for (const auto& c : failures) {
    auto bad = run(tool + " " + (dir / c.file).string() + " " + (dir / "m2").string() + " 2>&1");
    EXPECT_EQ(WEXITSTATUS(bad.status), 1) << c.file;
    EXPECT_EQ(bad.out, c.out);
    // A failed run must leave no output file behind.
    EXPECT_FALSE(fs::exists(dir / "m2"));
  }
}

TEST(DemoInfo, names_the_match_only_from_a_utf8_file_name) {
  TempDir dir;
  const std::string demo = str(cs2_demo::testing::sample_match());
  const std::string tool = std::string(TOVRIN_BINARY_DIR) + "/replay/demo-info";
  // The byte 0xff cannot occur in UTF-8. Such a demo still converts, but its match file has no
  // match ID.
  for (const auto& [name, id] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"match730_003_4.dem", "3"}, {"match730_003_4\xff.dem", std::nullopt}}) {
    write_text(dir / name, demo);
    const fs::path out = dir / "match.json.zst";
    // Single quotes pass the odd byte through the shell unchanged. Both passes write to the same
    // output path, so the second also replaces the first one's file.
    auto ran = run("'" + tool + "' '" + (dir / name).string() + "' '" + out.string() + "' >/dev/null 2>&1");
    ASSERT_EQ(ran.status, 0) << name;
    auto header = store::read_header(out);
    ASSERT_TRUE(header) << name;
    EXPECT_EQ(header->source_match_id, id) << name;
  }
}

}  // namespace
}  // namespace replay
