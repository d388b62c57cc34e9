// The showcase pictures service: pictures of arenas and lineups made by the
// render helper process while the game is not running.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <memory>
#include <mutex>
#include <optional>

#include "core/ports/ports.hpp"

namespace tovrin::core::showcase {

class Showcase {
 public:
  static std::shared_ptr<Showcase> create(std::shared_ptr<ports::RenderHelper> helper,
                                          std::shared_ptr<ports::GameWatch> watch,
                                          std::optional<std::filesystem::path> data_folder);

  // When the worker runs: drops the queued jobs and ends the render helper,
  // waiting for it at most 3 s; otherwise nothing.
  void end_helper();

  const std::optional<std::filesystem::path>& folder() const { return folder_; }
  const ports::RenderHelper* helper() const { return helper_.get(); }

  // Whether pictures are drawn on this computer: as "settings.json" of the
  // folder says when made, on without it; then as last switched.
  bool render() const;
  // Stores the flag; off also ends the render helper. With a folder, then
  // writes "settings.json" ({"render":<flag>}). Blocking; the error's text
  // when the file was not written (the flag is changed all the same).
  std::expected<void, std::string> set_render(bool on);
  // The bytes the picture index holds; 0 while there is none. Blocking.
  std::uint64_t size() const;
  // Empties the picture index. Blocking.
  void clear();
  // Pictures can be made: a folder, a render helper that reports a version,
  // and rendering switched on.
  bool can_render() const { return folder_ && helper_ && helper_->render_version() && render(); }

  Showcase(std::shared_ptr<ports::RenderHelper> helper, std::shared_ptr<ports::GameWatch> watch,
           std::optional<std::filesystem::path> data_folder)
      : helper_(std::move(helper)), watch_(std::move(watch)), folder_(std::move(data_folder)) {}

 private:
  std::shared_ptr<ports::RenderHelper> helper_;
  std::shared_ptr<ports::GameWatch> watch_;
  std::optional<std::filesystem::path> folder_;
  mutable std::mutex lock_;
  std::shared_ptr<ports::HelperProcess> running_;  // the worker's helper, when one runs
  bool render_ = true;
};

}  // namespace tovrin::core::showcase
