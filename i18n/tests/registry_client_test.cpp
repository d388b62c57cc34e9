// The registry task against the fake web service: a new answer swaps the
// texts, a failed one keeps them and is logged with the client's error.
#include "i18n/registry_client.hpp"

#include <gtest/gtest.h>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "i18n/tests/test_catalog.hpp"
#include "tests/fakes/fake_web_service.hpp"

namespace {

using namespace tovrin;

TEST(RegistryClient, asks_without_session_and_swaps_on_a_new_answer) {
  fakes::FakeWebService service;
  // The answer must be in place before refresh_once asks for it. It leaves out "fallback", which
  // is optional.
  service.set("GET", "/v1/i18n/locales",
              fakes::FakeResponse::json(
                  200, R"([{"code":"en","native_name":"English","format_locale":"en-GB","status":"public","sort_order":2}])"));
  auto client = contract::client::ApiClient::public_client(service.base_url(), "1.2.3");
  ASSERT_TRUE(client);
  auto texts = std::make_shared<i18n::Texts>(i18n::fixture::small_catalog());
  // A new Texts serves only Polish, so English being admitted later proves that the answer was
  // applied.
  ASSERT_FALSE(texts->current()->locales().admits("en", false));

  texts->refresh_once(i18n::registry_fetch(*client));
  EXPECT_TRUE(texts->current()->locales().admits("en", false));
  auto requests = service.requests();
  // One refresh makes one request; there is no retry inside it.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/v1/i18n/locales");
  // Both lookups must come back empty, which shows that the request carried neither a session nor
  // a language.
  EXPECT_FALSE(requests[0].header("authorization"));
  EXPECT_FALSE(requests[0].header("accept-language"));
}

TEST(RegistryClient, a_failed_answer_keeps_the_texts_and_warns) {
  fakes::FakeWebService service;
  service.set("GET", "/v1/i18n/locales", fakes::FakeResponse::problem(503, "service.unavailable"));
  auto client = contract::client::ApiClient::public_client(service.base_url(), "1.2.3");
  ASSERT_TRUE(client);
  auto texts = std::make_shared<i18n::Texts>(i18n::fixture::small_catalog());
  // Holds the old generation, so that the comparison after the refresh is of object identity: a
  // rebuilt set with equal contents would fail it.
  auto before = texts->current();
  common::log::Capture capture;
  texts->refresh_once(i18n::registry_fetch(*client));
  EXPECT_EQ(texts->current(), before);
  bool warned = false;
  for (const auto& event : capture.events()) {
    // Other events may be captured too, so only the registry warning is examined.
    if (event.message != "reading the language registry failed") continue;
    warned = true;
    ASSERT_FALSE(event.fields.empty());
    // Reads the first field, so the error text has to stay first in the logged event. It must
    // carry the HTTP status.
    EXPECT_NE(event.fields[0].second.find("503"), std::string::npos) << event.fields[0].second;
  }
  EXPECT_TRUE(warned);
}

}  // namespace
