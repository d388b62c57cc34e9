// The one-shot message a form handler leaves for the next page (post,
// redirect, get): a message key and whether it is an error whatever its key.
// The page frame's record (namespace web), kept here beside the state's
// slot that holds it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tovrin::core::web {

struct Flash {
  std::string key;     // Fluent message identifier, shown without arguments
  bool error = false;  // an error whatever the key says

  Flash() = default;
  explicit Flash(std::string key, bool error = false) : key(std::move(key)), error(error) {}

  // "error" when `error` is set or the key is named as an error
  // ("flash-error-", "error-", "server-error-" ... "-failed", "-missing",
  // "-not-cs2"); "success" otherwise.
  std::string_view tone() const;

  friend bool operator==(const Flash&, const Flash&) = default;
};

}  // namespace tovrin::core::web
