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

std::vector<std::filesystem::path> pick_files(const std::string& title, const std::string& filter_name,
                                              const std::vector<std::string>& patterns) {
  std::vector<std::filesystem::path> out;
  run_on_main([&] {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title.empty() ? nullptr : title.c_str(), main_window(),
                                                               GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), TRUE);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, filter_name.c_str());
    for (const auto& pattern : patterns) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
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

std::optional<std::filesystem::path> ShellFolderDialog::pick_folder() {
  auto folder = shell::pick_folder();
  common::log::info("tovrin_launcher::dialog", "setup.cs2: the folder dialog closed",
                    {{"code", folder ? "picked" : "cancelled"}});
  return folder;
}

}  // namespace tovrin::desktop::shell
