// A macro that outer.hpp's macro expands.
#pragma once

#define INNER(x) ((x) * 2)
