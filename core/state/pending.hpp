// Small per-run hand-overs under one lock of the application state: the
// browser sign-in and the creator connection in progress, the page to show
// after the next sign-in, and three flags.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "contract/records/creators.hpp"

namespace tovrin::core {

struct PendingSignIn {
  std::string verifier;  // the PKCE verifier
  std::chrono::steady_clock::time_point started;
};

struct PendingCreator {
  std::string state;  // the state text the service issued
  contract::creators::CreatorPlatform platform;
};

struct Pending {
  std::optional<PendingSignIn> sign_in;
  std::optional<PendingCreator> creator;
  std::optional<std::string> return_path;
  bool vault_warned = false;        // the unsaved-session warning was shown this run
  bool overlay_fullscreen = false;  // the in-game overlay shows its full-screen form
  bool picking = false;             // the native demo picker is open
};

}  // namespace tovrin::core
