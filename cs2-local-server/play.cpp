/*
 * Runs one play request as a blocking sequence on the caller's thread, reporting each stage
 * through a callback just before its work starts. Both waits poll the plugin's info over the same
 * Rcon link every 500 ms, timed by the injected Clock. Failures leave as one PlayError, whose kind
 * says whether to read plugin or reason. The target state from before the request is kept, so that
 * is_news can tell an old answer from a new one.
 */
#include "cs2-local-server/play.hpp"

#include <thread>

namespace cs2_local_server::play {
namespace {

namespace plugin = cs2_server_link::plugin;
using plugin::PluginError;
using plugin::SessionState;
using plugin::Target;
using plugin::TargetFailure;
using namespace std::chrono_literals;

std::unexpected<PlayError> refused(Reason r) { return std::unexpected(PlayError{PlayError::Kind::Refused, {}, r}); }
// Reason::Timeout only fills the field here; with Kind::Plugin the cause is in plugin.
std::unexpected<PlayError> failed(PluginError e) {
  return std::unexpected(PlayError{PlayError::Kind::Plugin, std::move(e), Reason::Timeout});
}

// Right after a request, info may still show the previous target. An unchanged state counts only
// once Loading was seen or from the third pass on: if it was Ready before and stays Ready, passes
// 1 and 2 are skipped and pass 3, about a second later, is believed.
bool is_news(const Target& now, const Target& before, bool loading_seen, int pass) {
  if (loading_seen || pass > 2 || now.kind != before.kind) return true;
  return now.kind == Target::Kind::Failed && now.failure != before.failure;
}

}  // namespace

void SystemClock::sleep(std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); }

std::string_view reason_word(Reason r) {
  switch (r) {
    case Reason::TokenRefused: return "token_refused";
    case Reason::PlayNoSession: return "play_no_session";
    case Reason::PlayDenied: return "play_denied";
    case Reason::SessionUpgrade: return "plugin_too_old";
    case Reason::TargetNotFound: return "target_not_found";
    case Reason::TargetNoMap: return "target_no_map";
    case Reason::ApiUnreachable: return "api_unreachable";
    case Reason::Timeout: return "timeout";
  }
  return "timeout";
}

std::expected<void, PlayError> play(cs2_server_link::Rcon& link, std::optional<std::string> token,
                                    const PlayRequest& request, Clock& clock,
                                    const std::function<void(PlayStage)>& stage) {
  if (token) {
    stage(PlayStage::Token);
    auto set = plugin::token_set(link, *token);
    if (!set) {
      // The plugin's own error codes and an overlong command count as a refused token; other
      // errors are passed on unchanged.
      const auto k = set.error().kind;
      if (k == PluginError::Kind::ErrorCode || k == PluginError::Kind::CommandTooLong) return refused(Reason::TokenRefused);
      return failed(set.error());
    }
    stage(PlayStage::Session);
    const auto deadline = clock.now() + 10s;
    for (;;) {
      auto info = plugin::info(link);
      if (!info) return failed(info.error());
      if (info->session == SessionState::Ready) break;
      // Denied and Upgrade do not end this wait early; they only pick the reason once the 10 s are
      // over, so the session can still become Ready.
      if (clock.now() >= deadline) {
        if (info->session == SessionState::Denied) return refused(Reason::PlayDenied);
        if (info->session == SessionState::Upgrade) return refused(Reason::SessionUpgrade);
        return refused(Reason::PlayNoSession);
      }
      clock.sleep(500ms);
    }
  }

  // Must be read before the request is sent, or the new target could be taken for the old one.
  auto first = plugin::info(link);
  if (!first) return failed(first.error());
  const Target previous = first->target;
  stage(PlayStage::Play);
  std::expected<void, PluginError> sent =
      std::holds_alternative<SetRequest>(request)
          ? plugin::play_set(link, std::get<SetRequest>(request).data)
          : plugin::play_arena(link, std::get<ArenaRequest>(request).arena,
                               std::get<ArenaRequest>(request).lineup
                                   ? std::optional<std::string_view>(*std::get<ArenaRequest>(request).lineup)
                                   : std::nullopt);
  if (!sent) {
    if (sent.error().kind == PluginError::Kind::ErrorCode) {
      const auto& code = sent.error().code;
      if (code == "no_session") return refused(Reason::PlayNoSession);
      if (code == "denied") return refused(Reason::PlayDenied);
      if (code == "upgrade") return refused(Reason::SessionUpgrade);
      if (code == "bad_target") return refused(Reason::TargetNotFound);
    }
    return failed(sent.error());
  }

  stage(PlayStage::Target);
  const auto deadline = clock.now() + 60s;
  bool loading_seen = false;
  for (int pass = 1;; ++pass) {
    auto info = plugin::info(link);
    if (!info) return failed(info.error());
    // Unlike in the token wait, these two states end the wait at once.
    if (info->session == SessionState::Denied) return refused(Reason::PlayDenied);
    if (info->session == SessionState::Upgrade) return refused(Reason::SessionUpgrade);
    const Target& t = info->target;
    if (t.kind == Target::Kind::Loading) {
      loading_seen = true;
    } else if (is_news(t, previous, loading_seen, pass)) {
      if (t.kind == Target::Kind::Ready) return {};
      if (t.kind == Target::Kind::Failed) {
        switch (t.failure.kind) {
          case TargetFailure::Kind::NotFound: return refused(Reason::TargetNotFound);
          case TargetFailure::Kind::Unreachable: return refused(Reason::ApiUnreachable);
          case TargetFailure::Kind::NoMap: return refused(Reason::TargetNoMap);
          case TargetFailure::Kind::Denied: return refused(Reason::PlayDenied);
          case TargetFailure::Kind::Other: return failed(PluginError::error_code("failed:" + t.failure.text));
        }
      }
    }
    // Checked after the query, so even a late pass gets its answer judged first.
    if (clock.now() >= deadline) return refused(Reason::Timeout);
    clock.sleep(500ms);
  }
}

}  // namespace cs2_local_server::play
