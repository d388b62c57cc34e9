// The overlay's built-in subscriptions: four routines and two bootcamps.
// Their titles are data, shown as they stand in every language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/overlay/overlay.hpp"

namespace tovrin::core::overlay::mock {

Routine routine(std::string id, std::string title, std::string author, std::vector<std::string> maps,
                std::uint8_t drills, std::uint16_t minutes);

Subscriptions subscriptions();

}  // namespace tovrin::core::overlay::mock
