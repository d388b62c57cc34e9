// The training pages on the signed-in page server against the fake web
// service.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"
#include "core/ports/setup_file.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "core/tests/raw_http.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::routes::training::testing {

// The sample set of the fake web service, as it appears in forms and paths.
inline const std::string kSet(fakes::samples::kSetId);

// Whether a page's body holds a text.
inline bool holds(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// A render helper that can draw, though it never starts: a showcase over it
// answers for the pictures it cannot make yet.
class DrawingHelper final : public ports::RenderHelper {
 public:
  std::optional<std::uint32_t> render_version() const override { return 8; }
  std::shared_ptr<ports::HelperProcess> start() override { return nullptr; }
};

class TrainingPages : public test_pages::SignedInPages {
 protected:
  // Pages in English: the player's own language would take over.
  void in_english() {
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}));
    auto me = fakes::samples::me();
    me.locale = "en";
    fake.set("GET", "/v1/me", fakes::record_response(me));
  }

  // The queries of the GET requests sent to the path, in order.
  std::vector<std::string> queries(std::string_view path) const {
    std::vector<std::string> out;
    for (auto& r : sent("GET", path)) out.push_back(r.query);
    return out;
  }
};

}  // namespace tovrin::core::routes::training::testing
