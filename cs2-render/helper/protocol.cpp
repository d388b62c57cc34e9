/*
 * Turns one input line into a Cancel or a Job, and one Output message into one line of JSON text.
 * Reading parses the text into a Value tree, then tries the cancel reading before the job reading;
 * each reader answers nullopt for whatever does not fit, and the caller turns a double miss into
 * the kNoVariant message. Writing appends to a string that the helpers pass along: each member
 * helper puts a comma before its member, so an object either begins with "job" or has that first
 * comma removed. No state is kept between calls.
 */
#include "cs2-render/helper/protocol.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "common/json.hpp"
#include "common/json_messages.hpp"

namespace cs2_render::helper::protocol {
namespace {

namespace json = common::json;
using json::Kind;
using json::Value;

constexpr json::FaultTexts kTexts{
    .number_needs_digit = "invalid number",
    .end_before_name = "EOF while parsing an object",
    .repeated_member = "duplicate field",
    .too_deep = "recursion limit exceeded",
    .control_in_string = "control character (\\u0000-\\u001F) found while parsing a string",
    .lone_leading_surrogate = "lone leading surrogate in hex escape",
    .bad_low_surrogate = "lone leading surrogate in hex escape",
    .lone_trailing_surrogate = "lone trailing surrogate in hex escape",
    .bad_utf8 = "invalid unicode code point",
};

// A missing member and a value of another kind give the same nullopt, so callers need no null
// check of their own. The number is read from its own text, not by way of a double, which could
// not hold every value above 2^53.
std::optional<std::uint64_t> whole(const Value* v) {
  if (!v || v->kind != Kind::Number) return std::nullopt;
  return json::unsigned_of(v->text);
}

std::optional<std::string> text(const Value* v) {
  if (!v || v->kind != Kind::String) return std::nullopt;
  return v->text;
}

// Other members are ignored, so {"cancel":7,"job":3} is Cancel{7}. A second "cancel" refuses the
// reading, even when both numbers agree.
std::optional<Cancel> as_cancel(const Value& v) {
  if (!v.is_object()) return std::nullopt;
  const Value* found = nullptr;
  for (const auto& m : v.members)
    if (m.name == "cancel") {
      if (found) return std::nullopt;
      found = &m.value;
    }
  auto n = whole(found);
  if (!n) return std::nullopt;
  return Cancel{*n};
}

// This order is also the order of a job written as an array, and as_job unpacks the fields by the
// same positions. A change here has to be made there too.
constexpr std::array<std::string_view, 8> kJobKeys{"job", "install", "document", "lineup",
                                                    "part", "out",     "scratch",  "texture"};

// The eight values in the table's order; null where a key is missing.
std::optional<std::array<const Value*, 8>> job_fields(const Value& v) {
  std::array<const Value*, 8> fields{};
  if (v.is_array()) {
    // The array form needs exactly eight values: [1,"i","d",null,"all","o","s",0] reads like an
    // object with those values under the names above.
    if (v.items.size() != fields.size()) return std::nullopt;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = &v.items[i];
    return fields;
  }
  if (!v.is_object()) return std::nullopt;
  for (const auto& m : v.members)
    for (std::size_t i = 0; i < kJobKeys.size(); ++i)
      if (m.name == kJobKeys[i]) {
        // A field named twice refuses the job; names outside the table are passed over.
        if (fields[i]) return std::nullopt;
        fields[i] = &m.value;
      }
  return fields;
}

std::optional<Part> part_of(const Value* v) {
  auto t = text(v);
  if (!t) return std::nullopt;
  if (*t == "poster") return Part::Poster;
  if (*t == "lead") return Part::Lead;
  if (*t == "all") return Part::All;
  return std::nullopt;
}

// Seven fields are required and must have the right kind; lineup alone may be missing or null.
// Every refusal comes before the Job is returned, so a caller never sees one half filled.
std::optional<Job> as_job(const Value& v) {
  auto f = job_fields(v);
  if (!f) return std::nullopt;
  const auto& [job, install, document, lineup, part, out, scratch, texture] = *f;
  Job j;
  auto number = whole(job);
  auto install_text = text(install);
  auto document_text = text(document);
  auto part_value = part_of(part);
  auto out_text = text(out);
  auto scratch_text = text(scratch);
  auto texture_value = whole(texture);
  // The range is tested before the cast further down: 4294967295 is accepted, while 4294967296
  // refuses the job instead of wrapping to 0.
  if (!number || !install_text || !document_text || !part_value || !out_text || !scratch_text || !texture_value ||
      *texture_value > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  // Missing and null both leave the lineup empty, but a value of another kind, such as a number,
  // refuses the whole job.
  if (lineup && !lineup->is_null()) {
    auto id = text(lineup);
    if (!id) return std::nullopt;
    j.lineup = std::move(*id);
  }
  j.job = *number;
  j.install = std::move(*install_text);
  j.document = std::move(*document_text);
  j.part = *part_value;
  j.out = std::move(*out_text);
  j.scratch = std::move(*scratch_text);
  j.texture = static_cast<std::uint32_t>(*texture_value);
  return j;
}

// The name is written as it stands, without escaping, so it has to be free of quotes, backslashes
// and control characters.
void key(std::string& out, std::string_view name) {
  out += '"';
  out += name;
  out += "\":";
}

void string_member(std::string& out, std::string_view name, std::string_view value) {
  out += ',';
  key(out, name);
  json::write_string(value, out);
}

// JSON has no NaN or infinity, so those are written as null. Integers pass through an unsigned
// 64-bit cast, which would turn a negative value into a huge one; the callers here pass unsigned
// types.
template <class N>
void number_member(std::string& out, std::string_view name, N value) {
  out += ',';
  key(out, name);
  if constexpr (std::is_floating_point_v<N>) {
    if (std::isfinite(value)) json::write_shortest(value, out);
    else out += "null";
  } else {
    json::write_integer(static_cast<std::uint64_t>(value), out);
  }
}

void opening(std::string& out, std::uint64_t job) {
  out += "{\"job\":";
  json::write_integer(job, out);
}

// An object member list written without its leading comma.
void members(std::string& out, std::string_view name, std::string written) {
  out += ',';
  key(out, name);
  out += '{';
  // The text ,"first":0,"frames":90 under the name cut becomes "cut":{"first":0,"frames":90}; an
  // empty text becomes {}.
  out += written.starts_with(',') ? written.substr(1) : written;
  out += '}';
}

// The result begins with a comma, as members() expects. The stills array is written even when
// empty, while gameplay and gameplay_refused are left out when they have no value.
std::string plan_text(const Plan& plan) {
  std::string p;
  p += ',';
  key(p, "stills");
  p += '[';
  for (std::size_t i = 0; i < plan.stills.size(); ++i) {
    if (i) p += ',';
    p += "{\"id\":";
    json::write_string(plan.stills[i].id, p);
    p += ",\"kind\":";
    json::write_string(plan.stills[i].kind, p);
    p += '}';
  }
  p += ']';
  string_member(p, "poster", plan.poster);
  if (plan.gameplay) {
    const Gameplay& g = *plan.gameplay;
    std::string c;
    number_member(c, "frames", g.frames);
    number_member(c, "fps", g.fps);
    number_member(c, "seconds", g.seconds);
    std::string cut;
    number_member(cut, "first", g.cut.first);
    number_member(cut, "frames", g.cut.frames);
    members(c, "cut", std::move(cut));
    c += ',';
    key(c, "marks");
    c += '[';
    for (std::size_t i = 0; i < g.marks.size(); ++i) {
      if (i) c += ',';
      if (std::isfinite(g.marks[i])) json::write_shortest(g.marks[i], c);
      else c += "null";
    }
    c += ']';
    string_member(c, "difficulty", g.difficulty);
    number_member(c, "kills", g.kills);
    members(p, "gameplay", std::move(c));
  }
  if (plan.gameplay_refused) string_member(p, "gameplay_refused", *plan.gameplay_refused);
  return p;
}

// There is one overload for each alternative of Output, so a new message type does not compile
// until it gets its own. The text gathers in out, which makes an instance good for one message.
struct LineOf {
  std::string out;
  void operator()(const Hello& h) {
    std::string m;
    number_member(m, "protocol", h.protocol);
    number_member(m, "renderer", h.renderer);
    if (h.adapter) string_member(m, "adapter", *h.adapter);
    if (h.backend) string_member(m, "backend", *h.backend);
    if (h.error) string_member(m, "error", *h.error);
    if (h.detail) string_member(m, "detail", *h.detail);
    out += '{';
    key(out, "hello");
    out += '{';
    // Dropping the first character is valid because protocol and renderer are written
    // unconditionally, so m begins with a comma.
    out += m.substr(1);
    out += "}}";
  }
  void operator()(const Stage& s) {
    opening(out, s.job);
    string_member(out, "stage", s.stage);
    number_member(out, "frac", s.frac);
    out += '}';
  }
  void operator()(const PlanLine& p) {
    opening(out, p.job);
    members(out, "plan", plan_text(p.plan));
    out += '}';
  }
  void operator()(const StillLine& s) {
    opening(out, s.job);
    string_member(out, "still", s.still);
    out += '}';
  }
  void operator()(const Frames& f) {
    opening(out, f.job);
    number_member(out, "frames", f.frames);
    out += '}';
  }
  void operator()(const Done& d) {
    opening(out, d.job);
    out += ",\"done\":true}";
  }
  void operator()(const Cancelled& c) {
    opening(out, c.job);
    out += ",\"cancelled\":true}";
  }
  void operator()(const Failed& f) {
    opening(out, f.job);
    string_member(out, "failed", failure_code(f.failed));
    if (f.detail) string_member(out, "detail", *f.detail);
    out += '}';
  }
};

}  // namespace

std::expected<Value, std::string> read_json(std::string_view text) {
  auto value = json::parse(text);
  if (value) return std::move(*value);
  const auto message = json::message_of(value.error(), text.size(), kTexts);
  return std::unexpected(std::string(message.text) + json::at_line_column(text, message.pos));
}

std::expected<Input, std::string> read_input(std::string_view line) {
  auto value = read_json(line);
  if (!value) return std::unexpected(value.error());
  if (auto cancel = as_cancel(*value)) return *cancel;
  if (auto job = as_job(*value)) return std::move(*job);
  return std::unexpected(std::string(kNoVariant));
}

// Looks at "job" alone, so a line that read_input refuses can still be tied to its job: {"job":5}
// gives 5 although the other fields are missing.
std::optional<std::uint64_t> named_job(std::string_view line) {
  auto value = json::parse(line);
  if (!value || !value->is_object()) return std::nullopt;
  return whole(value->find("job"));
}

std::string_view failure_code(Failure failure) {
  switch (failure) {
    case Failure::NoMap: return "no_map";
    case Failure::Refused: return "refused";
    case Failure::Failed: return "failed";
  }
  return "failed";
}

std::string line(const Output& message) {
  LineOf of;
  // The visitor is passed as an lvalue, so the text is built up in this very object and can be
  // moved out afterwards.
  std::visit(of, message);
  return std::move(of.out);
}

}  // namespace cs2_render::helper::protocol
