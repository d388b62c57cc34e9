/*
 * Brings a window up in stages around its view's first page. A finished load asks the engine for a
 * snapshot; its arrival covers the view with the picture and presents the window, and a later draw
 * of the view holding more than one colour takes the cover off. A timer stands behind each of the
 * two waits, so neither a slow load nor a page of one colour holds things up for good. All stages
 * share one Arrival per window, which the window's destroy signal deletes, and come_up ends the
 * first wait whoever calls it.
 */
#include "desktop/shell/arrival.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/log.hpp"

namespace tovrin::desktop::shell {
namespace {

constexpr std::string_view kArrivalTarget = "tovrin_launcher";
constexpr const char* kArrivalKey = "tovrin-arrival";

// A source or handler id of 0 means none is pending. Callbacks zero their own id before they go
// on, so that no source is removed twice.
struct Arrival {
  GtkWindow* window = nullptr;
  GtkWidget* cover = nullptr;
  guint seconds = 0;
  // The first page's picture while it covers the view.
  cairo_surface_t* picture = nullptr;
  bool shown = false;
  bool picturing = false;
  // The time-outs that show the window and take the cover off whatever the
  // page shows; the cover's going once the view has drawn the page.
  guint show_anyway = 0, uncover_anyway = 0, uncover = 0;
  WebKitWebView* view = nullptr;
  gulong loaded = 0, drawn = 0;
  GCancellable* cancel = g_cancellable_new();

  // With the window, while its view is still there.
  ~Arrival() {
    // A snapshot still under way holds a pointer to this object; cancelled, its callback returns
    // before it touches that pointer.
    g_cancellable_cancel(cancel);
    g_object_unref(cancel);
    for (guint source : {show_anyway, uncover_anyway, uncover})
      if (source) g_source_remove(source);
    for (gulong handler : {loaded, drawn})
      if (handler) g_signal_handler_disconnect(view, handler);
    if (picture) cairo_surface_destroy(picture);
  }
};

Arrival* arrival_of(GtkWindow* window) { return static_cast<Arrival*>(g_object_get_data(G_OBJECT(window), kArrivalKey)); }

void come_up(Arrival* a) {
  if (a->show_anyway) g_source_remove(a->show_anyway);
  a->show_anyway = 0;
  // From here on a snapshot that comes in late is dropped and a finished load starts none.
  a->shown = true;
  gtk_window_present(a->window);
}

gboolean on_show_anyway(gpointer data) {
  auto* a = static_cast<Arrival*>(data);
  a->show_anyway = 0;
  common::log::info(kArrivalTarget, "the window comes up before its first page is drawn",
                    {{"after", std::to_string(a->seconds) + " s"}});
  come_up(a);
  return G_SOURCE_REMOVE;
}

void uncover(Arrival* a) {
  for (guint* source : {&a->uncover_anyway, &a->uncover}) {
    if (*source) g_source_remove(*source);
    *source = 0;
  }
  if (a->drawn) g_signal_handler_disconnect(a->view, a->drawn);
  a->drawn = 0;
  gtk_widget_hide(a->cover);
  // The image holds its own reference to the surface, so both it and ours must go before the
  // pixels are freed.
  gtk_image_clear(GTK_IMAGE(a->cover));
  if (a->picture) cairo_surface_destroy(a->picture);
  a->picture = nullptr;
}

gboolean on_uncover(gpointer data) {
  auto* a = static_cast<Arrival*>(data);
  a->uncover = 0;
  common::log::debug(kArrivalTarget, "the view drew its first page");
  uncover(a);
  return G_SOURCE_REMOVE;
}

gboolean on_uncover_anyway(gpointer data) {
  auto* a = static_cast<Arrival*>(data);
  a->uncover_anyway = 0;
  uncover(a);
  return G_SOURCE_REMOVE;
}

// Whether the view drew a page, not only its background: what it drew, read
// before the cover is drawn over it, holds more than one colour.
bool drew_a_page(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  cairo_surface_t* image = cairo_surface_map_to_image(target, nullptr);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const cairo_format_t format = cairo_image_surface_get_format(image);
  bool page = false;
  if (data && width > 0 && height > 0 && (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32)) {
    constexpr int kSteps = 64;
    std::uint32_t first = 0;
    for (int i = 0; i < kSteps && !page; ++i)
      for (int j = 0; j < kSteps && !page; ++j) {
        std::uint32_t pixel = 0;
        // The grid reaches both edges: at width 1280, i = 0 gives x = 0, i = 1 gives 20 and i = 63
        // gives 1279. Below 64 pixels some are just read twice.
        const int x = (width - 1) * i / (kSteps - 1), y = (height - 1) * j / (kSteps - 1);
        std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof pixel);
        // Drops the top byte, which is alpha in ARGB32 and undefined in RGB24, so that only colour
        // is compared.
        pixel &= 0xffffffu;
        if (i == 0 && j == 0) first = pixel;
        page = pixel != first;
      }
  }
  cairo_surface_unmap_image(target, image);
  return page;
}

gboolean on_arrival_draw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* a = static_cast<Arrival*>(data);
  // The cover goes from an idle callback, since hiding it and disconnecting this handler would
  // change widgets in the middle of their draw. The id also keeps further draws from queuing a
  // second one.
  if (a->picture && a->shown && !a->uncover && drew_a_page(cr)) a->uncover = g_idle_add(on_uncover, a);
  return FALSE;
}

