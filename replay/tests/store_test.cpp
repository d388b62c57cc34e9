/*
 * Checks the match file's layout byte by byte, and what the store refuses to write or read. A file
 * is an index in a zstd skippable frame, then one compressed frame for the header and one for each
 * round. match_with builds the input and store::write lays it out; slurp and le then take the
 * bytes apart without the store's reader, so a mistake shared by writer and reader would still
 * show. The damage tests change bytes in a written file, while file_of builds by hand files that
 * the writer would not produce.
 */
#include "replay/store.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zstd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/fakes/temp_dir.hpp"

namespace replay {
namespace {

namespace fs = std::filesystem;

using tovrin::fakes::files::write_text;
using tovrin::fakes::files::TempDir;

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which the length checks would then catch.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads n bytes at an offset as a little-endian number, taking the highest byte first: 24 00 00 00
// in hex gives 36. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended
// over the others.
uint64_t le(const std::string& b, size_t at, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The times follow from the number, so a round can be recognised in the output: round 2 runs from
// 200, goes live at 210, is decided at 250 and ends at 260.
file::RoundHeader round_header(uint32_t number) {
  file::RoundHeader r;
  r.number = number;
  r.from = 100 * number;
  r.live = r.from + 10;
  r.decided = r.from + 50;
  r.to = r.from + 60;
  r.reason = file::Reason::elimination;
  r.winner = 0;
  r.score = {number, 0};
  r.time_limit = 115;
  return r;
}

// Keeps the header's list of rounds and the round data at the same length, which store::write
// requires. The one empty player slot in each round appears in the file as null.
MatchFile match_with(uint32_t rounds) {
  MatchFile m;
  m.header.map = "de_inferno";
  m.header.server = "Valve CS2 EU West";
  m.header.source = file::Source::valve;
  m.header.weapons = {"", "ak47"};
  m.header.rosters = {file::Roster{"A"}, file::Roster{"B"}};
  for (uint32_t i = 1; i <= rounds; ++i) {
    m.header.rounds.push_back(round_header(i));
    file::RoundData d;
    d.t0 = 100 * i;
    d.n = 16;
    d.players.push_back(std::nullopt);
    m.rounds.push_back(d);
  }
  return m;
}

// The exact header line for match_with(0), with its closing newline. Values that match_with does
// not set, such as the tick rate of 64 and the step of 4, are the header type's defaults.
const char* kEmptyHeaderLine =
    "{\"version\":1,\"map\":\"de_inferno\",\"server\":\"Valve CS2 EU West\",\"source\":\"valve\","
    "\"source_match_id\":null,\"tick_rate\":64,\"step\":4,\"me\":null,\"players\":[],"
    "\"rosters\":[{\"name\":\"A\"},{\"name\":\"B\"}],\"weapons\":[\"\",\"ak47\"],\"bomb_seconds\":40,"
    "\"rounds\":[],\"scoreboard\":[],\"markers\":[],\"points\":{\"kills\":[],\"deaths\":[],\"grenades\":[]}}\n";

// Uses the size stated in the frame, or 1 MiB if it states none. A frame that fails to unpack is
// recorded as a test failure and gives an empty string, so the caller can go on.
std::string unzstd_frame(const std::string& bytes) {
  unsigned long long size = ZSTD_getFrameContentSize(bytes.data(), bytes.size());
  std::string out(size == ZSTD_CONTENTSIZE_UNKNOWN ? 1 << 20 : size, '\0');
  size_t n = ZSTD_decompress(out.data(), out.size(), bytes.data(), bytes.size());
  EXPECT_FALSE(ZSTD_isError(n)) << ZSTD_getErrorName(n);
  out.resize(ZSTD_isError(n) ? 0 : n);
  return out;
}

TEST(MatchFile, index_region_and_frames_are_byte_exact) {
  TempDir dir;
  auto path = dir / "match.json.zst";
  ASSERT_TRUE(store::write(path, match_with(2)));
  std::string b = slurp(path);
  // magic, L = 20 + 8*2, "QORVAMF" 0x01, n = 2
  const std::string head("\x50\x2A\x4D\x18\x24\x00\x00\x00QORVAMF\x01\x02\x00\x00\x00", 20);
  // The length of 0x24, or 36, counts what follows the first 8 bytes: 8 of layout mark, 4 of count
  // and three 8-byte frame lengths.
  ASSERT_EQ(b.substr(0, 20), head);
  // The frames begin right after the index, at 8 + 36 = 44.
  uint64_t at = 8 + 36, total = at;
  std::vector<std::string> lines;
  // Three frames for two rounds, the header's first. Their lengths stand at offsets 20, 28 and 36.
  for (int k = 0; k < 3; ++k) {
    uint64_t len = le(b, 20 + 8 * static_cast<size_t>(k), 8);
    std::string frame = b.substr(at, len);
    // One frame, content checksum flag set (bit 2 of the frame header descriptor).
    ASSERT_EQ(ZSTD_findFrameCompressedSize(frame.data(), frame.size()), len);
    EXPECT_TRUE(static_cast<unsigned char>(frame[4]) & 0x04);
    lines.push_back(unzstd_frame(frame));
    at += len;
    total += len;
  }
  // The frames must end exactly where the file does, with no gap and nothing after them.
  EXPECT_EQ(total, b.size());
  EXPECT_EQ(lines[2],
            "{\"t0\":200,\"n\":16,\"players\":[null],\"kills\":[],\"blinds\":[],\"shots\":[],\"grenades\":[],\"bomb\":[]}\n");
  EXPECT_NE(lines[0].find("\"rounds\":[{\"number\":1,\"from\":100,\"live\":110,\"decided\":150,\"to\":160,"
                          "\"sides\":[\"ct\",\"t\"],\"winner\":0,\"reason\":\"elimination\",\"score\":[1,0],"
                          "\"time_limit\":115,\"buy\":[\"pistol\",\"pistol\"]}"),
            std::string::npos);

  // The whole file is a zstd stream of the lines (the index is skipped).
  std::string all = std::string(1 << 16, '\0');
  ZSTD_DCtx* d = ZSTD_createDCtx();
  ZSTD_inBuffer in{b.data(), b.size(), 0};
  std::string joined;
  // A skippable frame yields no output, so the index adds nothing to the joined text.
  while (in.pos < in.size) {
    ZSTD_outBuffer o{all.data(), all.size(), 0};
    size_t r = ZSTD_decompressStream(d, &o, &in);
    ASSERT_FALSE(ZSTD_isError(r));
    joined.append(all.data(), o.pos);
  }
  ZSTD_freeDCtx(d);
  EXPECT_EQ(joined, lines[0] + lines[1] + lines[2]);

  auto h = store::read_header(path);
  ASSERT_TRUE(h) << h.error().message();
  EXPECT_EQ(*h, match_with(2).header);
  // Rounds are read by index from 0, so 1 is the round numbered 2.
  auto r = store::read_round(path, 1);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(*r, match_with(2).rounds[1]);
}

TEST(MatchFile, no_rounds_gives_a_header_only_file) {
  TempDir dir;
  auto path = dir / "m";
  ASSERT_TRUE(store::write(path, match_with(0)));
  std::string b = slurp(path);
  // With no rounds only the header's length is left in the index: 8 + 4 + 8 = 20, which puts the
  // first frame at 28.
  EXPECT_EQ(le(b, 4, 4), 20u);
  EXPECT_EQ(b.size(), 28 + le(b, 20, 8));
  EXPECT_EQ(unzstd_frame(b.substr(28)), kEmptyHeaderLine);
  EXPECT_TRUE(store::read_header(path));
  auto r = store::read_round(path, 0);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "the match file has no round at 0");
}

TEST(MatchFile, write_refuses_bad_input_and_leaves_nothing) {
  TempDir dir;
  auto path = dir / "m";
  auto m = match_with(1);
  // The header still lists one round, so the two counts disagree.
  m.rounds.clear();
  auto e = store::write(path, m);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().message, "1 rounds but 0 entries of round data");
  auto big = match_with(0);
  big.header.rounds.resize(10001);
  big.rounds.resize(10001);
  e = store::write(path, big);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().message, "too many rounds");
  // This path names an existing directory, which cannot be replaced by a file.
  EXPECT_FALSE(store::write(dir / "..", match_with(0)));
  // None of the refused writes may leave anything in the directory, a half-written file included.
  EXPECT_TRUE(fs::is_empty(dir.path()));

