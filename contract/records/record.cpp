/*
 * Turns a double into JSON text: NaN and infinities give "null", and text like "3" becomes "3.0".
 */
#include "contract/records/record.hpp"

#include <cmath>

namespace tovrin::contract::detail {

std::string double_text(double value) {
  if (!std::isfinite(value)) return "null";
  std::string out;
  common::json::write_shortest(value, out);
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

}  // namespace tovrin::contract::detail
