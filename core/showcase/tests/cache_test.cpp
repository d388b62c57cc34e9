// The showcase folder: its names, whole-file writes, sizes, deletes that
// never leave it, the start-up pass, clearing and older revisions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "common/log.hpp"
#include "core/showcase/cache.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase::cache {
namespace {

namespace fs = std::filesystem;
using fakes::files::read_text;
using fakes::files::write_text;

// The folder name of arena "A". Tests build expected paths from it by hand and pass plain "A" to
// Layout, so the two must agree on the hash.
const std::string kHash = hash_id("A");

TEST(ShowcaseNames, builds_hashes_entry_names_and_frames_by_their_rules) {
  EXPECT_EQ(hash_id("").size(), 32u);
  EXPECT_EQ(hash_id(std::string(5000, 'x')).size(), 32u);
  EXPECT_TRUE(is_hash(hash_id("arena")));
  // Only lower case is accepted and the length must be exactly 32, so one id has one folder name
  // even where a file system ignores case.
  EXPECT_FALSE(is_hash(std::string(32, 'A')));
  EXPECT_FALSE(is_hash(std::string(31, 'a')));
  EXPECT_FALSE(is_hash(std::string(33, 'a')));

  for (std::string_view good : {"14050", "1.2.3", "a-b_c"}) EXPECT_TRUE(is_sound_build(good)) << good;
  // "scratch", "documents", "index.json" and "settings.json" are names used directly under the
  // root, where build folders also live; a build called that would collide with them. "-._" shows
  // that allowed punctuation alone is not enough.
  for (std::string_view bad : {"", "-._", "a b", "a/b", "scratch", "documents", "index.json", "settings.json", ".", ".."})
    EXPECT_FALSE(is_sound_build(bad)) << bad;
  // 64 characters is the longest accepted build, 65 the first refused.
  EXPECT_FALSE(is_sound_build(std::string(65, 'a')));
  EXPECT_TRUE(is_sound_build(std::string(64, 'a')));

  const std::string base = "14050/r8/" + kHash + "/";
  EXPECT_TRUE(is_entry_name(base + "12/arena"));
  EXPECT_TRUE(is_entry_name(base + "-3/lineup-" + hash_id("L")));
  EXPECT_TRUE(is_entry_name("14050/r08/" + kHash + "/12/arena"));  // leading zeros allowed in the renderer
  // Most of these spoil one part of a good name. "+12", "012" and "-0" are second spellings of a
  // revision, and 2147483648 is one above the largest 32-bit signed value.
  for (const std::string& bad :
       {base + "+12/arena", base + "012/arena", base + "-0/arena", "14050/r/" + kHash + "/1/arena",
        "14050/x8/" + kHash + "/1/arena", base + "1/arena/x", base + "/arena", base + "1/lineup-abc",
        base + "2147483648/arena", "../r8/" + kHash + "/1/arena"})
    EXPECT_FALSE(is_entry_name(bad)) << bad;

  // The second hyphen is the minus sign of revision -3.
  EXPECT_EQ(key("14050", 8, -3), "14050-r8--3");
  EXPECT_EQ(frame_number("000042.jpg"), 42u);
  EXPECT_EQ(frame_number("0000005.jpg"), 5u);
  // At least six digits are needed and the suffix is matched by case. 4294967296 no longer fits 32
  // bits, while 4294967295 below still reads. Names refused here are also left out when frames on
  // disk are counted.
  for (std::string_view bad : {"42.jpg", "00042.jpg", "000042.JPG", "00004a.jpg", "4294967296.jpg", "000042.png"})
    EXPECT_EQ(frame_number(bad), std::nullopt) << bad;
  EXPECT_EQ(frame_number("4294967295.jpg"), 4294967295u);
}

TEST(ShowcaseLayout, places_read_back_as_entry_names_and_names_with_steps_are_no_places) {
  fakes::files::TempDir root;
  Layout layout(root.path());
  // No lineup gives the leaf "arena"; with a lineup, as further below, the leaf is "lineup-" and
  // the lineup's hash.
  const auto entry = layout.entry_dir("14050", 8, "A", 12, std::nullopt);
  EXPECT_EQ(entry, root / "14050" / "r8" / kHash / "12" / "arena");
  const auto name = layout.relative(entry);
  EXPECT_EQ(name, "14050/r8/" + kHash + "/12/arena");
  EXPECT_TRUE(is_entry_name(name));
  EXPECT_EQ(layout.absolute(name), entry);
  EXPECT_EQ(layout.relative(layout.entry_dir("b.1", 8, "A", -1, "L")), "b.1/r8/" + kHash + "/-1/lineup-" + hash_id("L"));
  // absolute checks the name before joining it, so a name that climbs out yields no path at all.
  EXPECT_EQ(layout.absolute("../r8/" + kHash + "/12/arena"), std::nullopt);
  EXPECT_EQ(layout.document("A", 7), root / "documents" / kHash / "document-7.json");
}

TEST(ShowcaseFiles, writes_whole_files_through_a_part_name_and_leaves_none_behind) {
  fakes::files::TempDir root;
  // Neither "new" nor "folder" exists yet, so the write has to create the parents itself.
  const auto file = root / "new" / "folder" / "plan.json";
  ASSERT_TRUE(write_whole(file, "{}"));
  EXPECT_EQ(read_text(file), "{}");
  ASSERT_TRUE(write_whole(file, "{\"a\":1}"));
  EXPECT_EQ(read_text(file), "{\"a\":1}");
  // Any name other than plan.json here would be a part file left over from one of the two writes.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename(), "plan.json") << entry.path();

  // A rename onto a folder fails: no temporary file is left.
  fs::create_directories(root / "taken" / "index.json");
  EXPECT_FALSE(write_whole(root / "taken" / "index.json", "x"));
  std::size_t left = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "taken")) ++left;
  // The one entry is the index.json folder itself.
  EXPECT_EQ(left, 1u);
}

