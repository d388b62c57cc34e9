/*
 * Checks and assembles the variable parts of request paths, and holds small helpers for revision
 * tags and header values. Text from a caller is either refused with a local 404 or percent-encoded
 * before it joins a path. Nothing here does I/O or keeps state, so the functions can be called in
 * any order and from any thread.
 */
#include "contract/client/paths.hpp"

#include "common/try.hpp"
#include "common/url_encoding.hpp"

namespace tovrin::contract::client {

std::expected<void, ClientError> require_slug(std::string_view slug, std::string_view code) {
  bool ok = !slug.empty();
  // Letters are compared as ranges, independent of locale. "aim-101" passes; "Aim" and "a.b" fail,
  // so no accepted slug can hold a slash or a dot.
  for (char c : slug) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
  if (!ok) return std::unexpected(ClientError::not_found(std::string(code)));
  return {};
}

bool is_valid_invite_code(std::string_view code) {
  // Length is counted in bytes and tested first, so a code of the wrong length is refused without
  // a scan.
  if (code.size() != 16) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

std::string connection_path(creators::CreatorPlatform platform, std::string_view rest) {
  return "v1/me/creator/connections/" + std::string(text_of(platform)) + std::string(rest);
}

std::string encode_segment(std::string_view text) { return common::percent_encode(text, common::is_url_unreserved); }

}  // namespace tovrin::contract::client

namespace tovrin::contract::client::arenas {

std::expected<std::string, ClientError> arena_path(std::string_view prefix, std::string_view slug,
                                                   std::string_view suffix) {
  // The search finds nothing both for an empty slug and for one made of dots. Dots survive
  // encode_segment, and a segment "." or ".." would be read as a step within the path; "..a" is
  // fine and passes.
  if (slug.find_first_not_of('.') == std::string_view::npos)
    return std::unexpected(ClientError::not_found("arena.not_found"));
  return std::string(prefix) + "/" + encode_segment(slug) + std::string(suffix);
}

std::expected<std::string, ClientError> arena_read_path(std::string_view prefix, std::string_view slug,
                                                        std::optional<std::int32_t> revision) {
  // The "?" may be added unconditionally only because encode_segment turns one inside the slug
  // into %3F. Revision 7 gives "?revision=7".
  auto path = TRY(arena_path(prefix, slug, ""));
  if (revision) path += "?revision=" + std::to_string(*revision);
  return path;
}

// The quotes are part of the result, as entity tags in HTTP headers require them.
std::string revision_tag(std::int32_t revision) {
  std::string tag(1, '"');
  tag += std::to_string(revision);
  tag += '"';
  return tag;
}

std::optional<std::string> header_text(const http::Response& response, std::string_view name) {
  const std::string* value = response.header(name);
  if (!value) return std::nullopt;
  // Read as unsigned char so that bytes from 0x80 up compare as large values, not negative ones.
  // One bad byte discards the whole value; a space passes.
  for (unsigned char c : *value)
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return std::nullopt;
  return *value;
}

}  // namespace tovrin::contract::client::arenas
