// How a content block reads inside the records that carry blocks: the shared
// codec of the service's JSON answers, for the Block type. Only for the
// content library's own readers.
#pragma once

#include <optional>

#include "content/blocks.hpp"
#include "i18n/strict_json.hpp"

namespace tovrin::i18n::json {

template <>
struct Codec<content::Block> {
  static std::optional<Error> read(const Value& v, content::Block& out);
};

}  // namespace tovrin::i18n::json
