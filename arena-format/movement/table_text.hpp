// The movement constants table carried in the program, as JSON text.
#pragma once

#include <string_view>

namespace arena_format::movement {

// Supplies the text that is read once while building, where a fault stops the build, and again by
// each thread that asks for the table. Lines in fault messages count within this text, whose first
// line is the one with the opening brace. The build check also wants a tick of exactly 0.015625 s,
// which is 1/64, duck times above zero and a standing hull higher than the crouched one, here 72
// over 54, so an edit that breaks one of these does not build. Quotes need no escapes inside the
// raw string, but its closing mark must not occur in the text.
inline constexpr std::string_view kTableText = R"json({
  "Format": 1,
  "About": "Player movement values of the game for the editor's movement model and the server plugin. Units are game units (inches) and seconds. Checked true marks a known default of the game (a console-variable default or a weapon-script value as shipped); false marks a value still to be measured in the game.",
  "TickRate": {
    "Value": 64,
    "Unit": "Hz",
    "Source": "game server tick rate; sub-tick input on top",
    "Checked": true
  },
  "Cvars": {
    "sv_accelerate": {
      "Value": 5.5,
      "Source": "game default",
      "Checked": true
    },
    "sv_accelerate_use_weapon_speed": {
      "Value": 1,
      "Source": "game default: ground acceleration scales with the weapon's top speed",
      "Checked": true
    },
    "sv_friction": {
      "Value": 5.2,
      "Source": "game default",
      "Checked": true
    },
    "sv_stopspeed": {
      "Value": 80,
      "Unit": "u/s",
      "Source": "game default",
      "Checked": true
    },
    "sv_airaccelerate": {
      "Value": 12,
      "Source": "game default",
      "Checked": true
    },
    "sv_air_max_wishspeed": {
      "Value": 30,
      "Unit": "u/s",
      "Source": "game default",
      "Checked": true
    },
    "sv_gravity": {
      "Value": 800,
      "Unit": "u/s^2",
      "Source": "game default",
      "Checked": true
    },
    "sv_jump_impulse": {
      "Value": 301.993377,
      "Unit": "u/s",
      "Source": "game default: sqrt(2 * 800 * 57)",
      "Checked": true
    },
    "sv_maxspeed": {
      "Value": 320,
      "Unit": "u/s",
      "Source": "game default",
      "Checked": true
    },
    "sv_standable_normal": {
      "Value": 0.7,
      "Source": "game default: steepest walkable slope as the Z of the surface normal",
      "Checked": true
    },
    "sv_staminamax": {
      "Value": 80,
      "Source": "default of the game's predecessor, not measured in CS2",
      "Checked": false
    },
    "sv_staminajumpcost": {
      "Value": 0.08,
      "Source": "default of the game's predecessor, not measured in CS2",
      "Checked": false
    },
    "sv_staminalandcost": {
      "Value": 0.05,
      "Source": "default of the game's predecessor, not measured in CS2",
      "Checked": false
    },
    "sv_staminarecoveryrate": {
      "Value": 60,
      "Source": "default of the game's predecessor, not measured in CS2",
      "Checked": false
    }
  },
  "StepHeight": {
    "Value": 18,
    "Unit": "u",
    "Source": "player step height (sv_stepsize behaviour)",
    "Checked": true
  },
  "Hull": {
    "Standing": {
      "Mins": [
        -16,
        -16,
        0
      ],
      "Maxs": [
        16,
        16,
        72
      ],
      "Source": "player hull of the game",
      "Checked": true
    },
    "Crouched": {
      "Mins": [
        -16,
        -16,
        0
      ],
      "Maxs": [
        16,
        16,
        54
      ],
      "Source": "player hull of the game",
      "Checked": true
    }
  },
  "EyeHeight": {
    "Standing": {
      "Value": 64,
      "Unit": "u",
      "Source": "view offset standing",
      "Checked": true
    },
    "Crouched": {
      "Value": 46,
      "Unit": "u",
      "Source": "measured with the qorvadriver tool in CS2 1.41.9.6: view offset z 45.5 to 45.9 fully ducked (63.5 to 63.9 standing)",
      "Checked": true
    }
  },
  "SpeedFactor": {
    "Walk": {
      "Value": 0.52,
      "Source": "measured with the qorvadriver tool in CS2 1.41.9.6: USP 124.8 of 240 u/s, AK-47 111.8 of 215 u/s",
      "Checked": true
    },
    "Crouch": {
      "Value": 0.34,
      "Source": "measured with the qorvadriver tool in CS2 1.41.9.6: USP 81.6 of 240 u/s, AK-47 73.1 of 215 u/s",
      "Checked": true,
      "Note": "from rest crouched speed builds up slowly, about 0.8 u/s per tick (57 u/s after 64 ticks), reaching the top after about 100 ticks"
    }
  },
  "Duck": {
    "Down": {
      "Value": 0.203,
      "Unit": "s",
      "Source": "measured with the qorvadriver tool in CS2 1.41.9.6: duck amount 0 to 1 and eye 64 to 46 in 13 ticks, standing still",
      "Checked": true,
      "Note": "repeated ducking slows it down in the game; the model ignores that"
    },
    "Up": {
      "Value": 0.172,
      "Unit": "s",
      "Source": "measured with the qorvadriver tool in CS2 1.41.9.6: duck amount 1 to 0 in 11 ticks",
      "Checked": true,
      "Note": "the eye reaches standing height 2 ticks later (13 ticks, 0.203 s)"
    }
  },
  "JumpTickGravity": {
    "Value": 0.25,
    "Unit": "ticks",
    "Source": "fitted to measurements with the qorvadriver tool in CS2 1.41.9.6: first airborne vertical speed 286 u/s, apex 55.8 u, 47 ticks in the air",
    "Checked": true
  },
  "AirDuckLift": {
    "Value": 0.5,
    "Source": "fitted to measurements with the qorvadriver tool in CS2 1.41.9.6: crouch-jump apex 64.8 u",
    "Checked": true
  },
  "InputLatency": {
    "Value": 1.5,
    "Unit": "ticks",
    "Source": "fitted to measurements with the qorvadriver tool in CS2 1.41.9.6 (sub-tick timing): a slide of 39 u after releasing the keys and of 17 u after a counter-strafe, both from 240 u/s",
    "Checked": true
  },
  "Weapons": {
    "weapon_knife": {
      "Speed": 250,
      "Source": "weapon script, max player speed",
      "Checked": true
    },
    "weapon_c4": {
      "Speed": 250,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_taser": {
      "Speed": 220,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_hegrenade": {
      "Speed": 245,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_flashbang": {
      "Speed": 245,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_smokegrenade": {
      "Speed": 245,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_molotov": {
      "Speed": 245,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_incgrenade": {
      "Speed": 245,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_decoy": {
      "Speed": 245,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_glock": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_hkp2000": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_usp_silencer": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_p250": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_elite": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_fiveseven": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_tec9": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_cz75a": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_deagle": {
      "Speed": 230,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_revolver": {
      "Speed": 220,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_mac10": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_mp9": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_mp7": {
      "Speed": 220,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_mp5sd": {
      "Speed": 235,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_ump45": {
      "Speed": 230,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_p90": {
      "Speed": 230,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_bizon": {
      "Speed": 240,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_nova": {
      "Speed": 220,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_xm1014": {
      "Speed": 215,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_mag7": {
      "Speed": 225,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_sawedoff": {
      "Speed": 210,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_m249": {
      "Speed": 195,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_negev": {
      "Speed": 150,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_ak47": {
      "Speed": 215,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_m4a1": {
      "Speed": 225,
      "Source": "weapon script, M4A4",
      "Checked": true
    },
    "weapon_m4a1_silencer": {
      "Speed": 225,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_galilar": {
      "Speed": 215,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_famas": {
      "Speed": 220,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_sg556": {
      "Speed": 210,
      "Scoped": 150,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_aug": {
      "Speed": 220,
      "Scoped": 150,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_ssg08": {
      "Speed": 230,
      "Scoped": 230,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_awp": {
      "Speed": 200,
      "Scoped": 100,
      "Source": "weapon script",
      "Checked": true
    },
    "weapon_scar20": {
      "Speed": 215,
      "Scoped": 120,
      "Source": "weapon script",
      "Checked": false
    },
    "weapon_g3sg1": {
      "Speed": 215,
      "Scoped": 120,
      "Source": "weapon script",
      "Checked": false
    }
  }
}
)json";

}  // namespace arena_format::movement
