/*
 * Converts port records to and from text: radar descriptions to JSON and back, folders to
 * displayable text, and a demo request to command-line arguments. Reading radar JSON goes through
 * two helpers that turn a missing or mistyped number into none, which then fails the whole read.
 */
#include "core/ports/records.hpp"

#include <limits>

#include "common/json.hpp"
#include "common/utf8.hpp"

namespace tovrin::core::ports {
namespace {

// Accepts the null of a failed lookup, so callers can pass `find` results unchecked.
std::optional<double> number_of(const common::json::Value* value) {
  if (!value || value->kind != common::json::Kind::Number) return std::nullopt;
  return common::json::double_of(value->text);
}

std::optional<std::uint32_t> u32_of(const common::json::Value* value) {
  if (!value || value->kind != common::json::Kind::Number) return std::nullopt;
  // Parsed wide first, so 4294967296 is refused instead of being cut to 0.
  auto n = common::json::unsigned_of(value->text);
  if (!n || *n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

}  // namespace

// The conversion loses bytes that are not UTF-8, so the text may not lead back to the same folder.
std::string folder_text(const std::filesystem::path& folder) { return common::utf8_lossy(folder.native()); }

std::string RadarInfo::json() const {
  std::string out = "{\"width\":";
  common::json::write_integer(std::uint64_t{width}, out);
  out += ",\"height\":";
  common::json::write_integer(std::uint64_t{height}, out);
  out += ",\"origin\":[";
  common::json::write_shortest(origin.first, out);
  out += ',';
  common::json::write_shortest(origin.second, out);
  out += "],\"scale\":";
  common::json::write_shortest(scale, out);
  out += ",\"levels\":[";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i) out += ',';
    out += "{\"name\":";
    common::json::write_string(levels[i].name, out);
    out += ",\"min_z\":";
    common::json::write_shortest(levels[i].min_z, out);
    out += ",\"max_z\":";
    common::json::write_shortest(levels[i].max_z, out);
    out += '}';
  }
  out += "]}";
  return out;
}

std::optional<RadarInfo> RadarInfo::from_json(std::string_view text) {
  auto doc = common::json::parse(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  RadarInfo info;
  auto width = u32_of(doc->find("width"));
  auto height = u32_of(doc->find("height"));
  auto scale = number_of(doc->find("scale"));
  const auto* origin = doc->find("origin");
  const auto* levels = doc->find("levels");
  // The size must be checked before `items[0]` and `items[1]` are read below; an empty `levels`
  // array passes.
  if (!width || !height || !scale || !origin || !origin->is_array() || origin->items.size() != 2 || !levels ||
      !levels->is_array())
    return std::nullopt;
  auto x = number_of(&origin->items[0]);
  auto y = number_of(&origin->items[1]);
  if (!x || !y) return std::nullopt;
  info.width = *width;
  info.height = *height;
  info.origin = {*x, *y};
  info.scale = *scale;
  for (const auto& item : levels->items) {
    const auto* name = item.find("name");
    auto min_z = number_of(item.find("min_z"));
    auto max_z = number_of(item.find("max_z"));
    // One malformed level rejects the whole text, so a caller never gets a partial list.
    if (!name || name->kind != common::json::Kind::String || !min_z || !max_z) return std::nullopt;
    info.levels.push_back({name->text, *min_z, *max_z});
  }
  return info;
}

RadarInfo RadarInfo::one_level(std::uint32_t width, std::uint32_t height, std::pair<double, double> origin,
                               double scale) {
  return RadarInfo{width, height, origin, scale, {RadarLevel{"default", -16384.0, 16384.0}}};
}

// An option without a value is left out entirely: round 3 with only grenade 7 gives --import-demo,
// the path, --round, 3, --grenade, 7.
std::vector<std::string> demo_arguments(const std::filesystem::path& demo, std::uint32_t round,
                                        std::optional<std::uint64_t> player, std::optional<std::uint32_t> grenade) {
  // Each argument is its own element, so a path with spaces stays whole. The path's native bytes
  // go in unchanged, whereas `folder_text` may replace some.
  std::vector<std::string> args{"--import-demo", demo.native(), "--round", std::to_string(round)};
  if (player) {
    args.emplace_back("--as");
    args.push_back(std::to_string(*player));
  }
  if (grenade) {
    args.emplace_back("--grenade");
    args.push_back(std::to_string(*grenade));
  }
  return args;
}

}  // namespace tovrin::core::ports