TEST(ShowcaseFiles, sizes_count_file_lengths_and_never_follow_links) {
  fakes::files::TempDir root;
  EXPECT_EQ(size_of(root / "missing"), 0u);
  write_text(root / "one", std::string(10, 'x'));
  EXPECT_EQ(size_of(root / "one"), 10u);
  write_text(root / "tree" / "a", std::string(5, 'x'));
  write_text(root / "tree" / "deep" / "b", std::string(7, 'x'));
  write_text(root / "big" / "file", std::string(1000, 'x'));
  fs::create_symlink(root / "big", root / "tree" / "link");
  const auto link_length = fs::read_symlink(root / "tree" / "link").native().size();
  // The link counts with the length of its own target text, so the sum is 5 + 7 + that length.
  // Following it would have added the 1000 bytes of "big/file".
  EXPECT_EQ(size_of(root / "tree"), 12u + link_length);
}

TEST(ShowcaseDeletes, refuse_places_outside_the_folder_and_remove_links_not_their_targets) {
  fakes::files::TempDir outside;
  write_text(outside / "keep" / "file", "kept");
  fakes::files::TempDir root;
  Layout layout(root.path());
  write_text(root / "b" / "x", "x");

  common::log::Capture logs;
  // The third path begins with the root but resolves to its parent, so comparing prefixes without
  // resolving ".." would let it pass. The root itself is refused as well.
  for (const fs::path& refused : {root.path(), root.path().parent_path(), root / "b" / ".." / "..", outside / "keep"}) {
    layout.remove_dir(refused);
    layout.remove_file(refused);
  }
  EXPECT_TRUE(logs.contains("a delete outside the showcase's folder was refused"));
  EXPECT_TRUE(fs::exists(outside / "keep" / "file"));
  EXPECT_TRUE(fs::exists(root / "b" / "x"));

  // A link inside the tree goes; what it points to stays.
  fs::create_symlink(outside / "keep", root / "b" / "link");
  fs::create_symlink(outside / "keep", root / "c");
  layout.remove_dir(root / "b");
  layout.remove_dir(root / "c");
  EXPECT_FALSE(fs::exists(root / "b"));
  // is_symlink looks at the link itself; exists would follow it and report a dangling link as
  // gone.
  EXPECT_FALSE(fs::is_symlink(root / "c"));
  EXPECT_EQ(read_text(outside / "keep" / "file"), "kept");
  // A place reached through a link is not deleted either.
  fs::create_symlink(outside.path(), root / "d");
  // By its text this path lies inside the root, but "d" leads outside, so the parents have to be
  // resolved before the delete is judged.
  layout.remove_dir(root / "d" / "keep");
  EXPECT_EQ(read_text(outside / "keep" / "file"), "kept");

  // Nothing there: nothing said.
  common::log::Capture quiet;
  // Deleting what is already absent is an ordinary case, so it must not log the refusal seen
  // above.
  layout.remove_dir(root / "none");
  layout.remove_file(root / "none.json");
  EXPECT_TRUE(quiet.events().empty());
}

