// A macro whose text expands inner.hpp's, which it leaves to its user.
#pragma once

#define OUTER(x) (INNER(x) + 1)
