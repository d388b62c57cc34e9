#include "desktop/shell/dialog.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>

#include <algorithm>
#include <memory>
#include <utility>

#include "common/log.hpp"
#include "desktop/shell/app.hpp"
#include "desktop/shell/file_fields.hpp"
#include "desktop/shell/toolkit_language.hpp"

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
// font), past a 1024 by 680 screen, and at the screen's top left. Once
// shown, its window is held to nine tenths of the work area of its parent's
// monitor, over the middle of its parent as far as the work area lets it,
// with the frame a window manager puts around it (a title bar, borders): a
// window manager puts the frame's top left corner where the window is moved
// to. It is placed again once the window manager says how wide that frame
// is, which it may say only after the window is shown.
void fit_chooser(GtkWindow* chooser, GtkWindow* parent) {
  GdkDisplay* display = gdk_display_get_default();
  GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(chooser));
  if (!display || !own) return;
  GdkWindow* at = parent ? gtk_widget_get_window(GTK_WIDGET(parent)) : nullptr;
  GdkMonitor* monitor = at ? gdk_display_get_monitor_at_window(display, at) : gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  int width = 0, height = 0;
  gtk_window_get_size(chooser, &width, &height);
  GdkRectangle frame{0, 0, width, height};
  gdk_window_get_frame_extents(own, &frame);
  const int frame_width = std::max(0, frame.width - width), frame_height = std::max(0, frame.height - height);
  GdkGeometry hints{};
  hints.max_width = std::max(1, area.width * 9 / 10 - frame_width);
  hints.max_height = std::max(1, area.height * 9 / 10 - frame_height);
  // Later resizes of its own (a changed font, a shown preview) keep to it too.
  gtk_window_set_geometry_hints(chooser, nullptr, &hints, GDK_HINT_MAX_SIZE);
  width = std::min(width, hints.max_width) + frame_width;
  height = std::min(height, hints.max_height) + frame_height;
  gtk_window_resize(chooser, width - frame_width, height - frame_height);
  GdkRectangle over = area;
  if (at) gdk_window_get_frame_extents(at, &over);
  const int x = std::clamp(over.x + (over.width - width) / 2, area.x, std::max(area.x, area.x + area.width - width));
  const int y = std::clamp(over.y + (over.height - height) / 2, area.y, std::max(area.y, area.y + area.height - height));
  gtk_window_move(chooser, x, y);
}

gboolean on_chooser_property(GtkWidget* chooser, GdkEventProperty* event, gpointer) {
  if (event->atom == gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"))
    fit_chooser(GTK_WINDOW(chooser), gtk_window_get_transient_for(GTK_WINDOW(chooser)));
  return FALSE;
}

// The chooser shown over the parent, fitted as above. A chooser of the
// desktop portal has no window here and is left alone.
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
  GdkWindow* own = chooser ? gtk_widget_get_window(GTK_WIDGET(chooser)) : nullptr;
  if (!own) return G_SOURCE_REMOVE;
  // Heard before the frame is read, so that a frame given meanwhile is not missed.
  if (!g_object_get_data(G_OBJECT(chooser), "tovrin-fitted")) {
    g_object_set_data(G_OBJECT(chooser), "tovrin-fitted", chooser);
    gdk_window_set_events(own, static_cast<GdkEventMask>(gdk_window_get_events(own) | GDK_PROPERTY_CHANGE_MASK));
    g_signal_connect(chooser, "property-notify-event", G_CALLBACK(on_chooser_property), nullptr);
  }
  fit_chooser(chooser, parent);
  return G_SOURCE_REMOVE;
}

// Shows the chooser over its parent, fitted as above, until it closes.
gint run_fitted(GtkFileChooserNative* dialog, GtkWindow* parent) {
  g_idle_add(fit_on_screen, parent);
  return gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog));
}

const char* or_null(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The chooser of a page's file field while it is open: the request it
// answers, and GTK's words in the page's language until it closes, however
// its close and other dialogs' interleave. It is modal over its window; a
// request while one is open is refused.
struct FieldChooser {
  WebKitFileChooserRequest* request = nullptr;
  std::unique_ptr<ToolkitLanguage> language;
};
FieldChooser* g_field_chooser = nullptr;

void on_field_chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<FieldChooser> open(static_cast<FieldChooser*>(data));
  g_field_chooser = nullptr;
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(dialog));
    for (GSList* f = files; f; f = f->next) {
      if (auto path = local_path(G_FILE(f->data))) paths.push_back(path->string());
      g_object_unref(f->data);
    }
    g_slist_free(files);
  }
  if (paths.empty()) {
    webkit_file_chooser_request_cancel(open->request);
  } else {
    std::vector<const gchar*> list;
    for (const auto& path : paths) list.push_back(path.c_str());
    list.push_back(nullptr);
    webkit_file_chooser_request_select_files(open->request, list.data());
  }
  common::log::info("tovrin_launcher::dialog", "a page's file chooser closed",
                    {{"code", paths.empty() ? "cancelled" : "picked"}, {"files", std::to_string(paths.size())}});
  g_object_unref(open->request);
  g_object_unref(dialog);
}

gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer data) {
  if (g_field_chooser) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  const auto& texts_for = *static_cast<FieldTexts*>(data);
  FileField field;
  field.several = webkit_file_chooser_request_get_select_multiple(request) == TRUE;
  if (const gchar* const* types = webkit_file_chooser_request_get_mime_types(request))
    for (; *types; ++types) field.types.emplace_back(*types);
  auto texts = texts_for ? texts_for(field) : std::nullopt;
  if (!texts) texts.emplace();

  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWindow* parent = gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
  auto* open = new FieldChooser{WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request)),
                                std::make_unique<ToolkitLanguage>(texts->dialog.language)};
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(or_null(texts->dialog.title), parent, GTK_FILE_CHOOSER_ACTION_OPEN,
                                  or_null(texts->dialog.accept), or_null(texts->dialog.cancel));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, field.several);
  if (!field.types.empty()) {
    GtkFileFilter* filter = gtk_file_filter_new();
    if (!texts->filter.empty()) gtk_file_filter_set_name(filter, texts->filter.c_str());
    for (const auto& type : field.types) gtk_file_filter_add_mime_type(filter, type.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
  if (const gchar* const* chosen = webkit_file_chooser_request_get_selected_files(request); chosen && *chosen)
    gtk_file_chooser_select_filename(chooser, *chosen);
  g_signal_connect(dialog, "response", G_CALLBACK(on_field_chosen), open);
  g_field_chooser = open;
  g_idle_add(fit_on_screen, parent);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return TRUE;
}

}  // namespace

void answer_file_fields(WebKitWebView* view, FieldTexts texts) {
  g_signal_connect_data(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), new FieldTexts(std::move(texts)),
                        [](gpointer data, GClosure*) { delete static_cast<FieldTexts*>(data); }, GConnectFlags{});
}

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
