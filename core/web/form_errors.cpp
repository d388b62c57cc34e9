/*
 * Turns the problem of a refused request into localized messages for a form. from_problem sorts
 * codes under the fields the form has and falls back on problem_message for the text above it.
 * Pages add results of their own checks through with_field.
 */
#include "core/web/form_errors.hpp"

#include <algorithm>

#include "i18n/localizer.hpp"

namespace tovrin::core::web {

std::string problem_message(const contract::Problem& problem, std::optional<std::uint64_t> retry_after,
                            const i18n::Localizer& l10n) {
  if (retry_after && problem.code == "rate_limited")
    return l10n.tn("error-rate_limited-retry", {{"seconds", *retry_after}});
  std::string joined;
  for (const auto& [name, codes] : problem.errors) {
    for (const auto& code : codes) {
      if (!joined.empty()) joined += ' ';
      joined += l10n.error(code);
    }
  }
  if (!joined.empty()) return joined;
  return l10n.error(problem.code);
}

FormErrors FormErrors::from_problem(const contract::Problem& problem, std::optional<std::uint64_t> retry_after,
                                    const i18n::Localizer& l10n, std::span<const std::string_view> form_fields) {
  FormErrors out;
  bool outside = false;
  for (const auto& [name, codes] : problem.errors) {
    if (std::ranges::find(form_fields, std::string_view(name)) == form_fields.end()) {
      outside = true;
      continue;
    }
    auto& messages = out.fields[name];
    for (const auto& code : codes) messages.push_back(l10n.error(code));
  }
  // If the problem names email and code but the form has only email, email keeps its messages and
  // the overall message joins those of both fields.
  if (outside || out.fields.empty()) out.message = problem_message(problem, retry_after, l10n);
  return out;
}

// Callable on an rvalue only, so a named record must be passed through std::move and the result
// kept.
FormErrors FormErrors::with_field(std::string_view name, std::string message) && {
  auto it = fields.find(name);
  if (it == fields.end()) it = fields.emplace(std::string(name), std::vector<std::string>{}).first;
  it->second.push_back(std::move(message));
  return std::move(*this);
}

// The span points into this record and is valid only while the field's messages stay unchanged.
std::span<const std::string> FormErrors::field(std::string_view name) const {
  auto it = fields.find(name);
  if (it == fields.end()) return {};
  return it->second;
}

}  // namespace tovrin::core::web
