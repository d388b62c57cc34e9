/*
 * Reads and writes motion plans. The plain records get member tables and record_desc overloads,
 * while a path span and a step have codecs of their own, on the raw-node road and on the
 * JSON-value road. A step's kind is known only at run time, so its codec turns the kind's name
 * into an index, and that index picks a row of function pointers in kKinds to handle the content.
 * The index ties three lists together: the Step::Content alternatives, Step::Kind and the step
 * names must share one order.
 */
#include "arena-format/motion/steps.hpp"

#include <utility>

#include "arena-format/records/ordered_json.hpp"
#include "common/try.hpp"

namespace arena_format {
namespace motion {
namespace {

constexpr std::string_view kGait[] = {"Run", "Walk", "Crouch"};
// Position carries the meaning: entry 2 is "Move" because MoveStep is alternative 2 of
// Step::Content and Kind::Move has value 2. A name out of place would read and write content under
// the wrong kind.
constexpr std::string_view kSteps[] = {"Weapon", "Wait", "Move",    "Back",  "Jump",  "Pose",
                                       "Look",   "OnSight", "Throw", "Repeat", "Frames"};
// Checks the count only: a new kind without a name fails to build, while two swapped names still
// pass.
static_assert(std::size(kSteps) == std::variant_size_v<Step::Content>);

constexpr FieldDesc kUntil[] = {field<&Until::time>("Time"), field<&Until::reach>("Reach")};
constexpr FieldDesc kWait[] = {field<&WaitStep::s>("S")};
constexpr FieldDesc kMove[] = {field<&MoveStep::path>("Path"), field<&MoveStep::gait>("Gait"),
                               field<&MoveStep::until>("Until")};
constexpr FieldDesc kBack[] = {field<&BackStep::path>("Path"), field<&BackStep::gait>("Gait")};
constexpr FieldDesc kJump[] = {field<&JumpStep::from>("From"), field<&JumpStep::to>("To"),
                               field<&JumpStep::crouch>("Crouch")};
constexpr FieldDesc kPose[] = {field<&PoseStep::crouch>("Crouch"), field<&PoseStep::walk>("Walk")};
constexpr FieldDesc kLook[] = {field<&LookStep::yaw>("Yaw"), field<&LookStep::at>("At"),
                               field<&LookStep::pitch>("Pitch")};
constexpr FieldDesc kRepeat[] = {field<&RepeatStep::count>("Count"), field<&RepeatStep::steps>("Steps")};
constexpr FieldDesc kMotion[] = {field<&Motion::path>("Path"), field<&Motion::start_extra>("StartExtra"),
                                 field<&Motion::steps>("Steps")};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<Gait>) { return kGait; }
std::span<const std::string_view> step_names() { return kSteps; }

#define ARENA_STEP_DESC(Type, name, fields)                            \
  const RecordDesc& record_desc(std::type_identity<Type>) {            \
    static const RecordDesc desc{name, fields, kept_of<&Type::kept>}; \
    return desc;                                                       \
  }

ARENA_STEP_DESC(Until, "Until", kUntil)
ARENA_STEP_DESC(WaitStep, "WaitStep", kWait)
ARENA_STEP_DESC(MoveStep, "MoveStep", kMove)
ARENA_STEP_DESC(BackStep, "BackStep", kBack)
ARENA_STEP_DESC(JumpStep, "JumpStep", kJump)
ARENA_STEP_DESC(PoseStep, "PoseStep", kPose)
ARENA_STEP_DESC(LookStep, "LookStep", kLook)
ARENA_STEP_DESC(RepeatStep, "RepeatStep", kRepeat)
ARENA_STEP_DESC(Motion, "Motion", kMotion)

#undef ARENA_STEP_DESC

bool operator==(const RepeatStep&, const RepeatStep&) = default;
// Steps of different kinds are unequal, since std::variant compares the index first. For two
// Repeat steps the comparison goes on into their step lists, and from there back here.
bool operator==(const Step& a, const Step& b) { return a.content == b.content; }

}  // namespace motion

namespace {

using motion::Step;

constexpr std::string_view kSpan = "tuple struct PathSpan";
constexpr std::string_view kSpanLength = "tuple struct PathSpan with 2 elements";

template <std::size_t I>
using Alt = std::variant_alternative_t<I, Step::Content>;

// Reading and writing one kind's content, dispatched by the kind's index.
struct KindOps {
  DeResult<Step> (*read)(const raw::Raw& content);
  DeResult<Step> (*read_json)(const Json& content);
  doc::Result<doc::Out> (*to_doc)(const Step& step);
  void (*to_compact)(CompactWriter& out, const Step& step);
  void (*write_json)(const Step& step, Json& out);
};

// The lambdas capture nothing, so they convert to plain function pointers and the row can be a
// constant. The readers build the variant with in_place_index<I>, which fixes the alternative by
// position. The writers use std::get<I>, which throws when the step holds another alternative, so
// a row may only be given steps of its own kind.
template <std::size_t I>
constexpr KindOps kind_ops() {
  return KindOps{
      [](const raw::Raw& content) -> DeResult<Step> {
        auto v = TRY(Codec<Alt<I>>::read(content));
        return Step{Step::Content(std::in_place_index<I>, std::move(v))};
      },
      [](const Json& content) -> DeResult<Step> {
        auto v = TRY(JsonCodec<Alt<I>>::read(content));
        return Step{Step::Content(std::in_place_index<I>, std::move(v))};
      },
      [](const Step& step) { return Codec<Alt<I>>::to_doc(std::get<I>(step.content)); },
      [](CompactWriter& out, const Step& step) { Codec<Alt<I>>::to_compact(out, std::get<I>(step.content)); },
      [](const Step& step, Json& out) { JsonCodec<Alt<I>>::write(std::get<I>(step.content), out); },
  };
}

template <std::size_t... I>
constexpr std::array<KindOps, sizeof...(I)> all_kinds(std::index_sequence<I...>) {
  return {kind_ops<I>()...};
}

constexpr auto kKinds = all_kinds(std::make_index_sequence<std::variant_size_v<Step::Content>>{});

// Nesting of Repeat steps being read on the JSON-value road on this thread.
thread_local int json_repeat_nesting = 0;

// Counts up for one Repeat and down again on every way out, error returns and exceptions included.
// Copying is deleted because a copy would count down without having counted up.
struct NestingGuard {
  NestingGuard() { ++json_repeat_nesting; }
  ~NestingGuard() { --json_repeat_nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

DeResult<std::size_t> match_step(std::string_view name) {
  const auto names = motion::step_names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  return std::unexpected(DeError::unknown_variant(name, names));
}

}  // namespace

// Elements are checked from left to right, so the first fault decides the error: [4] fails with
// length 1, [4, "x"] fails at index 1, and [1, 2, 3] fails with length 3 once both ends are read.
// The two ends are not compared, as a backward span is valid.
DeResult<motion::PathSpan> Codec<motion::PathSpan>::read(const raw::Raw& node) {
  if (node.kind != raw::Raw::Kind::Array) return std::unexpected(DeError::invalid_type(raw::describe(node), kSpan));
  std::uint32_t ends[2] = {0, 0};
  for (std::size_t i = 0; i < 2; ++i) {
    if (node.items.size() == i) return std::unexpected(DeError::invalid_length(i, kSpanLength));
    auto end = raw::read_u32(node.items[i]);
    if (!end) return std::unexpected(std::move(end).error().at_index(i));
    ends[i] = *end;
  }
  if (node.items.size() > 2) return std::unexpected(DeError::invalid_length(node.items.size(), "fewer elements"));
  return motion::PathSpan{ends[0], ends[1]};
}

doc::Result<doc::Out> Codec<motion::PathSpan>::to_doc(const motion::PathSpan& v) {
  return doc::Out::array({doc::Out::from_unsigned(v.first), doc::Out::from_unsigned(v.last)});
}

void Codec<motion::PathSpan>::to_compact(CompactWriter& out, const motion::PathSpan& v) {
  if (!out.open_list()) return;
  out.next_element();
  out.write_u64(v.first);
  out.next_element();
  out.write_u64(v.last);
  out.close_list();
}

// Makes its checks in the same order as the raw-node reader, but passes an element's error on
// without its index.
DeResult<motion::PathSpan> JsonCodec<motion::PathSpan>::read(const Json& value) {
  if (!value.is_array()) return std::unexpected(DeError::invalid_type(json_road::describe(value), kSpan));
  std::uint32_t ends[2] = {0, 0};
  for (std::size_t i = 0; i < 2; ++i) {
    if (value.size() == i) return std::unexpected(DeError::invalid_length(i, kSpanLength));
    auto end = TRY(json_road::read_u32(value[i]));
    ends[i] = end;
  }
  if (value.size() > 2) return std::unexpected(DeError::invalid_length(value.size(), "fewer elements in array"));
  return motion::PathSpan{ends[0], ends[1]};
}

void JsonCodec<motion::PathSpan>::write(const motion::PathSpan& v, Json& out) {
  out = Json::array();
  json_road::put_u64(json_road::push_element(out), v.first);
  json_road::put_u64(json_road::push_element(out), v.last);
}

// The index in the result counts in step_names, the list given to variant_seed, so it also picks
// the row of kKinds.
DeResult<Step> Codec<Step>::read(const raw::Raw& node) {
  auto variant = TRY(raw::variant_seed(node, motion::step_names(), true));
  auto step = kKinds[variant.index].read(*variant.content);
  if (!step) return std::unexpected(variant.at(std::move(step).error()));
  return step;
}

doc::Result<doc::Out> Codec<Step>::to_doc(const Step& v) {
  const std::size_t kind = v.content.index();
  auto content = TRY(kKinds[kind].to_doc(v));
  return doc::Out::variant(motion::step_names()[kind], std::move(content));
}

void Codec<Step>::to_compact(CompactWriter& out, const Step& v) {
  const std::size_t kind = v.content.index();
  if (!out.open()) return;
  out.key(motion::step_names()[kind]);
  kKinds[kind].to_compact(out, v);
  out.close();
}

DeResult<Step> JsonCodec<Step>::read(const Json& value) {
  if (value.is_string()) {
    // A bare string is refused either way: an unknown name fails inside match_step, and a known
    // one fails below because a step must carry content.
    TRY(match_step(value.get_ref<const std::string&>()));
    return std::unexpected(DeError::invalid_type("unit variant", "newtype variant"));
  }
  if (!value.is_object()) return std::unexpected(DeError::invalid_type(json_road::describe(value), "string or map"));
  if (value.size() != 1) return std::unexpected(DeError::invalid_value("map", "map with a single key"));
  const auto kind = TRY(match_step(value.begin().key()));
  if (static_cast<Step::Kind>(kind) != Step::Kind::Repeat) return kKinds[kind].read_json(value.begin().value());
  // A Repeat reads its own step list: bound how deep lists nest, so that
  // neither reading nor copying nor destroying a plan can run out of stack.
  if (json_repeat_nesting >= motion::kMaxRepeatNesting)
    return std::unexpected(DeError::custom("more than 64 levels deep"));
  // Held while the content is read, so a Repeat met inside it sees a higher count. With the limit
  // at 20, the outermost Repeat passes at count 0, the twentieth at 19, and a twenty-first is
  // refused at 20.
  NestingGuard guard;
  return kKinds[kind].read_json(value.begin().value());
}

void JsonCodec<Step>::write(const Step& v, Json& out) {
  const std::size_t kind = v.content.index();
  out = Json::object();
  // Indexing with a new key adds a null member and returns a reference to it, which the kind's
  // writer then fills in place.
  kKinds[kind].write_json(v, out[std::string(motion::step_names()[kind])]);
}

}  // namespace arena_format
