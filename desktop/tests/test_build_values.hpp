// The service addresses of the program's test builds and the certificate
// their updater trusts, from the environment of the test that starts them:
// the test's fakes listen on ports free at the time and write their files in
// the test's own folder, so none is fixed when the program is built. Only
// the test builds' build and updater values include this.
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
