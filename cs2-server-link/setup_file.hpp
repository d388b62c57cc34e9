// The set-up file "setup-{}.json": where CS2 is, whether training runs on
// the local server or a self-hosted one, and whether set-up was finished or
// put off. Members the launcher does not know survive a rewrite, since the
// arena editor writes the same file.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "contract/json/value.hpp"

namespace cs2_server_link::setup_file {

struct Local {
  bool autostart = true;
  bool operator==(const Local&) const = default;
};
struct Remote {
  std::string host;
  std::uint16_t port = 0;
  bool operator==(const Remote&) const = default;
};
using SetupServer = std::variant<Local, Remote>;

struct SetupFile {
  tovrin::contract::json::Value members = tovrin::contract::json::Value::object();
  std::optional<std::filesystem::path> cs2_root;
  std::optional<SetupServer> server;
  bool later = false;
  bool done = false;
};

// Nothing for a missing, unreadable or malformed file.
std::optional<SetupFile> read(const std::filesystem::path& path);
// The same for the file's text.
std::optional<SetupFile> parse(std::string_view text);
std::expected<void, std::error_code> write(const std::filesystem::path& path, const SetupFile& record);

// The file's text as write produces it.
std::string text(const SetupFile& record);

}  // namespace cs2_server_link::setup_file
