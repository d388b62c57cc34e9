// The one error value of the asset readers: a fixed English message with an
// optional chain of contexts over it ("opening <path>: <cause>").
#pragma once

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace cs2_assets {

struct Error {
  // Outermost context first, the original cause last.
  std::vector<std::string> chain;

  Error() = default;
  explicit Error(std::string message) { chain.push_back(std::move(message)); }

  // The cause's own message (the innermost one).
  const std::string& cause() const { return chain.back(); }
  // The outermost message.
  const std::string& message() const { return chain.front(); }
  // Every message joined by ": ".
  std::string text() const {
    std::string out;
    for (const auto& part : chain) {
      if (!out.empty()) out += ": ";
      out += part;
    }
    return out;
  }
  Error context(std::string ctx) && {
    chain.insert(chain.begin(), std::move(ctx));
    return std::move(*this);
  }
  Error context(std::string ctx) const& {
    Error copy = *this;
    return std::move(copy).context(std::move(ctx));
  }
};

template <typename T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected(Error(std::move(message)));
}

// Wraps a failed result's error in a context; passes a value through.
template <typename T>
Result<T> with_context(Result<T> r, std::string ctx) {
  if (!r) return std::unexpected(std::move(r).error().context(std::move(ctx)));
  return r;
}

}  // namespace cs2_assets
