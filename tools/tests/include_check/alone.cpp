// Each line that names what its includes do not reach is refused; the rest pass.
#include <map>
#include <string.h>
#include <tuple>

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

// Through own.hpp's macro, which leaves <climits> to its user.
int biggest() { return BIGGEST; }  // refused

int literals() {
  using namespace std::string_literals;
  return static_cast<int>(("a"s + "b").size() + names().size());
}

// <tuple> declares std::array; only <array> makes it whole.
int first_of(const std::array<int, 2>& pair);
int firsts() {
  std::array<int, 2> pair{1, 2};  // refused
  return pair[0];
}

// <string.h> declares ::memchr; std::memchr is <cstring>'s.
const void* found(const char* text) { return memchr(text, 'x', 3); }
const void* found_in_std(const char* text) { return std::memchr(text, 'x', 3); }  // refused

// A qualified call on a template's parameters is looked up where it is written.
template <class T>
std::size_t counted(const std::vector<T>& v) {
  return std::size(v);
}
template <class T>
T total(const std::vector<T>& v) {
  return std::accumulate(v.begin(), v.end(), T{});  // refused
}
