// The whole page stack on loopback against the fake web service, signed
// in, for the game area's pages and data routes.
#pragma once

#include "core/tests/signed_in_pages.hpp"

namespace tovrin::core::routes::game::testing {

class GamePages : public test_pages::SignedInPages {
 protected:
  void SetUp() override {
    english = true;
    start_put_off = false;
    test_pages::SignedInPages::SetUp();
  }

  void put_off() {
    state->setup->update([](core::setup::SetupFile& setup) { setup.later = true; });
  }
};

}  // namespace tovrin::core::routes::game::testing