  // The largest count allowed, one below the refused one. Its index length is 20 + 8 * 10000 =
  // 80020.
  big.header.rounds.resize(10000);
  big.rounds.resize(10000);
  ASSERT_TRUE(store::write(path, big));
  EXPECT_EQ(le(slurp(path), 4, 4), 80020u);
}

TEST(MatchFile, damaged_files_are_refused_by_their_fault) {
  TempDir dir;
  auto good = dir / "good";
  ASSERT_TRUE(store::write(good, match_with(2)));
  std::string b = slurp(good);
  struct Case {
    std::string bytes;
    std::string message;
  };
  std::string wrong_magic = b;
  wrong_magic[0] = 0x51;
  std::string long_index = b;
  // The length becomes 0x4010, or 16400. That is not 20 plus a multiple of 8, so no number of
  // rounds could give it.
  long_index[4] = 0x10;
  long_index[5] = 0x40;
  std::string bad_layout = b;
  // Offset 14 holds the F of the layout mark, which begins at offset 8.
  bad_layout[14] = 'X';
  std::string bad_count = b;
  // The low byte of the count. Three rounds would need an index length of 44, but the file still
  // says 36.
  bad_count[16] = 3;
  std::vector<Case> cases{
      {"", "the match file is damaged: shorter than an index"},
      {b.substr(0, 7), "the match file is damaged: shorter than an index"},
      {wrong_magic, "the match file is damaged: no index frame"},
      {long_index, "the match file is damaged: an index of an impossible length"},
      {bad_layout, "the match file is damaged: not a match file of this layout"},
      {bad_count, "the match file is damaged: the index does not fit its number of rounds"},
      {b + "x", "the match file is damaged: the frames do not fill the file"},
      {b.substr(0, b.size() - 1), "the match file is damaged: the frames do not fill the file"},
  };
  for (const auto& c : cases) {
    auto p = dir / "case";
    write_text(p, c.bytes);
    auto h = store::read_header(p);
    ASSERT_FALSE(h) << c.message;
    EXPECT_EQ(h.error().message(), c.message);
  }
  auto missing = store::read_header(dir / "absent");
  ASSERT_FALSE(missing);
  // A file that is not there is an I/O error and not a damaged one, so callers can tell the two
  // apart.
  EXPECT_EQ(missing.error().kind, store::StoreError::Kind::Io);
}

