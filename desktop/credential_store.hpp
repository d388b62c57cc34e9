// The system credential store (the freedesktop Secret Service over D-Bus,
// through libsecret), as far as the session vault needs it: read and
// delete an entry named by a service and a user name. The program never
// writes into it.
#pragma once

#include <memory>
#include <string>
#include <variant>

namespace tovrin::desktop {

struct NoEntry {};
struct StoreError {
  std::string text;
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // The password, no such entry, or the store's failure.
  virtual std::variant<std::string, NoEntry, StoreError> read(const std::string& service,
                                                              const std::string& user) = 0;
  // Deleted (or there was none: NoEntry), or the store's failure.
  virtual std::variant<std::monostate, NoEntry, StoreError> remove(const std::string& service,
                                                                   const std::string& user) = 0;
};

// The Secret Service of this session: entries of the generic schema with
// the attributes "service" and "username".
std::shared_ptr<CredentialStore> secret_service();

}  // namespace tovrin::desktop
