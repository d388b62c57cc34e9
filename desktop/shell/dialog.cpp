#include "desktop/shell/dialog.hpp"

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <algorithm>

#include "common/log.hpp"
#include "desktop/shell/app.hpp"

namespace tovrin::desktop::shell {
namespace {

GtkWindow* main_window() {
  for (GList* l = gtk_window_list_toplevels(); l; l = l->next) {
    auto* w = GTK_WINDOW(l->data);
    const char* role = gtk_window_get_role(w);
    if (role && std::string_view(role) == "main") return w;
  }
  return nullptr;
}

std::optional<std::filesystem::path> local_path(GFile* file) {
  if (!file) return std::nullopt;
  // A file of a remote place (sftp:, smb:, ...) has no local path.
  gchar* path = g_file_get_path(file);
  if (!path) return std::nullopt;
  std::filesystem::path out(path);
  g_free(path);
  return out;
}

// Nothing keeps a window on the screen without a window manager: GTK's
// own file chooser opens at its default size (1096 by 822 with the default
// font), past a 1024 by 680 screen. Once shown, its window is held to nine
// tenths of the work area of the main window's monitor, in its middle. A
// chooser of the desktop portal has no window here and is left alone.
gboolean fit_on_screen(gpointer data) {
  auto* parent = static_cast<GtkWindow*>(data);
  GList* toplevels = gtk_window_list_toplevels();
  GtkWindow* chooser = nullptr;
  for (GList* l = toplevels; l; l = l->next) {
    auto* w = GTK_WINDOW(l->data);
    if (GTK_IS_FILE_CHOOSER_DIALOG(w) && gtk_widget_get_visible(GTK_WIDGET(w)) &&
        (!parent || gtk_window_get_transient_for(w) == parent))
      chooser = w;
  }
  g_list_free(toplevels);
  GdkDisplay* display = gdk_display_get_default();
  if (!chooser || !display) return G_SOURCE_REMOVE;
  GdkWindow* at = parent ? gtk_widget_get_window(GTK_WIDGET(parent)) : nullptr;
  GdkMonitor* monitor = at ? gdk_display_get_monitor_at_window(display, at) : gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return G_SOURCE_REMOVE;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  GdkGeometry hints{};
  hints.max_width = area.width * 9 / 10;
  hints.max_height = area.height * 9 / 10;
  // Later resizes of its own (a changed font, a shown preview) keep to it too.
  gtk_window_set_geometry_hints(chooser, nullptr, &hints, GDK_HINT_MAX_SIZE);
  int width = 0, height = 0;
  gtk_window_get_size(chooser, &width, &height);
  width = std::min(width, hints.max_width);
  height = std::min(height, hints.max_height);
  gtk_window_resize(chooser, width, height);
  gtk_window_move(chooser, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
  return G_SOURCE_REMOVE;
}

// Shows the chooser over the main window, fitted as above, until it closes.
gint run_fitted(GtkFileChooserNative* dialog, GtkWindow* parent) {
  g_idle_add(fit_on_screen, parent);
  return gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog));
}

// glibc's count of catalogue changes: raised, gettext forgets the
// translations it looked up, which it keeps by locale and not by LANGUAGE.
extern "C" int _nl_msg_cat_cntr;

// GTK's own words in the page's language while a dialog is built and
// shown: gettext follows LANGUAGE over the locale whatever locales the
// system has, unless the messages locale is C, for which it keeps the
// original texts; C.UTF-8 is always there and lets LANGUAGE hold. Only the
// main thread, which alone runs GTK, takes that locale.
class ToolkitLanguage {
 public:
  explicit ToolkitLanguage(const std::string& language) {
    if (language.empty()) return;
    const char* before = std::getenv("LANGUAGE");
    before_ = before ? before : "";
    ::setenv("LANGUAGE", language.c_str(), 1);
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
      base_ = duplocale(LC_GLOBAL_LOCALE);
      locale_t utf8 = base_ ? newlocale(LC_MESSAGES_MASK, "C.UTF-8", base_) : nullptr;
      if (utf8) {
        base_ = nullptr;  // newlocale took it
        thread_ = utf8;
        previous_ = uselocale(thread_);
      }
    }
    ++_nl_msg_cat_cntr;
    set_ = true;
  }
  ~ToolkitLanguage() {
    if (!set_) return;
    if (thread_) {
      uselocale(previous_);
      freelocale(thread_);
    }
    if (base_) freelocale(base_);
    // Set back, never unset: the entry stays where prepare_dialogs put it.
    ::setenv("LANGUAGE", before_.c_str(), 1);
    ++_nl_msg_cat_cntr;
  }
  ToolkitLanguage(const ToolkitLanguage&) = delete;
  ToolkitLanguage& operator=(const ToolkitLanguage&) = delete;

 private:
  bool set_ = false;
  std::string before_;
  locale_t base_ = nullptr, thread_ = nullptr, previous_ = nullptr;
};

const char* or_null(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

void prepare_dialogs() {
  const char* language = std::getenv("LANGUAGE");
  ::setenv("LANGUAGE", language ? language : "", 0);
}

std::optional<std::filesystem::path> pick_folder(const core::ports::DialogTexts& texts) {
  std::optional<std::filesystem::path> result;
  run_on_main([&] {
    ToolkitLanguage language(texts.language);
    GtkWindow* parent = main_window();
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new(or_null(texts.title), parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                    or_null(texts.accept), or_null(texts.cancel));
    if (run_fitted(dialog, parent) == GTK_RESPONSE_ACCEPT) {
      GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
      result = local_path(file);
      if (file) g_object_unref(file);
    }
    g_object_unref(dialog);
  });
  return result;
}

std::vector<std::filesystem::path> pick_files(const core::ports::DialogTexts& texts, const std::string& filter_name,
                                              const std::vector<std::string>& patterns) {
  std::vector<std::filesystem::path> out;
  run_on_main([&] {
    ToolkitLanguage language(texts.language);
    GtkWindow* parent = main_window();
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new(or_null(texts.title), parent, GTK_FILE_CHOOSER_ACTION_OPEN,
                                    or_null(texts.accept), or_null(texts.cancel));
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), TRUE);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, filter_name.c_str());
    for (const auto& pattern : patterns) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    if (run_fitted(dialog, parent) == GTK_RESPONSE_ACCEPT) {
      GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(dialog));
      for (GSList* f = files; f; f = f->next) {
        if (auto path = local_path(G_FILE(f->data))) out.push_back(std::move(*path));
        g_object_unref(f->data);
      }
      g_slist_free(files);
    }
    g_object_unref(dialog);
  });
  return out;
}

std::optional<std::filesystem::path> download_folder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (!folder || !*folder) return std::nullopt;
  return std::filesystem::path(folder);
}

std::optional<std::filesystem::path> ShellFolderDialog::pick_folder(const core::ports::DialogTexts& texts) {
  auto folder = shell::pick_folder(texts);
  common::log::info("tovrin_launcher::dialog", "setup.cs2: the folder dialog closed",
                    {{"code", folder ? "picked" : "cancelled"}});
  return folder;
}

}  // namespace tovrin::desktop::shell
