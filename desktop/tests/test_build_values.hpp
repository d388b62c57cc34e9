// The service addresses of the program's test builds, from the environment
// of the test that starts them: the test's fakes listen on ports free at
// the time, so none is fixed when the program is built. Only the test
// builds' build values include this.
#pragma once

#include <cstdlib>
#include <optional>
#include <string_view>

namespace tovrin::desktop::testing {

inline std::optional<std::string_view> from_test(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string_view(value);
}

}  // namespace tovrin::desktop::testing
