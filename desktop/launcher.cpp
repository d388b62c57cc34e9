#include "desktop/launcher.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glib.h>

#include "common/line_output.hpp"
#include "common/log.hpp"
#include "common/spawn.hpp"
#include "common/try.hpp"
#include "contract/client/api_client.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/routes/matches/background.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/state/app_state.hpp"
#include "core/session/session_file.hpp"
#include "desktop/credential_store.hpp"
#include "core/ports/ports.hpp"
#include "core/game_art/game_art.hpp"
#include "core/i18n/refresh.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/matches/matches.hpp"
#include "core/server/shutdown.hpp"
#include "core/setup/folder.hpp"
#include "core/showcase/showcase.hpp"
#include "core/web/lang.hpp"
#include "desktop/data_move.hpp"
#include "desktop/deep_links.hpp"
#include "desktop/followers.hpp"
#include "desktop/layer.hpp"
#include "desktop/opener.hpp"
#include "desktop/shell/dialog.hpp"
#include "desktop/vault.hpp"
#include "desktop/logging.hpp"
#include "desktop/ready_flag.hpp"
#include "desktop/render_helper.hpp"
#include "desktop/shell/app.hpp"
#include "desktop/shell/desktop_entry.hpp"
#include "desktop/shell/key_grab.hpp"
#include "desktop/shell/opener.hpp"
#include "desktop/shell/overlay_window.hpp"
#include "desktop/shell/window.hpp"
#include "desktop/updates/shell_updates.hpp"
#include "desktop/updater_key.hpp"
#include "desktop/cs2.hpp"
#include "desktop/game/overlay.hpp"
#include "desktop/game/watch.hpp"
#include "desktop/editor.hpp"
#include "desktop/game_art.hpp"
#include "desktop/matches.hpp"
#include "desktop/support_sources.hpp"
#include "cs2-server-link/paths.hpp"
#include "i18n/localizer.hpp"
#include "desktop/local/local_server.hpp"
#include "desktop/server/desktop_server.hpp"
#include "desktop/server/tokens.hpp"
#include "desktop/setup/file_setup_store.hpp"
#include "i18n/registry_client.hpp"
#include "i18n/texts.hpp"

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
  std::shared_ptr<updates::ShellUpdates> updates;
  std::optional<Running> running;
  std::optional<DeepLinkTarget> links;
  fs::path program_file;
  // Whether the game runs; the overlay follows it.
  std::shared_ptr<game::GameWatchState> game_watch;
  // The in-game overlay, once its window is built.
  std::optional<game::overlay::Started> overlay;
  bool restart = false;
  // Without a window: the page server, the services and the followers only.
  bool headless = false;
  // The render helper's program; empty: this program's own file.
  fs::path render_helper;
  // Without a window: the lines of standard output (the page server's
  // addresses, what it is asked to open), which never wait on their reader.
  std::unique_ptr<common::LineOutput> out;
  // Last, so that it stops before what its tasks use is gone.
  std::unique_ptr<core::Runtime> runtime;
};

Program* g_program = nullptr;

fs::path data_folder() { return fs::path(g_get_user_data_dir()) / kAppId; }

fs::path this_program() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

// The game as the local server's play sees it: a running game client.
class RunningGame final : public local::GameProbe {
 public:
  bool running() override {
    std::lock_guard lock(mutex_);
    return !game::watch::game_pids(list_).empty();
  }

 private:
  std::mutex mutex_;
  game::watch::SystemProcessList list_;
};

