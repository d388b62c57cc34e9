// Each line that names what its includes do not reach is refused; the rest pass.
#include <map>

#include "own.hpp"

int maps() {
  std::map<int, std::string> m;  // <string> through own.hpp
  m[1] = "x";
  for (auto& [key, value] : m) (void)key;
  return static_cast<int>(m.size()) + (m == m) + TWICE(1);
}

int vectors() {
  std::vector<int> v{1, 2, 2};
  return static_cast<int>(std::ranges::count(v, 2));  // refused
}

int limits() { return INT_MAX; }  // refused

#ifdef CHAR_BIT  // refused
int bits() { return 8; }
#endif

int literals() {
  using namespace std::string_literals;
  return static_cast<int>(("a"s + "b").size() + names().size());
}
