#include "tests/fakes/fake_web_service.hpp"

#include <gtest/gtest.h>

TEST(FakeWebService, starts_on_loopback) {
  tovrin::fakes::FakeWebService fake;
  EXPECT_NE(fake.port(), 0);
}
