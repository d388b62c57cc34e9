// The records the match pages' templates render.
#pragma once

#include <optional>

#include "contract/records/me.hpp"
#include "core/routes/matches/list.hpp"
#include "core/routes/matches/overlay.hpp"
#include "core/routes/matches/replay.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::matches {

struct ReplayPage {
  web::Shell shell;
  ReplayView view;
};

struct MatchesPage {
  web::Shell shell;
  contract::me::Me me;
  ListView list;
  const dashboard::NavItem* nav = nullptr;  // the section's item: its label heads the page
};

struct OverlaysPage {
  web::Shell shell;
  contract::me::Me me;
  std::optional<OverlayView> view;  // none: no read match yet
};

}  // namespace tovrin::core::routes::matches
