#include "desktop/matches.hpp"

#include <chrono>

#include "core/routes/matches/background.hpp"
#include "core/runtime/interval.hpp"
#include "core/runtime/runtime.hpp"
#include "replay/intake.hpp"

namespace tovrin::desktop::matches {
namespace {

core::Task<void> scan_forever(core::AppState state) {
  core::Interval every(std::chrono::seconds(60), core::MissedTicks::CatchUp);
  for (;;) {
    co_await every.tick();
    co_await core::routes::matches::scan_and_read(state);
  }
}

}  // namespace

std::filesystem::path replays_of(const cs2_assets::Install& install) { return install.game_dir() / "csgo" / "replays"; }

std::expected<replay::MatchFile, replay::ReadError> DemoReader::read(const std::filesystem::path& demo,
                                                                     core::matches::Player player) const {
  return replay::read_demo(demo, player);
}

std::vector<std::filesystem::path> SystemFolders::replays() const {
  std::call_once(once_, [this] {
    for (const auto& install : detect_()) replays_.push_back(replays_of(install));
  });
  return replays_;
}

std::vector<std::filesystem::path> DialogPicker::pick() {
  auto texts = texts_ ? texts_() : std::nullopt;
  if (texts) return dialog_(texts->first, texts->second, kDemoPatterns);
  return dialog_("", "CS2", kDemoPatterns);
}

void keep_scanning(core::Runtime& runtime, const core::AppState& state) {
  runtime.spawn(core::routes::matches::download_queued(state));
  runtime.spawn(scan_forever(state));
}

}  // namespace tovrin::desktop::matches
