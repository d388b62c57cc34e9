#include "desktop/shell/opener.hpp"

#include <gio/gdesktopappinfo.h>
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

void reset_signals(gpointer) { common::reset_child_signals(); }

// What g_app_info_launch_default_for_uri does, but a program GLib starts
// gets its signals reset in the child, as common::spawn resets them.
bool launch_default(const std::string& address, GError** error) {
  GAppInfo* handler = nullptr;
  if (char* scheme = g_uri_parse_scheme(address.c_str())) {
    if (*scheme) handler = g_app_info_get_default_for_uri_scheme(scheme);
    g_free(scheme);
  }
  if (!handler) {
    GFile* file = g_file_new_for_uri(address.c_str());
    handler = g_file_query_default_handler(file, nullptr, error);
    g_object_unref(file);
  }
  if (!handler) return false;
  GList uris{const_cast<char*>(address.c_str()), nullptr, nullptr};
  const bool launched =
      G_IS_DESKTOP_APP_INFO(handler)
          ? g_desktop_app_info_launch_uris_as_manager(G_DESKTOP_APP_INFO(handler), &uris, nullptr, G_SPAWN_SEARCH_PATH,
                                                      reset_signals, nullptr, nullptr, nullptr, error)
          : g_app_info_launch_uris(handler, &uris, nullptr, error);
  g_object_unref(handler);
  return launched;
}

}  // namespace

std::expected<void, std::string> open_default(const std::string& address) {
  GError* error = nullptr;
  if (launch_default(address, &error)) return {};
  std::string text = error && error->message ? error->message : "no program answered";
  if (error) g_error_free(error);
  if (web_address(address) && through_xdg_open(address)) return {};
  return std::unexpected(text);
}

}  // namespace tovrin::desktop::shell
