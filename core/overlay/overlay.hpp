// The in-game overlay's subscriptions: the routines and bootcamps a player
// follows, as the overlay pages list them. The content is the fixed set of
// overlay/mock.hpp, the same for every player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::core::overlay {

struct Routine {
  std::string id;  // in addresses; its bytes pick the card's art
  std::string title;
  std::string author;
  std::vector<std::string> maps;  // map ids ("de_mirage")
  std::uint8_t drills = 0;
  std::uint16_t minutes = 0;
};

// One bootcamp day against the current one.
enum class DayState { Done, Today, Ahead };

// "done", "today", "ahead".
std::string_view day_class(DayState state);

struct Bootcamp {
  std::string id;
  std::string title;
  std::string author;
  Routine today;         // the routine of the current day
  std::uint8_t day = 0;  // 1-based
  std::uint8_t days = 0;

  // Days 1 to `days` against `current`.
  std::vector<DayState> segments(std::uint8_t current) const;
};

struct Subscriptions {
  std::vector<Routine> routines;
  std::vector<Bootcamp> bootcamps;
};

}  // namespace tovrin::core::overlay
