/*
 * Turns a job into one line of JSON and turns the helper's lines back into a hello or a message
 * about a numbered job. The describe tables name each record's members and say which must be
 * there; the codecs built on them read the hello and the plan records. parse sorts a line by its
 * members, while the plan inside a job message stays raw JSON. read_plan turns the text of a plan
 * into typed records on its own path.
 */
#include "core/showcase/protocol.hpp"

#include <limits>

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "core/showcase/record_forms.hpp"

namespace tovrin::core::showcase::protocol {

using common::record::Tag;

// The order of a table is also the order of the array form. Its last required member is the
// second, so an array of two to six items passes the length check.
constexpr auto describe(Tag<Hello>) {
  using namespace common::record;
  return table("Hello", req("protocol", &Hello::protocol), req("renderer", &Hello::renderer),
               opt("adapter", &Hello::adapter), opt("backend", &Hello::backend), opt("error", &Hello::error),
               opt("detail", &Hello::detail));
}

constexpr auto describe(Tag<PlanStill>) {
  using namespace common::record;
  return table("PlanStill", req("id", &PlanStill::id), req("kind", &PlanStill::kind));
}

constexpr auto describe(Tag<Cut>) {
  using namespace common::record;
  return table("Cut", req("first", &Cut::first), req("frames", &Cut::frames));
}

// marks may be left out of an object, but difficulty and kills after it are required, so the array
// form has to give all seven items.
constexpr auto describe(Tag<PlanGameplay>) {
  using namespace common::record;
  return table("Gameplay", req("frames", &PlanGameplay::frames), req("fps", &PlanGameplay::fps),
               req("seconds", &PlanGameplay::seconds), req("cut", &PlanGameplay::cut),
               dflt("marks", &PlanGameplay::marks), req("difficulty", &PlanGameplay::difficulty),
               req("kills", &PlanGameplay::kills));
}

constexpr auto describe(Tag<Plan>) {
  using namespace common::record;
  return table("Plan", dflt("stills", &Plan::stills), opt("poster", &Plan::poster), opt("gameplay", &Plan::gameplay),
               opt("gameplay_refused", &Plan::gameplay_refused));
}

// The job line's wire form: paths already checked to be text.
struct Wire {
  std::uint64_t job = 0;
  std::string install;
  std::string document;
  std::optional<std::string> lineup;
  std::string part;
  std::string out;
  std::string scratch;
  std::uint32_t texture = 0;
};

// Has no codec below, as the job line is written with write_object and never read here.
constexpr auto describe(Tag<Wire>) {
  using namespace common::record;
  return table("JobLine", req("job", &Wire::job), req("install", &Wire::install), req("document", &Wire::document),
               opt("lineup", &Wire::lineup), req("part", &Wire::part), req("out", &Wire::out),
               req("scratch", &Wire::scratch), req("texture", &Wire::texture));
}

}  // namespace tovrin::core::showcase::protocol

namespace tovrin::contract::detail {
namespace p = core::showcase::protocol;
// A specialisation has to be declared before its first use would instantiate the template, and in
// a namespace that encloses it; hence the protocol namespace closes here and opens again below.
template <>
struct Codec<p::Hello> : core::showcase::records::ObjectOrFields<p::Hello> {};
template <>
struct Codec<p::PlanStill> : core::showcase::records::ObjectOrFields<p::PlanStill> {};
template <>
struct Codec<p::Cut> : core::showcase::records::ObjectOrFields<p::Cut> {};
template <>
struct Codec<p::PlanGameplay> : core::showcase::records::ObjectOrFields<p::PlanGameplay> {};
template <>
struct Codec<p::Plan> : core::showcase::records::ObjectOrFields<p::Plan> {};
}  // namespace tovrin::contract::detail

