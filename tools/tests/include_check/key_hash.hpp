// The hash of key.hpp's Key, which unordered containers pick.
#pragma once

#include <cstddef>
#include <functional>

#include "key.hpp"

template <>
struct std::hash<Key> {
  std::size_t operator()(const Key& key) const noexcept { return static_cast<std::size_t>(key.value); }
};
