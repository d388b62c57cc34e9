// The cache index: its file, its clock, and the budget plan that trims
// clips before it drops entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/showcase/index.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase::cache {
namespace {

namespace fs = std::filesystem;
using fakes::files::read_text;
using fakes::files::write_text;

// Names made here differ in revision and, if asked, in arena; the version, `r8` and the closing
// `arena` stay fixed. The arena goes in as its hash, and lineup entries end in `lineup-` plus a
// hash instead.
std::string entry(int revision, const std::string& arena = "A") {
  return "14050/r8/" + hash_id(arena) + "/" + std::to_string(revision) + "/arena";
}

TEST(ShowcaseIndex, reads_and_writes_its_file_by_its_rules) {
  fakes::files::TempDir root;
  Index empty;
  empty.save(root.path());
  EXPECT_EQ(read_text(root / "index.json"), R"({"entries":{},"failed":{},"seq":0})");

  Index index;
  // Setting bytes leaves the clock alone, so this entry keeps `shown` 0. The touch below creates
  // its entry with 0 bytes and moves `seq` from 0 to 1, which is the `shown` it gets.
  index.set_bytes(entry(2), 40);
  index.touch(entry(1));
  index.failed[entry(3)] = state::Reason::NoMap;
  index.save(root.path());
  EXPECT_EQ(read_text(root / "index.json"),
            R"({"entries":{")" + entry(1) + R"(":{"bytes":0,"shown":1},")" + entry(2) +
                R"(":{"bytes":40,"shown":0}},"failed":{")" + entry(3) + R"(":"no_map"},"seq":1})");
  EXPECT_EQ(Index::read(root.path()), index);

  struct Case {
    std::string text;
    bool reads;
  };
  // Top-level members may be missing and unknown ones are passed over. An entry without `shown`,
  // an unknown failure reason, a negative or repeated `seq`, or text after the object spoils the
  // whole file. An ill-formed name does not: that entry alone is left out.
  const std::vector<Case> cases{
      {R"({"entries":{}})", true},  // failed and seq missing
      {R"({"seq":3,"other":1,"entries":{")" + entry(1) + R"(":{"shown":2,"bytes":1,"x":0}}})", true},
      {R"({"entries":{")" + entry(1) + R"(":{"bytes":1}}})", false},
      {R"({"failed":{")" + entry(1) + R"(":"gone"}})", false},
      {R"({"seq":-1})", false},
      {R"({"seq":1,"seq":2})", false},
      {R"({"seq":1} x)", false},
      {R"({"entries":{"not/a/name":{"bytes":1,"shown":1}}})", true},
  };
  for (const auto& c : cases) {
    write_text(root / "index.json", c.text);
    EXPECT_EQ(Index::read(root.path()).has_value(), c.reads) << c.text;
  }
  write_text(root / "index.json", R"({"entries":{"not/a/name":{"bytes":1,"shown":1}}})");
  EXPECT_TRUE(Index::read(root.path())->entries.empty());
}

TEST(ShowcaseIndex, touches_advance_the_clock_and_forget_takes_whole_revisions) {
  Index index;
  index.seq = 7;
  // Each touch raises `seq` by one and stamps the entry with it: 8, 9, then 10. The entry keeps
  // only the last stamp.
  for (int i = 0; i < 3; ++i) index.touch(entry(1));
  EXPECT_EQ(index.seq, 10u);
  EXPECT_EQ(index.entries[entry(1)], (IndexEntry{0, 10}));

  const std::string h = hash_id("A");
  index.set_bytes("14050/r8/" + h + "/12/arena", 1);
  index.set_bytes("14050/r8/" + h + "/12/lineup-" + hash_id("L"), 1);
  // Revision 120 begins with the same characters as 12, so a plain prefix match in `forget` would
  // wrongly take it too.
  index.set_bytes("14050/r8/" + h + "/120/arena", 1);
  index.failed["14050/r8/" + h + "/12/arena"] = state::Reason::Failed;
  index.forget("14050/r8/" + h + "/12");
  EXPECT_FALSE(index.entries.contains("14050/r8/" + h + "/12/arena"));
  EXPECT_FALSE(index.entries.contains("14050/r8/" + h + "/12/lineup-" + hash_id("L")));
  EXPECT_TRUE(index.entries.contains("14050/r8/" + h + "/120/arena"));
  EXPECT_TRUE(index.failed.empty());
}

