#include "desktop/shell/app.hpp"

#include <gtk/gtk.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace tovrin::desktop::shell {
namespace {

GtkApplication* g_app = nullptr;
Hooks* g_hooks = nullptr;
bool g_setup_done = false;

std::vector<std::string> arguments_of(GApplicationCommandLine* line) {
  int argc = 0;
  gchar** argv = g_application_command_line_get_arguments(line, &argc);
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
  g_strfreev(argv);
  return out;
}

int on_command_line(GApplication* app, GApplicationCommandLine* line, gpointer) {
  auto args = arguments_of(line);
  if (g_setup_done) {
    if (g_hooks->second_start) g_hooks->second_start(std::move(args));
    return 0;
  }
  g_setup_done = true;
  // Before any window: GTK's start-up sets the class from the program name.
  gdk_set_program_class(g_application_get_application_id(app));
  // Found in the icon theme, where the package installs it.
  gtk_window_set_default_icon_name(g_application_get_application_id(app));
  // Keeps the application alive while setup runs and until a window exists.
  g_application_hold(app);
  auto result = g_hooks->setup(std::move(args));
  g_application_release(app);
  if (!result) {
    std::fprintf(stderr, "tovrin-launcher: %s\n", result.error().c_str());
    g_application_command_line_set_exit_status(line, 1);
    g_application_quit(app);
    return 1;
  }
  return 0;
}

gboolean run_posted(gpointer data) {
  auto* fn = static_cast<std::function<void()>*>(data);
  (*fn)();
  delete fn;
  return G_SOURCE_REMOVE;
}

}  // namespace

int run(const std::string& app_id, int argc, char** argv, Hooks hooks) {
  g_hooks = &hooks;
  // The windows' WM_CLASS (name and class) is the application id, as the
  // desktop entry's name and StartupWMClass are: docks and panels then match
  // the window to its entry instead of showing a second one.
  g_set_prgname(app_id.c_str());
  g_app = gtk_application_new(app_id.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
  g_signal_connect(g_app, "command-line", G_CALLBACK(on_command_line), nullptr);
  int status = g_application_run(G_APPLICATION(g_app), argc, argv);
  // Only the first instance ran its setup; a second start just handed over.
  if (g_setup_done && hooks.exit) hooks.exit();
  g_object_unref(g_app);
  g_app = nullptr;
  g_hooks = nullptr;
  return status;
}

void quit() {
  post([] {
    if (g_app) g_application_quit(G_APPLICATION(g_app));
  });
}

void post(std::function<void()> fn) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, &run_posted, new std::function<void()>(std::move(fn)),
                             nullptr);
}

void run_on_main(const std::function<void()>& fn) {
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false;
  post([&] {
    fn();
    std::lock_guard lock(mutex);
    done = true;
    done_cv.notify_one();
  });
  std::unique_lock lock(mutex);
  done_cv.wait(lock, [&] { return done; });
}

}  // namespace tovrin::desktop::shell
