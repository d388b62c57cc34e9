/*
 * Reads a point out of raw JSON, refusing the whole point when any coordinate is missing or not
 * numeric, so callers never get a half-filled one.
 */
#include "cs2-render/sim/doc.hpp"

#include "arena-format/records/ordered_json.hpp"

namespace cs2_render::sim::doc {

std::optional<D3> p3(const nlohmann::ordered_json& value) {
  if (!value.is_object()) return std::nullopt;
  double out[3] = {0, 0, 0};
  const char* names[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    auto member = value.find(names[i]);
    if (member == value.end() || !member->is_number()) return std::nullopt;
    out[i] = member->get<double>();
  }
  return D3{out[0], out[1], out[2]};
}

}  // namespace cs2_render::sim::doc
