#include "core/setup/check.hpp"

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "core/state/app_state.hpp"
#include "core/web/flash.hpp"

namespace tovrin::core::setup {

Cs2Health check_saved(const AppState& state) {
  const SetupFile saved = state.setup->load();
  if (!saved.cs2_folder || saved.later) return 0;
  const Cs2Health health = state.cs2_finder->check_saved(*saved.cs2_folder);
  if (health == 1) {
    const bool written = state.setup->update([](SetupFile& file) { file.cs2_folder.reset(); });
    common::log::warn("tovrin_launcher_core::setup", "setup.cs2: the remembered folder is gone",
                      {{"code", "cs2_missing"}, {"saved", written ? "true" : "false"}});
    state.flash(web::Flash("server-error-cs2-missing"));
  }
  return health;
}

}  // namespace tovrin::core::setup
