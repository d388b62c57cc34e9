// The showcase worker's side of a render job: the helper's start and hello,
// the job line, the conversation and its faults, the settling of outcomes
// and the byte budget kept after a job.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/log.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"
#include "core/showcase/tests/scripted_helper.hpp"
#include "core/showcase/worker.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase {
namespace {

namespace fs = std::filesystem;
using fakes::files::read_text;
using fakes::files::write_text;
using testing::ScriptedHelper;
using worker::Outcome;
using Kind = Outcome::Kind;
using helper = fakes::render_helper::Fault;

// Each test drives worker functions directly on its own thread, with a scripted helper and a
// manual clock in place of a process and real time. The slot lives in the fixture, so a helper
// kept by one run is there for the next.
class ShowcaseWorker : public ::testing::Test {
 protected:
  // Can be called again within a test for a fresh showcase and script. The data folder is not
  // emptied, so files from an earlier call remain unless the test removes them.
  void make(std::vector<helper> faults = {}) {
    slot.reset();
    scripted = std::make_shared<ScriptedHelper>(clock, std::move(faults));
    showcase = Showcase::create(scripted, std::make_shared<ports::NoGameWatch>(), data.path());
  }
  Inner& inner() { return *showcase->inner(); }
  const cache::Layout& layout() { return *inner().layout; }

  // A job for the arena's entry at a revision, its document stored.
  queue::Job job(const std::string& arena, std::int32_t revision, Part part = Part::all) {
    queue::Job j;
    j.id = {arena, std::nullopt, revision};
    j.folder = layout().entry_dir("14050", 8, arena, revision, std::nullopt);
    j.name = layout().relative(j.folder);
    j.document = layout().document(arena, revision);
    j.install = data / "cs2";
    j.build = "14050";
    j.part = part;
    // The document is written at every call, so asking for the same job again restores a document
    // the test has deleted.
    write_text(j.document, R"({"Id":")" + arena + R"(","Map":"de_mirage","Name":"x","Format":2})");
    return j;
  }
  // Stops at the outcome: run_job does not settle it, so tests that need the index or the budget
  // call finish themselves.
  Outcome run(const queue::Job& j) { return worker::run_job(inner(), clock, slot, j, ++number, 0); }