// Builds a file by hand from given lines, to test the version and round checks.
std::string file_of(const std::vector<std::string>& lines) {
  // The first line is the header and the others are rounds, so there must be at least one line:
  // the counts below subtract one from the size.
  std::vector<std::string> frames;
  for (const auto& l : lines) {
    std::string out(ZSTD_compressBound(l.size()), '\0');
    // The buffer starts at the largest size the packed line could need and is then cut to the size
    // it took.
    out.resize(ZSTD_compress(out.data(), out.size(), l.data(), l.size(), 3));
    frames.push_back(out);
  }
  std::string b("\x50\x2A\x4D\x18", 4);
  uint32_t len = 20 + 8 * static_cast<uint32_t>(lines.size() - 1);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(len >> (8 * i)));
  b += std::string("QORVAMF\x01", 8);
  uint32_t n = static_cast<uint32_t>(lines.size() - 1);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(n >> (8 * i)));
  for (const auto& f : frames)
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>(static_cast<uint64_t>(f.size()) >> (8 * i)));
  for (const auto& f : frames) b += f;
  return b;
}

TEST(MatchFile, versions_and_round_counts_are_checked) {
  TempDir dir;
  auto p = dir / "m";
  std::string header = kEmptyHeaderLine;
  // The version is judged before the rest of the header, so a newer file is named as such even
  // though its other fields are unknown.
  write_text(p, file_of({"{\"version\":2,\"whatever\":[1,2]}\n"}));
  EXPECT_EQ(store::read_header(p).error().message(), "the match file has version 2, newer than 1");
  // An array has no version member, and is reported as version 0 and not as damage.
  write_text(p, file_of({"[0]"}));
  EXPECT_EQ(store::read_header(p).error().message(), "the match file has version 0, older than 1");
  // A header that lists no rounds in a file holding one.
  std::string round = "{\"t0\":0,\"n\":1,\"players\":[],\"kills\":[],\"blinds\":[],\"shots\":[],\"grenades\":[],\"bomb\":[]}";
  write_text(p, file_of({header, round}));
  EXPECT_EQ(store::read_header(p).error().message(),
            "the match file is damaged: the header lists other rounds than the file holds");
  // Reading a round makes the same check against the header, though the round's own frame is
  // sound.
  EXPECT_EQ(store::read_round(p, 0).error().message(),
            "the match file is damaged: the header lists other rounds than the file holds");
}

TEST(MatchFile, a_changed_round_frame_fails_only_that_round) {
  TempDir dir;
  auto p = dir / "m";
  ASSERT_TRUE(store::write(p, match_with(3)));
  std::string b = slurp(p);
  // The index ends at 8 + 20 + 8 * 3 = 52. Adding the lengths of the header's frame and of round
  // 0's frame gives the start of round 1's.
  uint64_t at = 8 + 20 + 8 * 3 + le(b, 20, 8) + le(b, 28, 8);
  uint64_t len = le(b, 36, 8);
  // A change in place keeps the frame's length, so the index still fits the file and the fault is
  // met only when this frame is unpacked.
  b[at + len / 2] = static_cast<char>(b[at + len / 2] ^ 0x5A);
  write_text(p, b);
  EXPECT_TRUE(store::read_header(p));
  EXPECT_TRUE(store::read_round(p, 0));
  auto r = store::read_round(p, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, store::StoreError::Kind::Damaged);
  EXPECT_TRUE(store::read_round(p, 2));
}

}  // namespace
}  // namespace replay
