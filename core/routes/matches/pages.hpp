// The records the match pages' templates render.
#pragma once

#include "core/routes/matches/replay.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::matches {

struct ReplayPage {
  web::Shell shell;
  ReplayView view;
};

}  // namespace tovrin::core::routes::matches
