// A timeline without "Timed" as motion steps: the start steps, the keys'
// steps placed where the bot is at their time, and the route walked as
// `Move` steps over a floor-following polyline or jumped as `Jump` steps.
#pragma once

#include "cs2-render/sim/compile.hpp"
#include "cs2-render/sim/timeline.hpp"

namespace cs2_render::sim {

Compiled keyed(const BotIn& bot, const Timeline& timeline, const World* world);

}  // namespace cs2_render::sim
