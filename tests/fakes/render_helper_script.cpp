/*
 * Builds the JSON lines of a scripted render job: a greeting, then for each incoming job line a
 * complete answer made in one go. A fault changes either the greeting or the answer, and the
 * faults that touch the answer return before a picture is written. The plan text, the still ids in
 * the loop and kFrames describe the same job and have to change together.
 */
#include "tests/fakes/render_helper_script.hpp"

#include <system_error>

#include "common/json.hpp"

namespace tovrin::fakes::render_helper {
namespace {

// The rest is one or more JSON members without braces: job 5 with "done":true becomes
// {"job":5,"done":true}.
std::string job_line(std::uint64_t job, std::string_view rest) {
  return "{\"job\":" + std::to_string(job) + "," + std::string(rest) + "}";
}

}  // namespace

// An unknown name gives nullopt, so a misspelled fault can be told from the empty name, which
// means no fault.
std::optional<Fault> fault_named(std::string_view name) {
  if (name.empty()) return Fault::None;
  if (name == "silence") return Fault::Silence;
  if (name == "other-job") return Fault::OtherJob;
  if (name == "exit-2") return Fault::Exit2;
  if (name == "exit-3") return Fault::Exit3;
  if (name == "exit-101") return Fault::Exit101;
  if (name == "no-device") return Fault::NoDevice;
  if (name == "renderer-7") return Fault::OldRenderer;
  return std::nullopt;
}

std::string plan() {
  return R"({"stills":[{"id":"start","kind":"start"},{"id":"overview","kind":"overview"}],"poster":"start",)"
         R"("gameplay":{"frames":12,"fps":30,"seconds":0.4,"cut":{"first":0,"frames":12},"marks":[0.2],)"
         R"("difficulty":"Normal","kills":1}})";
}

std::string hello(Fault fault) {
  // The raw string needs its j delimiter because the detail text itself holds a parenthesis
  // followed by a quote.
  if (fault == Fault::NoDevice)
    return R"j({"hello":{"protocol":1,"renderer":8,"error":"no_device","detail":"NoAdapter(\"none here\")"}})j";
  if (fault == Fault::OldRenderer) return R"({"hello":{"protocol":1,"renderer":7,"adapter":"Fake","backend":"None"}})";
  return R"({"hello":{"protocol":1,"renderer":8,"adapter":"Fake","backend":"None"}})";
}

Answer answer(std::string_view line, Fault fault, const Pictures& pictures) {
  Answer out;
  auto value = common::json::parse(line);
  if (!value || !value->is_object() || value->find("cancel")) return out;
  const auto* number = value->find("job");
  const auto* folder = value->find("out");
  if (!number || number->kind != common::json::Kind::Number || !folder || folder->kind != common::json::Kind::String)
    return out;
  const std::uint64_t job = common::json::unsigned_of(number->text).value_or(0);
  const std::filesystem::path out_folder = folder->text;
  switch (fault) {
    case Fault::Silence:
      return out;
    case Fault::OtherJob:
      // The number is one too high on purpose: job 4 is answered with a line for job 5.
      out.lines.push_back(job_line(job + 1, R"("stage":"map","frac":0)"));
      return out;
    case Fault::Exit2:
    case Fault::Exit3:
    case Fault::Exit101:
      out.lines.push_back(job_line(job, R"("stage":"map","frac":0)"));
      out.exit_code = fault == Fault::Exit2 ? 2 : fault == Fault::Exit3 ? 3 : 101;
      return out;
    default:
      break;
  }
  out.lines.push_back(job_line(job, R"("stage":"map","frac":1)"));
  out.lines.push_back(job_line(job, "\"plan\":" + plan()));
  std::error_code ec;
  std::filesystem::create_directories(out_folder, ec);
  for (std::string_view id : {"start", "overview"}) {
    pictures.still(out_folder, id);
    out.lines.push_back(job_line(job, "\"still\":\"" + std::string(id) + "\""));
  }
  for (std::uint32_t n = 0; n < kFrames; ++n) {
    pictures.frame(out_folder, n);
    // A progress line follows every fourth frame, after that frame is written: n = 3, 7 and 11
    // report 4, 8 and 12.
    if (n % 4 == 3) out.lines.push_back(job_line(job, "\"frames\":" + std::to_string(n + 1)));
  }
  out.lines.push_back(job_line(job, R"("done":true)"));
  return out;
}

}  // namespace tovrin::fakes::render_helper
