// What the training tests share: the shipped English texts and a state
// whose service client talks to a fake service.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/app/state.hpp"
#include "core/runtime/runtime.hpp"
#include "core/state/app_state.hpp"
#include "core/tests/english.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training::testing {

using core::testing::english;

// A state whose service client talks to a fake service on loopback.
class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() {
    state_.api = std::make_shared<const contract::ApiClient>(
        contract::ApiClient::public_client(fake_.base_url(), "1.0.0").value());
  }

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

  fakes::FakeWebService fake_;
  Runtime runtime_{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  AppState state_ = app::default_state();
};

}  // namespace tovrin::core::routes::training::testing
