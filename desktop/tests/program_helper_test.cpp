/*
 * Holds conversations with a render helper running as a real child process and checks what arrives
 * over its pipes. Most tests get a scripted peer from started(), while two run the launcher itself
 * through launcher_helper(). A receive() yields a line, an end or a timeout, and line_of() and
 * end_of() reduce that to a value a test can compare. Lines come in the order written with the end
 * behind them, so the reads must follow the same order: one left out shifts those after it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>

#include "common/log.hpp"
#include "desktop/render_helper.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop {
namespace {

using core::ports::HelperProcess;
using namespace std::chrono_literals;

// The child takes its mode from the environment it inherits, so the variable has to be set before
// start() and is removed afterwards, lest a later child pick it up.
std::shared_ptr<HelperProcess> started(const char* mode) {
  ::setenv("FAKE_HELPER_MODE", mode, 1);
  ProgramHelper helper{FAKE_RENDER_HELPER};
  EXPECT_EQ(helper.render_version(), 8u);
  auto process = helper.start();
  ::unsetenv("FAKE_HELPER_MODE");
  // The local helper is destroyed on return, so the process has to work without it.
  return process;
}

// An end or a timeout becomes a marker text, which keeps it distinct from an empty line, returned
// as "".
std::string line_of(const HelperProcess::Received& received) {
  const auto* line = std::get_if<std::string>(&received);
  return line ? *line : std::string("<no line>");
}

// Two layers of absence: nullopt here means that no end was received, while an Ended with an empty
// code is an end without an exit code.
std::optional<HelperProcess::Ended> end_of(const HelperProcess::Received& received) {
  if (const auto* end = std::get_if<HelperProcess::Ended>(&received)) return *end;
  return std::nullopt;
}

TEST(ProgramHelper, a_line_of_exactly_the_cap_arrives_whole_and_one_byte_more_ends_the_conversation) {
  common::log::Capture log;
  auto process = started("big");
  ASSERT_TRUE(process);
  auto first = process->receive(10s);
  // The cap is 1024 * 1024 = 1,048,576 bytes, and the line feed does not count towards it.
  EXPECT_EQ(line_of(first), std::string(1'048'576, 'a'));
  auto end = end_of(process->receive(10s));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, std::nullopt);  // still running, killed after 1 s
  EXPECT_TRUE(log.contains("the render helper wrote a line over 1 MiB; ended"));
}

TEST(ProgramHelper, the_exit_code_of_a_normal_exit_comes_after_the_queued_lines_and_stays) {
  auto process = started("exit3");
  ASSERT_TRUE(process);
  EXPECT_EQ(line_of(process->receive(10s)), "bye");
  // The second round shows that reading the end does not use it up: a further receive() gives the
  // same code again.
  for (int i = 0; i < 2; ++i) {
    auto end = end_of(process->receive(10s));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 3);
  }
}

TEST(ProgramHelper, a_helper_that_closes_its_output_and_lingers_is_killed_and_ends_without_a_code) {
  auto process = started("close");
  ASSERT_TRUE(process);
  auto end = end_of(process->receive(10s));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, std::nullopt);
}

TEST(ProgramHelper, lines_lose_their_line_ends_keep_their_order_and_replace_bad_bytes) {
  common::log::Capture log;
  auto process = started("echo");
  ASSERT_TRUE(process);
  EXPECT_EQ(line_of(process->receive(10s)), "one");
  EXPECT_EQ(line_of(process->receive(10s)), "two");
  EXPECT_EQ(line_of(process->receive(10s)), "");  // "\n"
  EXPECT_EQ(line_of(process->receive(10s)), "");  // "\r\n"
  // EF BF BD is U+FFFD, the replacement character, in UTF-8; the rest of the line is kept.
  EXPECT_EQ(line_of(process->receive(10s)), "bad \xEF\xBF\xBD byte");
  // The timeout shows that nothing more was queued, and the ping after it that a timeout does not
  // end the conversation.
  EXPECT_TRUE(std::holds_alternative<HelperProcess::TimedOut>(process->receive(50ms)));
  ASSERT_TRUE(process->send("ping"));
  EXPECT_EQ(line_of(process->receive(10s)), "got ping");
  process->end();
  // The launcher goes on: the write fails with a broken pipe, no signal.
  auto sent = process->send("after the end");
  ASSERT_FALSE(sent);
  EXPECT_NE(sent.error().find("pipe"), std::string::npos) << sent.error();
  // What it wrote as its input closed still comes, then its end, once waited for.
  EXPECT_EQ(line_of(process->receive(10s)), "last without a line feed");
  auto end = end_of(process->receive(10s));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 0);
  bool cut = false, short_line = false;
  for (const auto& event : log.events()) {
    if (event.target != "render_helper") continue;
    // Matches only if the logged text is exactly 4096 bytes long, so a diagnostic logged at
    // greater length would leave cut false.
    cut = cut || event.message == std::string(4096, 'e');
    short_line = short_line || event.message == "short diagnostic";
  }
  EXPECT_TRUE(cut);
  EXPECT_TRUE(short_line);
}

TEST(ProgramHelper, a_helper_that_has_gone_gives_a_broken_pipe_to_send) {
  auto process = started("exit3");
  ASSERT_TRUE(process);
  // Reads past the queued "bye" up to the end, so that the helper has gone before the write.
  while (!end_of(process->receive(10s))) {
  }
  // More than the 65,536 bytes a Linux pipe holds by default, so the buffer alone could not take
  // it.
  auto sent = process->send(std::string(200'000, 'x'));
  ASSERT_FALSE(sent);
  EXPECT_NE(sent.error().find("pipe"), std::string::npos) << sent.error();
}

// The children of this test still running the fake helper.
int helpers_running() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // /proc also lists entries that are not processes; those of processes are named by digits
    // alone.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Empty for a process that ended since the listing.
    const std::string text = tovrin::fakes::files::read_text(entry.path() / "stat");
    // The name stands in parentheses and may contain some itself, hence the first opening and the
    // last closing one.
    const auto open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    // The kernel keeps 15 bytes of a process name, which is why this one is cut short.
    if (text.substr(open + 1, close - open - 1) != "fake_render_hel") continue;
    char state = 0;
    int parent = 0;
    // After the name comes, for example, " S 4321": state S, parent 4321. The parent check leaves
    // out helpers of other test runs, and state Z is a process that has ended but is not yet
    // reaped.
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == ::getpid() && state != 'Z')
      ++n;
  }
  return n;
}

TEST(ProgramHelper, dropping_a_process_without_ending_it_leaves_no_helper_behind) {
  auto process = started("echo");
  ASSERT_TRUE(process);
  // Once a line has come, the child surely runs under its own name and can be counted.
  EXPECT_EQ(line_of(process->receive(10s)), "one");
  EXPECT_EQ(helpers_running(), 1);
  process.reset();
  // Counted at once, without waiting, so dropping the last owner must itself see the helper ended.
  EXPECT_EQ(helpers_running(), 0);
}

// The program itself as its render helper, over its pipes.
std::shared_ptr<HelperProcess> launcher_helper() {
  ProgramHelper helper{TOVRIN_LAUNCHER};
  return helper.start();
}

TEST(ProgramHelper, the_launcher_as_render_helper_greets_then_answers_cancels_and_refusals_and_ends_with_its_input) {
  common::log::Capture log;
  tovrin::fakes::files::TempDir dir;
  // The byte FF never occurs in UTF-8; job 3 below is refused because of it.
  tovrin::fakes::files::write_text(dir / "document.json", "{\"Format\": 2, \"Map\": \"de_\xff\"}");
  auto process = launcher_helper();
  ASSERT_TRUE(process);
  const std::string hello = line_of(process->receive(60s));
  ASSERT_TRUE(hello.starts_with(R"({"hello":{"protocol":1,"renderer":8,)")) << hello;
  if (hello.find(R"("error")") != std::string::npos) {
    // This program never takes a software renderer, the only device of a
    // machine without a GPU.
    EXPECT_TRUE(hello.starts_with(R"({"hello":{"protocol":1,"renderer":8,"error":"no_device","detail":")")) << hello;
    EXPECT_EQ(hello.find(R"("adapter")"), std::string::npos) << hello;
    std::cout << "hello of this machine: " << hello << "\n";
  } else {
    EXPECT_NE(hello.find(R"("adapter":)"), std::string::npos) << hello;
    EXPECT_NE(hello.find(R"("backend":)"), std::string::npos) << hello;
  }
  // Differs from job 5 below only in its number and in part, "x" instead of "all"; the failure
  // still names the job.
  ASSERT_TRUE(process->send(R"({"job":9,"install":"x","document":"x","lineup":null,"part":"x","out":"x","scratch":"x","texture":1024})"));
  EXPECT_EQ(line_of(process->receive(30s)),
            R"({"job":9,"failed":"failed","detail":"unreadable job: data did not match any variant of untagged enum Input"})");
  // Sent ahead of its job, so the outcome does not depend on how fast job 5 would run.
  ASSERT_TRUE(process->send(R"({"cancel":5})"));
  ASSERT_TRUE(process->send(R"({"job":5,"install":"x","document":"x","lineup":null,"part":"all","out":"x","scratch":"x","texture":1024})"));
  // Job 3's answer, coming after this line, also shows that the helper reads on.
  ASSERT_TRUE(process->send("not json"));
  ASSERT_TRUE(process->send(R"({"job":3,"install":"x","document":")" + (dir / "document.json").string() +
                            R"(","lineup":null,"part":"all","out":"x","scratch":"x","texture":1024})"));
  // Job 5 gets its cancelled line and nothing else; "not json" no answer.
  EXPECT_EQ(line_of(process->receive(30s)), R"({"job":5,"cancelled":true})");
  EXPECT_EQ(line_of(process->receive(30s)), R"({"job":3,"failed":"refused","detail":"the document is not UTF-8 text"})");
  EXPECT_TRUE(std::holds_alternative<HelperProcess::TimedOut>(process->receive(300ms)));
  process->end();
  auto end = end_of(process->receive(10s));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 0);
  bool warned = false;
  for (const auto& event : log.events())
    warned = warned || (event.target == "render_helper" &&
                        event.message.starts_with("WARN cs2_render::helper: render helper: a line it cannot read ("));
  EXPECT_TRUE(warned);
}

TEST(ProgramHelper, a_line_that_is_not_utf8_ends_the_launchers_render_helper_with_code_0) {
  auto process = launcher_helper();
  ASSERT_TRUE(process);
  // The greeting has to be read first, or end_of() below would be given a line and return nullopt.
  EXPECT_TRUE(line_of(process->receive(60s)).starts_with(R"({"hello":)"));
  // Unlike "not json" above, which only brings a warning, a line with an invalid byte ends the
  // helper.
  ASSERT_TRUE(process->send("{\"cancel\":\xff}"));
  auto end = end_of(process->receive(30s));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 0);
}

TEST(ProgramHelper, a_program_that_cannot_start_gives_nothing) {
  common::log::Capture log;
  ProgramHelper helper{"/nonexistent/helper"};
  EXPECT_FALSE(helper.start());
  EXPECT_TRUE(log.contains("the render helper could not be started"));
}

}  // namespace
}  // namespace tovrin::desktop
