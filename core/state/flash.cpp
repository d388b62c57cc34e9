#include "core/state/flash.hpp"

namespace tovrin::core::web {

std::string_view Flash::tone() const {
  const std::string_view k = key;
  const bool named_error = k.starts_with("flash-error-") || k.starts_with("error-") ||
                           k.starts_with("server-error-") || k.ends_with("-failed") || k.ends_with("-missing") ||
                           k.ends_with("-not-cs2");
  return error || named_error ? "error" : "success";
}

}  // namespace tovrin::core::web
