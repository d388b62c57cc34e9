/*
 * Builds a Problem locally from status, code and title; the other members keep their defaults.
 */
#include "contract/problem.hpp"

namespace tovrin::contract::problem {

Problem Problem::make(std::uint16_t status, std::string code, std::string title) {
  Problem p;
  p.status = status;
  p.code = std::move(code);
  p.title = std::move(title);
  return p;
}

}  // namespace tovrin::contract::problem
