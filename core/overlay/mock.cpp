/*
 * Builds a fixed set of routines and bootcamps afresh on each call, so the caller owns its result
 * and can change it without affecting others.
 */
#include "core/overlay/mock.hpp"

#include <utility>

namespace tovrin::core::overlay::mock {

Routine routine(std::string id, std::string title, std::string author, std::vector<std::string> maps,
                std::uint8_t drills, std::uint16_t minutes) {
  return Routine{std::move(id), std::move(title), std::move(author), std::move(maps), drills, minutes};
}

Subscriptions subscriptions() {
  Subscriptions out;
  out.routines = {
      routine("aim-warmup-15", "Aim warm-up 15", "qorva", {"aim_botz"}, 6, 15),
      routine("mirage-a-execs", "Mirage: wejścia na A", "xuno", {"de_mirage"}, 9, 25),
      routine("spray-control", "Spray control: AK i M4", "qorva", {"aim_botz", "de_dust2"}, 5, 20),
      routine("ancient-nades", "Ancient: granaty CT", "pelk", {"de_ancient"}, 12, 30),
  };
  // Each bootcamp copies a routine by its index above, so the routines must be filled first;
  // reordering them changes which one is today's.
  out.bootcamps = {
      Bootcamp{"faceit-level-10", "Droga do 10 lvl FACEIT", "qorva", out.routines[0], 4, 7},
      Bootcamp{"entry-week", "Tydzień entry fraggera", "xuno", out.routines[1], 5, 5},
  };
  return out;
}

}  // namespace tovrin::core::overlay::mock
