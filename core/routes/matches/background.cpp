#include "core/routes/matches/background.hpp"

#include <chrono>
#include <utility>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/matches.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/runtime/interval.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"

namespace tovrin::core::routes::matches {
namespace {

using core::matches::kTarget;

Task<bool> add_each(const AppState& state, std::vector<std::filesystem::path> files,
                    std::optional<std::uint64_t> player, std::string_view refused_line) {
  bool refused = false;
  for (auto& file : files) {
    auto added = co_await state.matches->add(std::move(file), player);
    if (!added) {
      common::log::warn(kTarget, refused_line, {{"error", added.error().text()}});
      refused = true;
    }
  }
  co_return refused;
}

}  // namespace

Task<void> pick_task(AppState state, std::optional<std::uint64_t> player) {
  auto picker = state.demo_picker;
  auto job = blocking([picker]() -> std::optional<std::vector<std::filesystem::path>> {
    try {
      return picker->pick();
    } catch (const std::exception& e) {
      common::log::error(kTarget, "the file dialog panicked", {{"error", e.what()}});
    } catch (...) {
      common::log::error(kTarget, "the file dialog panicked", {{"error", "unknown failure"}});
    }
    return std::nullopt;
  });
  auto chosen = co_await job;
  const bool refused =
      co_await add_each(state, chosen.value_or(std::vector<std::filesystem::path>{}), player, "a picked file was not taken");
  state.with_pending([](Pending& pending) { pending.picking = false; });
  if (refused) state.flash(web::Flash("flash-error-matches-not-a-demo"));
  co_await state.matches->work();
}

Task<void> download_queued(AppState state) {
  auto token = state.session->token();
  if (!token || !state.downloads) co_return;
  const auto player = co_await signed_in_player(state);
  const web::Lang lang = web::Lang::of(state);
  auto context = web::api_context(lang.code, std::move(token), std::nullopt, state.country);
  co_await state.downloads->work(*state.api, std::move(context), state.matches, player);
}

Task<bool> take_dropped(AppState state, std::vector<std::filesystem::path> files) {
  const auto player = co_await signed_in_player(state);
  if (!player) co_return false;
  const bool refused = co_await add_each(state, std::move(files), player, "a dropped file was not taken");
  if (refused) state.flash(web::Flash("flash-error-matches-not-a-demo"));
  Runtime* runtime = co_await current_runtime();
  read_in_background(*runtime, state);
  co_return true;
}

Task<void> scan_and_read(AppState state) {
  const auto player = co_await signed_in_player(state);
  if (!player) co_return;
  co_await state.matches->scan(player);
  co_await state.matches->work();
}

namespace {

Task<void> scan_forever(AppState state) {
  Interval every(std::chrono::seconds(60), MissedTicks::CatchUp);
  for (;;) {
    co_await every.tick();
    co_await scan_and_read(state);
  }
}

}  // namespace

void keep_scanning(Runtime& runtime, const AppState& state) {
  runtime.spawn(download_queued(state));
  runtime.spawn(scan_forever(state));
}

}  // namespace tovrin::core::routes::matches
