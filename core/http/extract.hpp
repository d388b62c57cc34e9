// Reading queries, form bodies and JSON bodies into small records before a
// handler runs. An unreadable query answers 400, a body that is not
// form-encoded 415, an unreadable form 422; keys a record does not name are
// skipped.
//
//   struct Back { std::optional<std::string> back; };
//   static const http::Fields<Back> kBack{{http::field("back", &Back::back)}};
//   auto query = http::read_query(request, kBack);   // expected<Back, Response>
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/http/message.hpp"

namespace tovrin::core::http {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded decoding ("+" is a space, malformed
// escapes are kept as written).
std::expected<Pairs, std::string> parse_urlencoded(std::string_view text);
std::string urlencode_component(std::string_view text);
std::string encode_form(const Pairs& pairs);

template <class T>
struct Field {
  std::string_view name;
  bool required;
  bool repeated;
  // Sets the member from one value; false with a reason when it does not parse.
  std::function<std::optional<std::string>(T&, std::string_view)> set;
};

template <class T>
using Fields = std::vector<Field<T>>;

namespace detail {
std::optional<std::string> parse_int(std::string_view text, std::int64_t& out);
std::optional<std::string> parse_bool(std::string_view text, bool& out);
}  // namespace detail

template <class T>
Field<T> field(std::string_view name, std::string T::*member) {
  return {name, true, false, [member](T& t, std::string_view v) -> std::optional<std::string> {
            t.*member = std::string(v);
            return std::nullopt;
          }};
}
template <class T>
Field<T> field(std::string_view name, std::optional<std::string> T::*member) {
  return {name, false, false, [member](T& t, std::string_view v) -> std::optional<std::string> {
            t.*member = std::string(v);
            return std::nullopt;
          }};
}
template <class T>
Field<T> field(std::string_view name, std::int64_t T::*member) {
  return {name, true, false, [member](T& t, std::string_view v) { return detail::parse_int(v, t.*member); }};
}
template <class T>
Field<T> field(std::string_view name, std::optional<std::int64_t> T::*member) {
  return {name, false, false, [member](T& t, std::string_view v) {
            std::int64_t n = 0;
            auto err = detail::parse_int(v, n);
            if (!err) t.*member = n;
            return err;
          }};
}
template <class T>
Field<T> field(std::string_view name, bool T::*member) {
  return {name, true, false, [member](T& t, std::string_view v) { return detail::parse_bool(v, t.*member); }};
}
template <class T>
Field<T> field(std::string_view name, std::optional<bool> T::*member) {
  return {name, false, false, [member](T& t, std::string_view v) {
            bool b = false;
            auto err = detail::parse_bool(v, b);
            if (!err) t.*member = b;
            return err;
          }};
}
template <class T>
Field<T> field(std::string_view name, std::vector<std::string> T::*member) {
  return {name, false, true, [member](T& t, std::string_view v) -> std::optional<std::string> {
            (t.*member).emplace_back(v);
            return std::nullopt;
          }};
}

namespace detail {
// Binds pairs to a record through its fields; the error names the field.
template <class T>
std::expected<T, std::string> bind(const Pairs& pairs, const Fields<T>& fields) {
  T record{};
  std::vector<bool> seen(fields.size(), false);
  for (const auto& [key, value] : pairs) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].name != key) continue;
      if (seen[i] && !fields[i].repeated) return std::unexpected("duplicate field `" + key + "`");
      seen[i] = true;
      if (auto err = fields[i].set(record, value)) return std::unexpected(std::move(*err));
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].required && !seen[i]) return std::unexpected("missing field `" + std::string(fields[i].name) + "`");
  return record;
}
Response query_rejection(const std::string& reason);
Response form_rejection(int status, const std::string& reason);
bool is_form_content_type(const Request& request);
}  // namespace detail

template <class T>
std::expected<T, Response> read_query(const Request& request, const Fields<T>& fields) {
  auto pairs = parse_urlencoded(request.query);
  if (!pairs) return std::unexpected(detail::query_rejection(pairs.error()));
  auto record = detail::bind(*pairs, fields);
  if (!record) return std::unexpected(detail::query_rejection(record.error()));
  return std::move(*record);
}

template <class T>
std::expected<T, Response> read_form(const Request& request, const Fields<T>& fields) {
  if (!detail::is_form_content_type(request))
    return std::unexpected(detail::form_rejection(
        415, "Form requests must have `Content-Type: application/x-www-form-urlencoded`"));
  auto pairs = parse_urlencoded(request.body);
  if (!pairs) return std::unexpected(detail::form_rejection(422, pairs.error()));
  auto record = detail::bind(*pairs, fields);
  if (!record) return std::unexpected(detail::form_rejection(422, record.error()));
  return std::move(*record);
}

// JSON bodies: 415 without a JSON content type, 400 for text that is not
// JSON, 422 when parse (given the checked text) refuses it.
template <class T>
using JsonParse = std::function<std::expected<T, std::string>(std::string_view)>;

std::optional<Response> check_json_body(const Request& request);
Response json_rejection(const std::string& reason);

template <class T>
std::expected<T, Response> read_json(const Request& request, const JsonParse<T>& parse) {
  if (auto refused = check_json_body(request)) return std::unexpected(std::move(*refused));
  auto record = parse(request.body);
  if (!record) return std::unexpected(json_rejection(record.error()));
  return std::move(*record);
}

}  // namespace tovrin::core::http
