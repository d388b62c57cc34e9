// The arena documents the showcase renders from: fetched from the service
// for a player, checked, held in memory (16 arenas) and stored on disk by
// revision. Pages reach them through Showcase::document (a fetch within
// 10 s) and Showcase::held_document (only what is held or stored).
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "arena-format/arena/arena.hpp"
#include "common/json.hpp"

namespace tovrin::contract::client {
class ApiClient;
struct RequestContext;
}  // namespace tovrin::contract::client

namespace tovrin::core::showcase::documents {

enum class DocumentError : std::uint8_t {
  NotFound,        // 403, 404 or 410, or an id that makes no path
  SessionRefused,  // 401
  Unusable,        // no usable document in the answer or the stored text
  Unavailable,     // anything else: no network, another status, no copy
};

struct ArenaDocument {
  arena_format::arena::Arena arena;
  std::string rules_revision;  // of the arena's rules, 64 hexadecimal digits
  std::int32_t revision = 0;   // the service's revision, from its ETag

  // A Format 2 arena whose Id is exactly the asked one.
  static std::expected<ArenaDocument, DocumentError> parse(std::string_view arena_id, std::int32_t revision,
                                                           const common::json::Value& value);
  // The first enabled lineup of that id.
  const arena_format::parts::Lineup* lineup(std::string_view id) const;
  // The first reference run recorded against the document's rules.
  const arena_format::parts::Solution* usable_solution() const;
};

struct Fresh {
  common::json::Value document;
  std::int32_t revision = 0;
};
struct NotModified {};
using Fetched = std::variant<Fresh, NotModified, DocumentError>;

// GET "v1/arenas/<id>" within 120 s, conditional when a revision is known.
// Blocking.
Fetched fetch(const contract::client::ApiClient& api, const contract::client::RequestContext& context,
              std::string_view arena, std::optional<std::int32_t> known);

// The revision an ETag names: W/ and quotes stripped, one optional sign.
std::optional<std::int32_t> tag_revision(std::string_view etag);

}  // namespace tovrin::core::showcase::documents
