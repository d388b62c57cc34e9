#include "desktop/vault.hpp"

#include <atomic>

#include "common/log.hpp"
#include "common/overloaded.hpp"

namespace tovrin::desktop {
namespace {

constexpr std::string_view kVaultTarget = "tovrin_launcher::vault";
std::atomic<bool> g_move_tried{false};

void warn_unavailable(const StoreError& error) {
  common::log::warn(kVaultTarget, "system credential store unavailable", {{"error", error.text}});
}

}  // namespace

CredentialEntry::CredentialEntry(std::shared_ptr<CredentialStore> store, std::string service, std::string user)
    : store_(std::move(store)), service_(std::move(service)), user_(std::move(user)) {}

std::optional<std::string> CredentialEntry::load() const {
  if (!store_) return std::nullopt;
  return std::visit(common::Overloaded{[](std::string password) -> std::optional<std::string> { return password; },
                               [](NoEntry) -> std::optional<std::string> { return std::nullopt; },
                               [](const StoreError& e) -> std::optional<std::string> {
                                 warn_unavailable(e);
                                 return std::nullopt;
                               }},
                    store_->read(service_, user_));
}

void CredentialEntry::clear() const {
  if (!store_) return;
  auto removed = store_->remove(service_, user_);
  if (auto* error = std::get_if<StoreError>(&removed)) warn_unavailable(*error);
}

SessionVault::SessionVault(std::shared_ptr<core::ports::TokenVault> file, std::shared_ptr<CredentialStore> store,
                           std::string file_user, std::string id_user)
    : file_(std::move(file)),
      entries_{CredentialEntry(store, "qorva", std::move(file_user)),
               CredentialEntry(store, "tovrin-launcher", std::move(id_user))} {}

std::optional<std::string> SessionVault::load() {
  if (g_move_tried.exchange(true)) return file_->load();
  auto result = file_->load();
  for (const auto& entry : entries_) {
    auto token = entry.load();
    if (!token || token->empty()) continue;
    if (result) {
      entry.clear();
      continue;
    }
    // Kept in the store when the file cannot take it; tried again next run.
    if (!file_->save(*token)) return token;
    entry.clear();
    result = std::move(token);
  }
  return result;
}

bool SessionVault::save(const std::string& token) { return file_->save(token); }
void SessionVault::clear() { file_->clear(); }
void SessionVault::reset_move_for_tests() { g_move_tried.store(false); }

}  // namespace tovrin::desktop
