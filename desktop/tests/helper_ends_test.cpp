// A real render helper process (the fake helper program) that ends in the
// middle of a job with exit code 2 (a fault of this computer), 3 (a lost
// graphics device) or 101 (a panic): the showcase worker reads the code
// through the program's process, logs it, and settles the job by it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"
#include "core/showcase/worker.hpp"
#include "desktop/render_helper.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop {
namespace {

using core::showcase::Reason;
using core::showcase::worker::Outcome;
using Kind = Outcome::Kind;
namespace showcase = core::showcase;

// The code field of the worker's line about a helper that ended in a job.
std::string logged_code(const common::log::Capture& logs) {
  // Gives the code of the first such line that has one. The text returned at the end is no exit
  // code, so a missing line fails the comparison with a readable message.
  for (const auto& e : logs.events())
    if (e.message == "the render helper ended during a job")
      for (const auto& [key, value] : e.fields)
        if (key == "code") return value;
  return "<not logged>";
}

TEST(HelperEnds, a_helper_ending_in_a_job_is_settled_by_its_exit_code) {
  struct Case {
    const char* fault;
    const char* code;
    Kind outcome;
  };
  // Codes 2 and 3 are both the computer's trouble, while 101 is a panic; the checks below differ
  // only where the two kinds are settled differently.
  const Case cases[] = {
      {"exit-2", "2", Kind::ComputerTrouble},
      {"exit-3", "3", Kind::ComputerTrouble},
      {"exit-101", "101", Kind::Panic},
  };
  // Each case has its own folder, service, slot and Work. Codes 2 and 3 bring two troubles each,
  // and shared state could add them up to the three in a row that stop rendering for the run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    fakes::files::TempDir data;
    ::setenv("FAKE_HELPER_MODE", "render", 1);
    ::setenv("FAKE_HELPER_FAULT", c.fault, 1);
    // The two variables above are set before any helper starts, because a child process gets its
    // environment at its start.
    auto service = showcase::Showcase::create(std::make_shared<ProgramHelper>(FAKE_RENDER_HELPER),
                                              std::make_shared<core::ports::NoGameWatch>(), data.path());
    auto& inner = *service->inner();
    const auto& layout = *inner.layout;
    // Filled in by hand and given straight to run_job, so the queue holds nothing until settle
    // puts the job back.
    showcase::queue::Job job;
    job.id = {"A", std::nullopt, 1};
    job.folder = layout.entry_dir("14050", 8, "A", 1, std::nullopt);
    job.name = layout.relative(job.folder);
    job.document = layout.document("A", 1);
    job.install = data / "cs2";
    job.build = "14050";
    job.part = showcase::Part::all;
    // The job names its document by path, so the file is written before the job runs.
    fakes::files::write_text(job.document, R"({"Id":"A","Map":"de_mirage","Name":"x","Format":2})");

    core::ports::SystemClock clock;
    showcase::worker::Slot slot;
    common::log::Capture logs;
    const Outcome first = showcase::worker::run_job(inner, clock, slot, job, 1, 0);
    EXPECT_EQ(first.kind, c.outcome);
    EXPECT_EQ(logged_code(logs), c.code);
    EXPECT_EQ(slot, nullptr) << "the ended helper leaves the slot";

    // Settled by the code: the job goes back once, and fails the second time.
    showcase::Work work;
    EXPECT_EQ(showcase::worker::settle(work, job, first), std::nullopt);
    auto again = work.queue.take();
    ASSERT_TRUE(again) << "put back for another try";
    // Only the computer's trouble is noted against the entry; a panic gets its second try without
    // it.
    EXPECT_EQ(work.troubled.count(job.id), c.outcome == Kind::ComputerTrouble ? 1u : 0u);
    // The slot is empty after the first end, so this try needs a new helper, which meets the same
    // fault.
    const Outcome second = showcase::worker::run_job(inner, clock, slot, *again, 2, 0);
    EXPECT_EQ(second.kind, c.outcome);
    // Looked up by folder name from here on, where the troubled entries above go by job id.
    showcase::worker::settle(work, *again, second);
    ASSERT_EQ(work.failed_now.count(job.name), 1u) << "failed for this run";
    EXPECT_EQ(work.failed_now.at(job.name), Reason::Failed);
    EXPECT_FALSE(work.queue.take()) << "not a third time";
    ::unsetenv("FAKE_HELPER_FAULT");
    ::unsetenv("FAKE_HELPER_MODE");
  }
}

TEST(HelperEnds, a_computer_that_troubles_three_entries_in_a_row_stops_rendering_for_the_run) {
  fakes::files::TempDir data;
  ::setenv("FAKE_HELPER_MODE", "render", 1);
  ::setenv("FAKE_HELPER_FAULT", "exit-3", 1);
  auto service = showcase::Showcase::create(std::make_shared<ProgramHelper>(FAKE_RENDER_HELPER),
                                            std::make_shared<core::ports::NoGameWatch>(), data.path());
  auto& inner = *service->inner();
  core::ports::SystemClock clock;
  showcase::worker::Slot slot;
  // Slot, Work and log outlive the loop, so the ends of three different entries count as one row.
  showcase::Work work;
  common::log::Capture logs;
  std::uint64_t number = 0;
  for (const char* arena : {"A", "B", "C"}) {
    showcase::queue::Job job;
    job.id = {arena, std::nullopt, 1};
    job.folder = inner.layout->entry_dir("14050", 8, arena, 1, std::nullopt);
    job.name = inner.layout->relative(job.folder);
    job.document = inner.layout->document(arena, 1);
    job.install = data / "cs2";
    job.build = "14050";
    job.part = showcase::Part::all;
    fakes::files::write_text(job.document, std::string(R"({"Id":")") + arena + R"(","Map":"de_mirage","Name":"x","Format":2})");
    const Outcome outcome = showcase::worker::run_job(inner, clock, slot, job, ++number, 0);
    // An assert, since any other outcome would break the row and make the checks after the loop
    // meaningless.
    ASSERT_EQ(outcome.kind, Kind::ComputerTrouble);
    // Each entry is on its first try, so none has failed for good; even the third settle returns
    // nothing, and the stop shows in the Work instead.
    EXPECT_EQ(showcase::worker::settle(work, job, outcome), std::nullopt);
  }
  EXPECT_TRUE(logs.contains("render helpers ended with the computer's trouble three times in a row; no more this run"));
  // The reason is about the whole run, unlike the Failed that a single entry gets after its second
  // try.
  EXPECT_EQ(work.unavailable, Reason::NoDevice) << "no more jobs this run";
  ::unsetenv("FAKE_HELPER_FAULT");
  ::unsetenv("FAKE_HELPER_MODE");
}

}  // namespace
}  // namespace tovrin::desktop
