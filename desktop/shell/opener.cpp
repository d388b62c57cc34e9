#include "desktop/shell/opener.hpp"

#include <gio/gio.h>
#include <sys/wait.h>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "common/spawn.hpp"

namespace tovrin::desktop::shell {
namespace {

// The log target of the launcher's own lines.
constexpr std::string_view kOpenerTarget = "tovrin_launcher";

bool web_address(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return false;
  const auto scheme = common::ascii_lower(std::string_view(address).substr(0, colon));
  return scheme == "http" || scheme == "https";
}

// xdg-open, where GIO knows no handler: without a desktop environment it
// hands web addresses to the system's browser (x-www-browser), which GIO
// does not know of. It waits for the browser, so it is not waited for.
bool through_xdg_open(const std::string& address) {
  common::Command command("xdg-open", {address});
  command.input = common::kDevNull;
  const auto pid = common::spawn(command);
  if (!pid) return false;
  common::collect_later(*pid, [](int status) {
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      common::log::warn(kOpenerTarget, "xdg-open found no program for a web address",
                        {{"status", std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1)}});
  });
  return true;
}

}  // namespace

std::expected<void, std::string> open_default(const std::string& address) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) return {};
  std::string text = error && error->message ? error->message : "no program answered";
  if (error) g_error_free(error);
  if (web_address(address) && through_xdg_open(address)) return {};
  return std::unexpected(text);
}

}  // namespace tovrin::desktop::shell
