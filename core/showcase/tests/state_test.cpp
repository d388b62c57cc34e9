// What an entry folder holds as the pages see it, the records' JSON forms,
// and the launcher's reading of the render helper's lines.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/showcase/protocol.hpp"
#include "core/showcase/state.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase {
namespace {

namespace fs = std::filesystem;
using fakes::files::write_text;
using namespace state;

// Both ends are included, so 0 to 150 writes 151 files. The names are padded to the six digits a
// frame name needs.
void frames(const fs::path& folder, int from, int to) {
  for (int n = from; n <= to; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%06d.jpg", n);
    write_text(folder / "gameplay" / name, "j");
  }
}

// Leaving out the thumbnail makes a still that has its picture but is not done.
void still(const fs::path& folder, const std::string& id, bool thumb = true) {
  write_text(folder / (id + ".jpg"), "j");
  if (thumb) write_text(folder / (id + ".thumb.jpg"), "j");
}

// One member without outer braces, to be joined into a larger object. The cut covers 90 of the 300
// frames, numbers 120 to 209.
constexpr std::string_view kClip =
    R"("gameplay":{"frames":300,"fps":30,"seconds":10.0,"cut":{"first":120,"frames":90},"marks":[3.0,4.5],"difficulty":"Hard","kills":2})";

TEST(ShowcaseEntryState, reads_the_plan_clean_and_counts_what_is_on_disk) {
  fakes::files::TempDir folder;
  // Five stills go in and two come out. The id with a capital, the one of 33 characters and the
  // array that uses `start` a second time are dropped; the plan itself stays readable.
  write_text(folder / "plan.json",
             R"({"stills":[{"id":"start","kind":"start"},{"id":"Start","kind":"x"},{"id":")" + std::string(33, 'a') +
                 R"(","kind":"x"},["start","again"],{"id":"aim","kind":"aim"}],"poster":"start",)" + std::string(kClip) +
                 "}");
  auto plan = read_plan(folder.path());
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->stills.size(), 2u);
  EXPECT_EQ(plan->stills[0].id, "start");
  EXPECT_EQ(plan->stills[1].id, "aim");

  still(folder.path(), "start");
  still(folder.path(), "aim", false);
  frames(folder.path(), 0, 150);
  // A lead ask counts only frames inside the cut. With 0 to 150 on disk that is 120 to 150, which
  // makes 31 of 90.
  auto lead = entry_state(folder.path(), Part::lead);
  ASSERT_TRUE(lead);
  ASSERT_TRUE(lead->gameplay);
  EXPECT_EQ(lead->gameplay->first, 120u);
  EXPECT_EQ(lead->gameplay->frames, 90u);
  EXPECT_EQ(lead->gameplay->done, 31u);
  EXPECT_FALSE(lead->complete);
  EXPECT_EQ(lead->stills, (std::vector<StillState>{{"start", "start", true}, {"aim", "aim", false}}));
  // Fills the cut up to frame 209, so the lead is complete. `aim` still lacks its thumbnail, which
  // holds back only `all`.
  frames(folder.path(), 151, 300);
  EXPECT_EQ(entry_state(folder.path(), Part::lead)->gameplay->done, 90u);
  EXPECT_TRUE(entry_state(folder.path(), Part::lead)->complete);
  // A poster ask leaves the clip out altogether: it reports no gameplay and does not wait for
  // frames.
  EXPECT_TRUE(entry_state(folder.path(), Part::poster)->complete);
  EXPECT_EQ(entry_state(folder.path(), Part::poster)->gameplay, std::nullopt);
  EXPECT_FALSE(entry_state(folder.path(), Part::all)->complete) << "aim has no thumbnail";
  still(folder.path(), "aim");
  auto all = entry_state(folder.path(), Part::all);
  EXPECT_EQ(all->gameplay->done, 300u);  // frame 300 lies outside [0, 300)
  EXPECT_TRUE(all->complete);

  // Five digits, or another ending, are no frames; seven digits are.
  write_text(folder / "gameplay" / "00005.jpg", "j");
  write_text(folder / "gameplay" / "000005.png", "j");
  write_text(folder / "gameplay" / "0000005.jpg", "j");
  // Of the three files only the seven-digit one adds to the 300. It stands for number 5 again, yet
  // counts, since files are counted and not distinct numbers.
  EXPECT_EQ(entry_state(folder.path(), Part::all)->gameplay->done, 301u);
}

