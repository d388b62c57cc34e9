/*
 * Sorts bootcamp days into states around the current day and names each state in text.
 */
#include "core/overlay/overlay.hpp"

namespace tovrin::core::overlay {

std::string_view day_class(DayState state) {
  switch (state) {
    case DayState::Done: return "done";
    case DayState::Today: return "today";
    case DayState::Ahead: return "ahead";
  }
  return "ahead";
}

std::vector<DayState> Bootcamp::segments(std::uint8_t current) const {
  std::vector<DayState> out;
  out.reserve(days);
  // `d` is wider than `days`, so the loop still ends when `days` is 255.
  for (unsigned d = 1; d <= days; ++d)
    out.push_back(d < current ? DayState::Done : d == current ? DayState::Today : DayState::Ahead);
  return out;
}

}  // namespace tovrin::core::overlay
