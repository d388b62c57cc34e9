#include "desktop/shell/desktop_entry.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <array>

#include "common/private_file.hpp"

namespace tovrin::desktop::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kSchemeTypes = {"x-scheme-handler/tovrin", "x-scheme-handler/qorva"};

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

// A value of the string type: its backslashes and control characters escaped.
std::string string_value(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// Whether the entry's program, looked up as the desktop looks it up, is this one.
bool runs(GAppInfo* info, const fs::path& program) {
  const char* executable = g_app_info_get_executable(info);
  if (!executable) return false;
  gchar* found = g_find_program_in_path(executable);
  const bool same = found && same_file(found, program);
  g_free(found);
  return same;
}

// The package's own entry, when it runs this program and names both schemes:
// the desktop then starts the program through it, and it goes with the package.
GAppInfo* package_entry(const fs::path& program, const std::string& app_id) {
  GDesktopAppInfo* info = g_desktop_app_info_new((app_id + ".desktop").c_str());
  if (!info) return nullptr;
  GAppInfo* app = G_APP_INFO(info);
  const char* const* types = g_app_info_get_supported_types(app);
  const auto names = [types](const char* type) {
    for (auto t = types; t && *t; ++t)
      if (std::string_view(*t) == type) return true;
    return false;
  };
  if (runs(app, program) && std::all_of(kSchemeTypes.begin(), kSchemeTypes.end(), names)) return app;
  g_object_unref(info);
  return nullptr;
}

std::expected<void, std::string> make_default(GAppInfo* info) {
  std::string failure;
  for (const char* type : kSchemeTypes) {
    GError* error = nullptr;
    if (!g_app_info_set_as_default_for_type(info, type, &error) && failure.empty())
      failure = error && error->message ? error->message : "the default handler was not set";
    if (error) g_error_free(error);
  }
  if (!failure.empty()) return std::unexpected(failure);
  return {};
}

}  // namespace

std::expected<void, std::string> register_schemes(const fs::path& program, const std::string& app_id) {
  const fs::path folder = fs::path(g_get_user_data_dir()) / "applications";
  const auto own = folder / kDesktopFile;
  if (GAppInfo* package = package_entry(program, app_id)) {
    // An entry of our own that an earlier start wrote would outlive the
    // package in the home folder and still name the schemes.
    if (GDesktopAppInfo* written = g_desktop_app_info_new_from_filename(own.c_str())) {
      if (runs(G_APP_INFO(written), program)) {
        std::error_code ec;
        fs::remove(own, ec);
      }
      g_object_unref(written);
    }
    auto made = make_default(package);
    g_object_unref(package);
    return made;
  }

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return std::unexpected("could not create " + folder.string() + ": " + ec.message());
  std::string escaped;
  for (char c : exec_form(program.string())) {
    // A backslash of the Exec quoting is itself escaped in a desktop file.
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  // TryExec: once the program is gone, the desktop no longer counts the entry.
  const std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Velmora\n"
      "TryExec=" + string_value(program.string()) + "\n"
      "Exec=" + escaped + " %u\n"
      "Icon=" + app_id + "\n"
      "Terminal=false\n"
      "NoDisplay=true\n"
      "MimeType=x-scheme-handler/tovrin;x-scheme-handler/qorva;\n";
  if (auto written = common::write_file_atomic(own, entry, common::Privacy::Shared); !written)
    return std::unexpected(written.error().message);
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(own.c_str());
  if (!info) return std::unexpected("the desktop entry " + own.string() + " does not read back");
  auto made = make_default(G_APP_INFO(info));
  g_object_unref(info);
  return made;
}

}  // namespace tovrin::desktop::shell
