// The helper's protocol lines: how an input line reads, and the exact text
// of every kind of line it writes.
#include <gtest/gtest.h>

#include "cs2-render/helper/protocol.hpp"

namespace cs2_render::helper::protocol {
namespace {

// The outer braces are left out so that a case can put a member before these, as with cancel, or
// after them, as with the second job key.
const std::string kJob =
    R"("job":9,"install":"/i","document":"/d.json","lineup":null,"part":"all","out":"/o","scratch":"/s","texture":1024)";

// Text that is not JSON keeps the parser's own message and position, while sound JSON that fits
// neither a cancel nor a job gets the one fixed message.
TEST(helper_protocol, input_lines_read_as_a_cancel_else_a_job_else_the_readers_message) {
  Job job{9, "/i", "/d.json", std::nullopt, Part::All, "/o", "/s", 1024};
  Job lineup = job;
  lineup.lineup = "l1";
  lineup.part = Part::Lead;
  struct Case {
    std::string line;
    // The alternative held here picks the check: a string is the expected error text, a Cancel or
    // Job the expected value.
    std::variant<Cancel, Job, std::string> want;
  };
  const std::string no_variant(kNoVariant);
  // A cancel wins even when a whole job stands beside it. Unknown keys are ignored and a missing
  // lineup reads as null, but a repeated known key fails. A job may also be an array in field
  // order, with all eight elements. The texture is a 32-bit number, so 4294967295 is read and
  // 4294967296 is not, and 9.0 is no job number although it is whole. Columns count from 1: in the
  // trailing text case the x is the 14th character.
  const Case cases[] = {
      {R"({"cancel":5})", Cancel{5}},
      {R"({"cancel":5,)" + kJob + "}", Cancel{5}},
      {"{" + kJob + "}", job},
      {R"({"texture":1024,"scratch":"/s","out":"/o","part":"all","document":"/d.json","install":"/i","job":9})", job},
      {R"(  {"job":9,"install":"/i","document":"/d.json","lineup":"l1","part":"lead","out":"/o","scratch":"/s","texture":1024,"extra":[1]}  )",
       lineup},
      {R"([9,"/i","/d.json",null,"all","/o","/s",1024])", job},
      {R"([9,"/i","/d.json",null,"all","/o","/s"])", no_variant},
      {R"({"job":9,"install":"/i","document":"/d.json","lineup":null,"part":"all","out":"/o","scratch":"/s"})", no_variant},
      {R"({"job":9,"install":"x","document":"x","lineup":null,"part":"x","out":"x","scratch":"x","texture":1024})", no_variant},
      {"{" + kJob + R"(,"job":10})", no_variant},
      {R"({"cancel":5,"cancel":6})", no_variant},
      {R"({"cancel":-1})", no_variant},
      {R"({"cancel":"5"})", no_variant},
      {R"({"job":9.0,"install":"/i","document":"/d.json","part":"all","out":"/o","scratch":"/s","texture":1024})", no_variant},
      {R"({"job":9,"install":"/i","document":"/d.json","part":"all","out":"/o","scratch":"/s","texture":4294967296})", no_variant},
      {R"({"job":9,"install":"/i","document":"/d.json","part":"all","out":"/o","scratch":"/s","texture":4294967295})",
       Job{9, "/i", "/d.json", std::nullopt, Part::All, "/o", "/s", 4294967295u}},
      {R"({"job":9,"install":1,"document":"/d.json","part":"all","out":"/o","scratch":"/s","texture":1})", no_variant},
      {"not json", std::string("expected value at line 1 column 1")},
      {R"({"cancel":5} x)", std::string("trailing characters at line 1 column 14")},
      {R"({"cancel":5)", std::string("EOF while parsing an object at line 1 column 12")},
  };
  for (const Case& c : cases) {
    auto read = read_input(c.line);
    if (const auto* want = std::get_if<std::string>(&c.want)) {
      // Asserted rather than expected, because asking a successful result for its error is
      // undefined.
      ASSERT_FALSE(read) << c.line;
      EXPECT_EQ(read.error(), *want) << c.line;
    } else if (const auto* cancel = std::get_if<Cancel>(&c.want)) {
      // The streamed message is evaluated only when the assertion fails, which is just when read
      // holds an error to print.
      ASSERT_TRUE(read) << c.line << ": " << read.error();
      EXPECT_EQ(std::get<Cancel>(*read), *cancel) << c.line;
    } else {
      ASSERT_TRUE(read) << c.line << ": " << read.error();
      // Checked first because std::get throws on the wrong alternative, which would hide the line
      // that failed.
      ASSERT_TRUE(std::holds_alternative<Job>(*read)) << c.line;
      EXPECT_EQ(std::get<Job>(*read), std::get<Job>(c.want)) << c.line;
    }
  }
}

// This is looser than reading a job: the first line has a part that no job accepts, yet its number
// is found. That is how the job loop can answer an unreadable job by number.
TEST(helper_protocol, a_line_names_a_job_only_as_an_object_with_a_whole_job_number) {
  EXPECT_EQ(named_job(R"({"job":9,"part":"x"})"), 9u);
  // This is the largest unsigned 64-bit number. One more, in the list below, gives no number
  // instead of wrapping to 0.
  EXPECT_EQ(named_job(R"({"job":18446744073709551615})"), 18446744073709551615u);
  for (const char* line : {R"({"job":-1})", R"({"job":1.5})", R"({"job":"9"})", R"([9])", "not json",
                           R"({"job":18446744073709551616})", R"({"job":9} x)"})
    EXPECT_EQ(named_job(line), std::nullopt) << line;
}

TEST(helper_protocol, lines_are_compact_with_their_keys_in_order_and_absent_keys_left_out) {
  // Protocol and renderer come from the defaults of Hello. Adapter and backend stay unset here, so
  // their keys are missing from the line rather than null.
  Hello none;
  none.error = "no_device";
  // The text holds both quotes and backslashes, so each must be escaped: a backslash and quote
  // here become three backslashes and a quote in the line.
  none.detail = R"(Software("llvmpipe \"x\""))";
  EXPECT_EQ(line(none), R"j({"hello":{"protocol":1,"renderer":8,"error":"no_device","detail":"Software(\"llvmpipe \\\"x\\\"\")"}})j");
  Hello device;
  device.adapter = "GPU";
  device.backend = "Vulkan";
  EXPECT_EQ(line(device), R"({"hello":{"protocol":1,"renderer":8,"adapter":"GPU","backend":"Vulkan"}})");
  // The fraction 0.5 is exact in binary, so the expected text does not depend on how a float is
  // rounded for printing.
  EXPECT_EQ(line(Stage{3, "map", 0.5f}), R"({"job":3,"stage":"map","frac":0.5})");
  EXPECT_EQ(line(StillLine{3, "start"}), R"({"job":3,"still":"start"})");
  EXPECT_EQ(line(Frames{3, 15}), R"({"job":3,"frames":15})");
  EXPECT_EQ(line(Done{3}), R"({"job":3,"done":true})");
  EXPECT_EQ(line(Cancelled{5}), R"({"job":5,"cancelled":true})");
  EXPECT_EQ(line(Failed{3, Failure::Refused, "the document is not UTF-8 text"}),
            R"({"job":3,"failed":"refused","detail":"the document is not UTF-8 text"})");
  EXPECT_EQ(line(Failed{4, Failure::NoMap, "de_x"}), R"({"job":4,"failed":"no_map","detail":"de_x"})");
  // Without a detail the key is dropped, so a reader of these lines must not count on it.
  EXPECT_EQ(line(Failed{4, Failure::Failed, std::nullopt}), R"({"job":4,"failed":"failed"})");
  // Bytes that are not UTF-8 become replacement characters.
  EXPECT_EQ(line(Failed{4, Failure::Failed, std::string("reading /a\xff")}), "{\"job\":4,\"failed\":\"failed\",\"detail\":\"reading /a\xef\xbf\xbd\"}");

  Plan plan;
  // Each still is an id and then a kind. They differ only in view-1, which would show the two
  // being swapped.
  plan.stills = {{"start", "start"}, {"overview", "overview"}, {"view-1", "view"}};
  plan.poster = "start";
  // The seconds are written as given, not worked out from the frames: 1350 frames at 30 per second
  // would be 45, while the line says 45.5.
  plan.gameplay = Gameplay{1350, 30, 45.5, Cut{195, 150}, {10, 20.25}, "Hard", 2};
  EXPECT_EQ(line(PlanLine{7, plan}),
            R"({"job":7,"plan":{"stills":[{"id":"start","kind":"start"},{"id":"overview","kind":"overview"},)"
            R"({"id":"view-1","kind":"view"}],"poster":"start","gameplay":{"frames":1350,"fps":30,"seconds":45.5,)"
            R"("cut":{"first":195,"frames":150},"marks":[10,20.25],"difficulty":"Hard","kills":2}}})");
  // With no gameplay set, the plan carries the reason under gameplay_refused, and the gameplay key
  // is left out.
  Plan refused;
  refused.stills = {{"aim", "aim"}};
  refused.poster = "aim";
  refused.gameplay_refused = "the arena has no solution";
  EXPECT_EQ(line(PlanLine{8, refused}),
            R"({"job":8,"plan":{"stills":[{"id":"aim","kind":"aim"}],"poster":"aim","gameplay_refused":"the arena has no solution"}})");
}

}  // namespace
}  // namespace cs2_render::helper::protocol
