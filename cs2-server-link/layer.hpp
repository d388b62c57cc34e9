// CrossOver bottles: which bottle holds a CS2 folder, where CrossOver's wine
// is, and how a host path looks from inside a bottle. All file access goes
// through the asset readers' Fs view, so a made-up tree can stand in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cs2-assets/install/install.hpp"

namespace cs2_server_link {

namespace fs = std::filesystem;

struct Layer {
  fs::path app;        // the CrossOver application folder
  std::string bottle;  // the bottle's name
  fs::path dir;        // the bottle's folder

  // The wine program inside the application.
  fs::path command() const;
  std::optional<std::string> windows_path(const cs2_assets::Fs& fs, const fs::path& host) const;
  bool operator==(const Layer&) const = default;
};

namespace layer {

struct NotFound {
  bool in_bottle = false;  // the folder is in a bottle's drive C, but no wine was found
};

std::variant<Layer, NotFound> find(const cs2_assets::Fs& fs, const fs::path& home, const fs::path& cs2);

using Drive = std::pair<char, fs::path>;  // lower-case letter, canonical target
std::vector<Drive> drives(const cs2_assets::Fs& fs, const fs::path& bottle);
std::optional<std::string> through(char letter, const fs::path& target, const fs::path& path);
fs::path resolved(const cs2_assets::Fs& fs, const fs::path& path);
std::vector<std::string> windows_forms(const cs2_assets::Fs& fs, const fs::path& home, const fs::path& path);

fs::path bottles_dir(const fs::path& home);

}  // namespace layer
}  // namespace cs2_server_link
