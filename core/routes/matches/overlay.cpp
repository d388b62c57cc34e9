/*
 * Turns the overlay of one map into the page's model and into the JSON of its marks. OverlayQuery
 * reads the filters from the address and writes them back into links, so choosing one filter keeps
 * the other. OverlayView::make counts the marks per layer and gives the address of the points,
 * while to_json writes the marks themselves. The JSON is appended to one string with its
 * punctuation set by hand, so the helpers depend on being called in order.
 */
#include "core/routes/matches/overlay.hpp"

#include "common/json.hpp"
#include "contract/records/training.hpp"
#include "core/http/extract.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::matches {
namespace {

namespace file = replay::file;
using core::matches::overlay::GrenadeMark;
using core::matches::overlay::Mark;
using core::matches::overlay::Overlay;

constexpr std::string_view kPage = "/dashboard/matches/overlays";
constexpr std::string_view kPoints = "/dashboard/matches/overlays/points.json";
// This order is also the order of the grenade layers on the page.
constexpr file::GrenadeKind kKinds[] = {file::GrenadeKind::smoke, file::GrenadeKind::flash, file::GrenadeKind::he,
                                        file::GrenadeKind::fire, file::GrenadeKind::decoy};

// Finishes an array that write_mark has opened: it starts with a comma and adds side, match,
// round, time and the closing bracket. A mark without a time gets null, so the positions stay the
// same.
void write_tail(std::string& out, const file::Side side, std::size_t of, std::uint32_t round,
                const std::optional<double>& t) {
  out += ",\"";
  out += file::name_of(side);
  out += "\",";
  common::json::write_integer(static_cast<std::uint64_t>(of), out);
  out += ',';
  common::json::write_integer(static_cast<std::uint64_t>(round), out);
  out += ',';
  if (!t) {
    out += "null";
  } else {
    const auto from = out.size();
    common::json::write_shortest(*t, out);
    // A whole number written without a point gets one, so the time reads as a fraction: 12 becomes
    // 12.0, while 12.5 and 1e21 stay. The search starts at from because earlier text in out may
    // hold a point or an e.
    if (out.find_first_of(".eE", from) == std::string::npos) out += ".0";
  }
  out += ']';
}

// Positions are x, y, z, then the tail. A point at 100, -200, 8 starts as [100,-200,8 and
// write_tail adds the rest. A reader goes by position, so a new value in the middle would shift
// those after it.
void write_mark(std::string& out, const Mark& mark) {
  out += '[';
  common::json::write_integer(static_cast<std::int64_t>(mark.point.x), out);
  out += ',';
  common::json::write_integer(static_cast<std::int64_t>(mark.point.y), out);
  out += ',';
  common::json::write_integer(static_cast<std::int64_t>(mark.point.z), out);
  write_tail(out, mark.point.side, mark.match, mark.point.round, mark.t);
}

// The kind comes first here, so x is at position 1, not 0 as in the other marks.
void write_mark(std::string& out, const GrenadeMark& mark) {
  out += "[\"";
  out += file::name_of(mark.point.kind);
  out += "\",";
  common::json::write_integer(static_cast<std::int64_t>(mark.point.x), out);
  out += ',';
  common::json::write_integer(static_cast<std::int64_t>(mark.point.y), out);
  out += ',';
  common::json::write_integer(static_cast<std::int64_t>(mark.point.z), out);
  write_tail(out, mark.point.side, mark.match, mark.point.round, mark.t);
}

// Starts with a comma, so it has to follow another member of the object. The mark's type picks the
// write_mark overload, and no marks give an empty array.
template <class M>
void write_marks(std::string& out, std::string_view name, const std::vector<M>& marks) {
  out += ",\"";
  out += name;
  out += "\":[";
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (i > 0) out += ',';
    write_mark(out, marks[i]);
  }
  out += ']';
}

// A size above 1 means that something follows the opening brace, so a comma is due. out has to
// begin as just that brace.
void text_member(std::string& out, std::string_view name, std::string_view value) {
  if (out.size() > 1) out += ',';
  common::json::write_string(name, out);
  out += ':';
  common::json::write_string(value, out);
}

// Each argument is given its own placeholder as its value, so {n} and {kind} survive the
// translation and can be filled in later on the page.
std::string texts_of(const i18n::Localizer& l10n) {
  std::string out = "{";
  text_member(out, "level-upper", l10n.t("replay-level-upper"));
  text_member(out, "level-lower", l10n.t("replay-level-lower"));
  text_member(out, "mark-deaths", l10n.ts("overlays-mark-deaths", {{"n", "{n}"}}));
  text_member(out, "mark-kills", l10n.ts("overlays-mark-kills", {{"n", "{n}"}}));
  text_member(out, "mark-grenade", l10n.ts("overlays-mark-grenade", {{"kind", "{kind}"}, {"n", "{n}"}}));
  for (auto kind : kKinds) {
    const std::string name(file::name_of(kind));
    text_member(out, "kind-" + name, l10n.t("replay-kind-" + name));
  }
  out += '}';
  return out;
}

}  // namespace

