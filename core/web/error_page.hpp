// The error page's model: the bare shell, the status title and text, and
// the request id (shown for unavailable and internal errors only).
#pragma once

#include <optional>
#include <string>

#include "core/web/shell.hpp"

namespace tovrin::core::web {

struct ErrorPage {
  Shell shell;
  std::string title;
  std::string message;
  std::optional<std::string> request_id;
};

}  // namespace tovrin::core::web
