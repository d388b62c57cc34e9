// The second file of the batch: each line that leans on what only the
// first one included is refused, beside a twin that passes.
#include <string.h>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "key.hpp"
#include "outer.hpp"
#include "session_fwd.hpp"
#include "shapes.hpp"

// A declaration is enough to name a class; using it whole needs its definition.
int id_of(const Session& session) { return session_id(session); }
int size_of(const Session& session) { return session.size(); }  // refused
Room* room_of(Session& session);
int rooms() {
  Room room;  // refused
  return room.seats;
}
int first_of(const std::array<int, 2>& pair);
int firsts() {
  std::array<int, 2> pair{1, 2};  // refused
  return pair[0];
}

// std::memchr is <cstring>'s using-declaration of <string.h>'s ::memchr.
const void* found(const char* text) { return memchr(text, 'x', 3); }
const void* found_in_std(const char* text) { return std::memchr(text, 'x', 3); }  // refused

// The hash that an unordered container of keys picks.
std::vector<Key> listed;
std::unordered_set<Key> keys;  // refused

// Operators that argument lookup finds, declared apart from their types.
bool keys_same(Key a, Key b) { return a == b; }
bool same(shapes::Point a, shapes::Point b) { return a == b; }  // refused
bool differ(shapes::Size a, shapes::Size b) { return a != b; }  // refused

// Concepts.
template <std::integral T>
T doubled(T t) {
  return t + t;
}
template <Sized T>  // refused
int count_of(const T& t) {
  return static_cast<int>(t.size());
}

// Calls that only instantiation resolves: a qualified name is looked up
// here; an unqualified one must reach its function, from here or, when
// argument lookup finds it beside an argument's type, from the instantiation.
template <class T>
T quad(T t) {
  return helpers::twice(helpers::twice(t));  // refused
}
template <class T>
std::size_t counted(const std::vector<T>& v) {
  return std::size(v);
}
namespace cases {
template <class T>
int shown(T t) {
  return describe(t);  // refused
}
int shown_one = shown(1);
template <class T>
int measured(T t) {
  return measure(t);
}
int measured_one = measured(shapes::Point{1});
template <class T>
int area_of(T t) {
  return area(t);
}
int area_one = area_of(shapes::Point{2});  // refused
}  // namespace cases

// A macro in another header's macro.
int outer() { return OUTER(1); }  // refused