// A query that cannot be parsed gives no filters. When a key is repeated, the last accepted value
// wins: side=ct&side=t gives t, but side=t&side=x stays t.
OverlayQuery OverlayQuery::from_query(std::optional<std::string_view> query) {
  OverlayQuery out;
  auto pairs = http::parse_urlencoded(query.value_or(""));
  if (!pairs) return out;
  for (const auto& [key, value] : *pairs) {
    if (key == "map" && is_map_name(value)) out.map = value;
    if (key == "side" && value == "ct") out.side = file::Side::ct;
    if (key == "side" && value == "t") out.side = file::Side::t;
  }
  return out;
}

std::string OverlayQuery::href(std::string_view base) const {
  http::Pairs pairs;
  if (!map.empty()) pairs.emplace_back("map", map);
  if (side) pairs.emplace_back("side", std::string(file::name_of(*side)));
  if (pairs.empty()) return std::string(base);
  return std::string(base) + "?" + http::encode_form(pairs);
}

OverlayView OverlayView::make(const i18n::Localizer& l10n,
                              const std::vector<core::matches::overlay::OverlayMap>& maps, const Overlay& overlay,
                              const OverlayQuery& query, const contract::training::TrainingFilters* filters) {
  OverlayView view;
  // The layers count the marks of the chosen side. The notes and the number of matches below come
  // from the whole overlay, so they do not change with the side.
  const Overlay shown = overlay.on_side(query.side);
  view.layers.push_back({"deaths", l10n.t("overlays-deaths"), shown.deaths.size()});
  view.layers.push_back({"kills", l10n.t("overlays-kills"), shown.kills.size()});
  for (auto kind : kKinds) {
    std::uint64_t count = 0;
    for (const auto& mark : shown.grenades) count += mark.point.kind == kind;
    const std::string id(file::name_of(kind));
    view.layers.push_back({id, l10n.t("overlays-kind-" + id), count});
  }
  if (overlay.skipped > 0) view.notes.push_back(l10n.tn("overlays-skipped", {{"count", overlay.skipped}}));
  if (overlay.left_out > 0) view.notes.push_back(l10n.tn("overlays-left-out", {{"count", overlay.left_out}}));
  // The chosen map is the one of the overlay, not of the query: the page may have fallen back to
  // another map. The side is carried over into the links.
  for (const auto& entry : maps)
    view.maps.push_back({views::map_label(filters, entry.map), OverlayQuery{entry.map, query.side}.href(kPage),
                         entry.map == overlay.map});
  const std::pair<std::string, std::optional<file::Side>> sides[] = {
      {l10n.t("overlays-side-both"), std::nullopt}, {"T", file::Side::t}, {"CT", file::Side::ct}};
  for (const auto& [label, side] : sides)
    view.sides.push_back({label, OverlayQuery{overlay.map, side}.href(kPage), side == query.side});
  view.map = overlay.map;
  view.map_label = views::map_label(filters, overlay.map);
  view.empty = true;
  // One layer with a count is enough to clear empty. As the counts follow the side, a map can be
  // empty for T and not for CT.
  for (const auto& layer : view.layers) view.empty = view.empty && layer.count == 0;
  view.summary = l10n.tn("matches-count", {{"count", overlay.matches.size()}});
  // Map and side are the same as for the counts above, so the points fetched from here belong to
  // the layers shown.
  view.points = OverlayQuery{overlay.map, query.side}.href(kPoints);
  view.replay_url = std::string(kList) + "/";
  view.texts = texts_of(l10n);
  return view;
}

// Writes the overlay as it is given, without a filter: the caller applies the side first.
std::string to_json(const Overlay& overlay) {
  std::string out = "{\"map\":";
  common::json::write_string(overlay.map, out);
  out += ",\"matches\":[";
  for (std::size_t i = 0; i < overlay.matches.size(); ++i) {
    if (i > 0) out += ',';
    common::json::write_string(overlay.matches[i], out);
  }
  out += "],\"skipped\":";
  common::json::write_integer(overlay.skipped, out);
  out += ",\"left_out\":";
  common::json::write_integer(overlay.left_out, out);
  write_marks(out, "deaths", overlay.deaths);
  write_marks(out, "kills", overlay.kills);
  write_marks(out, "grenades", overlay.grenades);
  out += '}';
  return out;
}

}  // namespace tovrin::core::routes::matches
