// Helpers of the match library's tests: bzip2 packing, a loopback resolver
// for the replay host's name, and folders under the temporary folder.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/matches/download/address.hpp"
#include "tests/fakes/packing.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::matches::testing {

using fakes::packing::bzip2;

inline std::string demo_magic() { return std::string("PBDEMS2\0", 8); }

// The replay host's real-form name resolves to the loopback fake, or, with
// `refuse`, to no public address.
class LoopbackResolver final : public download::ResolveHost {
 public:
  explicit LoopbackResolver(std::uint16_t port, bool refuse = false) : hosts_(port), refuse_(refuse) {}
  std::expected<download::SocketAddress, download::ResolveError> resolve(const std::string& host) const override {
    if (refuse_) return std::unexpected(download::ResolveError{true, "the replay host resolves to no public address"});
    return hosts_.resolve(host);
  }

 private:
  download::LoopbackReplayHosts hosts_;
  bool refuse_;
};

using fakes::files::TempDir;

}  // namespace tovrin::core::matches::testing