  fakes::files::TempDir data;
  testing::ManualClock clock;
  std::shared_ptr<ScriptedHelper> scripted;
  std::shared_ptr<Showcase> showcase;
  worker::Slot slot;
  std::uint64_t number = 0;
};

TEST_F(ShowcaseWorker, a_job_runs_to_done_and_keeps_the_helpers_plan) {
  make();
  auto first = job("A", 7);
  // With the document gone the run must end before a helper is started. It still uses up job
  // number 1.
  fs::remove(first.document);
  EXPECT_EQ(run(first).kind, Kind::DocumentGone);
  EXPECT_TRUE(scripted->started.empty()) << "no helper for a job whose document went";

  first = job("A", 7);
  EXPECT_EQ(run(first).kind, Kind::Done);
  ASSERT_EQ(scripted->started.size(), 1u);
  EXPECT_EQ(read_text(first.folder / "plan.json"), fakes::render_helper::plan());
  const auto sent = common::json::parse(scripted->started[0]->sent.at(0)).value();
  // The second run in this test, hence 2, although it is the first job this helper sees.
  EXPECT_EQ(sent.find("job")->text, "2");
  EXPECT_EQ(sent.find("document")->text, first.document.string());
  EXPECT_TRUE(sent.find("document")->text.ends_with("document-7.json"));
  EXPECT_EQ(sent.find("texture")->text, "1024");
  EXPECT_EQ(sent.find("part")->text, "all");
  EXPECT_EQ(sent.find("scratch")->text, (data / "showcase" / "scratch").string());
  EXPECT_TRUE(sent.find("lineup")->is_null());

  // The helper stays for the next job: no second hello.
  EXPECT_EQ(run(job("B", 1, Part::lead)).kind, Kind::Done);
  // The count is still one because the slot kept the first job's helper.
  EXPECT_EQ(scripted->started.size(), 1u);
  EXPECT_EQ(inner().work()->start_failures, 0u);
}

TEST_F(ShowcaseWorker, a_helper_that_misbehaves_is_ended_with_the_outcome_of_its_fault) {
  struct Case {
    helper fault;
    Kind outcome;
    std::string_view said;  // logged
  };
  // One row for each fault, with the outcome run_job must give and a line it must log. Exit codes
  // 2 and 3 share an outcome, while 101 has its own.
  const std::vector<Case> cases{
      {helper::Silence, Kind::Death, "the render helper said nothing for 30 s"},
      {helper::OtherJob, Kind::Death, "the render helper spoke of another job"},
      {helper::Exit2, Kind::ComputerTrouble, "the render helper ended during a job"},
      {helper::Exit3, Kind::ComputerTrouble, "the render helper ended during a job"},
      {helper::Exit101, Kind::Panic, "the render helper ended during a job"},
      {helper::NoDevice, Kind::NoDevice, "the render helper cannot draw"},
      {helper::OldRenderer, Kind::Broken, "the render helper is another version than the launcher"},
  };
  for (const auto& c : cases) {
    // Each case gets its own helper and showcase, so a fault cannot leak into the next row.
    make({c.fault});
    slot.reset();
    common::log::Capture logs;
    EXPECT_EQ(run(job("A", 1)).kind, c.outcome) << c.said;
    EXPECT_TRUE(logs.contains(c.said)) << c.said;
    ASSERT_EQ(scripted->started.size(), 1u);
    // An ended helper has to show in three places: the process itself, the emptied slot and the
    // flag in the shared work. A slot still filled would hand the dead helper to the next job.
    EXPECT_TRUE(scripted->started[0]->ended()) << c.said;
    EXPECT_EQ(slot, nullptr) << c.said;
    EXPECT_FALSE(inner().work()->helper_running) << c.said;
  }
}

TEST_F(ShowcaseWorker, a_plan_that_cannot_be_written_ends_the_helper_and_the_next_job_runs_to_done) {
  make();
  auto blocked = job("A", 1);
  // A directory under the file's own name makes the write fail without any change to permissions.
  fs::create_directories(blocked.folder / "plan.json");  // a folder where the file should go
  common::log::Capture logs;
  EXPECT_EQ(run(blocked).kind, Kind::LocalFailure);
  EXPECT_TRUE(logs.contains("a showcase plan could not be written"));
  ASSERT_EQ(scripted->started.size(), 1u);
  EXPECT_TRUE(scripted->started[0]->ended()) << "its lines about that job would reach the next one";

  EXPECT_EQ(run(job("B", 1)).kind, Kind::Done);
  // Two starts, since the first helper was ended with the blocked job and B needed another.
  EXPECT_EQ(scripted->started.size(), 2u);
  EXPECT_FALSE(logs.contains("the render helper spoke of another job"));
}

TEST_F(ShowcaseWorker, settling_retries_once_then_fails_and_stops_after_three_deaths) {
  make();
  // A Work of its own, apart from the showcase's, so settle is tested without helper, lock or
  // index.
  Work work;
  auto a = job("A", 1);
  // No reason returned means nothing for the index to keep; here the job has gone back to the
  // queue instead.
  EXPECT_EQ(worker::settle(work, a, {Kind::Incomplete, {}}), std::nullopt);
  auto again = work.queue.take();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->retried);
  EXPECT_LT(again->seq, 0) << "put back ahead of asked jobs";
  // The job taken back carries the retried mark, so the same outcome now fails it for good.
  EXPECT_EQ(worker::settle(work, *again, {Kind::Incomplete, {}}), Reason::Failed);
  EXPECT_EQ(work.failed_now.at(a.name), Reason::Failed);
  EXPECT_TRUE(work.queue.jobs().empty());

  // Five retries after progress, then the death counts.
  queue::Job b = job("B", 1);
  // Each round settles a death after progress and takes the job back with its count one higher,
  // from 0 to 5.
  for (int i = 0; i < 5; ++i) {
    worker::settle(work, b, {Kind::DeathAfterProgress, {}});
    b = *work.queue.take();
  }
  EXPECT_EQ(b.progress_deaths, 5);
  // The sixth such death finds the count at 5 and is treated as a plain death. B is the first id
  // in the died set; A is not there, as incomplete runs do not count as deaths.
  worker::settle(work, b, {Kind::DeathAfterProgress, {}});
  EXPECT_TRUE(work.died.contains(b.id));

  // C makes two dead jobs, which is still below the limit of three.
  worker::settle(work, job("C", 1), {Kind::Death, {}});
  EXPECT_FALSE(work.unavailable);
  common::log::Capture logs;
  // D is the third distinct job, with no Done or Failed outcome between to empty the set, so
  // rendering stops.
  worker::settle(work, job("D", 1), {Kind::Death, {}});
  EXPECT_EQ(work.unavailable, Reason::NoDevice);
  EXPECT_TRUE(logs.contains("render helpers died on three jobs in a row; no more this run"));

  // Start failures are counted by attempt and not by job: the same job three times is enough.
  Work starts;
  worker::settle(starts, a, {Kind::StartFailed, {}});
  worker::settle(starts, a, {Kind::StartFailed, {}});
  EXPECT_FALSE(starts.unavailable);
  worker::settle(starts, a, {Kind::StartFailed, {}});
  EXPECT_EQ(starts.unavailable, Reason::NoDevice);
}

