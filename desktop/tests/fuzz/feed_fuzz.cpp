// The update feed comes from the network before its signature is checked:
// whatever the body, it reads as an offer, no offer, or an error.
#include <cstdint>
#include <string_view>

#include "desktop/updates/feed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  using tovrin::desktop::updates::PackageForm;
  for (std::string_view current : {"0.2.0", "0.2.0-staging.127"})
    for (auto form : {std::optional<PackageForm>{}, std::optional<PackageForm>{PackageForm::Deb}})
      (void)tovrin::desktop::updates::read_feed(body, current, form);
  return 0;
}
