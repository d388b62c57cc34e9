#include "desktop/shell/opener.hpp"

#include <gio/gio.h>

namespace tovrin::desktop::shell {

std::expected<void, std::string> open_default(const std::string& address) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) return {};
  std::string text = error && error->message ? error->message : "no program answered";
  if (error) g_error_free(error);
  return std::unexpected(text);
}

}  // namespace tovrin::desktop::shell
