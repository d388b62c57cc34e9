// The desktop side of demo intake: the demo reader, the folders the match
// library watches, the demo file picker and the window's drops. The
// periodic scan is the library's own start-up step
// (core::routes::matches::keep_scanning).
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/matches/matches.hpp"
#include "core/ports/ports.hpp"
#include "core/state/app_state.hpp"
#include "cs2-assets/install/install.hpp"
#include "desktop/ready_flag.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop::matches {

// The replays folder of one install.
std::filesystem::path replays_of(const cs2_assets::Install& install);

class DemoReader final : public core::matches::ReadDemo {
 public:
  std::expected<replay::MatchFile, replay::ReadError> read(const std::filesystem::path& demo,
                                                           core::matches::Player player,
                                                           std::stop_token stop) const override;
};

class SystemFolders final : public core::matches::MatchFolders {
 public:
  using Detect = std::function<std::vector<cs2_assets::Install>()>;
  using Downloads = std::function<std::optional<std::filesystem::path>()>;
  SystemFolders(Detect detect, Downloads downloads) : detect_(std::move(detect)), downloads_(std::move(downloads)) {}

  // Found once, on the first call; kept for the run.
  std::vector<std::filesystem::path> replays() const override;
  std::optional<std::filesystem::path> downloads() const override { return downloads_(); }

 private:
  Detect detect_;
  Downloads downloads_;
  mutable std::once_flag once_;
  mutable std::vector<std::filesystem::path> replays_;
};

inline const std::vector<std::string> kDemoPatterns = {"*.dem", "*.dem.zst", "*.dem.gz", "*.dem.bz2"};

// The demo dialog's texts: its own, and the name of its one filter.
struct PickerTexts {
  core::ports::DialogTexts dialog;
  std::string filter;
};

class DialogPicker final : public core::ports::DemoPicker {
 public:
  // The dialog: its texts, filter name and patterns in, chosen paths out.
  // The texts come from the state once the page server runs.
  using Dialog = std::function<std::vector<std::filesystem::path>(
      const core::ports::DialogTexts&, const std::string&, const std::vector<std::string>&)>;
  using Texts = std::function<std::optional<PickerTexts>()>;
  DialogPicker(Dialog dialog, Texts texts) : dialog_(std::move(dialog)), texts_(std::move(texts)) {}
  std::vector<std::filesystem::path> pick() override;

 private:
  Dialog dialog_;
  Texts texts_;
};

// What the window's drop hands over: the state, the page server's base
// address, the window-ready flag and the way to show a page.
struct DropTarget {
  core::Runtime* runtime = nullptr;
  core::AppState state;
  std::string base;
  std::shared_ptr<ReadyFlag> ready;
  std::function<std::expected<void, std::string>(const std::string&)> navigate;
};

// Once the window shows its first page: the files offered to the library,
// then, when they were taken, the matches page shown.
void take_drop(const DropTarget& target, std::vector<std::filesystem::path> files);

}  // namespace tovrin::desktop::matches