// The set-up store, the CS2 finders over one health cell, and the game
// server with the game starter over it.
core::AppState install_game_server(core::AppState state, const core::LauncherConfig& config,
                                std::shared_ptr<setup::FileSetupStore> store, std::shared_ptr<LayerAnswer> layer,
                                std::shared_ptr<core::ports::Opener> opener) {
  auto health = std::make_shared<cs2::HealthCell>(0);
  auto finder = std::make_shared<cs2::InstallFinder>(health);
  auto tokens = std::make_shared<server::ApiTokens>(state.api, config.api_url, state.session);
  server::DesktopServer::Handles handles{store, health, std::make_shared<cs2::InstallFinder>(health), opener,
                                         tokens, std::move(layer), std::make_shared<RunningGame>()};
  auto game_server = std::make_shared<server::DesktopServer>(config, std::move(handles));
  auto game = std::make_shared<core::ports::ServerGame>(game_server, store);
  return std::move(state).with_setup(store, std::move(finder)).with_game_server(game_server).with_game(std::move(game));
}

// The editor's feed: the build's address, checked with the update key.
std::optional<EditorFeed> editor_feed(const core::LauncherConfig& config) {
  if (!config.editor_url || config.editor_url->empty() || kUpdaterPublicKey.empty()) return std::nullopt;
  return EditorFeed{*config.editor_url, std::string(kUpdaterPublicKey)};
}

// The demo picker's texts, once the pages have a language.
std::optional<matches::PickerTexts> dialog_texts(const Program& program) {
  if (!program.running) return std::nullopt;
  const auto& state = program.running->state;
  auto texts = state.texts->current();
  auto localizer = texts->localizer(state.locale());
  if (!localizer) return std::nullopt;
  return matches::PickerTexts{{localizer->t("matches-dialog-title"), localizer->t("matches-dialog-accept"),
                               localizer->t(core::setup::kDialogCancel), localizer->code()},
                              localizer->t("matches-dialog-filter")};
}

// The chooser of a page's file field, in the pages' language: its title
// for one file or several, and its filter's name for what the field takes
// (pictures when it names image types alone).
std::optional<shell::FieldChooserTexts> field_texts(const Program& program, const shell::FileField& field) {
  if (!program.running) return std::nullopt;
  const auto lang = core::web::Lang::of(program.running->state);
  const auto& l10n = lang.l10n();
  const bool pictures = !field.any_file() && field.extensions.empty() &&
                        std::ranges::all_of(field.types, [](const std::string& type) { return type.starts_with("image/"); });
  return shell::FieldChooserTexts{
      {l10n.t(field.several ? "launcher-files-dialog-title-many" : "launcher-files-dialog-title-one"),
       l10n.t("launcher-files-dialog-accept"), l10n.t(core::setup::kDialogCancel), lang.code},
      l10n.t(pictures ? "launcher-files-dialog-pictures" : "launcher-files-dialog-accepted")};
}

void open_outside(core::ports::Opener& opener, const std::string& url) {
  auto opened = opener.open(url);
  if (!opened)
    common::log::warn(kTarget, "could not open a link in the system browser", {{"error", opened.error()}});
}

// The shell's overlay window as the overlay drives it.
class ShellOverlay final : public game::overlay::Window {
 public:
  std::expected<bool, std::string> visible() override { return shell::overlay_visible(); }
  std::expected<void, std::string> show() override { return shell::show_overlay(); }
  std::expected<void, std::string> focus() override { return shell::focus_overlay(); }
  std::expected<void, std::string> hide() override { return shell::hide_overlay(); }
  std::expected<void, std::string> place(shell::Area area) override { return shell::place_overlay(area); }
  std::expected<void, std::string> load(const std::string& url) override { return shell::load_overlay(url); }
  std::expected<std::optional<shell::Area>, std::string> monitor_under_pointer() override {
    return shell::monitor_under_pointer();
  }
  std::expected<std::optional<shell::Area>, std::string> primary_monitor() override { return shell::primary_monitor(); }
};

// "overlay:show-main", from the overlay's pages.
void show_main(Program& program) {
  common::log::debug(kTarget, "the overlay asks for the launcher window");
  if (program.overlay) program.overlay->overlay->hide();
  if (shell::main_window_open()) shell::show();
}

