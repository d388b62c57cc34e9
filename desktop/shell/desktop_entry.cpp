#include "desktop/shell/desktop_entry.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "common/private_file.hpp"

namespace tovrin::desktop::shell {
namespace {

// The Exec key's form of the path: as it stands where it has no reserved
// character (xdg-open without a desktop environment cannot read a quoted
// program), else in double quotes with its specials escaped.
std::string exec_form(const std::string& path) {
  if (path.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) {
    std::string plain;
    for (char c : path) {
      if (c == '%') plain += '%';
      plain += c;
    }
    return plain;
  }
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::expected<void, std::string> register_schemes(const std::filesystem::path& program) {
  const std::filesystem::path folder = std::filesystem::path(g_get_user_data_dir()) / "applications";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::unexpected("could not create " + folder.string() + ": " + ec.message());
  std::string escaped;
  for (char c : exec_form(program.string())) {
    // A backslash of the Exec quoting is itself escaped in a desktop file.
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  const std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Velmora\n"
      "Exec=" + escaped + " %u\n"
      "Terminal=false\n"
      "NoDisplay=true\n"
      "MimeType=x-scheme-handler/tovrin;x-scheme-handler/qorva;\n";
  const auto file = folder / kDesktopFile;
  if (auto written = common::write_file_atomic(file, entry, common::Privacy::Shared); !written)
    return std::unexpected(written.error().message);
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(file.c_str());
  if (!info) return std::unexpected("the desktop entry " + file.string() + " does not read back");
  std::string failure;
  for (const char* type : {"x-scheme-handler/tovrin", "x-scheme-handler/qorva"}) {
    GError* error = nullptr;
    if (!g_app_info_set_as_default_for_type(G_APP_INFO(info), type, &error) && failure.empty())
      failure = error && error->message ? error->message : "the default handler was not set";
    if (error) g_error_free(error);
  }
  g_object_unref(info);
  if (!failure.empty()) return std::unexpected(failure);
  return {};
}

}  // namespace tovrin::desktop::shell
