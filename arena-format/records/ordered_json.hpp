// The JSON library's value type as the arena text layer uses it: objects keep
// insertion order. Include only in translation units that work on values.
#pragma once

#include <nlohmann/json.hpp>

#include "arena-format/records/kept_json.hpp"

namespace arena_format {

using Json = nlohmann::ordered_json;

}  // namespace arena_format
