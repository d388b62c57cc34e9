// The secrets file "server-secret-{}.json": the RCON and join passwords of
// the self-hosted server, and whether the server turned the password away.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace cs2_server_link::secrets_file {

struct ServerSecrets {
  std::string rcon_password;
  std::optional<std::string> join_password;
  bool refused = false;
  bool operator==(const ServerSecrets&) const = default;
};

std::optional<ServerSecrets> read(const std::filesystem::path& path);
// The same for the file's bytes.
std::optional<ServerSecrets> parse(std::string_view bytes);
std::expected<void, std::error_code> write(const std::filesystem::path& path, const ServerSecrets& record);
// Every failure, a missing file included, is ignored.
void remove(const std::filesystem::path& path);

std::string text(const ServerSecrets& record);

}  // namespace cs2_server_link::secrets_file
