#include "desktop/shell/window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <boost/url/parse.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/log.hpp"
#include "common/try.hpp"
#include "core/web/nav.hpp"
#include "core/web/page_bridge.hpp"
#include "desktop/shell/app.hpp"
#include "desktop/shell/arrival.hpp"
#include "desktop/shell/embedded_script.hpp"
#include "desktop/shell/file_fields.hpp"
#include "desktop/shell/grab_display.hpp"
#include "desktop/shell/main_view.hpp"

namespace tovrin::desktop::shell {
namespace {

namespace bridge = core::web::page_bridge;
constexpr std::string_view kTarget = "tovrin_launcher";
// A first page that does not come in time still gets its window.
constexpr guint kShowAnywaySeconds = 10;

struct Window {
  MainWindow settings;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
};

// Main thread only; null once the window is gone.
Window* g_main = nullptr;
std::atomic<bool> g_open{false};

std::string uri_of(WebKitPolicyDecision* decision) {
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri ? uri : "";
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto uri = uri_of(decision);
    if (core::nav::is_internal(uri, w->settings.base_url)) {
      webkit_policy_decision_use(decision);
    } else {
      w->settings.open_outside(uri);
      webkit_policy_decision_ignore(decision);
    }
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    auto uri = uri_of(decision);
    if (!core::nav::is_internal(uri, w->settings.base_url)) w->settings.open_outside(uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Dropped files go to the program, not to the view (which would open them).
void on_drag_data_received(GtkWidget* view, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                           guint time, gpointer user) {
  auto* w = static_cast<Window*>(user);
  if (!w->settings.files_dropped) return;
  gchar** uris = gtk_selection_data_get_uris(data);
  if (!uris) return;
  std::vector<std::filesystem::path> files;
  for (gchar** uri = uris; *uri; ++uri) {
    gchar* host = nullptr;
    gchar* file = g_filename_from_uri(*uri, &host, nullptr);
    const bool local = file && (!host || !*host || std::string_view(host) == "localhost");
    if (local) files.emplace_back(file);
    g_free(file);
    g_free(host);
  }
  g_strfreev(uris);
  g_signal_stop_emission_by_name(view, "drag-data-received");
  gtk_drag_finish(context, !files.empty(), FALSE, time);
  if (!files.empty()) w->settings.files_dropped(std::move(files));
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || !core::nav::is_internal(uri, w->settings.base_url)) return;
  auto parsed = boost::urls::parse_absolute_uri(uri);
  if (!parsed || parsed->encoded_path().starts_with("/__boot")) return;
  if (w->settings.page_loaded) w->settings.page_loaded();
}

void start_dragging(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(GTK_WINDOW(window), 1, x, y, GDK_CURRENT_TIME);
}

void toggle_maximize(GtkWindow* window) {
  if (gtk_window_is_maximized(window))
    gtk_window_unmaximize(window);
  else
    gtk_window_maximize(window);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* w = static_cast<Window*>(data);
  // Only while this window shows this run's page server, whatever sent it.
  const char* current = webkit_web_view_get_uri(w->view);
  if (!current || !core::nav::is_internal(current, w->settings.base_url)) {
    webkit_script_message_reply_return_error_message(reply, "refused");
    return TRUE;
  }
  gchar* json = jsc_value_to_json(value, 0);
  auto message = bridge::parse_message(json ? json : "");
  g_free(json);
  if (!message || !bridge::allowed(bridge::Window::Main, message->command)) {
    webkit_script_message_reply_return_error_message(reply, "refused");
    return TRUE;
  }
  JSCContext* context = jsc_value_get_context(value);
  auto* window = GTK_WINDOW(w->window);
  JSCValue* answer = nullptr;
  switch (message->command) {
    case bridge::Command::Minimize: gtk_window_iconify(window); break;
    case bridge::Command::ToggleMaximize: toggle_maximize(window); break;
    case bridge::Command::Close: gtk_window_close(window); break;
    case bridge::Command::StartDragging: start_dragging(w->window); break;
    case bridge::Command::IsMaximized: answer = jsc_value_new_boolean(context, gtk_window_is_maximized(window)); break;
    case bridge::Command::Emit: break;  // refused above
  }
  if (!answer) answer = jsc_value_new_null(context);
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void on_destroy(GtkWidget*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  g_open = false;
  g_main = nullptr;
  auto destroyed = std::move(w->settings.destroyed);
  delete w;
  if (destroyed) destroyed();
}

std::expected<std::string, std::string> checked(const std::string& url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed) return std::unexpected(parsed.error().message());
  return url;
}

}  // namespace

Sizes sizes_for(int logical_width, int logical_height) {
  return Sizes{std::min(logical_width, 1280), std::min(logical_height, 800), std::min(logical_width, 1024),
               std::min(logical_height, 680)};
}

Sizes screen_area() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return Sizes{};
  // GDK's monitor geometry is already in logical units.
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  if (area.width <= 0 || area.height <= 0) {
    common::log::warn(kTarget, "could not read the screen's size", {{"error", "the screen reports no size"}});
    return Sizes{};
  }
  return sizes_for(area.width, area.height);
}

std::expected<void, std::string> open_main_window(MainWindow settings) {
  auto first = TRY(checked(settings.first_url));
  auto* w = new Window{std::move(settings)};

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  const std::string handler(bridge::kHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
  g_signal_connect(content, ("script-message-with-reply-received::" + handler).c_str(), G_CALLBACK(on_message), w);

  w->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                         content, nullptr));
  g_object_unref(context);
  g_object_unref(content);
  const GdkRGBA background{15 / 255.0, 20 / 255.0, 26 / 255.0, 1.0};
  webkit_web_view_set_background_color(w->view, &background);
  g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy), w);
  g_signal_connect(w->view, "create", G_CALLBACK(on_create), w);
  g_signal_connect(w->view, "load-changed", G_CALLBACK(on_load_changed), w);
  g_signal_connect(w->view, "drag-data-received", G_CALLBACK(on_drag_data_received), w);
  answer_file_fields(w->view, w->settings.field_texts);

  w->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(w->window);
  gtk_window_set_title(window, w->settings.title.c_str());
  gtk_window_set_role(window, "main");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_default_size(window, w->settings.sizes.width, w->settings.sizes.height);
  GdkGeometry geometry{};
  geometry.min_width = w->settings.sizes.min_width;
  geometry.min_height = w->settings.sizes.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window { background-color: #0f141a; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(w->window), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  gtk_container_add(GTK_CONTAINER(w->window), arrive_with_first_page(window, w->view, kShowAnywaySeconds));
  g_signal_connect(w->window, "destroy", G_CALLBACK(on_destroy), w);
  if (auto* app = g_application_get_default()) gtk_window_set_application(window, GTK_APPLICATION(app));

  g_main = w;
  g_open = true;
  webkit_web_view_load_uri(w->view, first.c_str());
  // Shown once its first page has come; realized now for the shortcut's display.
  gtk_widget_realize(w->window);
  grab_on_display_of(w->window);
  return {};
}

std::expected<void, std::string> load(const std::string& url) {
  if (!g_open) return std::unexpected(std::string("the launcher window is closed"));
  auto target = TRY(checked(url));
  post([url = std::move(target)] {
    if (g_main) webkit_web_view_load_uri(g_main->view, url.c_str());
  });
  return {};
}

std::expected<void, std::string> navigate(const std::string& url) {
  auto loaded = load(url);
  if (loaded) show();
  return loaded;
}

void show() {
  post([] {
    if (g_main) bring_up(GTK_WINDOW(g_main->window));
  });
}

bool main_window_open() { return g_open; }

WebKitWebView* main_web_view() { return g_main ? g_main->view : nullptr; }

}  // namespace tovrin::desktop::shell
