/*
 * Builds the names of the per-channel files by joining a prefix, the channel's word and a suffix
 * below the given folder. It only composes paths and does not touch the disk.
 */
#include "cs2-server-link/paths.hpp"

#include <string>

namespace cs2_server_link {

std::string_view channel_word(Channel channel) {
  switch (channel) {
    case Channel::Dev: return "dev";
    case Channel::Nightly: return "nightly";
    case Channel::Beta: return "beta";
    case Channel::Stable: return "stable";
  }
  // Reached only by a value outside the four enumerators, such as one cast from a number.
  return "stable";
}

namespace paths {
namespace {

std::filesystem::path named(const std::filesystem::path& folder, std::string_view prefix, Channel channel,
                            std::string_view suffix) {
  std::string name(prefix);
  name += channel_word(channel);
  name += suffix;
  return folder / name;
}

}  // namespace

std::filesystem::path setup_path(const std::filesystem::path& folder, Channel channel) {
  return named(folder, "setup-", channel, ".json");
}
std::filesystem::path state_path(const std::filesystem::path& folder, Channel channel) {
  return named(folder, "server-", channel, ".json");
}
std::filesystem::path secrets_path(const std::filesystem::path& folder, Channel channel) {
  return named(folder, "server-secret-", channel, ".json");
}
std::filesystem::path home_path(const std::filesystem::path& folder, Channel channel) {
  // The empty suffix keeps this name apart from the state file's: Beta gives server-beta here and
  // server-beta.json there.
  return named(folder, "server-", channel, "");
}

}  // namespace paths
}  // namespace cs2_server_link
