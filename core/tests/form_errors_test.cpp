// A refused form's messages from the service's problem.
#include <gtest/gtest.h>

#include "core/tests/english.hpp"
#include "core/web/form_errors.hpp"

namespace {

using namespace tovrin::core;
using tovrin::core::testing::english;
using tovrin::contract::Problem;

// Two fields fail, one of them with two codes, so the tests can see both the order within a field
// and the order between fields.
Problem account_problem() {
  Problem p = Problem::make(422, "validation.failed", "Invalid");
  p.errors["email"] = {"email.taken", "email.invalid"};
  p.errors["current_password"] = {"password.wrong"};
  return p;
}

TEST(FormErrors, field_messages_go_under_their_fields_and_the_rest_above) {
  const auto& l = english();
  const std::string taken = l.error("email.taken"), invalid = l.error("email.invalid"), wrong = l.error("password.wrong");
  // The names a form has a place for. With both listed, each text lands under its field and no
  // general message is needed.
  constexpr std::string_view both[] = {"email", "current_password"};
  auto all = web::FormErrors::from_problem(account_problem(), std::nullopt, l, both);
  EXPECT_EQ(all.message, std::nullopt);
  EXPECT_EQ(std::vector<std::string>(all.field("email").begin(), all.field("email").end()),
            (std::vector<std::string>{taken, invalid}));
  EXPECT_EQ(all.field("current_password").size(), 1u);
  EXPECT_TRUE(all.field("name").empty());

  // Once current_password has no place, the message carries the texts of all failed fields,
  // email's two included, while fields still has its one entry.
  constexpr std::string_view email_only[] = {"email"};
  auto some = web::FormErrors::from_problem(account_problem(), std::nullopt, l, email_only);
  EXPECT_EQ(some.message, wrong + " " + taken + " " + invalid);  // byte order of the field names
  EXPECT_EQ(some.fields.size(), 1u);

  // Without field errors and with a code that has no text of its own, the general unknown error
  // fills the message.
  auto none = web::FormErrors::from_problem(Problem::make(409, "no.such.code.anywhere", "x"), std::nullopt, l, both);
  EXPECT_TRUE(none.fields.empty());
  EXPECT_EQ(none.message, l.t("error-unknown"));
}

TEST(FormErrors, rate_limits_name_the_wait) {
  const auto& l = english();
  // The field errors stay in for the first check, to show that a rate limit with a known wait goes
  // before them; they are cleared for the second, where no wait is known.
  Problem p = account_problem();
  p.code = "rate_limited";
  EXPECT_EQ(web::problem_message(p, 30, l), l.tn("error-rate_limited-retry", {{"seconds", 30}}));
  p.errors.clear();
  EXPECT_EQ(web::problem_message(p, std::nullopt, l), l.error("rate_limited"));
}

TEST(FormErrors, own_checks_add_in_call_order) {
  auto errors = web::FormErrors{}.with_field("name", "first").with_field("name", "second");
  ASSERT_EQ(errors.field("name").size(), 2u);
  EXPECT_EQ(errors.field("name")[0], "first");
  EXPECT_EQ(errors.field("name")[1], "second");
  EXPECT_FALSE(errors.message);
}

}  // namespace
