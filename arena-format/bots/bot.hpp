// The bots of an arena: where each stands, when it is let go (`Release`),
// the ways it can play (`Variant`, each with its motion source and compiled
// plan), how much its play varies (`Randomness`) and how it engages the
// player (`Engage`). Readers fill in no defaults: absent stays absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "arena-format/arena/skill.hpp"
#include "arena-format/bots/vocab.hpp"
#include "arena-format/records/shared_values.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/motion/steps.hpp"
#include "arena-format/motion/timeline.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::bot {

struct Release {
  ReleaseWhen when = ReleaseWhen::InTurn;
  std::optional<std::string> zone;
  std::optional<std::string> point;
  std::optional<std::string> bot;
  std::optional<double> delay;  // seconds
  KeptMembers kept;
  friend bool operator==(const Release&, const Release&) = default;
};
const RecordDesc& record_desc(std::type_identity<Release>);

struct Recipe {
  RecipeKind kind = RecipeKind::Wide;
  std::optional<common::V3> to;
  std::optional<common::V3> aim;
  std::optional<common::NumRange> count;
  std::optional<common::NumRange> out;
  std::optional<common::NumRange> wait;
  std::optional<common::NumRange> extra_wait;
  std::optional<common::NumRange> side;
  std::optional<double> take_off;
  std::optional<bool> crouch_jump;
  KeptMembers kept;
  friend bool operator==(const Recipe&, const Recipe&) = default;
};
const RecordDesc& record_desc(std::type_identity<Recipe>);

// Users take 0.25 for waits and 0 for the rest when absent.
struct Randomness {
  std::optional<common::NumRange> start;
  std::optional<double> waits;
  std::optional<double> speed;
  std::optional<double> reach;
  std::optional<double> offset;
  std::optional<double> offset_max;
  KeptMembers kept;
  friend bool operator==(const Randomness&, const Randomness&) = default;
};
const RecordDesc& record_desc(std::type_identity<Randomness>);

// Users take Fight, Hold, Hold when absent.
struct Engage {
  std::optional<OnSightMode> on_sight;
  std::optional<OnLost> on_lost;
  std::optional<AtEnd> at_end;
  KeptMembers kept;
  friend bool operator==(const Engage&, const Engage&) = default;
};
const RecordDesc& record_desc(std::type_identity<Engage>);

struct Variant {
  std::string id;
  std::optional<std::string> name;
  std::optional<double> weight;  // users take 1
  std::optional<Recipe> recipe;
  std::optional<motion::Timeline> timeline;
  std::optional<motion::Frames> frames;
  std::optional<Recipe> from;
  std::optional<motion::Motion> motion;
  KeptMembers kept;
  friend bool operator==(const Variant&, const Variant&) = default;
};
const RecordDesc& record_desc(std::type_identity<Variant>);

struct Bot {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;  // users take true
  common::V3 pos;
  std::optional<double> yaw;
  std::optional<std::int32_t> layout;
  std::optional<Release> release;
  std::optional<std::vector<motion::Step>> before;
  std::optional<std::vector<Variant>> variants;
  std::optional<Randomness> randomness;
  std::optional<Engage> engage;
  std::optional<arena::Skill> skill;
  std::optional<std::string> weapon;
  std::optional<std::string> agent;
  std::optional<std::string> team;
  std::optional<bool> always_plays;
  KeptMembers kept;
  friend bool operator==(const Bot&, const Bot&) = default;
};
const RecordDesc& record_desc(std::type_identity<Bot>);

}  // namespace arena_format::bot