TEST(ShowcaseLayout, the_start_keeps_only_this_build_and_renderer_and_empties_the_scratch) {
  fakes::files::TempDir root;
  Layout layout(root.path());
  write_text(root / "index.json", "{}");
  write_text(root / "settings.json", "{}");
  write_text(root / "documents" / kHash / "document-1.json", "{}");
  // Names ending in ".part" are what an interrupted whole-file write leaves; one lies among the
  // documents and one in a kept entry.
  write_text(root / "documents" / kHash / "document-2.json.7-1.part", "x");
  write_text(root / "scratch" / "old", "x");
  write_text(root / "14049" / "r8" / "x", "x");
  // Same build but another renderer: the build folder stays and only r7 goes.
  write_text(root / "14050" / "r7" / "x", "x");
  write_text(root / "14050" / "r8" / kHash / "1" / "arena" / "plan.json", "{}");
  write_text(root / "14050" / "r8" / kHash / "1" / "arena" / "start.jpg.9-3.part", "x");

  // An unsound build is refused before anything is deleted, which the surviving 14049 folder
  // proves. This has to come before the good start, which removes that folder.
  EXPECT_FALSE(layout.start("a b", 8));
  EXPECT_TRUE(fs::exists(root / "14049"));
  ASSERT_TRUE(layout.start("14050", 8));
  EXPECT_TRUE(fs::exists(root / "index.json"));
  EXPECT_TRUE(fs::exists(root / "settings.json"));
  EXPECT_TRUE(fs::exists(root / "documents" / kHash / "document-1.json"));
  EXPECT_FALSE(fs::exists(root / "documents" / kHash / "document-2.json.7-1.part"));
  EXPECT_FALSE(fs::exists(root / "14049"));
  EXPECT_FALSE(fs::exists(root / "14050" / "r7"));
  EXPECT_TRUE(fs::exists(root / "14050" / "r8" / kHash / "1" / "arena" / "plan.json"));
  EXPECT_FALSE(fs::exists(root / "14050" / "r8" / kHash / "1" / "arena" / "start.jpg.9-3.part"));
  // The folder must still be there, only emptied; is_empty would throw on an absent path.
  EXPECT_TRUE(fs::is_directory(root / "scratch"));
  EXPECT_TRUE(fs::is_empty(root / "scratch"));

  layout.clear();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(root.path())) left.push_back(entry.path().filename());
  // Clearing drops even the index, the documents and the scratch folder, but the settings survive.
  EXPECT_EQ(left, std::vector<std::string>{"settings.json"});
}

TEST(ShowcaseLayout, older_revisions_go_with_their_documents) {
  fakes::files::TempDir root;
  Layout layout(root.path());
  for (int revision : {3, 4, 5, 6}) {
    write_text(layout.entry_dir("14050", 8, "A", revision, std::nullopt) / "plan.json", "{}");
    write_text(layout.document("A", revision), "{}");
  }
  write_text(layout.documents_dir("A") / "document-x.json", "{}");
  // Unlike a revision in an entry name, a document's number may carry a plus sign, so this one
  // reads as 9 while "x" is skipped.
  write_text(layout.documents_dir("A") / "document-+9.json", "{}");
  auto revisions = layout.document_revisions("A");
  // Directory order is unspecified, so results are sorted before comparing.
  std::sort(revisions.begin(), revisions.end());
  EXPECT_EQ(revisions, (std::vector<std::int32_t>{3, 4, 5, 6, 9}));

  auto dropped = layout.drop_older_revisions("14050", 8, "A", 5);
  std::sort(dropped.begin(), dropped.end());
  // The bound is exclusive: with 5, revisions 3 and 4 go and 5 stays. The returned names stop at
  // the revision folder, without the "arena" leaf.
  EXPECT_EQ(dropped, (std::vector<std::string>{"14050/r8/" + kHash + "/3", "14050/r8/" + kHash + "/4"}));
  for (int revision : {3, 4}) {
    EXPECT_FALSE(fs::exists(layout.entry_dir("14050", 8, "A", revision, std::nullopt)));
    EXPECT_FALSE(fs::exists(layout.document("A", revision)));
  }
  for (int revision : {5, 6}) {
    EXPECT_TRUE(fs::exists(layout.entry_dir("14050", 8, "A", revision, std::nullopt)));
    EXPECT_TRUE(fs::exists(layout.document("A", revision)));
  }
}

}  // namespace
}  // namespace tovrin::core::showcase::cache
