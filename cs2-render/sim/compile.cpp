/*
 * Turns a bot and one of its variants, both raw JSON, into a motion plan. The bot is first reduced
 * to a BotIn; then the one source the variant gives decides which compiler gets it: frames_plan
 * for a recording, recipes::compile for a recipe, timed or keyed for keys. A failure comes back as
 * text instead of a plan.
 */
#include "cs2-render/sim/compile.hpp"

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/pose/figure.hpp"
#include "cs2-render/sim/doc.hpp"
#include "cs2-render/sim/frames_plan.hpp"
#include "cs2-render/sim/keyed.hpp"
#include "cs2-render/sim/recipes.hpp"
#include "cs2-render/sim/timeline.hpp"

namespace cs2_render::sim {
namespace {

using Json = nlohmann::ordered_json;

// A member written as null counts as absent, so the "exactly one source" test in compile ignores a
// null Recipe next to real keys. The pointer is into the caller's object and lives no longer than
// it.
const Json* given(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto member = object.find(name);
  if (member == object.end() || member->is_null()) return nullptr;
  return &*member;
}

std::optional<std::string> non_empty_text(const Json& object, const char* name) {
  const Json* member = given(object, name);
  if (!member || !member->is_string() || member->get_ref<const std::string&>().empty()) return std::nullopt;
  return member->get<std::string>();
}

constexpr const char* kExactlyOne = "it has to have exactly one of a recipe, keys or a recording";

}  // namespace

std::optional<BotIn> BotIn::of(const Json& bot) {
  const Json* pos = given(bot, "Pos");
  if (!pos) return std::nullopt;
  auto point = doc::p3(*pos);
  if (!point) return std::nullopt;
  BotIn in;
  in.pos = *point;
  if (const Json* yaw = given(bot, "Yaw"); yaw && yaw->is_number()) in.yaw = yaw->get<double>();
  in.on_sight = pose::engage_on_sight(bot);
  // The weapon falls back in steps: the bot's own, then its skill's, then the rifle. An empty
  // string or a non-string counts as not given at each step.
  if (auto weapon = non_empty_text(bot, "Weapon")) {
    in.weapon = *weapon;
  } else if (const Json* skill = given(bot, "Skill"); skill && skill->is_object()) {
    in.weapon = non_empty_text(*skill, "Weapon").value_or("weapon_ak47");
  } else {
    in.weapon = "weapon_ak47";
  }
  return in;
}

std::expected<Compiled, std::string> compile(const Json& bot, const Json& variant, const World* world) {
  auto in = BotIn::of(bot);
  if (!in) return std::unexpected(std::string("the bot has no spot"));
  const Json* recipe = given(variant, "Recipe");
  const Json* timeline = given(variant, "Timeline");
  const Json* frames = given(variant, "Frames");
  // Each branch returns, so a later one needs to test only for the sources that come after it.
  if (frames) {
    if (recipe || timeline) return std::unexpected(std::string(kExactlyOne));
    auto recording = arena_format::read_json<motion::Frames>(*frames);
    if (!recording) return std::unexpected("its recording doesn't read: " + recording.error().display());
    // The stored motion is optional help: one that doesn't read is passed on as null rather than
    // failing the variant.
    std::optional<motion::Motion> compiled;
    if (const Json* m = given(variant, "Motion"); m && m->is_object())
      if (auto read = arena_format::read_json<motion::Motion>(*m)) compiled = std::move(*read);
    return frames_plan(*in, *recording, compiled ? &*compiled : nullptr);
  }
  if (recipe) {
    if (timeline) return std::unexpected(std::string(kExactlyOne));
    auto read = arena_format::read_json<arena_format::bot::Recipe>(*recipe);
    if (!read) return std::unexpected("its recipe doesn't read: " + read.error().display());
    return recipes::compile(*in, *read, world);
  }
  if (timeline) {
    auto keys = Timeline::from_variant(variant);
    if (!keys) return std::unexpected(std::string("its keys don't read"));
    if (keys->timed()) return timed(*in, *keys);
    return keyed(*in, *keys, world);
  }
  return std::unexpected(std::string(kExactlyOne));
}

}  // namespace cs2_render::sim
