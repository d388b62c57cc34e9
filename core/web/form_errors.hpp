// The messages of a refused form: one message for a whole problem, and the
// record a form page's template reads (messages by field, and one above
// the form). Pages also record their own checks in it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contract/problem.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::web {

// "error-rate_limited-retry" with the seconds when the code is
// "rate_limited" and a retry-after is known; else the field messages joined
// by spaces; else the message of the code.
std::string problem_message(const contract::Problem& problem, std::optional<std::uint64_t> retry_after,
                            const i18n::Localizer& l10n);

struct FormErrors {
  std::optional<std::string> message;
  std::map<std::string, std::vector<std::string>, std::less<>> fields;

  // The problem's field messages under the form's own fields; the overall
  // message when a field is not on the form or none was recorded.
  static FormErrors from_problem(const contract::Problem& problem, std::optional<std::uint64_t> retry_after,
                                 const i18n::Localizer& l10n, std::span<const std::string_view> form_fields);

  FormErrors with_field(std::string_view name, std::string message) &&;
  // The field's messages, empty when it has none.
  std::span<const std::string> field(std::string_view name) const;
  bool empty() const { return !message && fields.empty(); }
};

}  // namespace tovrin::core::web
