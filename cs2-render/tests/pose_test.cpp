/*
 * Checks two small lookup layers with tables of input and expected result, needing no graphics
 * device. The first test asks the weapon table for a label, a model path and a hold by class name,
 * and covers names the table does not know. The second parses bot records from JSON text and
 * checks which agent model and which on-sight mode come out, above all when fields are missing or
 * of the wrong type. Both loops stream the input into the failure message, so a failing row names
 * itself.
 */
#include <gtest/gtest.h>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/pose/figure.hpp"
#include "cs2-render/pose/weapons.hpp"

namespace cs2_render::pose {
namespace {

using arena_format::Json;
using arena_format::bot::OnSightMode;

TEST(weapons, table_lookups) {
  struct Case {
    const char* cls;
    const char* label;
    const char* model;  // for a terrorist character; nullptr for none
  };
  // The last three rows pin an exact match: other letter case, a longer name with a known prefix
  // and a leading space all count as unknown. An unknown class comes back as its own label but has
  // no model.
  const Case cases[] = {
      {"weapon_m4a1", "M4A4", "weapons/models/m4a4/weapon_rif_m4a4.vmdl"},
      {"weapon_m4a1_silencer", "M4A1-S", "weapons/models/m4a1_silencer/weapon_rif_m4a1_silencer.vmdl"},
      {"weapon_knife", "Knife", "weapons/models/knife/knife_default_t/weapon_knife_default_t.vmdl"},
      {"weapon_decoy", "Decoy", "weapons/models/grenade/decoy/weapon_decoy.vmdl"},
      {"WEAPON_AK47", "WEAPON_AK47", nullptr},
      {"weapon_knife_karambit", "weapon_knife_karambit", nullptr},
      {" weapon_ak47", " weapon_ak47", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weapons::label(c.cls), c.label) << c.cls;
    auto model = weapons::model_for(c.cls, "agents/models/tm_phoenix/tm_phoenix.vmdl");
    if (c.model) {
      EXPECT_EQ(model, c.model) << c.cls;
    } else {
      EXPECT_FALSE(model) << c.cls;
      EXPECT_EQ(weapons::find(c.cls), nullptr);
    }
  }
  // The knife is the row whose model depends on the character: the same class gave the default_t
  // path for tm_phoenix above.
  EXPECT_EQ(weapons::model_for("weapon_knife", "agents/models/ctm_sas/ctm_sas.vmdl"),
            "weapons/models/knife/knife_default_ct/weapon_knife_default_ct.vmdl");
  EXPECT_EQ(weapons::model_for("weapon_ak47", "agents/models/ctm_sas/ctm_sas.vmdl"),
            "weapons/models/ak47/weapon_rif_ak47.vmdl");
  EXPECT_EQ(weapons::find("weapon_glock")->hold, weapons::Hold::Pistol);
  EXPECT_EQ(weapons::find("weapon_c4")->hold, weapons::Hold::Knife);
  EXPECT_EQ(weapons::find("weapon_nova")->hold, weapons::Hold::Rifle);
}

TEST(bots, agent_and_on_sight_of_a_bot_record) {
  struct AgentCase {
    const char* json;
    const char* agent;
  };
  // Only the exact text "CT" selects ctm_sas; lower-case "ct" gets the phoenix model. An empty or
  // non-string Agent counts as absent, and a record that is not an object still yields a model.
  const AgentCase agents[] = {
      {R"({"Agent":"agents/models/x/x.vmdl","Team":"CT"})", "agents/models/x/x.vmdl"},
      {R"({"Agent":"","Team":"CT"})", "agents/models/ctm_sas/ctm_sas.vmdl"},
      {R"({"Team":"ct"})", "agents/models/tm_phoenix/tm_phoenix.vmdl"},
      {R"({"Agent":5})", "agents/models/tm_phoenix/tm_phoenix.vmdl"},
      {R"([])", "agents/models/tm_phoenix/tm_phoenix.vmdl"},
  };
  for (const AgentCase& c : agents) EXPECT_EQ(bot_agent(Json::parse(c.json)), c.agent) << c.json;

  struct SightCase {
    const char* json;
    OnSightMode mode;
  };
  // Fight is the fallback for a missing, misspelt or wrongly typed value, and mode names are
  // case-sensitive.
  const SightCase sights[] = {
      {R"({})", OnSightMode::Fight},
      {R"({"Engage":{}})", OnSightMode::Fight},
      {R"({"Engage":{"OnSight":"Rush"}})", OnSightMode::Rush},
      {R"({"Engage":{"OnSight":"Ignore"}})", OnSightMode::Ignore},
      {R"({"Engage":{"OnSight":"Shoot"}})", OnSightMode::Shoot},
      {R"({"Engage":{"OnSight":"rush"}})", OnSightMode::Fight},
      {R"({"Engage":{"OnSight":2}})", OnSightMode::Fight},
      {R"({"Engage":"Rush"})", OnSightMode::Fight},
  };
  for (const SightCase& c : sights) EXPECT_EQ(engage_on_sight(Json::parse(c.json)), c.mode) << c.json;
}

}  // namespace
}  // namespace cs2_render::pose
