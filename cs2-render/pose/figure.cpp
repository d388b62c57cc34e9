/*
 * Reads two settings from a bot's JSON object, the agent model and the reaction on sight, and
 * answers with a default whenever a value is absent or of the wrong type, so neither lookup
 * reports an error.
 */
#include "cs2-render/pose/figure.hpp"

#include "arena-format/records/ordered_json.hpp"

namespace cs2_render::pose {

std::string bot_agent(const nlohmann::ordered_json& bot) {
  if (bot.is_object()) {
    auto agent = bot.find("Agent");
    // An empty "Agent" counts as absent and falls through to the team.
    if (agent != bot.end() && agent->is_string() && !agent->get_ref<const std::string&>().empty())
      return agent->get<std::string>();
    auto team = bot.find("Team");
    if (team != bot.end() && team->is_string() && team->get_ref<const std::string&>() == "CT")
      return "agents/models/ctm_sas/ctm_sas.vmdl";
  }
  return "agents/models/tm_phoenix/tm_phoenix.vmdl";
}

arena_format::bot::OnSightMode engage_on_sight(const nlohmann::ordered_json& bot) {
  using arena_format::bot::OnSightMode;
  if (!bot.is_object()) return OnSightMode::Fight;
  auto engage = bot.find("Engage");
  if (engage == bot.end() || !engage->is_object()) return OnSightMode::Fight;
  auto on_sight = engage->find("OnSight");
  if (on_sight == engage->end() || !on_sight->is_string()) return OnSightMode::Fight;
  const auto names = variant_names(std::type_identity<OnSightMode>{});
  const std::string& text = on_sight->get_ref<const std::string&>();
  // The position of the name is cast to the enum, so variant_names must list the names in
  // enumerator order with values from 0; an unknown name gives Fight.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<OnSightMode>(i);
  return OnSightMode::Fight;
}

}  // namespace cs2_render::pose