namespace tovrin::core::showcase::protocol {
namespace {

using common::json::Kind;
using common::json::Value;

std::optional<std::string> text_of(const std::filesystem::path& path) {
  if (!common::is_valid_utf8(path.native())) return std::nullopt;
  return path.native();
}

// Takes null, so a member that find did not return counts the same as one of the wrong type.
bool is_string(const Value* v) { return v && v->kind == Kind::String; }
bool is_true(const Value* v) { return v && v->kind == Kind::Bool && v->boolean; }

// A JSON integer that is not negative, held at the u32 range.
std::optional<std::uint32_t> count_of(const Value* v) {
  // Digits alone pass: "-1", "1.5" and "1e3" all give none.
  if (!v || v->kind != Kind::Number || v->text.empty() ||
      v->text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  // Since the text is all digits, a failure here is a number too big to hold, and it is capped
  // rather than refused: 5000000000 becomes 4294967295.
  auto n = common::json::unsigned_of(v->text);
  if (!n || *n > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(*n);
}

// The order of the tests decides when a line has several of these members: plan beats stage, and
// done beats failed. A member of the wrong type falls through to the next test, but plan is taken
// whatever its type and parse checks it afterwards.
JobMessage kind_of(std::uint64_t job, const Value& object) {
  if (const Value* plan = object.find("plan")) return {job, message::Plan{*plan}};
  if (const Value* stage = object.find("stage"); is_string(stage)) return {job, message::Stage{stage->text}};
  if (const Value* still = object.find("still"); is_string(still)) return {job, message::Still{still->text}};
  if (auto frames = count_of(object.find("frames"))) return {job, message::Frames{*frames}};
  if (is_true(object.find("done"))) return {job, message::Done{}};
  if (is_true(object.find("cancelled"))) return {job, message::Cancelled{}};
  // A detail that is not a string is dropped, and the failure is still reported.
  if (const Value* failed = object.find("failed"); is_string(failed)) {
    const Value* detail = object.find("detail");
    return {job, message::Failed{failed->text, is_string(detail) ? std::optional(detail->text) : std::nullopt}};
  }
  return {job, message::Unknown{}};
}

}  // namespace

std::expected<std::string, std::string> JobLine::to_line() const {
  // Filled by position, so the order must follow Wire's fields; the four empty places are the
  // paths that the loop converts.
  Wire wire{job, {}, {}, lineup, part, {}, {}, texture};
  for (auto [from, to] : {std::pair{&install, &wire.install}, std::pair{&document, &wire.document},
                          std::pair{&out, &wire.out}, std::pair{&scratch, &wire.scratch}}) {
    auto text = text_of(*from);
    // The message has to be text itself, so the bad path goes in through the lossy conversion.
    if (!text) return std::unexpected("a path is not UTF-8 text: " + common::utf8_lossy(from->native()));
    *to = std::move(*text);
  }
  std::string line;
  common::record::write_object<contract::detail::Dialect>(wire, line);
  return line;
}

std::optional<std::uint64_t> FromHelper::job() const {
  if (const auto* said = std::get_if<JobMessage>(&message)) return said->job;
  return std::nullopt;
}

std::optional<FromHelper> parse(std::string_view line) {
  auto value = common::json::parse(common::trim_white_space(line));
  if (!value || !value->is_object()) return std::nullopt;
  // A hello settles the line: one that does not read drops it, even if a job member stands beside
  // it.
  if (const Value* hello = value->find("hello")) {
    auto read = contract::read_value<Hello>(*hello);
    if (!read) return std::nullopt;
    return FromHelper{std::move(*read)};
  }
  const Value* job = value->find("job");
  if (!job || job->kind != Kind::Number || job->text.starts_with('-')) return std::nullopt;
  auto number = common::json::unsigned_of(job->text);
  if (!number) return std::nullopt;
  auto said = kind_of(*number, *value);
  // A plan that is no object voids the whole line, whereas a badly typed stage or still can end as
  // Unknown with its job number kept.
  if (const auto* plan = std::get_if<message::Plan>(&said.kind); plan && !plan->plan.is_object()) return std::nullopt;
  return FromHelper{std::move(said)};
}

std::optional<Plan> read_plan(std::string_view text) {
  auto value = contract::json::parse(text);
  // The codec would also take an array, but the outermost value has to be an object; the records
  // inside may have either form.
  if (!value || !value->is_object()) return std::nullopt;
  auto plan = contract::read_value<Plan>(*value);
  if (!plan) return std::nullopt;
  return std::move(*plan);
}

}  // namespace tovrin::core::showcase::protocol
