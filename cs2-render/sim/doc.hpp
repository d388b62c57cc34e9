// Reading points out of an arena document's raw JSON, where the simulation
// takes bots and props as written rather than as typed records.
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "cs2-render/vec.hpp"

namespace cs2_render::sim::doc {

// An object's numeric "X", "Y" and "Z"; none when one is missing or not a
// number, or when the value is no object.
std::optional<D3> p3(const nlohmann::ordered_json& value);

}  // namespace cs2_render::sim::doc
