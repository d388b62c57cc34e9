// The first file of a batch: it includes all that taker.cpp leans on, and
// uses each the same way, which passes.
#include <array>
#include <climits>
#include <concepts>
#include <cstring>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "helpers.hpp"
#include "inner.hpp"
#include "key_hash.hpp"
#include "outer.hpp"
#include "own.hpp"
#include "session.hpp"
#include "shapes_area.hpp"
#include "shapes_compare.hpp"
#include "sized.hpp"

int given_size(const Session& session) { return session.size(); }
int given_rooms() {
  Room room;
  return room.seats;
}
int given_firsts() {
  std::array<int, 2> pair{1, 2};
  return pair[0];
}
const void* given_found(const char* text) { return std::memchr(text, 'x', 3); }
template <class T>
T given_total(const std::vector<T>& v) {
  return std::accumulate(v.begin(), v.end(), T{});
}

std::unordered_set<Key> given_keys;
// Picks the std::hash specialization from key_hash.hpp; key.hpp alone declares only the type.
std::size_t given_hashed(const Key& key) { return std::hash<Key>{}(key); }

bool given_same(shapes::Point a, shapes::Point b) { return a == b; }
// No operator!= is declared for Size: the compiler rewrites this as !(a == b) with the operator
// from shapes_compare.hpp.
bool given_differ(shapes::Size a, shapes::Size b) { return a != b; }

template <Sized T>
int given_count(const T& t) {
  return static_cast<int>(t.size());
}

template <class T>
T given_quad(T t) {
  return helpers::twice(helpers::twice(t));
}

namespace cases {
template <class T>
int given_shown(T t) {
  return describe(t);
}
// Instantiates the template with int, which has no namespace for argument lookup, so describe must
// be declared before the template.
int given_shown_one = given_shown(1);
template <class T>
int given_area_of(T t) {
  return area(t);
}
// Here argument lookup finds shapes::area through Point, giving 2 * 2 = 4.
int given_area_one = given_area_of(shapes::Point{2});
}  // namespace cases

namespace tags {
struct Tag {};
int describe_one(Tag) { return 1; }
}  // namespace tags
// Calls described_twice<Tag> through a pointer; argument lookup finds describe_one in tags, so the
// result is 2.
int given_described = cases::describer<tags::Tag>(tags::Tag{});

// Expands through INNER to ((1) * 2) + 1, which is 3.
int given_outer() { return OUTER(1); }
int given_biggest() { return BIGGEST; }
