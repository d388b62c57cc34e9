// A key, whose hash is declared apart in key_hash.hpp.
#pragma once

struct Key {
  int value = 0;
  bool operator==(const Key&) const = default;
};
