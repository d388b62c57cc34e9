// The shared test files helpers, under this library's test namespace.
#pragma once

#include "tests/fakes/temp_dir.hpp"

namespace cs2_local_server::testing {
using namespace tovrin::fakes::files;
}  // namespace cs2_local_server::testing