void start_overlay(Program& program, const core::AppState& state, const std::string& base) {
  game::overlay::StartArgs args;
  args.base_url = base;
  args.state = state;
  args.watch = program.game_watch;
  args.runtime = program.runtime.get();
  args.make_window = [&program](const std::string& url, game::overlay::WindowEvents events)
      -> std::expected<std::shared_ptr<game::overlay::Window>, std::string> {
    shell::OverlaySettings settings{"qorva overlay", url, "", std::move(events.page_loaded),
                                    std::move(events.close_requested), std::move(events.emit),
                                    [&program](const shell::FileField& field) { return field_texts(program, field); }};
    settings.base_url = url.substr(0, url.size() - std::string_view("/overlay").size());
    TRY(shell::open_overlay_window(std::move(settings)));
    common::log::debug(kTarget, "the overlay window is made");
    return std::make_shared<ShellOverlay>();
  };
  args.keys = {shell::grab_shortcut, shell::release_shortcut};
  args.detect = [] { return game::display::detect(); };
  args.post = [](std::function<void()> fn) { shell::post(std::move(fn)); };
  args.show_main = [&program] { show_main(program); };
  auto started = game::start(std::move(args));
  if (!started) {
    common::log::warn(kTarget, "the in-game overlay is off", {{"error", started.error()}});
    return;
  }
  program.overlay = std::move(*started);
}

