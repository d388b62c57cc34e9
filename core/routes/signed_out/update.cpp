/*
 * Starts the launcher update and shows how far it is. install either starts the work or joins one
 * already running, then redirects to the address that show serves; show reads the current progress
 * on each request and renders it, or leaves for the return page when the update is idle or has
 * failed. The return path travels along as the next field, so both handlers can send the player
 * back.
 */
#include <algorithm>

#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/matches/view.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/signed_out/pages.hpp"
#include "core/routes/signed_out/pages_routes.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "core/web/request.hpp"
#include "templates/update/updating.hpp"

namespace tovrin::core::routes::signed_out::update {
namespace {

constexpr std::string_view kUpdateTarget = "tovrin_launcher_core::routes::update";

// So that no announced size can overflow the percentage.
__extension__ using Wide = unsigned __int128;

struct NextField {
  std::optional<std::string> next;
};
const http::Fields<NextField> kNext{http::field("next", &NextField::next)};

// Idle and Failed do not count, so a failed update can be started again.
bool under_way(const ports::UpdateProgress& progress) {
  return std::holds_alternative<ports::progress::Downloading>(progress) ||
         std::holds_alternative<ports::progress::Installing>(progress);
}

}  // namespace

http::Response progress_page(std::string_view back) {
  // The path is form-encoded, so a "?" or "&" inside it stays part of the next value.
  return http::Response::redirect("/update?" + http::encode_form({{"next", std::string(back)}}));
}

Task<web::Page> install(AppState& state, http::Request& request) {
  auto form = CO_TRY(http::read_form(request, kNext));
  const std::string back = web::back_or(form.next, "/dashboard");
  // A second post during a running update leads to its progress page without starting another
  // install.
  if (under_way(state.updates->progress())) co_return progress_page(back);
  auto started = state.updates->install();
  // Only a failure to start ends up here. One that happens later is found by show in the progress.
  if (!started) {
    common::log::warn(kUpdateTarget, "launcher update installation failed", {{"error", started.error()}});
    state.flash(web::Flash("launcher-update-failed"));
    co_return http::Response::redirect(back);
  }
  co_return progress_page(back);
}

Task<web::Page> show(AppState& state, http::Request& request) {
  web::Shell shell = web::shell_of(state, request);
  auto query = CO_TRY(http::read_query(request, kNext));
  // Checked again although install did so too, because this address can also be opened directly
  // with any next value.
  const std::string back = web::back_or(query.next, "/dashboard");
  const auto progress = state.updates->progress();
  if (std::holds_alternative<ports::progress::Idle>(progress)) co_return http::Response::redirect(back);
  if (const auto* failed = std::get_if<ports::progress::Failed>(&progress)) {
    const bool no_pkexec = failed->why == ports::progress::Why::NoPkexec;
    // The progress is a local copy, so clearing the failure does not affect what is read here.
    // Clearing keeps a later visit from reporting the same failure again. The frame above has
    // already taken the pending flash, so the one set next stays for the page at back.
    state.updates->clear_failure();
    state.flash(web::Flash(no_pkexec ? "launcher-update-pkexec-missing" : "launcher-update-failed"));
    co_return http::Response::redirect(back);
  }
  UpdatingPage page{std::move(shell), false, false, 0, {}};
  if (auto* downloading = std::get_if<ports::progress::Downloading>(&progress)) {
    // An absent or zero total leaves has_total false and the percentage at 0, which also keeps the
    // division below from dividing by zero.
    page.has_total = downloading->total && *downloading->total != 0;
    if (page.has_total) {
      // Multiplied before dividing, or the integer division would give 0 until the end. With 999
      // of 1000 received the result is 99, rounded down; 1200 of 1000 would be 120 and is capped
      // at 100, which fits the eight-bit field.
      const auto percent = static_cast<Wide>(downloading->received) * 100 / *downloading->total;
      page.percent = static_cast<std::uint8_t>(std::min<Wide>(percent, 100));
    }
    page.received_text = matches::view::size_text(page.shell.l10n(), downloading->received);
  } else {
    // Idle and Failed have returned above, so what is left is the install itself, which has no
    // byte count to show.
    page.installing = true;
  }
  co_return CO_TRY(web::render_page<templates::update::updating>(page));
}

}  // namespace tovrin::core::routes::signed_out::update
