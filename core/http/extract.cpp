/*
 * Turns request text into key and value pairs, converts single values, and builds the refusals
 * sent when a query, form or JSON body can't be read. The templates in the header drive it:
 * content type first, then the split into pairs, then as_object, whose text members the record
 * walk reads through parse_int and parse_bool. The converters return none on success and a reason
 * on failure, the reverse of what an optional often suggests.
 */
#include "core/http/extract.hpp"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "common/ascii.hpp"
#include "common/url_encoding.hpp"

namespace tovrin::core::http {
namespace {

// Drops parameters such as "; charset=utf-8". The result is a view into the argument and lives no
// longer than it.
std::string_view media_type(std::string_view content_type) {
  return common::ascii_trim(content_type.substr(0, content_type.find(';')), common::kAsciiBlank);
}

}  // namespace

// Splits before decoding, so an escaped "%26" or "%3D" stays inside its key or value.
std::expected<Pairs, std::string> parse_urlencoded(std::string_view text) {
  Pairs pairs;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto amp = text.find('&', start);
    auto piece = text.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    // Empty pieces are skipped: "a=1&&b" gives ("a", "1") and ("b", "").
    if (!piece.empty()) {
      // Only the first "=" splits, so "a=b=c" gives "a" and "b=c".
      auto eq = piece.find('=');
      pairs.emplace_back(common::form_decode(piece.substr(0, eq)),
                         common::form_decode(eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return pairs;
}

// "a\r\nb" is four characters with one break, so it counts as 3.
std::size_t field_chars(std::string_view text) {
  std::size_t breaks = 0;
  for (auto at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++breaks;
  return char_count(text) - breaks;
}

std::string urlencode_component(std::string_view text) {
  return common::form_encode(text);
}

std::string encode_form(const Pairs& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    if (!out.empty()) out.push_back('&');
    out += urlencode_component(key);
    out.push_back('=');
    out += urlencode_component(value);
  }
  return out;
}

namespace detail {

// Repeats must survive here, as the walk needs them to fill lists and to report duplicate fields.
common::json::Value as_object(const Pairs& pairs) {
  auto object = common::json::Value::object();
  object.members.reserve(pairs.size());
  for (const auto& [key, value] : pairs) object.members.push_back({key, common::json::Value::from_string(value)});
  return object;
}

namespace {
// The whole text must be the number: "12x" stops at "x" and is refused, yet leaves 12 in out, so
// out counts only on success. from_chars takes no leading space or "+", and no "-" for an unsigned
// type.
template <class N>
std::optional<std::string> parse_whole(std::string_view text, N& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc::result_out_of_range) return "number too large to fit in target type";
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    return "invalid digit found in string";
  return std::nullopt;
}
}  // namespace

std::optional<std::string> parse_int(std::string_view text, std::int64_t& out) { return parse_whole(text, out); }
std::optional<std::string> parse_int(std::string_view text, std::int32_t& out) { return parse_whole(text, out); }
std::optional<std::string> parse_int(std::string_view text, std::uint64_t& out) { return parse_whole(text, out); }

// "on" is what a browser sends for a ticked checkbox without a value. Matching is case-sensitive.
std::optional<std::string> parse_bool(std::string_view text, bool& out) {
  if (text == "true" || text == "on") {
    out = true;
  } else if (text == "false") {
    out = false;
  } else {
    return "provided string was not `true` or `false`";
  }
  return std::nullopt;
}

Response query_rejection(const std::string& reason) {
  return Response::text(400, "Failed to deserialize query string: " + reason);
}

Response form_rejection(int status, const std::string& reason) {
  if (status == 415) return Response::text(415, reason);
  return Response::text(status, "Failed to deserialize form body: " + reason);
}

bool is_form_content_type(const Request& request) {
  auto type = request.headers.get("content-type");
  return type && iequals(media_type(*type), "application/x-www-form-urlencoded");
}

}  // namespace detail

// None means the body may be parsed. The size test comes before size() - 5, which would wrap
// around for a shorter media type.
std::optional<Response> check_json_body(const Request& request) {
  auto type = request.headers.get("content-type");
  auto media = type ? media_type(*type) : std::string_view{};
  bool json = iequals(media, "application/json") ||
              (media.size() > 5 && media.starts_with("application/") && iequals(media.substr(media.size() - 5), "+json"));
  if (!json) return Response::text(415, "Expected request with `Content-Type: application/json`");
  // accept only checks the syntax, without throwing or building a document.
  if (!nlohmann::json::accept(request.body))
    return Response::text(400, "Failed to parse the request body as JSON");
  return std::nullopt;
}

Response json_rejection(const std::string& reason) {
  return Response::text(422, "Failed to deserialize the JSON body into the target type: " + reason);
}

}  // namespace tovrin::core::http
