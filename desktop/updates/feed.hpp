// The launcher's release feed: the JSON object the update host serves, read
// into an offer for this platform, and the comparison with the running
// version that decides whether it is one.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/updates/package_form.hpp"

namespace tovrin::desktop::updates {

// A newer release found by a check; the install works on its own copy.
struct Offer {
  std::string version;          // normalised: no leading "v"
  std::string current_version;  // the running program's
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;        // the package for this platform
  std::string signature;  // base64 of a whole minisign signature file
  std::string feed;       // the feed's whole JSON
};

// The platform key this program looks up under "platforms".
inline constexpr std::string_view kPlatformKey = "linux-x86_64";

// The keys looked up under "platforms", in order: the key with the
// program's package form ("linux-x86_64-deb"), then the plain key.
std::vector<std::string> platform_keys(std::optional<PackageForm> form);

// The offer in the feed when its release is newer than current; none when
// it is not; an error text when the feed cannot be read.
std::expected<std::optional<Offer>, std::string> read_feed(std::string_view body, std::string_view current,
                                                           std::optional<PackageForm> form);

}  // namespace tovrin::desktop::updates
