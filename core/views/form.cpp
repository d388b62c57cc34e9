/*
 * Turns a failed service call into the message key a page can flash, and hands address segments to
 * the client's own encoder.
 */
#include "core/views/form.hpp"

#include "contract/client/paths.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views {

std::optional<std::string> refusal(const contract::ClientError& error, std::span<const std::string_view> codes) {
  if (error.kind() != contract::ClientError::Kind::Api) return std::nullopt;
  // Tested before the problem is read, so a rate limit wins over any listed code.
  if (error.status() == 429) return i18n::localizer::error_key("rate_limited");
  const auto* problem = error.problem();
  if (problem == nullptr) return std::nullopt;
  for (auto code : codes)
    if (problem->code == code) return i18n::localizer::error_key(code);
  return std::nullopt;
}

std::string segment(std::string_view text) { return contract::client::encode_segment(text); }

}  // namespace tovrin::core::views