std::expected<void, std::string> set_up(Program& program, std::vector<std::string> args) {
  // Logging.
  TRY(start_logging(data_folder() / "logs"));
  common::log::info(kTarget, "launcher starting",
                    {{"version", program.config.version}, {"channel", std::string(core::debug_name(program.config.channel))}});

  // Deep-link schemes.
  if (!program.headless)
    if (auto registered = shell::register_schemes(program.program_file, kAppId); !registered)
      common::log::warn(kTarget, "could not register the qorva:// and tovrin:// schemes", {{"error", registered.error()}});

  program.runtime = std::make_unique<core::Runtime>(core::Runtime::Options{.end_process_when_overdue = true});

  // The session vault, over the session file of the build's channel; first
  // what killed writers left in the service's folder goes, and a session
  // file an older release left readable by others is made private.
  core::session::sweep_service_folder();
  const auto channel = program.config.channel;
  auto file_vault = std::make_shared<core::session::FileVault>(core::session::FileVault::for_channel(channel));
  file_vault->make_private();
  std::string id_user(core::debug_name(channel));
  for (auto& c : id_user) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::shared_ptr<core::ports::TokenVault> vault = file_vault;
  if (!program.headless)
    vault = std::make_shared<SessionVault>(file_vault, secret_service(), std::string(core::file_word(channel)), id_user);
  auto setup_store = setup::FileSetupStore::for_channel(channel);
  auto layer = LayerAnswer::for_this_computer(setup_store);
  // Without a window nothing opens outside: the address is printed.
  ShellOpener::Launch launch = shell::open_default;
  if (program.headless) {
    program.out = std::make_unique<common::LineOutput>();
    launch = [out = program.out.get()](const std::string& address) -> std::expected<void, std::string> {
      out->print("open " + address);
      return {};
    };
  }
  auto opener = std::make_shared<ShellOpener>(std::move(launch), layer);

  // Self-updates.
  updates::Settings update_settings;
  update_settings.current_version = program.config.version;
  update_settings.public_key = std::string(kUpdaterPublicKey);
  if (!kUpdaterCaFile.empty()) update_settings.ca_file = std::string(kUpdaterCaFile);
  update_settings.program_file = program.program_file;
  // On the blocking pool, before the program file is replaced.
  update_settings.before_install = [&program] {
    if (!program.running) return;
    common::log::info(kTarget, "stopping the game server and the render helper before the update is installed");
    const core::AppState& state = program.running->state;
    program.runtime->run(core::server::shutdown(state.game_server, state.showcase));
  };
  update_settings.restart = [&program] {
    program.restart = true;
    shell::quit();
  };
  program.updates = updates::ShellUpdates::start(*program.runtime, program.config.update_url, std::move(update_settings));

  // Data folders.
  const fs::path data = data_folder();
  data_move::Roots roots{data, data, data};
  if (auto old = data_move::old_root(data)) roots = data_move::carry_over(data, *old, data_move::old_launcher_runs());

  // Whether the game runs, every 2 s from now on.
  auto game_watch = game::GameWatchState::create();
  game::watch::spawn(*program.runtime, game_watch);
  program.game_watch = game_watch;

  // Application state; the stores under the carried-over roots.
  auto created = TRY(core::app::create_state(program.config, vault, opener, program.updates));
  auto download_client =
      core::matches::download::client(core::matches::download::user_agent(program.config.version));
  if (!download_client) return std::unexpected("the downloads' client could not be built: " + download_client.error().text);
  auto downloads = core::matches::download::Downloads::open(roots.matches / "matches" / "downloads",
                                                           std::move(*download_client),
                                                           core::app::replay_resolver(program.config));
  core::AppState state =
      install_game_server(std::move(created), program.config, setup_store, layer, opener)
          .with_folder_dialog(std::make_shared<shell::ShellFolderDialog>())
          .with_game_art(std::make_shared<core::game_art::GameArt>(
              std::make_shared<InstallArt>(std::nullopt, setup_store, game_art::first_detected), roots.game_cache))
          .with_matches(core::app::open_matches(
              std::make_shared<matches::DemoReader>(),
              std::make_shared<matches::SystemFolders>([] { return cs2_assets::detect(); },
                                                       shell::download_folder),
              roots.matches))
          .with_demo_picker(std::make_shared<matches::DialogPicker>(shell::pick_files, [&program] {
            return dialog_texts(program);
          }))
          .with_editor(std::make_shared<LocalEditor>(roots.editor, editor_feed(program.config)))
          .with_showcase(
              core::showcase::Showcase::create(std::make_shared<ProgramHelper>(program.render_helper), game_watch, data))
          .with_downloads(std::move(downloads));

  // What a support bundle takes of this computer.
  {
    std::optional<fs::path> state_path;
    if (setup_store->dir()) state_path = cs2_server_link::paths::state_path(*setup_store->dir(), setup::link_channel(channel));
    auto local = std::dynamic_pointer_cast<const support_sources::LocalSide>(state.game_server);
    state = std::move(state).with_support_sources(std::make_shared<support_sources::DesktopSupport>(
        data_folder() / "logs", std::move(state_path), std::move(local), setup_store));
  }

  // The language registry, at once and every minute; Polish until it answers.
  core::keep_fresh(*program.runtime, state.texts, i18n::registry_fetch(*state.api));
  // The router keeps a reference to the state: it lives in program.running.
  auto ready = std::make_shared<ReadyFlag>();
  program.running = Running{state, "", ready};
  auto server = core::bridge::start(*program.runtime, core::routes::build_router(program.running->state));
  if (!server) return std::unexpected("the page server did not start: " + server.error().message);
  program.running->base = server->base_url;

  if (program.headless) {
    program.out->print(server->base_url);
    program.out->print(server->boot_url);
    ready->set();
    check_cs2(*program.runtime, state, ready);
    follow_session_for_server(*program.runtime, state, ready);
    core::routes::matches::keep_scanning(*program.runtime, state);
    return {};
  }

  // Main window.
  shell::MainWindow window;
  window.title = kProductName;
  window.first_url = server->boot_url;
  window.base_url = server->base_url;
  window.sizes = shell::screen_area();
  window.open_outside = [opener](const std::string& url) { open_outside(*opener, url); };
  window.page_loaded = [ready] {
    if (!ready->is_set()) common::log::debug(kTarget, "the launcher window shows its first page");
    ready->set();
  };
  window.destroyed = [] { shell::quit(); };
  window.files_dropped = [&program](std::vector<fs::path> files) {
    if (!program.running) return;
    matches::take_drop({program.runtime.get(), program.running->state, program.running->base, program.running->ready,
                        shell::navigate},
                       std::move(files));
  };
  window.field_texts = [&program](const shell::FileField& field) { return field_texts(program, field); };
  TRY(shell::open_main_window(std::move(window)));

  core::routes::matches::keep_scanning(*program.runtime, state);
  // The overlay window, and its shortcut while the game runs, once the main
  // window shows its first page (on the main thread, which sets the flag):
  // never while the window is still loading, nor after it closed first.
  ready->when_set([&program, state, base = server->base_url] { start_overlay(program, state, base); });

  follow_editor_sign_in(*program.runtime, state, ready, server->base_url, shell::load);
  check_cs2(*program.runtime, state, ready);
  follow_session_for_server(*program.runtime, state, ready);
  keep_tickets_fresh(*program.runtime, state, ready);

  program.links = DeepLinkTarget{program.runtime.get(), state, server->base_url, ready, shell::navigate};
  for (const auto& link : args) open_deep_link(&*program.links, link);
  return {};
}

