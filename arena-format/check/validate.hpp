// The write check: decides whether an arena document may be written and,
// when it may, gives the parsed arena, the rewritten text, the rules
// revision, warnings, tags and category; when it may not, every error found,
// as messages meant to be shown to the author as they are. The render
// helper's bounds check runs it on the arena of every render job.
#pragma once

#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena-format/arena/arena.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/motion/steps.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/write/write_error.hpp"

namespace arena_format::validate {

// Collects the messages of one pass. The error pass has no warnings list,
// so warnings cost nothing there.
struct Found {
  std::vector<std::string> errors;
  std::optional<std::vector<std::string>> warnings;

  void error(std::string message) { errors.push_back(std::move(message)); }
  void warn(std::string message) {
    if (warnings) warnings->push_back(std::move(message));
  }
  bool warning() const { return warnings.has_value(); }
};

// A part id to its kind word; the first part with an id keeps it.
using IdKinds = std::map<std::string, std::string, std::less<>>;

// An arena, with its lists seen as spans (an absent list is empty).
struct Document {
  arena::Arena arena;

  std::span<const bot::Bot> bots() const { return list(arena.bots); }
  std::span<const parts::Zone> zones() const { return list(arena.zones); }
  std::span<const parts::Wall> walls() const { return list(arena.walls); }
  std::span<const parts::Point> points() const { return list(arena.points); }
  std::span<const parts::GuidePath> paths() const { return list(arena.paths); }
  std::span<const parts::Lineup> lineups() const { return list(arena.lineups); }
  std::span<const parts::Route> routes() const { return list(arena.routes); }
  std::span<const parts::WorldPart> world() const { return list(arena.world); }
  std::span<const props::Prop> props() const { return list(arena.props); }
  std::span<const targets::TargetSet> targets() const { return list(arena.targets); }
  std::span<const events::EventRow> events() const { return list(arena.events); }
  std::span<const parts::Solution> solutions() const { return list(arena.solutions); }

 private:
  template <class T>
  static std::span<const T> list(const std::optional<std::vector<T>>& of) {
    if (!of) return {};
    return *of;
  }
};

struct CheckedArena {
  arena::Arena arena;
  std::string text;
  std::string rules_revision;
  std::vector<std::string> warnings;
  std::vector<std::string> tags;
  std::optional<std::string> category;
};

using Messages = std::vector<std::string>;

// The whole check of a document text; the error list is never empty.
std::expected<CheckedArena, Messages> check(std::string_view text);

// The error pass: every broken rule, in check order.
Messages errors(const Document& document);
// The warning pass, for a document without errors.
Messages warnings_from(const Document& document, const raw::Raw& object, const std::string& rules_revision);

std::expected<std::string, WriteError> rules_revision(const Document& document, const raw::Raw& object,
                                                      std::string_view text);
// Whether any number of the tree is not finite as a double.
bool overflows(const raw::Raw& tree);
// Replaces every number that is not finite by the marker, its count and a
// hyphen, and records per count whether it was negative.
void mark(raw::Raw& tree, std::string_view marker, std::vector<bool>& negative);

std::vector<std::string> tags_of(const arena::Arena& arena);

std::vector<std::pair<std::string, std::string>> part_ids(const Document& document);
IdKinds id_kinds(const Document& document);
// Whether an Enable action of some event names the id.
bool enabled_by_event(const Document& document, std::string_view id);

// The weapon class a Give action names, or nothing.
std::optional<std::string_view> give_weapon(std::string_view name);

// Every step, with the steps of a Repeat right after it.
void flatten(const std::vector<motion::Step>& steps, std::vector<const motion::Step*>& out);

// Rule groups, shared by both passes.
void events(const Document& document, const IdKinds& ids, Found& found, const raw::Raw* object);
void solutions(const Document& document, const IdKinds& ids, Found& found, const std::string* rules_revision);
void props(const Document& document, Found& found);
void targets(const Document& document, Found& found);
void bomb(const Document& document, Found& found);
void fire(const motion::Frames& frames, std::string_view label, Messages& errors);

// Counts UTF-16 code units of UTF-8 text.
std::size_t utf16_length(std::string_view text);
// The length in seconds of a recording: (frames - 1) / rate, or 0.
double recording_length(const motion::Frames& frames);

}  // namespace arena_format::validate
