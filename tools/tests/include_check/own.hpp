// A header that brings <vector> and <string>, a macro that declares a
// variable of its own, as TRY does, and one that leans on <climits>.
#pragma once

#include <string>
#include <vector>

#define TWICE(x) ({ auto twice_value = (x); twice_value + twice_value; })
#define BIGGEST INT_MAX

inline std::vector<std::string> names() { return {"a", "b"}; }
