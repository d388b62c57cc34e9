// The page models of the pages without sign-in: sign-in, the wait for the
// browser sign-in, the offline, update-required, notices and update pages
// (the notices also in the signed-in frame).
#pragma once

#include <cstdint>
#include <string>

#include "contract/records/me.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::signed_out {

struct LoginPage {
  web::Shell shell;
};

struct SteamWaitingPage {
  web::Shell shell;
};

struct OfflinePage {
  web::Shell shell;
  std::string back;  // the page the retry link opens
};

struct UpdateRequiredPage {
  web::Shell shell;
  std::string min;  // empty when the service named none
  std::string download_url;
};

struct LicencesPage {
  web::Shell shell;
};
// The same notices in the signed-in frame.
struct PlayerLicencesPage {
  web::Shell shell;
  contract::me::Me me;
};

struct UpdatingPage {
  web::Shell shell;
  bool installing = false;
  bool has_total = false;
  std::uint8_t percent = 0;
  std::string received_text;  // empty while installing
};

}  // namespace tovrin::core::routes::signed_out
