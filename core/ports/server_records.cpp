/*
 * Turns a failure reason into its code name and, from that, into the key of its message text.
 */
#include "core/ports/server_records.hpp"

namespace tovrin::core::server {
namespace {

// Indexed by the enumerator's value, so a new reason needs its name at the same position here and
// the array size raised with it. PortBusy, value 14, finds "port_busy".
constexpr std::array<std::string_view, 29> kCodes{
    "offline",         "no_release",          "signature",      "disk_full",       "write_denied",
    "no_links",        "file_missing",        "cs2_missing",    "cs2_updating",    "signed_out",
    "upgrade_required", "api_unreachable",    "steamclient_missing", "layer_no_drive", "port_busy",
    "exited",          "timeout",             "plugin_missing", "password_overridden", "newer_program",
    "bad_address",     "unreachable",         "refused_password", "plugin_too_old", "launcher_too_old",
    "token_refused",   "play_no_session",     "target_not_found", "target_no_map",
};

}  // namespace

std::string_view code(ServerError error) { return kCodes[static_cast<std::size_t>(error)]; }

// DiskFull gives "server-error-disk-full".
std::string text_key(ServerError error) {
  std::string key = "server-error-";
  for (char c : code(error)) key.push_back(c == '_' ? '-' : c);
  return key;
}

}  // namespace tovrin::core::server
