// The self-updater's minisign public key (base64 of the key file; empty: the
// build installs no update) and the certificate file it trusts beside the
// system's (empty: none). Each build of the program defines them in a
// source file the build writes, so that the program's own code compiles
// once for the program and its test builds.
#pragma once

#include <string_view>

namespace tovrin::desktop {

extern const std::string_view kUpdaterPublicKey;
extern const std::string_view kUpdaterCaFile;

}  // namespace tovrin::desktop
