// A header that brings <vector> and <string>, and a macro that declares a
// variable of its own, as TRY does.
#pragma once

#include <string>
#include <vector>

#define TWICE(x) ({ auto twice_value = (x); twice_value + twice_value; })

inline std::vector<std::string> names() { return {"a", "b"}; }
