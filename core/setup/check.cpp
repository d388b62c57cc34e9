/*
 * Asks the finder about the saved folder and removes it from the set-up when the answer is 1.
 */
#include "core/setup/check.hpp"

#include "common/log.hpp"
#include "core/ports/ports.hpp"

namespace tovrin::core::setup {

Cs2Health check_saved(ports::SetupStore& setup, const ports::Cs2Finder& finder) {
  const SetupFile saved = setup.load();
  if (!saved.cs2_folder || saved.later) return 0;
  const Cs2Health health = finder.check_saved(*saved.cs2_folder);
  if (health == 1) {
    // Edits the record the store passes in instead of writing back `saved`, which may be out of
    // date.
    const bool written = setup.update([](SetupFile& file) { file.cs2_folder.reset(); });
    common::log::warn("tovrin_launcher_core::setup", "setup.cs2: the remembered folder is gone",
                      {{"code", "cs2_missing"}, {"saved", written ? "true" : "false"}});
  }
  return health;
}

}  // namespace tovrin::core::setup
