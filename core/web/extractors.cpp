/*
 * Gathers what a page handler needs before its own work. WebSession::from checks the token and
 * asks the service for the player; PlayerPage and SetupPage build on that result, while shell_of
 * does without a player. PlayerPage::of then fills the shell step by step from the shared state,
 * reusing the session's request context for the notices. Pending items such as the flash are taken
 * out of the state as the shell is built, so building a shell has a side effect.
 */
#include "core/web/extractors.hpp"

#include "core/caches/notice_cache.hpp"
#include "core/ports/play_target.hpp"
#include "core/ports/ports.hpp"
#include "core/session/session.hpp"
#include "core/state/app_state.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::web {
namespace {

bool is_redraw(const http::Request& request) { return request.headers.contains("x-showcase-redraw"); }

std::optional<std::string> available_update(const AppState& state) {
  return state.updates ? state.updates->available() : std::nullopt;
}

}  // namespace

std::string page_path(const http::Request& request) {
  if (request.method == "GET") {
    if (request.target.empty()) return "/";
    return request.target;
  }
  // The address of a form post need not be a page that can be opened, so form_page maps the path
  // to one; an empty path counts as the root.
  std::string_view path = request.path.empty() ? std::string_view("/") : std::string_view(request.path);
  return std::string(form_page(path));
}

Task<std::expected<WebSession, WebError>> WebSession::from(const AppState& state, const http::Request& request) {
  auto token = state.session->token();
  if (!token) co_return std::unexpected(WebError::signed_out());
  const Lang lang = Lang::of(state);
  // The token moves into the context, which is used for this call and then returned, so later
  // calls of the handler carry the same token and request id.
  auto ctx = api_context(lang.code, std::move(token), request_id(request.headers), state.country);
  auto me = co_await ask(state, &contract::ApiClient::me, ctx);
  if (!me) co_return std::unexpected(WebError::from(me.error()));
  co_return WebSession{std::move(*me), std::move(ctx)};
}

Task<std::expected<PlayerPage, WebError>> PlayerPage::from(const AppState& state, const http::Request& request) {
  auto session = CO_TRY(co_await WebSession::from(state, request));
  co_return co_await of(state, request, std::move(session));
}

// Returns a page, not an error: by this point the sign-in is settled, and a failure to read the
// notices is shown inside the page.
Task<PlayerPage> PlayerPage::of(const AppState& state, const http::Request& request, WebSession session) {
  Lang lang = Lang::of(state);
  const bool redraw = is_redraw(request);
  // Taking the flash uses it up, so a redraw leaves it for the next ordinary page. The local also
  // has to live through Shell::make, which receives a pointer to it.
  const auto flash = redraw ? std::nullopt : state.take_flash();
  Shell shell = Shell::make(std::move(lang), flash ? &*flash : nullptr, session.me.display_name, page_path(request),
                            state.config->version, available_update(state));
  shell.play_available = state.game && state.game->available();

  auto notices = co_await state.notices->get(*state.api, session.context);
  if (notices) {
    for (const auto& notice : *notices) shell.notices.push_back(NoticeView::make(shell.l10n(), notice));
  } else {
    // The page is still served without notices; the flag lets it tell a failed read from an empty
    // list.
    shell.notices_failed = true;
  }
  shell.show_tickets(state.ticket_badge->value());

  if (state.game_server && state.setup) shell.status = GameStatus::make(state, shell.l10n(), state.setup->load());
  // Decides both the launch label and the wording of the launch question below, so the two agree.
  // Without a game server it is false.
  const bool command = state.game_server && state.game_server->launch_kind() == server::LaunchKind::ConnectCommand;
  shell.launch_label = shell.l10n().t(command ? "game-launch-command" : "game-launch");
  if (!redraw) {
    if (auto target = state.take_launch_ask()) shell.launch_ask = LaunchAsk::make(*target, command, shell.l10n());
  }
  // The session is taken apart last, because the notices call above still uses its context.
  co_return PlayerPage{std::move(session.me), std::move(session.context), std::move(shell)};
}

Task<std::expected<SetupPage, WebError>> SetupPage::from(const AppState& state, const http::Request& request) {
  auto session = CO_TRY(co_await WebSession::from(state, request));
  Lang lang = Lang::of(state);
  const auto flash = state.take_flash();
  Shell shell = Shell::make(std::move(lang), flash ? &*flash : nullptr, session.me.display_name, page_path(request),
                            state.config->version, available_update(state));
  co_return SetupPage{std::move(session.me), std::move(session.context), std::move(shell)};
}

Shell shell_of(const AppState& state, const http::Request& request) {
  Lang lang = Lang::of(state);
  const auto flash = state.take_flash();
  Shell shell = Shell::make(std::move(lang), flash ? &*flash : nullptr, std::nullopt, page_path(request),
                            state.config->version, available_update(state));
  shell.play_available = state.game && state.game->available();
  return shell;
}

// The fields identify what to play: a set by its id, or an arena by its name with the lineup added
// when there is one. An arena with a lineup gets its own question text.
LaunchAsk LaunchAsk::make(const ports::PlayTarget& target, bool command, const i18n::Localizer& l10n) {
  LaunchAsk ask;
  if (const auto* set = std::get_if<ports::PlaySet>(&target.what)) {
    ask.fields.emplace_back("set", set->id.text());
    ask.text = l10n.t("launch-ask-set");
  } else {
    // A target that is not a set must be an arena; std::get throws for anything else.
    const auto& arena = std::get<ports::PlayArena>(target.what);
    ask.fields.emplace_back("arena", arena.arena);
    if (arena.lineup) ask.fields.emplace_back("lineup", *arena.lineup);
    ask.text = l10n.t(arena.lineup ? "launch-ask-lineup" : "launch-ask-arena");
  }
  if (command) ask.command = l10n.t("launch-ask-command");
  return ask;
}

namespace detail {
void log_template_failure(const TemplateError& error) {
  static common::log::Limited limited;  // once per request while the cause lasts
  limited.error("tovrin_launcher_core::web::page", "template failed to render", {{"error", error.message}});
}
}  // namespace detail

}  // namespace tovrin::core::web
