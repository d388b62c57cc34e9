/*
 * Opens the arena editor for a posted form and then sends the browser back to where it came from.
 * The editor is tried first; if it is missing and can be installed, a background task installs it
 * and starts it afterwards. A flag shared through the application state lets one installation run
 * at a time. Since the redirect is the same for each outcome, problems are reported as flash
 * messages.
 */
#include "core/routes/game/editor.hpp"

#include <utility>

#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/runtime.hpp"
#include "core/state/flash.hpp"
#include "core/web/request.hpp"

namespace tovrin::core::routes::game {
namespace {

constexpr std::string_view kEditorTarget = "tovrin_launcher_core::routes::editor";

struct EditorForm {
  std::optional<std::string> next;
  std::optional<std::string> arena;
};
const http::Fields<EditorForm> kEditorForm{http::field("next", &EditorForm::next),
                                           http::field("arena", &EditorForm::arena)};

// A program's start (a fork of this large process) may take a while: on the
// blocking pool, so that it holds no page.
Task<std::expected<void, ports::EditorError>> start_editor(std::shared_ptr<ports::Editor> editor,
                                                          std::optional<std::string> arena) {
  // The closure holds its own copies of the editor pointer and the arena id, so they stay alive on
  // the pool thread.
  co_return co_await blocking([editor, arena] { return arena ? editor->open_arena(*arena) : editor->start(); });
}

// The installation, then the editor; the install flag cleared whatever
// the outcome, also when the task is dropped.
Task<void> install_then_start(AppState state, std::optional<std::string> arena) {
  struct Clear {
    std::shared_ptr<std::atomic<bool>> flag;
    ~Clear() { flag->store(false); }
  } clear{state.editor_installing};
  auto installed = co_await state.editor->install();
  clear.flag->store(false);
  if (!installed) {
    common::log::warn(kEditorTarget, "the arena editor could not be installed", {{"error", installed.error()}});
    state.flash(web::Flash("launcher-editor-install-failed"));
    co_return;
  }
  common::log::info(kEditorTarget, "the arena editor is installed");
  if (!co_await start_editor(state.editor, arena)) state.flash(web::Flash("launcher-editor-failed"));
}

}  // namespace

// Accepts 1 to 64 ASCII letters, digits, hyphens or underscores. Anything else counts as no arena,
// so the editor starts without one and the request does not fail.
std::optional<std::string> arena_id(const std::optional<std::string>& arena) {
  if (!arena || arena->empty() || arena->size() > 64) return std::nullopt;
  for (char c : *arena) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return std::nullopt;
  }
  return arena;
}

Task<web::Page> open_editor(AppState& state, http::Request& request) {
  auto form = CO_TRY(http::read_form(request, kEditorForm));
  auto arena = arena_id(form.arena);
  const std::string back = web::back_or(form.next, "/dashboard");
  // While an installation runs the editor counts as missing without being tried.
  bool missing = state.editor_installing->load();
  if (!missing) {
    auto started = co_await start_editor(state.editor, arena);
    if (!started && started.error() == ports::EditorError::Failed) state.flash(web::Flash("launcher-editor-failed"));
    missing = !started && started.error() == ports::EditorError::Missing;
  }
  if (missing) {
    if (!state.editor->can_install()) {
      state.flash(web::Flash("launcher-editor-missing"));
    } else {
      state.flash(web::Flash("launcher-editor-installing"));
      // exchange sets the flag and returns its old value in one step, so of two simultaneous
      // requests only one sees false and starts the installation.
      if (!state.editor_installing->exchange(true)) {
        Runtime* runtime = co_await current_runtime();
        // The task gets its own copy of the state because it goes on after this request has been
        // answered.
        runtime->spawn(install_then_start(state, std::move(arena)));
      }
    }
  }
  co_return http::Response::redirect(back);
}

}  // namespace tovrin::core::routes::game
