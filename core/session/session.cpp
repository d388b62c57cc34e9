/*
 * Keeps one token in memory in step with a vault that others may change. Calls are answered from
 * memory first and fall back on a throttled vault read; signing out or a refusal retires the
 * token, which bars that fallback from bringing it back. Separate mutexes guard the held token,
 * the time of the last read and the retired set. No two are held together, and vault calls run
 * outside them.
 */
#include "core/session/session.hpp"

namespace tovrin::core::session {
namespace {

std::optional<std::string> non_empty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

Session::Session(std::shared_ptr<ports::TokenVault> vault, std::chrono::steady_clock::duration throttle,
                 std::shared_ptr<const ports::Clock> clock)
    : vault_(std::move(vault)), throttle_(throttle), clock_(std::move(clock)) {}

std::optional<std::string> Session::memory() const {
  std::lock_guard lock(token_lock_);
  return non_empty(token_);
}

std::optional<std::string> Session::token() {
  if (auto held = memory()) return held;
  {
    std::lock_guard lock(read_lock_);
    const auto now = clock_->now();
    if (last_read_) {
      // A clock reading not later than the last counts as no time passed. With a throttle of 5 s
      // and a read at 10 s, a call at 12 s gets none and one at 15 s reads again.
      auto elapsed = now > *last_read_ ? now - *last_read_ : std::chrono::steady_clock::duration::zero();
      if (elapsed < throttle_) return std::nullopt;
    }
    // Recorded before the read, so callers during the read are throttled too.
    last_read_ = now;
  }
  auto loaded = non_empty(vault_->load());
  if (!loaded || is_retired(*loaded)) return std::nullopt;
  std::lock_guard lock(token_lock_);
  token_ = *loaded;
  return loaded;
}

bool Session::store(std::string token) {
  // The token is held below even when the save fails, so the sign-in still works for this run.
  const bool kept = vault_->save(token);
  std::lock_guard lock(token_lock_);
  token_ = std::move(token);
  return kept;
}

void Session::retire(std::string token) {
  std::lock_guard lock(retired_lock_);
  retired_.insert(std::move(token));
}

bool Session::is_retired(const std::string& token) const {
  std::lock_guard lock(retired_lock_);
  return retired_.contains(token);
}

void Session::clear_vault_if_holds(const std::string& token) {
  auto loaded = vault_->load();
  // Compared first, so a different token that another program saved is left in place.
  if (loaded && *loaded == token) vault_->clear();
}

void Session::clear() {
  std::optional<std::string> held;
  {
    std::lock_guard lock(token_lock_);
    // Taking the token out under the lock means that of two clears at once only one goes on to the
    // vault.
    held = non_empty(std::exchange(token_, std::nullopt));
  }
  if (!held) return;
  clear_vault_if_holds(*held);
  retire(std::move(*held));
}

std::optional<std::string> Session::expired(const std::string& refused) {
  // Retired before the vault is read: if the vault still has the refused token, the check below
  // must not take it for a newer one.
  retire(refused);
  auto loaded = non_empty(vault_->load());
  if (loaded && !is_retired(*loaded)) {
    std::lock_guard lock(token_lock_);
    token_ = *loaded;
    return loaded;
  }
  {
    std::lock_guard lock(token_lock_);
    token_.reset();
  }
  clear_vault_if_holds(refused);
  return std::nullopt;
}

// Leaves last_read_ unset, so if the vault was empty the first token() call may read it again at
// once.
void Session::restore() {
  auto loaded = non_empty(vault_->load());
  std::lock_guard lock(token_lock_);
  token_ = std::move(loaded);
}

}  // namespace tovrin::core::session
