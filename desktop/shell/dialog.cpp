#include "desktop/shell/dialog.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>

#include <algorithm>
#include <memory>
#include <utility>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "desktop/shell/app.hpp"
#include "desktop/shell/embedded_script.hpp"
#include "desktop/shell/file_fields.hpp"
#include "desktop/shell/toolkit_language.hpp"

namespace tovrin::desktop::shell {
namespace {

GtkWindow* main_window() {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWindow* main = nullptr;
  for (GList* l = toplevels; l && !main; l = l->next) {
    auto* w = GTK_WINDOW(l->data);
    const char* role = gtk_window_get_role(w);
    if (role && std::string_view(role) == "main") main = w;
  }
  g_list_free(toplevels);
  return main;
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
// request while one is open, or while its field's accept attribute is read,
// is refused.
struct FieldChooser {
  WebKitFileChooserRequest* request = nullptr;
  FieldTexts texts;
  std::unique_ptr<ToolkitLanguage> language;
};
FieldChooser* g_field_chooser = nullptr;

// The world of the script that keeps the file field last clicked
// (field_script.js), which the pages' own scripts do not reach.
constexpr const char* kFieldWorld = "tovrin-file-fields";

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

// What the field asks for: as the page's script kept it when it names the
// field of this request (one file or several alike, every MIME type the
// engine read among its own), else the engine's MIME types alone.
FileField field_of(WebKitFileChooserRequest* request, std::string_view kept) {
  const bool several = webkit_file_chooser_request_get_select_multiple(request) == TRUE;
  std::string types;
  if (const gchar* const* type = webkit_file_chooser_request_get_mime_types(request))
    for (; *type; ++type) types.append(types.empty() ? "" : ",").append(*type);
  FileField engine = accepting(types, several);
  if (kept.empty() || (kept.front() == '1') != several) return engine;
  FileField page = accepting(kept.substr(1), several);
  const bool same = std::ranges::all_of(engine.types, [&page](const std::string& type) {
    return std::ranges::find(page.types, type) != page.types.end();
  });
  return same ? page : engine;
}

void show_field_chooser(WebKitWebView* view, FieldChooser* open, const FileField& field) {
  auto texts = open->texts ? open->texts(field) : std::nullopt;
  if (!texts) texts.emplace();
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWindow* parent = gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
  open->language = std::make_unique<ToolkitLanguage>(texts->dialog.language);
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(or_null(texts->dialog.title), parent, GTK_FILE_CHOOSER_ACTION_OPEN,
                                  or_null(texts->dialog.accept), or_null(texts->dialog.cancel));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, field.several);
  if (GtkFileFilter* filter = field_filter(field)) {
    if (!texts->filter.empty()) gtk_file_filter_set_name(filter, texts->filter.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
  if (const gchar* const* chosen = webkit_file_chooser_request_get_selected_files(open->request); chosen && *chosen)
    gtk_file_chooser_select_filename(chooser, *chosen);
  g_signal_connect(dialog, "response", G_CALLBACK(on_field_chosen), open);
  g_idle_add(fit_on_screen, parent);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void on_field_read(GObject* source, GAsyncResult* result, gpointer data) {
  auto* view = WEBKIT_WEB_VIEW(source);
  auto* open = static_cast<FieldChooser*>(data);
  std::string kept;
  // No answer (a page without the script, one that went meanwhile): the
  // engine's types alone.
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(view, result, nullptr)) {
    if (jsc_value_is_string(value)) {
      gchar* text = jsc_value_to_string(value);
      kept = text;
      g_free(text);
    }
    g_object_unref(value);
  }
  show_field_chooser(view, open, field_of(open->request, kept));
}

gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer data) {
  if (g_field_chooser) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  g_field_chooser = new FieldChooser{WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request)),
                                     *static_cast<FieldTexts*>(data), nullptr};
  // The page's click that asked for the chooser came before this request,
  // and so its field is kept by the time the script is run.
  static constexpr char kTake[] = "takeFileField()";
  webkit_web_view_evaluate_javascript(view, kTake, -1, kFieldWorld, nullptr, nullptr, on_field_read, g_field_chooser);
  return TRUE;
}

}  // namespace

bool FileField::any_file() const {
  return (types.empty() && extensions.empty()) || std::ranges::find(types, "*/*") != types.end();
}

FileField accepting(std::string_view accept, bool several) {
  // HTTP's token characters, which MIME types are made of.
  constexpr auto token = [](std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || std::string_view("!#$%&'*+-.^_`|~").contains(c);
    });
  };
  constexpr auto add = [](std::vector<std::string>& to, std::string item) {
    if (std::ranges::find(to, item) == to.end()) to.push_back(std::move(item));
  };
  FileField field{several, {}, {}};
  for (std::size_t end = 0; !accept.empty(); accept.remove_prefix(std::min(end + 1, accept.size()))) {
    end = std::min(accept.find(','), accept.size());
    std::string item = common::ascii_lower(common::ascii_trim(accept.substr(0, end), " \t\n\f\r"));
    if (item.size() > 1 && item.starts_with('.')) {
      add(field.extensions, std::move(item));
      continue;
    }
    const std::size_t slash = item.find('/');
    if (slash == std::string::npos) continue;
    const std::string_view type = std::string_view(item).substr(0, slash);
    const std::string_view subtype = std::string_view(item).substr(slash + 1);
    // "*" stands only for a whole subtype ("image/*") or for any file ("*/*").
    if (token(type) && token(subtype) && (type != "*" || subtype == "*")) add(field.types, std::move(item));
  }
  return field;
}

std::string extension_pattern(std::string_view extension) {
  std::string pattern = "*";
  for (char c : extension) {
    const char upper = common::ascii_upper(c), lower = common::ascii_lower(c);
    if (upper != lower)
      pattern.append({'[', lower, upper, ']'});
    else if (std::string_view("*?[\\").contains(c))
      pattern.append({'\\', c});
    else
      pattern.push_back(c);
  }
  return pattern;
}

GtkFileFilter* field_filter(const FileField& field) {
  if (field.any_file()) return nullptr;
  GtkFileFilter* filter = gtk_file_filter_new();
  for (const auto& type : field.types) gtk_file_filter_add_mime_type(filter, type.c_str());
  for (const auto& extension : field.extensions) gtk_file_filter_add_pattern(filter, extension_pattern(extension).c_str());
  return filter;
}

void answer_file_fields(WebKitWebView* view, FieldTexts texts) {
  WebKitUserScript* script =
      webkit_user_script_new_for_world(kFieldScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kFieldWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
  webkit_user_script_unref(script);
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
