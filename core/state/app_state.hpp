// The one application state handed to every page handler and layer.
#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "core/config/launcher_config.hpp"

namespace tovrin::contract::client {
class ApiClient;
}
namespace tovrin::i18n {
class Texts;
}

namespace tovrin::core {

namespace detail {
// A value behind its own lock, held for a copy or a swap only.
template <class T, class Mutex = std::mutex>
struct Locked {
  mutable Mutex lock;
  T value{};
};
}  // namespace detail

struct AppState {
  std::shared_ptr<const LauncherConfig> config;
  // The service client; page handlers reach it through web::ask.
  std::shared_ptr<const contract::client::ApiClient> api;
  // The live texts of every language.
  std::shared_ptr<i18n::Texts> texts;
  // The interface language code, one for the whole program.
  std::shared_ptr<detail::Locked<std::string, std::shared_mutex>> locale_slot =
      std::make_shared<detail::Locked<std::string, std::shared_mutex>>();

  std::string locale() const {
    std::shared_lock guard(locale_slot->lock);
    return locale_slot->value.empty() ? std::string("pl") : locale_slot->value;
  }
};

}  // namespace tovrin::core
