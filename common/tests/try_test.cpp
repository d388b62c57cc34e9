/*
 * Checks that TRY yields the value of a success and returns a failure from the function around it.
 * Three helpers succeed or fail by a flag, each with its own message, and sum chains them, so the
 * error that comes out tells which step stopped it.
 */
#include "common/try.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::expected<int, std::string> number(bool ok) {
  if (!ok) return std::unexpected("no number");
  return 20;
}

std::expected<void, std::string> check(bool ok) {
  if (!ok) return std::unexpected("check failed");
  return {};
}

std::expected<std::unique_ptr<int>, std::string> owned(bool ok) {
  if (!ok) return std::unexpected("nothing owned");
  return std::make_unique<int>(2);
}

// One function over every spelling: a value, a void check, a move-only value.
std::expected<int, std::string> sum(bool a, bool b, bool c) {
  const int n = TRY(number(a));
  TRY(check(b));
  // TRY moves the value out of the result, which a unique_ptr needs. With all three steps good the
  // sum is 20 + 2 = 22.
  auto p = TRY(owned(c));
  return n + *p;
}

TEST(Try, yields_values_and_returns_the_first_failure) {
  struct Case {
    bool a, b, c;
    std::expected<int, std::string> want;
  };
  const Case cases[] = {
      {true, true, true, 22},
      {false, true, true, std::unexpected("no number")},
      {true, false, true, std::unexpected("check failed")},
      {true, true, false, std::unexpected("nothing owned")},
      {false, false, false, std::unexpected("no number")},
  };
  for (const auto& c : cases) EXPECT_EQ(sum(c.a, c.b, c.c), c.want) << c.a << c.b << c.c;
}

}  // namespace
