// One-line propagation of std::expected failures.
//
//   auto text = TRY(read_private_file(path));
//
// yields the value, or returns std::unexpected of the error from the caller.
#pragma once

#include <expected>
#include <utility>

#define TRY(...)                                                         \
  __extension__({                                                        \
    auto&& tovrin_try_result = (__VA_ARGS__);                            \
    if (!tovrin_try_result.has_value())                                  \
      return std::unexpected(std::move(tovrin_try_result).error());      \
    std::move(tovrin_try_result).value();                                \
  })

// For std::expected<void, E>.
#define TRY_VOID(...)                                                    \
  do {                                                                   \
    auto&& tovrin_try_result = (__VA_ARGS__);                            \
    if (!tovrin_try_result.has_value())                                  \
      return std::unexpected(std::move(tovrin_try_result).error());      \
  } while (false)