// An entry folder of sparse files: `stills` and `clip` MiB.
void seed(const cache::Layout& layout, cache::Index& index, const std::string& arena, std::uint64_t stills,
          std::uint64_t clip, std::uint64_t shown) {
  const auto folder = layout.entry_dir("14050", 8, arena, 1, std::nullopt);
  constexpr std::uint64_t MiB = 1024 * 1024;
  fs::create_directories(folder / "gameplay");
  // The file is created empty and then stretched, which gives it the wanted size without writing
  // megabytes of data.
  write_text(folder / "start.jpg", "");
  fs::resize_file(folder / "start.jpg", stills * MiB);
  if (clip > 0) {
    write_text(folder / "gameplay" / "000000.jpg", "");
    fs::resize_file(folder / "gameplay" / "000000.jpg", clip * MiB);
  } else {
    // An entry seeded without a clip has no gameplay folder at all, so it offers nothing to trim
    // and can only be dropped whole.
    fs::remove(folder / "gameplay");
  }
  const auto name = layout.relative(folder);
  // The bytes are measured from the folder just made, so index and disk agree before the budget is
  // applied.
  index.entries[name] = cache::IndexEntry{cache::size_of(folder), shown};
}

TEST_F(ShowcaseWorker, after_a_job_the_budget_gives_up_unshown_clips_then_the_least_shown_entries) {
  for (bool crowded : {false, true}) {
    SCOPED_TRACE(crowded ? "above one and a half budgets" : "within one and a half budgets");
    make();
    // Both passes share one data folder, so the entries left by the first must go before seeding.
    fs::remove_all(data / "showcase");
    // Two never-shown entries, in name order, then two shown ones and one a
    // page asked for 10 s ago; 3 GiB in all.
    std::vector<std::string> unshown{"u1", "u2"};
    std::sort(unshown.begin(), unshown.end(), [&](const std::string& a, const std::string& b) {
      return layout().relative(layout().entry_dir("14050", 8, a, 1, std::nullopt)) <
             layout().relative(layout().entry_dir("14050", 8, b, 1, std::nullopt));
    });
    cache::Index seeded;
    seed(layout(), seeded, unshown[0], 10, 90, 0);
    seed(layout(), seeded, unshown[1], 10, 90, 0);
    seed(layout(), seeded, "older", 1000, 0, 3);
    seed(layout(), seeded, "newer", 1000, 0, 5);
    // Sizes in MiB: the other four come to 2200. With 871 here the total is 3071, just under the
    // 3072 of one and a half budgets; with 1100 it is 3300, well above.
    seed(layout(), seeded, "wanted", crowded ? 1000 : 771, 100, 7);
    seeded.seq = 7;
    seeded.save(layout().root());
    *inner().index() = *cache::Index::read(layout().root());
    const auto wanted = layout().relative(layout().entry_dir("14050", 8, "wanted", 1, std::nullopt));
    // Ten seconds is inside the 60 s window, so this entry is spared in the first pass and loses
    // that protection in the crowded one.
    inner().work()->wanted[wanted] = clock.now() - std::chrono::seconds(10);

    auto done = job("fresh", 1);
    ASSERT_EQ(run(done).kind, Kind::Done);
    // Generation 0 is the one the showcase's work still has, so the index and budget steps are not
    // skipped.
    worker::finish(inner(), done, {Kind::Done, {}}, clock.now(), 0);

    // Read back from disk, which also proves that the trimmed index was saved.
    const auto index = cache::Index::read(layout().root());
    ASSERT_TRUE(index);
    EXPECT_LE(index->total(), std::uint64_t{2} << 30);
    auto entry = [&](const std::string& arena) { return layout().entry_dir("14050", 8, arena, 1, std::nullopt); };
    for (const auto& arena : unshown) EXPECT_FALSE(fs::exists(entry(arena))) << arena;
    EXPECT_FALSE(fs::exists(entry("older"))) << "the least recently shown entry goes";
    EXPECT_TRUE(fs::exists(entry("newer")));
    EXPECT_TRUE(fs::exists(entry("fresh") / "gameplay")) << "the job's own entry stays";
    // Uncrowded, dropping u1, u2 and older leaves 1871 MiB and the clip can stay. Crowded, the
    // same drops leave 2100, above the 2048 allowed, so the 100 MiB clip has to go too.
    EXPECT_EQ(fs::exists(entry("wanted") / "gameplay"), !crowded);
    EXPECT_TRUE(fs::exists(entry("wanted") / "start.jpg"));
    EXPECT_TRUE(index->entries.contains(layout().relative(entry("fresh"))));
  }
}

}  // namespace
}  // namespace tovrin::core::showcase
