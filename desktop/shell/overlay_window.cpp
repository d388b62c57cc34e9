#include "desktop/shell/overlay_window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <boost/url/parse.hpp>

#include "common/try.hpp"
#include "core/web/nav.hpp"
#include "core/web/page_bridge.hpp"
#include "desktop/shell/file_fields.hpp"
#include "desktop/shell/main_view.hpp"

namespace tovrin::desktop::shell {
namespace {

namespace bridge = core::web::page_bridge;

struct Overlay {
  OverlaySettings settings;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
};

// Built once, kept to the end of the program.
Overlay* g_overlay = nullptr;

std::string overlay_uri_of(WebKitPolicyDecision* decision) {
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri ? uri : "";
}

gboolean on_overlay_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* o = static_cast<Overlay*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    if (core::nav::is_internal(overlay_uri_of(decision), o->settings.base_url))
      webkit_policy_decision_use(decision);
    else
      webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

GtkWidget* on_overlay_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void on_overlay_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* o = static_cast<Overlay*>(data);
  if (event == WEBKIT_LOAD_FINISHED && o->settings.page_loaded) o->settings.page_loaded();
}

gboolean on_overlay_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* o = static_cast<Overlay*>(data);
  if (o->settings.close_requested) o->settings.close_requested();
  return TRUE;  // never destroyed
}

// The overlay's pages send only events; the window commands are the main
// window's.
gboolean on_overlay_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* o = static_cast<Overlay*>(data);
  const char* current = webkit_web_view_get_uri(o->view);
  gchar* json = jsc_value_to_json(value, 0);
  auto message = bridge::parse_message(json ? json : "");
  g_free(json);
  if (!current || !core::nav::is_internal(current, o->settings.base_url) || !message ||
      !bridge::allowed(bridge::Window::Overlay, message->command)) {
    webkit_script_message_reply_return_error_message(reply, "refused");
    return TRUE;
  }
  if (o->settings.emit) o->settings.emit(std::string(bridge::event_name(message->event)));
  JSCValue* answer = jsc_value_new_null(jsc_value_get_context(value));
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

std::expected<void, std::string> gone() { return std::unexpected(std::string("the overlay window is gone")); }

Area area_of(GdkMonitor* monitor) {
  GdkRectangle r{};
  gdk_monitor_get_geometry(monitor, &r);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  return Area{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace

std::expected<void, std::string> open_overlay_window(OverlaySettings settings) {
  auto parsed = boost::urls::parse_absolute_uri(settings.first_url);
  if (!parsed) return std::unexpected(parsed.error().message());
  if (g_overlay) return std::unexpected(std::string("the overlay window is already built"));
  auto* o = new Overlay{std::move(settings)};

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string handler(bridge::kHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
  g_signal_connect(content, ("script-message-with-reply-received::" + handler).c_str(), G_CALLBACK(on_overlay_message), o);
  // Beside the main window's view, for the page server's launch cookie.
  if (WebKitWebView* main = main_web_view()) {
    o->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", main, "user-content-manager",
                                           content, nullptr));
  } else {
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    o->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                           content, nullptr));
    g_object_unref(context);
  }
  g_object_unref(content);
  const GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(o->view, &clear);
  g_signal_connect(o->view, "decide-policy", G_CALLBACK(on_overlay_policy), o);
  g_signal_connect(o->view, "create", G_CALLBACK(on_overlay_create), o);
  g_signal_connect(o->view, "load-changed", G_CALLBACK(on_overlay_load_changed), o);
  answer_file_fields(o->view, o->settings.field_texts);

  o->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(o->window);
  gtk_window_set_title(window, o->settings.title.c_str());
  gtk_window_set_role(window, "overlay");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_keep_below(window, FALSE);
  gtk_window_set_keep_above(window, TRUE);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_skip_pager_hint(window, TRUE);
  gtk_window_set_focus_on_map(window, FALSE);
  // Transparent where the compositor allows it.
  GdkScreen* screen = gtk_widget_get_screen(o->window);
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(o->window, rgba);
  gtk_widget_set_app_paintable(o->window, TRUE);
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window { background-color: transparent; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(o->window), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  gtk_container_add(GTK_CONTAINER(o->window), GTK_WIDGET(o->view));
  gtk_widget_show(GTK_WIDGET(o->view));
  g_signal_connect(o->window, "delete-event", G_CALLBACK(on_overlay_delete), o);
  // Not one of the application's windows: closing the main window ends
  // the program whatever this one does.

  g_overlay = o;
  webkit_web_view_load_uri(o->view, o->settings.first_url.c_str());
  return {};
}

bool overlay_exists() { return g_overlay != nullptr; }

std::expected<bool, std::string> overlay_visible() {
  if (!g_overlay) return std::unexpected(std::string("the overlay window is gone"));
  return gtk_widget_get_visible(g_overlay->window) == TRUE;
}

std::expected<void, std::string> show_overlay() {
  if (!g_overlay) return gone();
  gtk_widget_show(g_overlay->window);
  return {};
}

std::expected<void, std::string> focus_overlay() {
  if (!g_overlay) return gone();
  gtk_window_present(GTK_WINDOW(g_overlay->window));
  gtk_widget_grab_focus(GTK_WIDGET(g_overlay->view));
  return {};
}

std::expected<void, std::string> hide_overlay() {
  if (!g_overlay) return gone();
  gtk_widget_hide(g_overlay->window);
  return {};
}

std::expected<void, std::string> place_overlay(Area area) {
  if (!g_overlay) return gone();
  if (area.width <= 0 || area.height <= 0) return std::unexpected(std::string("the monitor has no size"));
  GtkWindow* window = GTK_WINDOW(g_overlay->window);
  const int scale = gtk_widget_get_scale_factor(g_overlay->window);
  const int s = scale > 0 ? scale : 1;
  gtk_window_move(window, area.x / s, area.y / s);
  gtk_widget_set_size_request(g_overlay->window, area.width / s, area.height / s);
  gtk_window_resize(window, area.width / s, area.height / s);
  return {};
}

std::expected<void, std::string> load_overlay(const std::string& url) {
  if (!g_overlay) return gone();
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed) return std::unexpected(parsed.error().message());
  webkit_web_view_load_uri(g_overlay->view, url.c_str());
  return {};
}

std::expected<std::optional<Area>, std::string> monitor_under_pointer() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::unexpected(std::string("no display"));
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return std::unexpected(std::string("no pointer"));
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  const int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle r{};
    gdk_monitor_get_geometry(monitor, &r);
    if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return area_of(monitor);
  }
  return std::optional<Area>();
}

std::expected<std::optional<Area>, std::string> primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::unexpected(std::string("no display"));
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) return std::optional<Area>();
  return area_of(monitor);
}

}  // namespace tovrin::desktop::shell
