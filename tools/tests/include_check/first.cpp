// The first file of a unity batch: it includes <set>, which the second lacks.
#include <set>

#include <testing.hpp>

int sets() { return static_cast<int>(std::set<int>{1, 2}.size()); }

CASE(sized) { return static_cast<int>(std::set<char>{'a'}.size()); }
