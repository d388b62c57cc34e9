/*
 * Joins the desktop to the match library. Dropped files wait for the window's ready flag, then a
 * task on the runtime offers them to the library and shows the matches page if they were taken.
 * The demo reader, replay folders and file picker are thin adapters over the replay library and
 * the functions handed to them.
 */
#include "desktop/matches.hpp"

#include "common/log.hpp"
#include "core/routes/matches/background.hpp"
#include "core/runtime/runtime.hpp"
#include "replay/intake.hpp"

namespace tovrin::desktop::matches {
namespace {

// Takes its arguments by value, since the coroutine can outlive the callback that starts it.
core::Task<void> drop_task(DropTarget target, std::vector<std::filesystem::path> files) {
  const bool taken = co_await core::routes::matches::take_dropped(target.state, std::move(files));
  if (!taken) co_return;
  if (auto shown = target.navigate(target.base + "/dashboard/matches"); !shown)
    common::log::warn("tovrin_launcher::matches", "could not show Matches after a drop", {{"error", shown.error()}});
}

}  // namespace

void take_drop(const DropTarget& target, std::vector<std::filesystem::path> files) {
  // Drops made before the first page wait for it.
  target.ready->when_set([target, files = std::move(files)]() mutable {
    target.runtime->spawn(drop_task(target, std::move(files)));
  });
}

std::filesystem::path replays_of(const cs2_assets::Install& install) { return install.game_dir() / "csgo" / "replays"; }

std::expected<replay::MatchFile, replay::ReadError> DemoReader::read(const std::filesystem::path& demo,
                                                                     core::matches::Player player,
                                                                     std::stop_token stop) const {
  return replay::read_demo(demo, player, nullptr, stop);
}

std::vector<std::filesystem::path> SystemFolders::replays() const {
  // Lets several threads ask at once; should detect_ throw, the next call tries again.
  std::call_once(once_, [this] {
    for (const auto& install : detect_()) replays_.push_back(replays_of(install));
  });
  return replays_;
}

std::vector<std::filesystem::path> DialogPicker::pick() {
  // An unset texts_ and one with nothing to give yet both lead to the plain dialog below.
  auto texts = texts_ ? texts_() : std::nullopt;
  if (texts) return dialog_(texts->dialog, texts->filter, kDemoPatterns);
  return dialog_({}, "CS2", kDemoPatterns);
}

}  // namespace tovrin::desktop::matches
