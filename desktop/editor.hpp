// The arena editor: found beside the launcher or in the data folder, started
// from an argument list, and installed from its signed release feed.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/ports.hpp"

namespace tovrin::desktop {

struct EditorFeed {
  std::string url;
  std::string public_key;  // base64 of a minisign key file
};

class LocalEditor final : public core::ports::Editor {
 public:
  // The data folder's "editor" holds the installed editor. The program
  // folder (where an editor shipped beside the launcher sits) is for tests;
  // empty means this program's own folder.
  LocalEditor(std::optional<std::filesystem::path> data_folder, std::optional<EditorFeed> feed,
              std::filesystem::path program_folder = {});

  std::expected<void, core::ports::EditorError> start() override;
  std::expected<void, core::ports::EditorError> open_demo(const std::filesystem::path& demo, std::uint32_t round,
                                                          std::optional<std::uint64_t> player,
                                                          std::optional<std::uint32_t> grenade) override;
  std::expected<void, core::ports::EditorError> open_arena(const std::string& arena) override;
  bool can_install() const override { return folder_ && feed_; }
  core::Task<std::expected<void, std::string>> install() override;

 private:
  std::expected<void, core::ports::EditorError> run(const std::vector<std::string>& arguments);
  std::optional<std::filesystem::path> folder_;
  std::optional<EditorFeed> feed_;
  std::filesystem::path program_folder_;
};

namespace editor {

inline constexpr std::uint64_t kArchiveLimit = 536'870'912;
inline constexpr std::string_view kPlatform = "linux-x86_64";

struct Release {
  std::string version;
  std::string url;
  std::string signature;
};

// The release for this platform out of the feed's text.
std::expected<Release, std::string> read_feed(std::string_view text);
// Checks the archive against the release's signature and the key.
std::expected<void, std::string> verify(std::string_view archive, const std::string& signature,
                                        const std::string& public_key);
// Stages the archive in "editor.part" beside the editor folder and swaps it
// in place of the editor folder.
std::expected<void, std::string> unpack_and_swap(std::string_view archive, const std::string& version,
                                                 const std::filesystem::path& editor_folder);

}  // namespace editor
}  // namespace tovrin::desktop
