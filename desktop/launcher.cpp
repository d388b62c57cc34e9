#include "desktop/launcher.hpp"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glib.h>

#include "common/log.hpp"
#include "common/try.hpp"
#include "contract/client/api_client.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/state/app_state.hpp"
#include "desktop/data_move.hpp"
#include "desktop/logging.hpp"
#include "desktop/ready_flag.hpp"
#include "desktop/render_helper.hpp"
#include "desktop/shell/app.hpp"
#include "desktop/shell/desktop_entry.hpp"
#include "desktop/shell/key_grab.hpp"
#include "desktop/shell/opener.hpp"
#include "desktop/shell/window.hpp"
#include "desktop/updates/shell_updates.hpp"
#include "desktop/updater_key.hpp"

namespace tovrin::desktop {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTarget = "tovrin_launcher";
constexpr const char* kAppId = "net.tovrin.launcher";
constexpr const char* kProductName = "Velmora";

// What the rest of the program finds once the page server listens.
struct Running {
  core::AppState state;
  std::string base;
  std::shared_ptr<ReadyFlag> ready;
};

struct Program {
  core::LauncherConfig config;
  std::unique_ptr<core::Runtime> runtime;
  std::shared_ptr<updates::ShellUpdates> updates;
  std::optional<Running> running;
  fs::path program_file;
  bool restart = false;
};

Program* g_program = nullptr;

fs::path data_folder() { return fs::path(g_get_user_data_dir()) / kAppId; }

fs::path this_program() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

void open_outside(const std::string& url) {
  auto opened = shell::open_default(url);
  if (!opened)
    common::log::warn(kTarget, "could not open a link in the system browser", {{"error", opened.error()}});
}

std::expected<void, std::string> setup(Program& program, std::vector<std::string> args) {
  // Logging.
  TRY(start_logging(data_folder() / "logs"));
  common::log::info(kTarget, "launcher starting",
                    {{"version", program.config.version}, {"channel", std::string(core::debug_name(program.config.channel))}});

  // Deep-link schemes.
  if (auto registered = shell::register_schemes(program.program_file); !registered)
    common::log::warn(kTarget, "could not register the qorva:// and tovrin:// schemes", {{"error", registered.error()}});

  program.runtime = std::make_unique<core::Runtime>();

  // Self-updates.
  updates::Settings update_settings;
  update_settings.current_version = program.config.version;
  update_settings.public_key = std::string(kUpdaterPublicKey);
  update_settings.program_file = program.program_file;
  update_settings.restart = [&program] {
    program.restart = true;
    shell::quit();
  };
  program.updates = updates::ShellUpdates::start(*program.runtime, program.config.update_url, std::move(update_settings));

  // Data folders.
  const fs::path data = data_folder();
  data_move::Roots roots{data, data, data};
  if (auto old = data_move::old_root(data)) roots = data_move::carry_over(data, *old, data_move::old_launcher_runs());

  // Application state and the page server.
  core::AppState state{std::make_shared<const core::LauncherConfig>(program.config), nullptr};
  auto api = contract::ApiClient::public_client(program.config.api_url, program.config.version);
  if (!api) return std::unexpected("the service client cannot be made: " + api.error().display());
  state.api = std::make_shared<const contract::ApiClient>(std::move(*api));
  auto server = core::bridge::start(*program.runtime, core::routes::build_router(state));
  if (!server) return std::unexpected("the page server did not start: " + server.error().message);

  auto ready = std::make_shared<ReadyFlag>();
  program.running = Running{state, server->base_url, ready};

  // Main window.
  shell::MainWindow window;
  window.title = kProductName;
  window.first_url = server->boot_url;
  window.base_url = server->base_url;
  window.sizes = shell::screen_area();
  window.open_outside = open_outside;
  window.page_loaded = [ready] {
    if (!ready->is_set()) common::log::debug(kTarget, "the launcher window shows its first page");
    ready->set();
  };
  window.destroyed = [] { shell::quit(); };
  TRY(shell::open_main_window(std::move(window)));

  if (!shell::grab_shortcut([] { common::log::debug(kTarget, "the overlay shortcut was pressed"); }))
    common::log::info(kTarget, "the global shortcut is not available");

  for (const auto& link : args) common::log::info(kTarget, "ignored deep link");
  return {};
}

void second_start(std::vector<std::string> args) {
  for (const auto& link : args) common::log::info(kTarget, "ignored deep link");
  if (shell::main_window_open()) shell::show();
}

void on_exit(Program&) {}

}  // namespace

int main_entry(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--render-helper") == 0) run_render_helper();

  Program program;
  program.config = core::LauncherConfig::from_build();
  program.program_file = this_program();
  g_program = &program;
  shell::Hooks hooks;
  hooks.setup = [&program](std::vector<std::string> args) { return setup(program, std::move(args)); };
  hooks.second_start = second_start;
  hooks.exit = [&program] { on_exit(program); };
  // Deep links are handed over as arguments; GTK must not read them as files.
  int status = shell::run(kAppId, argc, argv, std::move(hooks));
  g_program = nullptr;
  if (program.restart && !program.program_file.empty()) {
    char* again[] = {const_cast<char*>(program.program_file.c_str()), nullptr};
    ::execv(program.program_file.c_str(), again);
  }
  return status;
}

}  // namespace tovrin::desktop