TEST(ShowcaseEntryState, a_poster_or_start_must_be_named_for_an_entry_to_be_complete) {
  fakes::files::TempDir folder;
  // `Bad` breaks the id rule, so the still is dropped and the poster that names it becomes empty.
  // What is left is one finished still that is neither a poster nor `start`.
  write_text(folder / "plan.json", R"({"stills":[{"id":"Bad","kind":"x"},{"id":"b","kind":"view"}],"poster":"Bad"})");
  still(folder.path(), "b");
  auto poster = entry_state(folder.path(), Part::poster);
  ASSERT_TRUE(poster);
  EXPECT_EQ(poster->poster, std::nullopt);
  EXPECT_FALSE(poster->complete);
  EXPECT_FALSE(entry_state(folder.path(), Part::lead)->complete);
  EXPECT_TRUE(entry_state(folder.path(), Part::all)->complete);  // no clip: the stills suffice

  // A plan with no stills reads well but is never complete, or an empty entry would pass for a
  // finished one.
  write_text(folder / "plan.json", R"({"stills":[]})");
  EXPECT_FALSE(entry_state(folder.path(), Part::all)->complete);
  // A repeated member makes the plan unreadable. That gives `nullopt`, the same as no plan file,
  // and not an incomplete state.
  write_text(folder / "plan.json", R"({"stills":[],"stills":[]})");
  EXPECT_EQ(entry_state(folder.path(), Part::all), std::nullopt);
  fs::remove(folder / "plan.json");
  EXPECT_EQ(entry_state(folder.path(), Part::all), std::nullopt);
}

TEST(ShowcaseRecords, write_and_read_their_json_forms) {
  // Empty fields are written as `null` and not left out, so every record has the same members.
  EXPECT_EQ(to_json(ShowcaseState::bare("A", std::nullopt, Status::off)),
            R"({"arena":"A","lineup":null,"status":"off","reason":null,"key":null,"stills":[],"poster":null,"gameplay":null})");
  ShowcaseState full = ShowcaseState::bare("A", "L", Status::unavailable, Reason::NotFound);
  full.key = "14050-r8-7";
  full.stills = {{"start", "start", true}};
  // The values follow the order of the struct, not of the plan: 90 frames, 31 done, first 120, 30
  // fps. Whole seconds are written with a decimal, as `10.0`.
  full.gameplay = GameplayState{90, 31, 120, 30, 10, {3.0, 4.5}, "Hard", 2};
  EXPECT_EQ(to_json(full),
            R"({"arena":"A","lineup":"L","status":"unavailable","reason":"not_found","key":"14050-r8-7",)"
            R"("stills":[{"id":"start","kind":"start","done":true}],"poster":null,)"
            R"("gameplay":{"frames":90,"done":31,"first":120,"fps":30,"seconds":10.0,"marks":[3.0,4.5],"difficulty":"Hard","kills":2}})");
  // Here an absent lineup is written as `null`, while an absent revision is left out. A negative
  // revision is written as it stands.
  EXPECT_EQ(to_json(ShowcaseAsk{"A", std::nullopt, std::nullopt, Part::lead}), R"({"arena":"A","lineup":null,"part":"lead"})");
  EXPECT_EQ(to_json(ShowcaseAsk{"A", "L", -3, Part::all}), R"({"arena":"A","lineup":"L","part":"all","revision":-3})");
  EXPECT_EQ(items_json({}), R"({"items":[]})");

  // A missing lineup or revision reads the same as `null`, and unknown members are passed over at
  // both levels.
  auto asks = read_items(R"({"items":[{"arena":"A","part":"poster","x":1},{"arena":"B","lineup":null,"revision":null,"part":"all"},)"
                         R"({"arena":"C","lineup":"L","revision":5,"part":"lead"}],"other":true})");
  ASSERT_TRUE(asks);
  EXPECT_EQ(*asks, (std::vector<ShowcaseAsk>{{"A", std::nullopt, std::nullopt, Part::poster},
                                             {"B", std::nullopt, std::nullopt, Part::all},
                                             {"C", "L", 5, Part::lead}}));
  // One bad item refuses the whole list. The last case is one above the largest 32-bit signed
  // revision, 2147483647, and is refused rather than wrapped.
  for (std::string_view bad : {R"({"items":[{"arena":"A"}]})", R"({"items":[{"part":"poster"}]})",
                               R"({"items":[{"arena":"A","arena":"B","part":"poster"}]})",
                               R"({"items":[{"arena":"A","part":"most"}]})", R"({"items":[]} x)", R"({})",
                               R"({"items":[{"arena":"A","part":"poster","revision":2147483648}]})"})
    EXPECT_EQ(read_items(bad), std::nullopt) << bad;
}

