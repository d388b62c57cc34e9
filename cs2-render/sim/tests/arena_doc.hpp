// The arena document of the simulation tests.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace cs2_render::sim::test_docs {

// An arena without bots is cleared at once unless its win rule says
// otherwise: the tests' arenas survive for a long time unless they say.
inline nlohmann::ordered_json arena(const std::string& members) {
  std::string rules =
      members.find("\"Rules\"") == std::string::npos ? R"("Rules": {"Win": {"When": "Survive", "N": 1000}})" : "";
  if (!rules.empty() && !members.empty()) rules += ", ";
  return nlohmann::ordered_json::parse(R"({"Id": "a1", "Map": "de_mirage", "Name": "Test", "Format": 2, )" + rules +
                                       members + "}");
}

}  // namespace cs2_render::sim::test_docs