class ShowcaseBudgetPlan : public ::testing::Test {
 protected:
  // An entry of `bytes` in the index whose clip holds `clip` of them on disk.
  void add(const std::string& name, std::uint64_t bytes, std::uint64_t clip, std::uint64_t shown) {
    // `bytes` is only the figure the index claims; the clip is the only part written to disk. The
    // plan therefore has to measure the clip in the folder, as the index holds no clip size.
    index.entries[name] = IndexEntry{bytes, shown};
    if (clip > 0) write_text(*layout.absolute(name) / "gameplay" / "000000.jpg", std::string(clip, 'x'));
  }
  fakes::files::TempDir root;
  Layout layout{root.path()};
  Index index;
};

TEST_F(ShowcaseBudgetPlan, trims_clips_of_the_least_shown_first_then_drops_whole_entries) {
  add(entry(1), 100, 60, 5);
  add(entry(2), 100, 60, 0);
  add(entry(3), 100, 0, 3);
  EXPECT_EQ(index.plan_under(layout, 300, {}), std::nullopt);  // at the budget
  ASSERT_TRUE(index.plan_under(layout, 299, {}));

  // One clip is enough: the never-shown entry's.
  auto one = index.plan_under(layout, 250, {});
  ASSERT_TRUE(one);
  ASSERT_EQ(one->trims.size(), 1u);
  EXPECT_EQ(one->trims[0].name, entry(2));
  EXPECT_EQ(one->trims[0].kept, 40u);
  EXPECT_TRUE(one->drops.empty());

  // Both clips and then entries, from the least recently shown, kept bytes
  // counted for the trimmed.
  auto more = index.plan_under(layout, 100, {});
  ASSERT_TRUE(more);
  ASSERT_EQ(more->trims.size(), 2u);
  ASSERT_EQ(more->drops.size(), 2u);
  EXPECT_EQ(more->drops[0].name, entry(2));
  EXPECT_EQ(more->drops[1].name, entry(3));
  index.apply(*more);
  EXPECT_EQ(index.entries.size(), 1u);
  EXPECT_EQ(index.entries[entry(1)].bytes, 40u);

  // Everything protected: an empty plan.
  Index full;
  full.entries[entry(1)] = IndexEntry{10, 0};
  // An engaged but empty plan means over budget with nothing that may go; `nullopt` is kept for an
  // index within its budget.
  auto none = full.plan_under(layout, 1, {entry(1)});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->trims.empty());
  EXPECT_TRUE(none->drops.empty());

  // A name that is no place is never trimmed, but dropped without a path.
  Index odd;
  odd.entries["not/a/name"] = IndexEntry{10, 0};
  auto dropped = odd.plan_under(layout, 1, {});
  ASSERT_EQ(dropped->drops.size(), 1u);
  EXPECT_EQ(dropped->drops[0].folder, std::nullopt);
}

TEST(ShowcaseIndex, apply_never_raises_bytes) {
  Index index;
  index.entries[entry(1)] = IndexEntry{10, 0};
  Eviction plan;
  // The plan says 50 bytes are kept, but the entry now records 10. `apply` takes the smaller
  // figure.
  plan.trims.push_back({entry(1), 50, {}});
  index.apply(plan);
  EXPECT_EQ(index.entries[entry(1)].bytes, 10u);
}

}  // namespace
}  // namespace tovrin::core::showcase::cache
