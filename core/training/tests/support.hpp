// What the training tests share: the shipped English texts.
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/runtime/runtime.hpp"
#include "core/state/app_state.hpp"
#include "i18n/catalog.hpp"
#include "i18n/locale.hpp"
#include "i18n/localizer.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::training::testing {

inline const i18n::Localizer& english() {
  // Loaded on the first call and shared by all later ones. The catalogue inside the lambda is
  // static too, so it outlives the call that builds the localizer.
  static const std::shared_ptr<const i18n::Localizer> l10n = [] {
    static const i18n::Catalog catalog =
        *i18n::catalog::load_folder(std::filesystem::path(TOVRIN_SOURCE_DIR) / "locales");
    i18n::Locales locales({{"en", "en", "en", i18n::LocaleStatus::Public, std::nullopt, 0}});
    return i18n::Localizer::with_overrides(catalog, locales, "en");
  }();
  return *l10n;
}

// A state whose service client talks to a fake service on loopback.
class ServiceTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the fake service can already give its base URL.
  ServiceTest() {
    state_.api = std::make_shared<const contract::ApiClient>(
        contract::ApiClient::public_client(fake_.base_url(), "1.0.0").value());
  }

  // Lets a plain test body wait for a coroutine and get its result.
  template <class T>
  T run(Task<T> task) {
    return runtime_.run(std::move(task));
  }
  contract::RequestContext signed_in() const {
    contract::RequestContext ctx;
    ctx.token = "token";
    return ctx;
  }
  std::vector<fakes::RecordedRequest> sent() const { return fake_.requests(); }

  // Keep this order: members are destroyed backwards, so the state goes first, then the runtime,
  // and the fake service last.
  fakes::FakeWebService fake_;
  Runtime runtime_{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  AppState state_;
};

}  // namespace tovrin::core::training::testing
