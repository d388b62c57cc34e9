// The error of the last failed system call.
#pragma once

#include <cerrno>
#include <system_error>

namespace common {

// errno as an error code of the generic category.
inline std::error_code last_error() { return std::error_code(errno, std::generic_category()); }

}  // namespace common
