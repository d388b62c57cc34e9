/*
 * Reads and deletes passwords through libsecret's blocking calls, addressing an entry by its
 * service and username attributes. Both operations share one schema and tell three outcomes apart:
 * done, no such entry, or an error text.
 */
#include "desktop/credential_store.hpp"

#include <libsecret/secret.h>

namespace tovrin::desktop {
namespace {

const SecretSchema* schema() {
  // Static because callers get a pointer to it. The flag leaves the schema name out of the match,
  // so entries stored under another schema name are found by their attributes.
  static const SecretSchema generic = [] {
    SecretSchema s{};
    s.name = "org.freedesktop.Secret.Generic";
    s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"username", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &generic;
}

// Takes over the error and frees it after copying its message; the caller must not use it
// afterwards.
StoreError take(GError* error) {
  StoreError out{error && error->message ? error->message : "the credential store failed"};
  if (error) g_error_free(error);
  return out;
}

class SecretService final : public CredentialStore {
 public:
  std::variant<std::string, NoEntry, StoreError> read(const std::string& service, const std::string& user) override {
    GError* error = nullptr;
    gchar* password = secret_password_lookup_sync(schema(), nullptr, &error, "service", service.c_str(), "username",
                                                  user.c_str(), nullptr);
    if (error) return take(error);
    // Null without an error means that nothing matched.
    if (!password) return NoEntry{};
    std::string out(password);
    secret_password_free(password);
    return out;
  }

  std::variant<std::monostate, NoEntry, StoreError> remove(const std::string& service,
                                                           const std::string& user) override {
    GError* error = nullptr;
    gboolean removed = secret_password_clear_sync(schema(), nullptr, &error, "service", service.c_str(), "username",
                                                  user.c_str(), nullptr);
    if (error) return take(error);
    if (!removed) return NoEntry{};
    return std::monostate{};
  }
};

}  // namespace

std::shared_ptr<CredentialStore> secret_service() { return std::make_shared<SecretService>(); }

}  // namespace tovrin::desktop