void on_arrival_picture(GObject* view, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  cairo_surface_t* picture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool gone = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error) g_error_free(error);
  // Must come before data is used: after a cancel the Arrival may already be deleted.
  if (gone) return;
  auto* a = static_cast<Arrival*>(data);
  // The timer or bring_up was faster; a cover now would hide a page already in view.
  if (a->shown) {
    if (picture) cairo_surface_destroy(picture);
    return;
  }
  if (picture) {
    a->picture = picture;
    gtk_image_set_from_surface(GTK_IMAGE(a->cover), picture);
    gtk_widget_show(a->cover);
    // Connected after the view's own drawing, so that the handler reads the finished frame.
    a->drawn = g_signal_connect_after(a->view, "draw", G_CALLBACK(on_arrival_draw), a);
    a->uncover_anyway = g_timeout_add_seconds(a->seconds, on_uncover_anyway, a);
  }
  // Without a picture the window still comes up, only uncovered.
  come_up(a);
}

void on_arrival_load(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* a = static_cast<Arrival*>(data);
  if (event != WEBKIT_LOAD_FINISHED || a->shown || a->picturing) return;
  a->picturing = true;
  webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, a->cancel,
                               on_arrival_picture, a);
}

}  // namespace

GtkWidget* arrive_with_first_page(GtkWindow* window, WebKitWebView* view, guint seconds) {
  auto* a = new Arrival;
  a->window = window;
  a->view = view;
  a->seconds = seconds;
  g_object_set_data(G_OBJECT(window), kArrivalKey, a);
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer data) {
                     // Cleared first, so that a later bring_up finds no Arrival and just presents
                     // the window.
                     g_object_set_data(G_OBJECT(widget), kArrivalKey, nullptr);
                     delete static_cast<Arrival*>(data);
                   }),
                   a);
  GtkWidget* layers = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(layers), GTK_WIDGET(view));
  // A picture of the view's own size, at its top left; with no window of
  // its own, so that the page under it takes the pointer already.
  a->cover = gtk_image_new();
  gtk_widget_set_halign(a->cover, GTK_ALIGN_START);
  gtk_widget_set_valign(a->cover, GTK_ALIGN_START);
  gtk_overlay_add_overlay(GTK_OVERLAY(layers), a->cover);
  gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(layers), a->cover, TRUE);
  a->loaded = g_signal_connect(view, "load-changed", G_CALLBACK(on_arrival_load), a);
  gtk_widget_show(GTK_WIDGET(view));
  gtk_widget_show(layers);
  a->show_anyway = g_timeout_add_seconds(seconds, on_show_anyway, a);
  return layers;
}

void bring_up(GtkWindow* window) {
  if (Arrival* a = arrival_of(window))
    come_up(a);
  else
    gtk_window_present(window);
}

}  // namespace tovrin::desktop::shell
