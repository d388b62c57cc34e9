// The signed-in player's API token, held in memory over a token vault that
// keeps it across runs. The vault is shared with other programs of the
// service, so it is read again while no token is held (at most once per
// throttle interval), and a token seen refused or signed out in this run is
// never taken back from it.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "core/ports/ports.hpp"

namespace tovrin::core::session {

class Session {
 public:
  Session(std::shared_ptr<ports::TokenVault> vault, std::chrono::steady_clock::duration throttle,
          std::shared_ptr<const ports::Clock> clock = std::make_shared<ports::SystemClock>());

  // The token for a call now; reads the vault when none is held.
  std::optional<std::string> token();
  // The token held in memory; never reads the vault.
  std::optional<std::string> memory() const;
  bool signed_in() const { return memory().has_value(); }
  // Holds a token the sign-in produced; true when the vault kept it.
  bool store(std::string token);
  void retire(std::string token);
  bool is_retired(const std::string& token) const;
  // The service refused this token: a newer one to use, or none.
  std::optional<std::string> expired(const std::string& refused);
  // Signs out locally.
  void clear();
  void clear_vault_if_holds(const std::string& token);
  // Takes the vault's token into memory; once, at start-up.
  void restore();

 private:
  mutable std::mutex token_lock_;
  std::optional<std::string> token_;
  std::shared_ptr<ports::TokenVault> vault_;
  std::mutex read_lock_;
  std::optional<std::chrono::steady_clock::time_point> last_read_;
  mutable std::mutex retired_lock_;
  std::set<std::string, std::less<>> retired_;
  std::chrono::steady_clock::duration throttle_;
  std::shared_ptr<const ports::Clock> clock_;
};

}  // namespace tovrin::core::session
