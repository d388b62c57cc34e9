// Path builders and small helpers shared by the endpoint calls. All pure; a
// refused input gives a local 404 problem and nothing is sent.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "contract/client/error.hpp"
#include "contract/http/http.hpp"
#include "contract/records/creators.hpp"
#include "contract/records/record.hpp"

namespace tovrin::contract::client {

// Empty, or anything but a-z, 0-9 and "-", gives Api 404 with that code.
std::expected<void, ClientError> require_slug(std::string_view slug, std::string_view code);

// 16 bytes of A-Z, a-z, 0-9, "-" and "_".
bool is_valid_invite_code(std::string_view code);

// "v1/me/creator/connections/" + platform + rest.
std::string connection_path(creators::CreatorPlatform platform, std::string_view rest);

// One path segment: letters, digits, "-", ".", "_", "~" kept, other bytes %XX.
std::string encode_segment(std::string_view text);

}  // namespace tovrin::contract::client

namespace tovrin::contract::client::arenas {

// prefix + "/" + encoded slug + suffix; an empty or dots-only slug gives the
// local 404 "arena.not_found".
std::expected<std::string, ClientError> arena_path(std::string_view prefix, std::string_view slug,
                                                   std::string_view suffix);
std::expected<std::string, ClientError> arena_read_path(std::string_view prefix, std::string_view slug,
                                                        std::optional<std::int32_t> revision);

// "\"12\"" for 12.
std::string revision_tag(std::int32_t revision);

// The header's first value when it holds only visible ASCII and tabs.
std::optional<std::string> header_text(const http::Response& response, std::string_view name);

// path, or path + "?" + the query's pairs when any member is set.
template <class Q>
std::string with_query(std::string_view path, const Q& query) {
  std::string pairs = to_form(query);
  if (pairs.empty()) return std::string(path);
  return std::string(path) + "?" + pairs;
}

}  // namespace tovrin::contract::client::arenas
