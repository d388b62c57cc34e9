/*
 * Describes target sets to the JSON records and works out where the cells of a target grid lie.
 * Cells are numbered row by row, with columns spread evenly about the origin along a line turned
 * by Yaw and rows stacked upward. It also parses the names of hit and miss counts, either over all
 * sets or for one set.
 */
#include "arena-format/events/target.hpp"

#include <algorithm>
#include <cmath>

#include "arena-format/movement/geometry.hpp"

namespace arena_format::targets {
namespace {

constexpr FieldDesc kGrid[] = {
    field<&TargetGrid::origin>("Origin"), field<&TargetGrid::yaw>("Yaw"),         field<&TargetGrid::rows>("Rows"),
    field<&TargetGrid::cols>("Cols"),     field<&TargetGrid::spacing>("Spacing"),
};

constexpr FieldDesc kMove[] = {
    field<&TargetMove::speed>("Speed"),
    field<&TargetMove::span>("Span"),
    field<&TargetMove::yaw>("Yaw"),
};

constexpr FieldDesc kSet[] = {
    field<&TargetSet::id>("Id"),          field<&TargetSet::name>("Name"),         field<&TargetSet::enabled>("Enabled"),
    field<&TargetSet::zone>("Zone"),      field<&TargetSet::grid>("Grid"),         field<&TargetSet::size>("Size"),
    field<&TargetSet::height>("Height"),  field<&TargetSet::at_once>("AtOnce"),    field<&TargetSet::total>("Total"),
    field<&TargetSet::respawn>("Respawn"), field<&TargetSet::lifetime>("Lifetime"), field<&TargetSet::move>("Move"),
    field<&TargetSet::color>("Color"),
};

}  // namespace

const RecordDesc& record_desc(std::type_identity<TargetGrid>) {
  static const RecordDesc desc{"TargetGrid", kGrid, kept_of<&TargetGrid::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<TargetMove>) {
  static const RecordDesc desc{"TargetMove", kMove, kept_of<&TargetMove::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<TargetSet>) {
  static const RecordDesc desc{"TargetSet", kSet, kept_of<&TargetSet::kept>};
  return desc;
}

std::uint64_t TargetGrid::cells() const {
  // Negative counts are treated as 0, so the grid is empty. Both factors are widened before
  // multiplying: 100000 by 100000 would overflow 32 bits.
  return static_cast<std::uint64_t>(std::max(rows, 0)) * static_cast<std::uint64_t>(std::max(cols, 0));
}

V3 TargetGrid::cell_pos(std::uint64_t index) const {
  // At least 1, so the division and remainder below are defined even when Cols is 0 or negative.
  const std::uint64_t d = cols >= 2 ? static_cast<std::uint64_t>(cols) : 1;
  const std::uint64_t col = index % d;
  const std::uint64_t row = index / d;
  const double s = spacing.value_or(32);
  const double a = yaw ? *yaw * sim::kDegToRad : 0.0;
  // Centres the row on the origin. With 3 columns and spacing 32, index 5 is column 2 of row 1:
  // (-1 + 2) * 32 = 32 sideways and 32 up.
  const double off = (static_cast<double>(d - 1) * -0.5 + static_cast<double>(col)) * s;
  // At yaw 0 the columns run along +y; at 90 degrees they run along -x.
  return V3{origin.x - off * std::sin(a), origin.y + off * std::cos(a), origin.z + static_cast<double>(row) * s};
}

std::optional<TargetValue> TargetValue::parse(std::string_view text) {
  if (text == "targetsHit") return TargetValue{AllHit{}};
  if (text == "targetsMissed") return TargetValue{AllMissed{}};
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view head = text.substr(0, dot);
  // Splits at the first dot only, so a set id may contain dots: "targetsHit.a.b" names the set
  // "a.b". With nothing after the dot the text is refused.
  const std::string_view rest = text.substr(dot + 1);
  if (rest.empty()) return std::nullopt;
  if (head == "targetsHit") return TargetValue{SetHit{std::string(rest)}};
  if (head == "targetsMissed") return TargetValue{SetMissed{std::string(rest)}};
  return std::nullopt;
}

}  // namespace arena_format::targets
