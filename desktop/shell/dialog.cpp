#include "desktop/shell/dialog.hpp"

#include <gtk/gtk.h>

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

}  // namespace

std::optional<std::filesystem::path> pick_folder() {
  std::optional<std::filesystem::path> result;
  run_on_main([&] {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(nullptr, main_window(),
                                                               GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
      result = local_path(file);
      if (file) g_object_unref(file);
    }
    g_object_unref(dialog);
  });
  return result;
}

std::optional<std::filesystem::path> ShellFolderDialog::pick_folder() {
  auto folder = shell::pick_folder();
  common::log::info("tovrin_launcher::dialog", "setup.cs2: the folder dialog closed",
                    {{"code", folder ? "picked" : "cancelled"}});
  return folder;
}

}  // namespace tovrin::desktop::shell
