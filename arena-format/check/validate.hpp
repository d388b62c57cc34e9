// The write check: decides whether an arena document may be written and,
// when it may, gives the parsed arena, the rewritten text, the rules
// revision, warnings, tags and category; when it may not, every error found,
// as messages meant to be shown to the author as they are. The render
// helper's bounds check runs it on the arena of every render job.
#pragma once

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena-format/arena/arena.hpp"
#include "arena-format/bots/bot.hpp"
#include "arena-format/events/event.hpp"
#include "arena-format/events/prop.hpp"
#include "arena-format/events/target.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/parts/lineup.hpp"
#include "arena-format/parts/marks.hpp"
#include "arena-format/parts/route.hpp"
#include "arena-format/parts/solution.hpp"
#include "arena-format/parts/world.hpp"
#include "arena-format/parts/zone.hpp"
#include "arena-format/raw.hpp"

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

// An arena with its lists of parts read as their records.
struct Document {
  arena::Arena arena;
  std::vector<bot::Bot> bots;
  std::vector<parts::Zone> zones;
  std::vector<parts::Wall> walls;
  std::vector<parts::Point> points;
  std::vector<parts::GuidePath> paths;
  std::vector<parts::Lineup> lineups;
  std::vector<parts::Route> routes;
  std::vector<parts::WorldPart> world;
  std::vector<props::Prop> props;
  std::vector<targets::TargetSet> targets;
  std::vector<events::EventRow> events;
  std::vector<parts::Solution> solutions;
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

// Reads the part lists of a parsed document object, strictly and in the
// object's member order, beside the arena already read from it.
DeResult<Document> read_document(const raw::Raw& object, arena::Arena arena);

// The same from an arena alone, whose lists carry JSON values.
DeResult<Document> document_of(const arena::Arena& arena);

// The error pass: every broken rule, in check order.
Messages errors(const Document& document);
// The warning pass, for a document without errors.
Messages warnings_from(const Document& document, const raw::Raw& object, const std::string& rules_revision);

std::expected<std::string, std::string> rules_revision(const Document& document, const raw::Raw& object,
                                                       std::string_view text);
// Whether any number of the tree is not finite as a double.
bool overflows(const raw::Raw& tree);
// Replaces every number that is not finite by the marker, its count and a
// hyphen, and records per count whether it was negative.
void mark(raw::Raw& tree, std::string_view marker, std::vector<bool>& negative);

std::vector<std::string> tags_of(const arena::Arena& arena);

std::vector<std::pair<std::string, std::string>> part_ids(const Document& document);
IdKinds id_kinds(const Document& document);
// Unicode white space trimmed from both ends.
std::string_view trim_blank(std::string_view text);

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
