// The desktop's session vault: the token lives in the session file only.
// Once per run, at the first load, a token left in the system credential
// store by earlier releases is moved into the session file and its entry
// deleted.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/credential_store.hpp"

namespace tovrin::desktop {

// The session file, as the vault uses it.
class TokenFile {
 public:
  virtual ~TokenFile() = default;
  virtual std::optional<std::string> load() = 0;
  virtual bool save(const std::string& token) = 0;
  virtual void clear() = 0;
};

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

class SessionVault {
 public:
  // file_user: the channel's file word ("dev", "nightly", "stable"), the user
  // name under "qorva"; id_user: the channel's name in lower case, the user
  // name under "tovrin-launcher".
  SessionVault(std::shared_ptr<TokenFile> file, std::shared_ptr<CredentialStore> store, std::string file_user,
               std::string id_user);

  std::optional<std::string> load();
  bool save(const std::string& token);
  void clear();

  // Lets a test run the move once more.
  static void reset_move_for_tests();

 private:
  std::shared_ptr<TokenFile> file_;
  CredentialEntry entries_[2];
};

}  // namespace tovrin::desktop
