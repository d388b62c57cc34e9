// The desktop's session vault: the token lives in the session file only.
// Once per run, at the first load, a token left in the system credential
// store by earlier releases is moved into the session file and its entry
// deleted.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ports/ports.hpp"
#include "desktop/credential_store.hpp"

namespace tovrin::desktop {

// One entry of the credential store.
class CredentialEntry {
 public:
  CredentialEntry(std::shared_ptr<CredentialStore> store, std::string service, std::string user);
  // The password; none when absent or the store fails (which is logged).
  std::optional<std::string> load() const;
  void clear() const;

 private:
  std::shared_ptr<CredentialStore> store_;
  std::string service_;
  std::string user_;
};

class SessionVault final : public core::ports::TokenVault {
 public:
  // file_user: the channel's file word ("dev", "nightly", "stable"), the user
  // name under "qorva"; id_user: the channel's name in lower case, the user
  // name under "tovrin-launcher".
  SessionVault(std::shared_ptr<core::ports::TokenVault> file, std::shared_ptr<CredentialStore> store, std::string file_user,
               std::string id_user);

  std::optional<std::string> load() override;
  bool save(const std::string& token) override;
  void clear() override;

  // Lets a test run the move once more.
  static void reset_move_for_tests();

 private:
  std::shared_ptr<core::ports::TokenVault> file_;
  CredentialEntry entries_[2];
};

}  // namespace tovrin::desktop
