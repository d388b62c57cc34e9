/*
 * Runs the match library against temporary folders and checks both what it answers and what it
 * leaves on disk. Most tests call the blocking methods behind shared(), where add queues a demo
 * and each read_next reads one; a few send the awaitable forms through a Runtime. Opening the same
 * folder a second time plays the part of a program restart, so what the second library knows must
 * have come from the files. Small readers stand in for the demo parser, which lets demos be any
 * short text.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stop_token>
#include <thread>

#include "tests/fakes/testdata.hpp"
#include "common/log.hpp"
#include "core/matches/matches.hpp"
#include "core/runtime/runtime.hpp"
#include "core/tests/matches_support.hpp"
#include "replay/store.hpp"

namespace tovrin::core::matches {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;
using index::State;

// Binary mode keeps the bytes as they are, since callers compare whole files. A file that cannot
// be opened gives an empty string, so a missing file shows up as a failed comparison and not as an
// exception.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void write(const fs::path& p, const std::string& s) { fakes::files::write_text(p, s); }

// A small match: one round from tick 0 to 1000, the player first of two.
replay::MatchFile small_match() {
  replay::MatchFile m;
  auto& h = m.header;
  h.map = "de_dust2";
  // The index of the player in players, not an account id. Tests that pass 76561197960265729 to
  // add name this same player, which is why their entries come out as mine.
  h.me = 0;
  h.players = {{"me", "76561197960265729", 0, {}}, {"them", "76561197960265730", 1, {}}};
  replay::file::RoundHeader r;
  r.number = 1;
  r.from = 0;
  r.to = 1000;
  r.winner = 0;
  r.score = {1, 0};
  h.rounds = {r};
  // Each row starts with a player's index, then kills, deaths and assists: the row {0, 3, 1, 2,
  // ...} becomes kills 3, deaths 1, assists 2 in the index test. Changing it means changing the
  // expected text there.
  h.scoreboard = {{0, 3, 1, 2, 0, 0}, {1, 1, 3, 0, 0, 0}};
  h.points.deaths = {{1, 2, 3, replay::file::Side::t, 1, 10}};
  // One element of round data for the one round in the header; round(id, 1) has something to
  // return and round(id, 2) does not.
  m.rounds.resize(1);
  return m;
}

// Stands in for the desktop's reader: gives the small match for any demo.
class SmallReader final : public ReadDemo {
 public:
  std::expected<replay::MatchFile, replay::ReadError> read(const path&, Player, std::stop_token) const override {
    return small_match();
  }
};

// The real demo reader, as the desktop's adapter forwards to it.
class RealReader final : public ReadDemo {
 public:
  std::expected<replay::MatchFile, replay::ReadError> read(const path& demo, Player player,
                                                           std::stop_token stop) const override {
    return replay::read_demo(demo, player, nullptr, stop);
  }
};

// With the default reader every demo reads well whatever its bytes are, so tests only need to
// write some text. Calling this again with the same folder loads what the earlier library saved
// there.
std::shared_ptr<Matches> library(const std::optional<fs::path>& folder, std::shared_ptr<const ReadDemo> reader =
                                                                        std::make_shared<SmallReader>()) {
  return Matches::open(folder, std::move(reader), std::make_shared<NoFolders>());
}

std::string file_time_text(const fs::path& p) {
  // The file clock's epoch is up to the standard library, so the time is moved to the system clock
  // before it is formatted. Nanoseconds keep the fraction the file system stores, which has to
  // match the index's text exactly.
  auto t = std::chrono::time_point_cast<std::chrono::nanoseconds>(
      std::chrono::file_clock::to_sys(fs::last_write_time(p)));
  return contract::format_rfc3339(t);
}

// Compares the whole index file as text, so the order of members, the indentation, the nulls and
// the default settings are all fixed by this test. Values that depend on the moment or the folder
// are spliced in from the entry and the file.
TEST(MatchIndex, an_added_and_read_demo_is_written_as_the_index_file_gives_it) {
  TempDir dir;
  const std::string demo_bytes = "BZh9 not really a demo, but the reader takes it";
  // The file name alone supplies two expected fields: it makes the source valve, and its middle
  // number 003712 becomes the match id 3712, without the leading zeros.
  write(dir / "in" / "match730_003712_456.dem.bz2", demo_bytes);
  auto lib = library(dir / "lib");
  EXPECT_FALSE(fs::exists(dir / "lib" / "index.json"));  // nothing written until a change
  auto& s = lib->shared();
  auto id = s.add(dir / "in" / "match730_003712_456.dem.bz2", 76561197960265729ull);
  ASSERT_TRUE(id) << id.error().text();
  EXPECT_TRUE(s.read_next());
  // False means the queue is empty: the one demo was taken by the call before.
  EXPECT_FALSE(s.read_next());
  auto e = *lib->entry(*id);
  // An already packed demo keeps its form in the copy, here .bz2; the plain .dem files of other
  // tests end up as demo.dem.zst.
  std::string copy = (dir / "lib" / *id / "demo.dem.bz2").string();
  std::string expected = R"({
  "version": 1,
  "settings": {
    "budget_bytes": 10737418240,
    "watch_downloads": true
  },
  "matches": [
    {
      "id": ")" + *id + R"(",
      "name": "match730_003712_456.dem.bz2",
      "source": "valve",
      "source_match_id": "3712",
      "map": "de_dust2",
      "added_at": ")" + contract::format_rfc3339(e.added_at) + R"(",
      "file_time": ")" + file_time_text(dir / "in" / "match730_003712_456.dem.bz2") + R"(",
      "demo": {
        "path": ")" + copy + R"(",
        "ours": true,
        "bytes": )" + std::to_string(demo_bytes.size()) + R"(,
        "gone": false
      },
      "state": "ready",
      "error": null,
      "reader": 5,
      "attempts": 0,
      "read_for": 76561197960265729,
      "mine": true,
      "won": true,
      "score": [
        1,
        0
      ],
      "rounds": 1,
      "kills": 3,
      "deaths": 1,
      "assists": 2
    }
  ],
  "forgotten": [],
  "player": 76561197960265729,
  "source_gone": []
})";
  EXPECT_EQ(read(dir / "lib" / "index.json"), expected);
  // A finished write leaves no temporary file beside the index.
  for (const auto& f : fs::directory_iterator(dir / "lib")) EXPECT_EQ(f.path().string().find(".tmp-"), std::string::npos);
  // Read back, the index is the same.
  auto again = library(dir / "lib");
  EXPECT_EQ(again->entries(), lib->entries());
  EXPECT_EQ(lib->status().reading, std::nullopt);
  EXPECT_EQ(to_json(std::optional<Reading>(Reading{*id, "x.dem", Phase::copying})),
            R"({"id":")" + *id + R"(","name":"x.dem","phase":"copying"})");
}

// Each text breaks a different rule: no version, a version too new, no JSON at all, a budget given
// as text, matches that are not a list, and a member given twice. Whatever the fault, opening
// succeeds with no entries and the old bytes survive under another name.
TEST(MatchIndex, a_broken_index_is_set_aside_and_the_library_starts_empty) {
  for (std::string text : {"{}", R"({"version":2})", "not json", R"({"version":1,"settings":{"budget_bytes":"9"}})",
                           R"({"version":1,"matches":{}})", R"({"version":1,"version":1})"}) {
    TempDir dir;
    write(dir / "index.json", text);
    common::log::Capture log;
    auto lib = library(dir.path());
    EXPECT_TRUE(lib->entries().empty()) << text;
    EXPECT_TRUE(log.contains("the match library's index is broken; starting empty and keeping it aside")) << text;
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(dir.path())) names.push_back(f.path().filename().string());
    // Exactly one file means two things: the broken index was renamed and not copied, and opening
    // did not write a fresh index in its place.
    ASSERT_EQ(names.size(), 1u) << text;
    EXPECT_TRUE(names[0].starts_with("index.json.broken-")) << text;
    EXPECT_EQ(read(dir / names[0]), text);
  }
  auto version = index::parse(R"({"version":2})");
  EXPECT_EQ(version.error(), "version 2 is newer than 1");
}

TEST(MatchIndex, entries_are_read_by_the_record_rules) {
  const std::string demo = R"({"path":"/d.dem","ours":false,"bytes":1,"gone":false})";
  const std::string base = R"("id":"0123456789abcdef0123456789abcdef","source":"valve","added_at":"2026-01-01T10:00:00+02:00","file_time":"2026-01-01T00:00:00Z","demo":)" + demo;
  struct Row {
    std::string json;
    bool reads;
  };
  // Unknown members are passed over and name may be absent, but null is no substitute for leaving
  // it out. State names are case-sensitive, a score has two numbers, attempts cannot be negative
  // and no member may repeat. An entry may also be a plain list in member order, but the list must
  // reach the state: the same list without "queued" at its end is refused.
  std::vector<Row> rows = {
      {"{" + base + R"(,"state":"ready"})", true},
      {"{" + base + R"(,"state":"ready","unknown":[1,2]})", true},
      {"{" + base + R"(,"state":{"failed":null}})", true},
      {"{" + base + R"(,"state":"Ready"})", false},
      {"{" + base + R"(,"state":"ready","name":null})", false},
      {"{" + base + R"(,"state":"ready","score":[1,2,3]})", false},
      {"{" + base + R"(,"state":"ready","attempts":-1})", false},
      {"{" + base + R"(,"state":"ready","state":"ready"})", false},
      {R"({"source":"valve","added_at":"2026-01-01T00:00:00Z","file_time":"2026-01-01T00:00:00Z","demo":)" + demo + R"(,"state":"ready"})", false},
      {R"(["0123456789abcdef0123456789abcdef","","valve",null,null,"2026-01-01T00:00:00Z","2026-01-01T00:00:00Z",)" + demo + R"(,"queued"])", true},
      {R"(["0123456789abcdef0123456789abcdef","","valve",null,null,"2026-01-01T00:00:00Z","2026-01-01T00:00:00Z",)" + demo + "]", false},
      {"{" + base.substr(0, base.find(",\"demo\"")) + R"(,"demo":{"path":"/d","ours":false,"gone":false},"state":"ready"})", false},
      // A member after a long text fails: the text read so far is freed (the
      // sanitizers' leak check watches).
      {"{" + base.substr(0, base.find(",\"demo\"")) +
           R"(,"demo":{"path":"/a/path/longer/than/a/short/string.dem","ours":false,"bytes":"1","gone":false},"state":"ready"})",
       false},
  };
  for (const auto& row : rows) EXPECT_EQ(index::read_entry(row.json).has_value(), row.reads) << row.json;
  auto e = index::read_entry("{" + base + R"(,"state":"ready"})").value();
  // The row gave no name, attempts or mine, so these are the values an entry takes when a member
  // is left out.
  EXPECT_EQ(e.name, "");
  EXPECT_EQ(e.attempts, 0u);
  EXPECT_FALSE(e.mine);
  // Times are kept in UTC: 10:00 at an offset of +02:00 is 08:00Z, and the offset itself is not
  // kept.
  EXPECT_EQ(contract::format_rfc3339(e.added_at), "2026-01-01T08:00:00Z");
  // The second record has no "at", and that refuses the whole list, even though the first record
  // is good.
  EXPECT_FALSE(index::read_source_gone(R"([{"source":"valve","source_match_id":"1","at":"2026-01-01T00:00:00Z"},{"source":"valve","source_match_id":"2"}])"));
  // The id is too long for a string's inline buffer, so it is on the heap when the bad date stops
  // the read; as above, the leak check sees whether it is freed.
  EXPECT_FALSE(index::read_source_gone(
      R"([{"source":"valve","source_match_id":"an-id-longer-than-a-short-string","at":"2026-01)01T00:00:-0Z"}])"));

  // In a file, one bad entry is left out with one error line.
  TempDir dir;
  // Here the fault lies inside one entry, the state "lost", so the file itself stays in use and
  // the other entry is kept. A forgotten id that is not in the form of an id is dropped as well.
  write(dir / "index.json", R"({"version":1,"matches":[{)" + base + R"(,"state":"ready"},{)" + base + R"(,"state":"lost"}],"forgotten":["NOT-AN-ID"]})");
  common::log::Capture log;
  auto parsed = index::load(dir.path());
  EXPECT_EQ(parsed.matches.size(), 1u);
  EXPECT_TRUE(parsed.forgotten.empty());
  EXPECT_TRUE(log.contains("an entry of the match library's index cannot be read; leaving it out"));
}

TEST(MatchIndex, a_failed_write_is_retried_by_the_next_change_and_at_the_end) {
  TempDir dir;
  write(dir / "in" / "a.dem", "demo a bytes");
  write(dir / "in" / "b.dem", "demo b bytes");
  auto lib = library(dir / "lib");
  // A folder where the index belongs makes every write fail.
  fs::create_directories(dir / "lib" / "index.json" / "x");
  common::log::Capture log;
  // Adding succeeds although the index cannot be written: the match lives in memory and the
  // failure is only logged. set_settings, below, tells its caller instead.
  auto a = lib->shared().add(dir / "in" / "a.dem", std::nullopt);
  ASSERT_TRUE(a);
  EXPECT_TRUE(log.contains("the match library's index could not be written"));
  // False speaks only of the disk. The new settings are already in force in memory, which is why
  // watch_downloads is false in the file written later.
  EXPECT_FALSE(lib->shared().set_settings(1, false));
  fs::remove_all(dir / "lib" / "index.json");
  auto b = lib->shared().add(dir / "in" / "b.dem", std::nullopt);
  ASSERT_TRUE(b);
  auto written = index::parse(read(dir / "lib" / "index.json")).value();
  // Each write puts down the whole index, so the one caused by adding b also carries a and the
  // settings whose own writes failed.
  EXPECT_EQ(written.matches.size(), 2u);
  EXPECT_EQ(written.settings.watch_downloads, false);

  // A change whose write failed reaches the disk when the library ends.
  fs::remove(dir / "lib" / "index.json");
  fs::create_directories(dir / "lib" / "index.json" / "x");
  EXPECT_TRUE(lib->shared().forget(*a));
  fs::remove_all(dir / "lib" / "index.json");
  // Drops the last reference, and the library's end makes the final attempt. The blocking folder
  // has to be gone by now, or the forgotten mark would be lost.
  lib.reset();
  auto last = index::parse(read(dir / "lib" / "index.json")).value();
  EXPECT_EQ(last.matches.size(), 1u);
  EXPECT_TRUE(last.forgotten.contains(*a));
}

TEST(MatchIndex, settings_report_whether_they_were_saved) {
  TempDir dir;
  auto lib = library(dir / "lib");
  Runtime runtime(Runtime::Options{.workers = 1, .blocking_threads = 1});
  EXPECT_TRUE(runtime.run(lib->set_settings(5, true)));
  EXPECT_EQ(index::parse(read(dir / "lib" / "index.json"))->settings.budget_bytes, 5u);
  // With the file deleted, any write would make it appear again, so its absence after the next
  // call proves that equal settings write nothing.
  fs::remove(dir / "lib" / "index.json");
  EXPECT_TRUE(runtime.run(lib->set_settings(5, true)));  // unchanged: nothing to write
  EXPECT_FALSE(fs::exists(dir / "lib" / "index.json"));
  // A folder in the index's place makes the write fail. The budget then goes from 5 to 6, a real
  // change, so this time a write is tried and its failure is reported.
  fs::create_directories(dir / "lib" / "index.json" / "x");
  EXPECT_FALSE(runtime.run(lib->set_settings(6, true)));
}

// ---- opening ----

TEST(MatchLibraryOpen, folders_the_index_does_not_know_come_back_and_leftovers_go) {
  TempDir dir;
  // An id is 32 hexadecimal digits, here 31 times 'a' and one digit to tell the three folders
  // apart.
  const std::string ready = std::string(31, 'a') + "1", queued = std::string(31, 'a') + "2",
                    forgotten = std::string(31, 'a') + "3";
  fs::create_directories(dir / ready);
  ASSERT_TRUE(replay::store::write(dir / ready / "match.json.zst", small_match()));
  write(dir / queued / "demo.dem.gz", "gz");
  write(dir / forgotten / "demo.dem.gz", "gz");
  // The index lists no matches, only the forgotten id, so what the library knows of the other two
  // folders must come from the folders themselves.
  write(dir / "index.json", R"({"version":1,"forgotten":[")" + forgotten + R"("]})");
  // Only a name the library itself writes, followed by .tmp- and one number or two numbers joined
  // by a dash, counts as a leftover. So notes.json.tmp-1234 and match.json.zst.tmp-4321-7 go,
  // while an empty or half-numeric ending, or the unknown name other, stays.
  for (auto name : {"notes.json.tmp-1234", "index.json.tmp-9", "notes.json.tmp-", "notes.json.tmp-12a", "other.tmp-1",
                    "match.json.zst.tmp-4321-7", "notes.json.tmp-12-", "notes.json.tmp-12-x"})
    write(dir / ready / name, "x");
  auto lib = library(dir.path());
  auto a = lib->entry(ready), b = lib->entry(queued);
  ASSERT_TRUE(a && b) << lib->entries().size();
  EXPECT_EQ(a->state, State::ready);
  EXPECT_EQ(a->name, "");
  // The folder holds a read match but no demo, so the entry names the place a copy would have had
  // and marks it gone, with no bytes and not ours. The match can still be shown.
  EXPECT_EQ(a->demo, (index::DemoFile{(dir / ready / "demo.dem.zst").string(), false, 0, true}));
  EXPECT_EQ(a->map, "de_dust2");
  EXPECT_EQ(b->state, State::queued);
  EXPECT_TRUE(b->demo.ours);
  // The name the demo was added under is not known any more, so the name of the copy takes its
  // place.
  EXPECT_EQ(b->name, "demo.dem.gz");
  EXPECT_EQ(lib->status().queued, 1u);
  // A folder whose id is marked forgotten is deleted at opening and not brought back as an entry.
  EXPECT_FALSE(fs::exists(dir / forgotten));
  std::set<std::string> left;
  for (const auto& f : fs::directory_iterator(dir / ready)) left.insert(f.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"match.json.zst", "notes.json.tmp-", "notes.json.tmp-12a", "other.tmp-1",
                                         "notes.json.tmp-12-", "notes.json.tmp-12-x"}));
}

// Every folder and file under the library, with its mode.
std::map<std::string, unsigned> modes_under(const fs::path& root) {
  std::map<std::string, unsigned> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    // The mask keeps the permission bits together with setuid, setgid and sticky, and drops the
    // file type. With lstat a link reports on itself and not on its target.
    out[fs::relative(e.path(), root).string()] = st.st_mode & 07777;
  }
  return out;
}

TEST(MatchLibraryOpen, the_library_is_private_as_written_and_an_older_shared_one_is_made_so_at_start) {
  TempDir dir;
  write(dir / "in" / "a.dem", "demo a bytes");
  const fs::path root = dir / "data" / "matches";
  {
    auto lib = library(root);
    auto& s = lib->shared();
    auto id = s.add(dir / "in" / "a.dem", std::nullopt).value();
    ASSERT_TRUE(s.read_next());
    // Tick 1000 is the last one of round 1 and is still allowed. The note can only be added after
    // read_next, because the round and tick are checked against the read match.
    ASSERT_TRUE(s.add_note(id, notes::read_new_note(R"({"round":1,"tick":1000,"text":"x"})").value()));
    ASSERT_TRUE(fs::exists(root / id / "match.json.zst"));
    ASSERT_TRUE(fs::exists(root / id / "notes.json"));
    ASSERT_TRUE(fs::exists(root / id / "demo.dem.zst"));
  }
  struct stat st {};
  ::stat(root.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  auto written = modes_under(root);
  ASSERT_EQ(written.size(), 5u);  // index, the match's folder and its three files
  for (const auto& [name, mode] : written)
    EXPECT_EQ(mode, fs::is_directory(root / name) ? 0700u : 0600u) << name;

  // As an older program left it: everything readable by all.
  ::chmod(root.c_str(), 0755);
  for (const auto& [name, mode] : written) ::chmod((root / name).c_str(), fs::is_directory(root / name) ? 0755 : 0644);
  // The downloads folder is made by hand so that the start has to tighten it too, along with the
  // index and the match folders.
  fs::create_directories(root / "downloads");
  write(root / "downloads" / "valve-1.json", "{}");
  ::chmod((root / "downloads").c_str(), 0755);
  ::chmod((root / "downloads" / "valve-1.json").c_str(), 0644);
  auto lib = library(root);
  ::stat(root.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  for (const auto& [name, mode] : modes_under(root))
    EXPECT_EQ(mode, fs::is_directory(root / name) ? 0700u : 0600u) << name;
  // Changing the modes must not cost the library its contents: the match from the first run is
  // still listed.
  EXPECT_EQ(lib->entries().size(), 1u);
}

TEST(MatchLibraryOpen, a_library_linked_to_the_players_own_folder_changes_only_what_it_wrote_there) {
  TempDir dir;
  write(dir / "in" / "a.dem", "demo a bytes");
  // The player's folder on another disk, with files of their own, and
  // links inside it named as the library names its own.
  const fs::path disk = dir / "disk";
  const fs::path outside = dir / "outside";
  write(disk / "run.sh", "#!/bin/sh\n");
  write(disk / "photo.jpg", "jpeg");
  write(disk / "sub" / "notes.json", "{}");
  write(outside / "valve-1.json", "{}");
  write(outside / "index.json", "{}");
  // The modes are deliberately varied, with an execute bit, group write and setgid among them, so
  // that a sweep setting everything to 0700 and 0600 would be noticed on at least one of them.
  const std::map<fs::path, unsigned> theirs{
      {disk, 0751}, {disk / "run.sh", 0755}, {disk / "photo.jpg", 0664}, {disk / "sub", 02775},
      {disk / "sub" / "notes.json", 0644}, {outside, 0755}, {outside / "valve-1.json", 0644},
      {outside / "index.json", 0644}};
  for (const auto& [p, mode] : theirs) ::chmod(p.c_str(), mode);
  // Both links carry names the library uses and point outside it. Following either would change
  // the mode of a file in the outside folder, which the table above records.
  fs::create_directory_symlink(outside, disk / "downloads");
  fs::create_symlink(outside / "index.json", disk / "index.json.broken-1");
  fs::create_directories(dir / "data");
  const fs::path root = dir / "data" / "matches";
  // The library's root is itself a link, so everything the library writes lands among the player's
  // files on the disk folder.
  fs::create_directory_symlink(disk, root);

  std::string id;
  {
    auto lib = library(root);
    auto& s = lib->shared();
    id = s.add(dir / "in" / "a.dem", std::nullopt).value();
    ASSERT_TRUE(s.read_next());
    ASSERT_TRUE(s.add_note(id, notes::read_new_note(R"({"round":1,"tick":1000,"text":"x"})").value()));
  }
  const std::vector<fs::path> own_files{disk / "index.json", disk / id / "match.json.zst", disk / id / "notes.json",
                                        disk / id / "demo.dem.zst"};
  // As an older program left them: readable by all.
  ::chmod((disk / id).c_str(), 0755);
  for (const auto& file : own_files) ::chmod(file.c_str(), 0644);

  auto lib = library(root);
  EXPECT_EQ(lib->entries().size(), 1u);
  auto mode = [](const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return static_cast<unsigned>(st.st_mode & 07777);
  };
  // The linked folder keeps its own 0751, unlike a real root, which the test before this one
  // expects to become 0700. The match folder inside it was made by the library and is tightened
  // all the same.
  for (const auto& [p, m] : theirs) EXPECT_EQ(mode(p), m) << p;
  EXPECT_EQ(mode(disk / id), 0700u);
  for (const auto& file : own_files) EXPECT_EQ(mode(file), 0600u) << file;
  // The links must still be links, neither replaced by real files nor removed.
  EXPECT_TRUE(fs::is_symlink(disk / "downloads"));
  EXPECT_TRUE(fs::is_symlink(disk / "index.json.broken-1"));
}

// ---- scanning ----

class FoldersAt final : public MatchFolders {
 public:
  FoldersAt(fs::path replays, fs::path downloads) : replays_(std::move(replays)), downloads_(std::move(downloads)) {}
  std::vector<path> replays() const override { return {replays_}; }
  std::optional<path> downloads() const override { return downloads_; }

 private:
  fs::path replays_, downloads_;
};

TEST(MatchScan, scans_take_rested_demos_and_keep_forgotten_ones_out) {
  TempDir dir;
  // The time is set after the bytes, because writing a file moves its modification time to now.
  // The age is how long ago the file seems to have been written last.
  auto aged = [&](const fs::path& p, const std::string& bytes, std::chrono::seconds age) {
    write(p, bytes);
    fs::last_write_time(p, fs::file_time_type::clock::now() - age);
  };
  using std::chrono::seconds;
  // Each file tries one rule. An ending in capitals counts, a file written two seconds ago is left
  // for later, one of two minutes has to be seen twice, and a packed or very small file in the
  // replay folder is passed over. In the downloads folder the name has to have the right form as
  // well.
  aged(dir / "replays" / "old.DEM", "an old demo, twenty minutes", seconds(1200));
  aged(dir / "replays" / "fresh.dem", "a demo still being written", seconds(2));
  aged(dir / "replays" / "settling.dem", "a demo two minutes old", seconds(120));
  aged(dir / "replays" / "packed.dem.gz", "not a replay folder form", seconds(1200));
  aged(dir / "replays" / "tiny.dem", "tiny", seconds(1200));
  const std::string faceit = "1-0123abcd-0000-4000-8000-00000000abcd-1-2.dem";
  aged(dir / "dl" / faceit, "a faceit download, old enough", seconds(1200));
  aged(dir / "dl" / "other.dem", "not a faceit download name", seconds(1200));
  auto folders = std::make_shared<FoldersAt>(dir / "replays", dir / "dl");
  auto lib = Matches::open(dir / "lib", std::make_shared<SmallReader>(), folders);
  auto& s = lib->shared();
  // The two are old.DEM and the download with the long name, both twenty minutes old and so taken
  // at first sight.
  EXPECT_EQ(s.scan(std::nullopt), 2u);
  EXPECT_EQ(s.scan(std::nullopt), 1u);  // the settling file, seen unchanged twice
  EXPECT_EQ(s.scan(std::nullopt), 0u);
  std::set<std::string> names;
  for (const auto& e : lib->entries()) names.insert(e.name);
  EXPECT_EQ(names, (std::set<std::string>{"old.DEM", "settling.dem", faceit}));
  EXPECT_TRUE(lib->status().scanned_at);

  // A picked demo is read first.
  write(dir / "picked.dem", "a demo the player picked");
  auto picked = s.add(dir / "picked.dem", std::nullopt).value();
  EXPECT_EQ(s.lock()->queue.front(), picked);
  // Three demos came from the scans and the picked one makes four. Adding the same file again
  // returns its id and queues nothing more.
  EXPECT_EQ(s.lock()->queue.size(), 4u);
  EXPECT_EQ(s.add(dir / "picked.dem", std::nullopt), picked);
  EXPECT_EQ(s.lock()->queue.size(), 4u);

  // Forgotten, a scan does not bring it back; picking it does.
  std::string old_id;
  for (const auto& e : lib->entries())
    if (e.name == "old.DEM") old_id = e.id;
  EXPECT_TRUE(s.forget(old_id));
  // The old library has to end before the next one opens the folder; a plain assignment would open
  // the new one first. The reference s is dead from here on, so the calls below go through
  // lib->shared().
  lib.reset();
  lib = Matches::open(dir / "lib", std::make_shared<SmallReader>(), folders);
  lib->shared().scan(std::nullopt);
  EXPECT_FALSE(lib->entry(old_id));
  // The id comes out the same for the same demo, which is how the forgotten mark recognised it.
  // Picking it by hand overrides the mark and clears it.
  EXPECT_EQ(lib->shared().add(dir / "replays" / "old.DEM", std::nullopt), old_id);
  EXPECT_TRUE(lib->entry(old_id));
  EXPECT_FALSE(lib->shared().lock()->index.forgotten.contains(old_id));
  // A demo in a replay folder is read but never copied.
  while (lib->shared().read_next()) {
  }
  EXPECT_FALSE(lib->entry(old_id)->demo.ours);
  // The path starts at the folder that holds the replays folder, so the folder's own name is part
  // of it.
  EXPECT_EQ(lib->game_path(old_id), "replays/old.DEM");
}

// ---- the budget ----

TEST(MatchBudget, two_copies_of_three_gib_under_five_gib_leave_the_later_one) {
  TempDir dir;
  const std::uint64_t gib = 1073741824ull;
  index::Index idx;
  for (char c : {'1', '2'}) {
    std::string id = std::string(31, 'b') + c;
    write(dir / id / "demo.dem.zst", "copy");
    index::Entry e;
    e.id = id;
    e.state = State::ready;
    // The entry claims 3 GiB while the file holds four bytes. Usage and budget go by the recorded
    // size, so the test needs no large files.
    e.demo = {(dir / id / "demo.dem.zst").string(), true, 3 * gib, false};
    idx.matches.push_back(e);
  }
  ASSERT_TRUE(index::save(dir.path(), idx));
  auto lib = library(dir.path());
  EXPECT_EQ(lib->usage(), (Usage{6 * gib, index::kDefaultBudget, 2}));
  // The budget takes effect at once: 6 GiB is over 5, the first entry's copy is deleted, and the 3
  // GiB left fit, so the second stays. The entry itself remains, marked gone.
  EXPECT_TRUE(lib->shared().set_settings(5 * gib, true));
  auto entries = lib->entries();
  EXPECT_TRUE(entries[0].demo.gone);
  EXPECT_FALSE(entries[1].demo.gone);
  EXPECT_FALSE(fs::exists(entries[0].demo.path));
  EXPECT_TRUE(fs::exists(entries[1].demo.path));
  EXPECT_EQ(lib->usage(), (Usage{3 * gib, 5 * gib, 1}));
  EXPECT_EQ(lib->shared().demo_for_editor(entries[0].id).error(), practise::Refusal::demo_gone);
  // No budget drops nothing.
  EXPECT_TRUE(lib->shared().set_settings(0, true));
  EXPECT_FALSE(lib->entries()[1].demo.gone);
}

// ---- notes ----

TEST(MatchNotes, notes_are_cleaned_numbered_and_kept_in_the_match_folder) {
  TempDir dir;
  write(dir / "in" / "a.dem", "demo a bytes");
  auto lib = library(dir / "lib");
  auto& s = lib->shared();
  auto id = s.add(dir / "in" / "a.dem", std::nullopt).value();
  ASSERT_TRUE(s.read_next());
  // The leading tab and the closing carriage return are trimmed and the \r\n inside becomes \n,
  // which leaves "Mid", a line break and "wall".
  auto posted = s.add_note(id, notes::read_new_note(R"({"round":1,"tick":1000,"text":"\tMid\r\nwall\r"})").value());
  ASSERT_TRUE(posted);
  ASSERT_EQ(posted->size(), 1u);
  EXPECT_EQ((*posted)[0].text, "Mid\nwall");
  EXPECT_EQ((*posted)[0].id, 1u);
  std::string file = read(dir / "lib" / id / "notes.json");
  // Compared only up to created_at, whose value is the moment of the call.
  EXPECT_TRUE(file.starts_with(R"({"version":1,"notes":[{"id":1,"round":1,"tick":1000,"text":"Mid\nwall","strokes":[],"created_at":")"));
  EXPECT_EQ(s.list_notes(id), posted.value());

  // Replaces the file behind the library's back; the ids below show that add_note goes by what is
  // on disk. The first note has no strokes member, which is allowed.
  write(dir / "lib" / id / "notes.json",
        R"({"version":1,"notes":[{"id":1,"round":1,"tick":1,"text":"a","created_at":"2026-01-01T00:00:00Z"},)"
        R"({"id":2,"round":1,"tick":1,"text":"b","strokes":[],"created_at":"2026-01-01T00:00:00Z"},)"
        R"({"id":5,"round":1,"tick":1,"text":"c","strokes":[[[1,-2,3]]],"created_at":"2026-01-01T00:00:00Z"}]})");
  auto next = s.add_note(id, notes::NewNote{1, 5, "d", {{{2.5, -2.5, 0}}}});
  ASSERT_TRUE(next);
  // The new id is one more than the highest, 5 + 1, and not the number of notes plus one, which
  // would give 4.
  EXPECT_EQ(next->back().id, 6u);
  // Coordinates arrive as fractions and are stored whole, with halves rounded away from zero: 2.5
  // becomes 3 and -2.5 becomes -3.
  EXPECT_EQ(next->back().strokes, (std::vector<notes::Stroke>{{{3, -3, 0}}}));
  EXPECT_EQ(s.delete_note(id, 9).error(), notes::NoteError(notes::NoteError::Kind::not_found));
  EXPECT_EQ(s.delete_note("ffffffffffffffffffffffffffffffff", 1).error(), notes::NoteError(notes::NoteError::Kind::no_match));

  using K = notes::NoteError::Kind;
  struct Row {
    notes::NewNote note;
    K kind;
  };
  // The limits are tried from both sides. Fifty-one strokes are too many; fifty pass that check,
  // but as they hold no points and there is no text, the note counts as empty. Round 2 does not
  // exist, and tick 1001 is one past the end of round 1.
  std::vector<Row> rows = {
      {{1, 5, "   ", {}}, K::empty},
      {{1, 5, std::string(501, 'x'), {}}, K::text},
      {{1, 5, "", std::vector<std::vector<std::array<double, 3>>>(51)}, K::strokes},
      {{1, 5, "", std::vector<std::vector<std::array<double, 3>>>(50)}, K::empty},
      {{1, 5, "x", {{{16384.2, 0, 0}}}}, K::strokes},
      {{2, 5, "x", {}}, K::moment},
      {{1, 1001, "x", {}}, K::moment},
  };
  for (const auto& row : rows) EXPECT_EQ(s.add_note(id, row.note).error().kind(), row.kind) << row.note.text;
  // The text is 502 characters long as given and 500 after trimming, so the limit is measured on
  // the cleaned text.
  EXPECT_TRUE(s.add_note(id, notes::NewNote{1, 5, std::string(500, 'x') + " \t", {}}));

  write(dir / "lib" / id / "notes.json", R"({"version":2,"notes":[]})");
  common::log::Capture log;
  EXPECT_EQ(s.list_notes(id), std::vector<notes::Note>{});
  EXPECT_TRUE(log.contains("a match's notes are broken; starting empty and keeping them aside"));
}

TEST(MatchNotes, a_refused_new_note_tells_its_first_fault) {
  struct Row {
    std::string json, error;
  };
  // Offsets count from 0. In the first row the brackets after "strokes": stand at bytes 30, 31 and
  // 32, and the point with two numbers opens at 32. A missing field is reported at the start of
  // its object, and a repeated one at its second value.
  for (const auto& row : std::vector<Row>{
           {R"({"round":1,"tick":5,"strokes":[[[1,2]]]})", "invalid length, expected a point of three numbers at byte 32"},
           {R"({"round":1,"tick":5,"text":"d","strokes":[[["a",2,3]]]})", "invalid type, expected a number at byte 44"},
           {R"({"round":1,"text":"d","strokes":null})", "missing field `tick` at byte 0"},
           {R"({"round":1,"tick":5,"text":"d","strokes":[[[2.5,-2.5,0]]],"round":1})", "duplicate field `round` at byte 66"},
           {"[1]", "invalid length 1, expected struct NewNote with 2 to 4 elements at byte 0"},
           {R"("x")", "invalid type: a string, expected struct NewNote at byte 0"},
       })
    EXPECT_EQ(notes::read_new_note(row.json).error(), row.error) << row.json;
  // A list in the order round, tick, text, strokes reads the same as the object form.
  auto short_form = notes::read_new_note(R"([1,2,"t",[[[0.5,-1,1e3]]]])");
  ASSERT_TRUE(short_form);
  EXPECT_EQ(short_form->text, "t");
  EXPECT_EQ(short_form->strokes, (std::vector<std::vector<std::array<double, 3>>>{{{0.5, -1, 1000}}}));
  // Numbers past a double's range: too small is about zero, too large infinite.
  auto tiny = notes::read_new_note(R"({"round":1,"tick":5,"strokes":[[[1e-400,-2e-330,1e400]]]})");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->strokes[0][0][0], 0.0);
  // The tiny negative number may come out as minus zero or as something very close to it, so a
  // range is checked here and not one value.
  EXPECT_GE(tiny->strokes[0][0][1], -1e-300);
  EXPECT_LE(tiny->strokes[0][0][1], 0.0);
  EXPECT_EQ(tiny->strokes[0][0][2], HUGE_VAL);
}

TEST(MatchNotes, a_broken_notes_file_is_set_aside_with_its_fault_logged) {
  const std::string note = R"({"id":5,"round":1,"tick":1,"text":"c",)";
  struct Row {
    std::string file, error;
  };
  // The notes are read before the version is judged: a version 2 file with a bad note reports the
  // note, and only one without notes gets as far as the version. Stored coordinates are 32-bit
  // integers, so 2147483648 is one too large.
  for (const auto& row : std::vector<Row>{
           {"[]", "invalid type, expected struct NotesFile at byte 0"},
           {R"({"version":2,"notes":[{"id":1}]})", "missing field `round` at byte 22"},
           {R"({"version":2})", "version 2 is newer than this launcher"},
           {R"({"version":1,"notes":[[1,1,1,"a",null]]})", "invalid length 5, expected struct Note with 6 elements at byte 22"},
           {R"({"version":1,"notes":[)" + note + R"("strokes":[[[1,2]]],"created_at":"2026-01-01T00:00:00Z"}]})",
            "invalid length, expected a point of three numbers at byte 72"},
           {R"({"version":1,"notes":[)" + note + R"("strokes":[[[2147483648,0,0]]],"created_at":"2026-01-01T00:00:00Z"}]})",
            "invalid value: 2147483648, expected an integer from -2147483648 to 2147483647 at byte 73"},
           {R"({"version":1,"notes":[{"id":1,"round":1,"tick":1,"text":"a","created_at":"2026-13-01T00:00:00Z"}]})",
            "invalid value, expected an RFC 3339 date and time at byte 73"},
       }) {
    TempDir dir;
    write(dir / "notes.json", row.file);
    common::log::Capture log;
    EXPECT_EQ(notes::load(dir.path()), std::vector<notes::Note>{}) << row.file;
    auto events = log.events();
    ASSERT_EQ(events.size(), 1u) << row.file;
    // Looked up by key, so the test does not depend on the order of the logged fields. The
    // assertion after it guards the dereference that follows.
    auto error = std::find_if(events[0].fields.begin(), events[0].fields.end(), [](const auto& f) { return f.first == "error"; });
    ASSERT_NE(error, events[0].fields.end());
    EXPECT_EQ(error->second, row.error) << row.file;
    EXPECT_FALSE(fs::exists(dir / "notes.json")) << row.file;
  }
}

TEST(MatchNotes, notes_written_and_read_back_keep_their_bytes) {
  TempDir dir;
  // Picked to catch any change in a round trip: escapes next to a raw non-ASCII letter, both ends
  // of the 32-bit range, an empty stroke, and a time with a fraction beside one without.
  const std::string file =
      R"({"version":1,"notes":[{"id":5,"round":1,"tick":1,"text":"c\"\né","strokes":[[[1,-2,3],[2147483647,-2147483648,0]],[]],"created_at":"2026-03-04T05:06:07.123Z"},)"
      R"({"id":6,"round":2,"tick":0,"text":"","strokes":[],"created_at":"2026-01-01T00:00:00Z"}]})";
  write(dir / "notes.json", file);
  auto loaded = notes::load(dir.path());
  ASSERT_EQ(loaded.size(), 2u);
  ASSERT_TRUE(notes::save(dir.path(), loaded));
  EXPECT_EQ(read(dir / "notes.json"), file);
  // The short form of a note reads the same and is written as an object.
  write(dir / "notes.json", R"({"version":1,"notes":[[6,2,0,"",[],"2026-01-01T00:00:00Z"]]})");
  EXPECT_EQ(notes::load(dir.path()), std::vector<notes::Note>{loaded[1]});
}

// ---- reads for pages, overlays ----

TEST(MatchReads, the_header_shown_to_another_player_loses_the_players_marks) {
  TempDir dir;
  write(dir / "in" / "a.dem", "demo a bytes");
  auto lib = library(dir / "lib");
  auto& s = lib->shared();
  auto id = s.add(dir / "in" / "a.dem", 76561197960265729ull).value();
  ASSERT_TRUE(s.read_next());
  ASSERT_TRUE(s.header_shown(id));
  EXPECT_EQ(s.header_shown(id)->me, 0u);
  EXPECT_TRUE(s.round(id, 1));
  EXPECT_FALSE(s.round(id, 2));
  // This is 2 to the power 32, which would turn into 0 if it were cut to 32 bits. A number too
  // wide for a round has to be refused and not wrapped.
  EXPECT_FALSE(s.round(id, 4294967296ull));
  auto overlay = s.overlay("de_dust2");
  EXPECT_EQ(overlay->matches, std::vector<std::string>{id});
  EXPECT_EQ(overlay->deaths.size(), 1u);
  EXPECT_EQ(s.overlay_maps(), (std::vector<overlay::OverlayMap>{{"de_dust2", 1}}));

  // Nothing is read again: the stored match stays as it was, and the header is stripped on its way
  // out. The entry stops being mine, and the overlay counts the match as skipped instead of
  // drawing its deaths.
  s.signed_in(5);  // another player
  auto shown = s.header_shown(id);
  EXPECT_FALSE(shown->me);
  EXPECT_TRUE(shown->points.deaths.empty());
  EXPECT_FALSE(lib->entry(id)->mine);
  EXPECT_EQ(s.overlay("de_dust2")->skipped, 1u);

  // A ready match whose file went missing goes back to the queue.
  fs::remove(dir / "lib" / id / "match.json.zst");
  s.close(id);
  // The failed request is itself what notices the missing file and puts the match back in the
  // queue, as the next line shows.
  EXPECT_FALSE(s.header_shown(id));
  EXPECT_EQ(lib->entry(id)->state, State::queued);
}

// Reads until its stop is requested, as a long read of a real demo would.
class ReadsUntilStopped final : public ReadDemo {
 public:
  std::expected<replay::MatchFile, replay::ReadError> read(const path&, Player, std::stop_token stop) const override {
    begun = true;
    // Ends the loop after a minute if no stop ever comes, so a broken stop fails the test and does
    // not hang it.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Returns a complete match even when stopped. The library therefore cannot rely on the reader
    // to report an error; it has to look at the stop itself and throw the result away.
    return small_match();
  }
  // Atomic because the read runs on one of the runtime's threads while the test polls from its
  // own, and mutable because read is const.
  mutable std::atomic<bool> begun{false};
};

// The program's end stops a read under way: the index on the disk shows the
// match queued, its attempt not counted (a read that never ends is given up
// after two), nothing of it written; the next start reads it.
TEST(MatchReads, the_runtimes_end_stops_a_read_and_the_next_start_reads_the_demo_again) {
  TempDir dir;
  write(dir / "in" / "match730_003712_456.dem.bz2", "BZh9 the reader below takes it");
  auto reader = std::make_shared<ReadsUntilStopped>();
  std::string id;
  {
    auto lib = library(dir / "lib", reader);
    // Held by pointer so the test can end the runtime at a chosen moment, in the middle of a read,
    // while the library lives on.
    auto ending = std::make_unique<Runtime>(Runtime::Options{.workers = 2, .blocking_threads = 2});
    auto added = ending->run(lib->add(dir / "in" / "match730_003712_456.dem.bz2", 76561197960265729ull));
    ASSERT_TRUE(added) << added.error().text();
    id = *added;
    ending->spawn(lib->work());
    // Waits at most 3000 times 10 ms, half a minute, for the read to begin. Ending the runtime
    // earlier would leave no read to stop.
    for (int i = 0; i < 3000 && !reader->begun; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(reader->begun);
    EXPECT_EQ(lib->status().reading, (Reading{id, "match730_003712_456.dem.bz2", Phase::reading}));
    const auto asked_end = std::chrono::steady_clock::now();
    ending.reset();
    // Twenty seconds is far below the reader's own limit of sixty, so passing means the stop
    // request ended the read and not the reader's patience.
    EXPECT_LT(std::chrono::steady_clock::now() - asked_end, std::chrono::seconds(20));
    EXPECT_EQ(lib->status().reading, std::nullopt);
  }
  auto written = index::parse(read(dir / "lib" / "index.json"));
  ASSERT_TRUE(written);
  ASSERT_EQ(written->matches.size(), 1u);
  EXPECT_EQ(written->matches[0].state, State::queued);
  EXPECT_EQ(written->matches[0].attempts, 0u);
  EXPECT_FALSE(fs::exists(dir / "lib" / id / "match.json.zst"));
  EXPECT_FALSE(fs::exists(dir / "lib" / id / "demo.dem.bz2"));
  for (const auto& f : fs::recursive_directory_iterator(dir / "lib"))
    EXPECT_EQ(f.path().string().find(".tmp-"), std::string::npos) << f.path();

  // This library has the quick default reader, so the demo that was left queued can now be read to
  // its end. work() finishes by itself once the queue is empty, which is what lets run return.
  auto again = library(dir / "lib");
  Runtime runtime(Runtime::Options{.workers = 2, .blocking_threads = 2});
  runtime.run(again->work());
  EXPECT_EQ(again->entry(id)->state, State::ready);
}

TEST(MatchReads, the_real_demo_reads_into_a_match_file_the_pages_open) {
  fs::path demo = fs::path(TOVRIN_TESTDATA_DIR) / "demo" / "cs2" / "14065.dem";
  // The demo is large test data that need not be present, and without it the test is skipped and
  // not failed.
  if (!fs::exists(demo)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(demo);
  TempDir dir;
  auto lib = library(dir / "lib", std::make_shared<RealReader>());
  Runtime runtime(Runtime::Options{.workers = 2, .blocking_threads = 2});
  auto id = runtime.run(lib->add(demo, 76561197966986733ull));
  ASSERT_TRUE(id) << id.error().text();
  runtime.run(lib->work());
  auto entry = lib->entry(*id);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->state, State::ready) << entry->error.value_or("");
  EXPECT_EQ(entry->map, "de_nuke");
  EXPECT_TRUE(entry->mine);
  EXPECT_TRUE(entry->demo.ours);
  EXPECT_EQ(fs::path(entry->demo.path).filename(), "demo.dem.zst");
  auto header = runtime.run(lib->header(*id));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->rounds.size(), 1u);
  EXPECT_TRUE(runtime.run(lib->round(*id, header->rounds[0].number)));
}

// ---- practise ----

TEST(Practise, requests_are_checked_against_the_header) {
  auto h = small_match().header;
  // These four take the indexes 2 to 5 after the two players already there, and the requests below
  // refer to them by index. Each has an id text that is awkward to read as a number.
  h.players.push_back({"empty", "", 0, {}});
  h.players.push_back({"plus", "+42", 0, {}});
  h.players.push_back({"zero", "0", 0, {}});
  h.players.push_back({"huge", "18446744073709551616", 1, {}});
  struct Row {
    practise::Practise request;
    std::expected<practise::CheckedPractise, practise::Refusal> result;
  };
  // A player can be left out; one that is named needs a usable id. "+42" reads as 42, while an
  // empty text, zero, and 18446744073709551616, which is one more than 64 bits hold, are refused.
  // Index 6 is past the last player, and round 2 is not in the header.
  std::vector<Row> rows = {
      {{1, std::nullopt, std::nullopt}, practise::CheckedPractise{0, std::nullopt}},
      {{1, 0, std::nullopt}, practise::CheckedPractise{0, 76561197960265729ull}},
      {{1, 3, std::nullopt}, practise::CheckedPractise{0, 42}},
      {{2, 0, std::nullopt}, std::unexpected(practise::Refusal::round)},
      {{1, 2, std::nullopt}, std::unexpected(practise::Refusal::player)},
      {{1, 4, std::nullopt}, std::unexpected(practise::Refusal::player)},
      {{1, 5, std::nullopt}, std::unexpected(practise::Refusal::player)},
      {{1, 6, std::nullopt}, std::unexpected(practise::Refusal::player)},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(practise::checked(h, rows[i].request), rows[i].result) << i;
  EXPECT_EQ(practise::code(practise::Refusal::editor_failed), "practise.editor_failed");
}

TEST(Practise, game_paths_lie_inside_the_game_folder) {
  struct Row {
    std::string demo, base;
    std::optional<std::string> rel;
  };
  // The base may end in a slash or not, but the match must stop at a separator, so /g/csgoX is not
  // inside /g/csgo. Paths with a drive letter ignore case and accept backslashes; the others are
  // compared exactly. An empty or root base is refused, as are "..", a semicolon and a quote in
  // the path.
  std::vector<Row> rows = {
      {"/games/cs2/game/csgo/replays/match730_003.dem", "/games/cs2/game/csgo/", "replays/match730_003.dem"},
      {"C:\\Games\\CS2\\game\\csgo\\replays\\a.dem", "c:/games/cs2/game/csgo", "replays/a.dem"},
      {"/g/csgo/a.dem", "/", std::nullopt},
      {"/g/csgo/a.dem", "", std::nullopt},
      {"/g/csgo", "/g/csgo", std::nullopt},
      {"/g/csgo/re;play.dem", "/g/csgo", std::nullopt},
      {"/g/csgo/a\"b.dem", "/g/csgo", std::nullopt},
      {"/g/csgo/replays/../x.dem", "/g/csgo", std::nullopt},
      {"/g/csgoX/a.dem", "/g/csgo", std::nullopt},
      {"/home/a/csgo/replays/x.dem", "/home/A/csgo", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(practise::game_path(row.demo, row.base), row.rel) << row.demo;
}

using fakes::packing::gzip;

TEST(Practise, packed_demos_are_unpacked_into_a_private_folder_and_reused) {
  TempDir dir;
  std::string demo = testing::demo_magic() + "payload";
  write(dir / "a.dem.gz", gzip(demo));
  write(dir / "plain.dem", demo);
  fs::path folder = dir / "unpacked";
  // A demo that is not packed is handed back where it lies, and the folder for unpacked ones is
  // not even created.
  EXPECT_EQ(practise::for_editor(dir / "plain.dem", folder, "id1"), dir / "plain.dem");
  EXPECT_FALSE(fs::exists(folder));
  auto first = practise::for_editor(dir / "a.dem.gz", folder, "id1");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, folder / "id1.dem");
  EXPECT_EQ(read(*first), demo);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  auto stamp = fs::last_write_time(*first);
  EXPECT_EQ(practise::for_editor(dir / "a.dem.gz", folder, "id1"), *first);
  // An unchanged time shows that the second call found the file and did not unpack it again.
  EXPECT_EQ(fs::last_write_time(*first), stamp);
  // The gzip layer is sound, but what comes out lacks a demo's opening bytes, so unpacking alone
  // is not enough to be accepted.
  write(dir / "bad.dem.gz", gzip("not a demo at all"));
  common::log::Capture log;
  EXPECT_EQ(practise::for_editor(dir / "bad.dem.gz", folder, "id2").error(), practise::Refusal::demo_unreadable);
  EXPECT_TRUE(log.contains("a demo could not be unpacked for the editor"));
  // Empty means that id1.dem is gone too, not just the failed output. A path returned earlier must
  // not be counted on once another demo has been asked for.
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(practise::for_editor(dir / "gone.dem.gz", folder, "id3").error(), practise::Refusal::demo_gone);
}

TEST(Practise, a_library_without_a_folder_unpacks_into_a_folder_of_its_own) {
  TempDir dir;
  std::string demo = testing::demo_magic() + "payload";
  write(dir / "a.dem.gz", gzip(demo));
  auto lib = library(std::nullopt);
  auto id = lib->shared().add(dir / "a.dem.gz", std::nullopt).value();
  // No read_next comes before this: a demo can be handed to the editor while it is still queued.
  auto path = lib->shared().demo_for_editor(id);
  ASSERT_TRUE(path);
  // With no folder of its own the library must not fall back to a fixed name in the shared
  // temporary folder. The checks below ask for a folder owned by this user and closed to others.
  EXPECT_NE(path->parent_path(), fs::temp_directory_path() / "qorva-unpacked-demos");
  struct stat st {};
  ASSERT_EQ(::stat(path->parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());
  // The library chose this folder, not the test, so the test removes it by hand.
  fs::remove_all(path->parent_path());
}

}  // namespace
}  // namespace tovrin::core::matches