TEST(ShowcaseProtocol, reads_the_helpers_lines_by_their_rules) {
  using namespace protocol;
  // Flattens a parsed line into a short string, so each case is one comparison. A `-` marks an
  // absent error or detail, and `none` a line that did not parse.
  auto kind = [](std::string_view line) -> std::string {
    auto said = parse(line);
    if (!said) return "none";
    if (const auto* hello = std::get_if<Hello>(&said->message))
      return "hello " + std::to_string(hello->protocol) + " " + std::to_string(hello->renderer) + " " +
             hello->error.value_or("-");
    // A message is either a greeting or about a job, so after the check above `std::get` finds
    // this one; it would throw on anything else.
    const auto& job = std::get<JobMessage>(said->message);
    const std::string n = std::to_string(job.job) + " ";
    return std::visit(
        [&](const auto& k) -> std::string {
          using T = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<T, message::Stage>) return n + "stage " + k.stage;
          else if constexpr (std::is_same_v<T, message::Plan>) return n + "plan";
          else if constexpr (std::is_same_v<T, message::Still>) return n + "still " + k.id;
          else if constexpr (std::is_same_v<T, message::Frames>) return n + "frames " + std::to_string(k.count);
          else if constexpr (std::is_same_v<T, message::Done>) return n + "done";
          else if constexpr (std::is_same_v<T, message::Cancelled>) return n + "cancelled";
          else if constexpr (std::is_same_v<T, message::Failed>) return n + "failed " + k.code + " " + k.detail.value_or("-");
          else return n + "unknown";
        },
        job.kind);
  };
  // When a line has several kinds, `stage` wins over `still`, but a `stage` of the wrong type is
  // passed over and `still` is taken. A count of 5000000000 is held at the 32-bit limit,
  // 4294967295. A valid job number with no usable kind, such as `done` being false, gives
  // `unknown`; a negative job number gives nothing. The array greeting needs the `j` delimiter
  // because its text contains `)"`, which would end a plain raw string.
  const std::vector<std::pair<std::string_view, std::string>> cases{
      {R"({"hello":{"protocol":1,"renderer":8,"adapter":"a","backend":"b"}})", "hello 1 8 -"},
      {R"j( {"hello":[1,8,null,null,"no_device","NoAdapter(\"x\")"]} )j", "hello 1 8 no_device"},
      {R"({"hello":{"protocol":1}})", "none"},
      {R"({"job":3,"stage":"map","frac":0.5})", "3 stage map"},
      {R"({"job":3,"stage":"map","still":"start"})", "3 stage map"},
      {R"({"job":3,"stage":3,"still":"start"})", "3 still start"},
      {R"({"job":3,"plan":{"stills":[]}})", "3 plan"},
      {R"({"job":3,"plan":[]})", "none"},
      {R"({"job":3,"frames":5000000000})", "3 frames 4294967295"},
      {R"({"job":3,"done":false})", "3 unknown"},
      {R"({"job":3,"done":true})", "3 done"},
      {R"({"job":3,"cancelled":true})", "3 cancelled"},
      {R"({"job":3,"failed":"no_map"})", "3 failed no_map -"},
      {R"({"job":3,"failed":"refused","detail":"why"})", "3 failed refused why"},
      {R"({"job":-1,"done":true})", "none"},
      {R"([3])", "none"},
      {"not json", "none"},
  };
  for (const auto& [line, want] : cases) EXPECT_EQ(kind(line), want) << line;

  JobLine line{9, "/cs2", "/d/document-7.json", std::nullopt, "poster", "/out", "/scratch", kTexture};
  EXPECT_EQ(line.to_line().value(),
            R"({"job":9,"install":"/cs2","document":"/d/document-7.json","lineup":null,"part":"poster",)"
            R"("out":"/out","scratch":"/scratch","texture":1024})");
  // The byte `\xff` cannot occur in UTF-8, so the path has no JSON form and `to_line` gives an
  // error instead of a damaged line.
  line.out = std::string("/bad\xff");
  EXPECT_FALSE(line.to_line());

  // `marks` may be missing and reads as empty. The cut is given as an array, first frame and then
  // count, so `[0,3]` means three frames from 0.
  auto plan = protocol::read_plan(R"({"stills":[],"gameplay":{"frames":3,"fps":30,"seconds":0.1,"cut":[0,3],"difficulty":"Easy","kills":0}})");
  ASSERT_TRUE(plan && plan->gameplay);
  EXPECT_TRUE(plan->gameplay->marks.empty());
  EXPECT_EQ(plan->gameplay->cut.frames, 3u);
  EXPECT_TRUE(protocol::read_plan(R"({"stills":[]})"));
  // The array form is accepted for the cut but not for the plan as a whole, which must be an
  // object.
  EXPECT_FALSE(protocol::read_plan(R"([[]])"));
}

}  // namespace
}  // namespace tovrin::core::showcase