void second_start(Program& program, std::vector<std::string> args) {
  for (const auto& link : args) open_deep_link(program.links ? &*program.links : nullptr, link);
  if (shell::main_window_open()) shell::show();
}

// The game server and the render helper stop before the process ends.
void on_exit(Program& program) {
  if (!program.running) return;
  program.running->state.game_server->shutdown();
  program.running->state.showcase->end_helper();
}

// The program's exit status, told to its runtime first: an end past the
// runtime's bound for blocking work ends the process with it.
int ending(Program& program, int status) {
  if (program.runtime) program.runtime->end_with(status);
  return status;
}

// The thread that waits for SIGINT and SIGTERM. Threads that libraries start
// as they load, before main (WebKit's allocator starts one), leave them
// unblocked; one that takes a stop signal hands it on to this thread,
// which blocks it until it waits for it, rather than die of it.
pthread_t g_stop_waiter;

void hand_on_stop(int signal) { ::pthread_kill(g_stop_waiter, signal); }

}  // namespace

int headless_entry(const fs::path& render_helper) {
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  g_stop_waiter = pthread_self();
  struct sigaction hand_on{};
  hand_on.sa_handler = hand_on_stop;
  sigemptyset(&hand_on.sa_mask);
  hand_on.sa_flags = SA_RESTART;
  sigaction(SIGINT, &hand_on, nullptr);
  sigaction(SIGTERM, &hand_on, nullptr);
  Program program;
  program.config = core::LauncherConfig::from_build();
  program.program_file = this_program();
  program.headless = true;
  program.render_helper = render_helper;
  if (auto started = set_up(program, {}); !started) {
    std::fprintf(stderr, "the launcher did not start: %s\n", started.error().c_str());
    return ending(program, 1);
  }
  int signal = 0;
  sigwait(&stop_signals, &signal);
  on_exit(program);
  return ending(program, 0);
}

int main_entry(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--render-helper") == 0) run_render_helper();
  shell::prepare_dialogs();

  Program program;
  program.config = core::LauncherConfig::from_build();
  program.program_file = this_program();
  g_program = &program;
  shell::Hooks hooks;
  hooks.setup = [&program](std::vector<std::string> args) { return set_up(program, std::move(args)); };
  hooks.second_start = [&program](std::vector<std::string> args) { second_start(program, std::move(args)); };
  hooks.exit = [&program] { on_exit(program); };
  // Deep links are handed over as arguments; GTK must not read them as files.
  int status = shell::run(kAppId, argc, argv, std::move(hooks));
  g_program = nullptr;
  if (program.restart && !program.program_file.empty()) {
    const auto failed = common::replace_process(program.program_file.native(), {});
    std::fprintf(stderr, "tovrin-launcher: the updated program did not start: %s\n", failed.message().c_str());
  }
  return ending(program, status);
}

}  // namespace tovrin::desktop
