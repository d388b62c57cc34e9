// One-line propagation of std::expected failures.
//
//   auto text = TRY(read_private_file(path));   // expected<T, E>: yields the value
//   TRY(write_private_file(path, text));        // expected<void, E>: yields nothing
//
// On failure it returns std::unexpected of the error from the caller.
// Coroutines spell it CO_TRY (core/runtime/task.hpp).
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
