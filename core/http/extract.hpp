// Reading queries, form bodies and JSON bodies into small records before a
// handler runs. An unreadable query answers 400, a body that is not
// form-encoded 415, an unreadable form 422; keys a record does not name are
// skipped, and a key given twice makes the whole form unreadable.
//
//   struct Switch { std::string locale, next; };
//   static const http::Fields<Switch> kSwitch{
//       http::text("locale", &Switch::locale),          // "" when absent
//       http::text("next", "back", &Switch::next)};     // two names, one field
//   auto form = CO_TRY(http::read_form(request, kSwitch));
//
// Text is read as the WHATWG URL Standard reads form data: bytes that are
// not UTF-8 become U+FFFD.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/white_space.hpp"
#include "core/http/message.hpp"

namespace tovrin::core::http {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded decoding ("+" is a space, malformed
// escapes are kept as written).
std::expected<Pairs, std::string> parse_urlencoded(std::string_view text);
std::string urlencode_component(std::string_view text);
std::string encode_form(const Pairs& pairs);

// Text without Unicode White_Space at either end.
using common::trim_white_space;
// The number of characters (Unicode scalar values) of UTF-8 text.
std::size_t char_count(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string_view first_chars(std::string_view text, std::size_t count);

template <class T>
struct Field {
  std::string_view name;
  bool required;
  bool repeated;
  // Sets the member from one value; false with a reason when it does not parse.
  std::function<std::optional<std::string>(T&, std::string_view)> set;
  // A second name of the same field; a value under both is a repeat.
  std::string_view alias = {};

  bool named(std::string_view key) const { return key == name || (!alias.empty() && key == alias); }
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
// Text that reads as "" when absent.
template <class T>
Field<T> text(std::string_view name, std::string T::*member) {
  Field<T> f = field(name, member);
  f.required = false;
  return f;
}
template <class T>
Field<T> text(std::string_view name, std::string_view alias, std::string T::*member) {
  Field<T> f = text(name, member);
  f.alias = alias;
  return f;
}
template <class T>
Field<T> field(std::string_view name, std::vector<std::string> T::*member) {
  return {name, false, true, [member](T& t, std::string_view v) -> std::optional<std::string> {
            (t.*member).emplace_back(v);
            return std::nullopt;
          }};
}

// Every bad field of a form by its name, in byte order of the names; each
// with its reasons in the order found.
using FieldErrors = std::map<std::string, std::vector<std::string>, std::less<>>;

namespace detail {
// Binds pairs to a record through its fields. Each failure goes to report
// (field name, reason); false from report stops the binding.
template <class T, class Report>
T bind_with(const Pairs& pairs, const Fields<T>& fields, Report report) {
  T record{};
  std::vector<bool> seen(fields.size(), false);
  for (const auto& [key, value] : pairs) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!fields[i].named(key)) continue;
      if (seen[i] && !fields[i].repeated) {
        if (!report(fields[i].name, "duplicate field `" + key + "`")) return record;
        continue;
      }
      seen[i] = true;
      if (auto err = fields[i].set(record, value))
        if (!report(fields[i].name, std::move(*err))) return record;
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].required && !seen[i])
      if (!report(fields[i].name, "missing field `" + std::string(fields[i].name) + "`")) return record;
  return record;
}

// The first failure only, as the framework's own reader reports it.
template <class T>
std::expected<T, std::string> bind(const Pairs& pairs, const Fields<T>& fields) {
  std::optional<std::string> failure;
  T record = bind_with(pairs, fields, [&](std::string_view, std::string reason) {
    failure = std::move(reason);
    return false;
  });
  if (failure) return std::unexpected(std::move(*failure));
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

// A form read for a page that shows every bad field under its input: the
// outer failure is the request's refusal (415 without a form content
// type), the inner one every field that did not read.
template <class T>
std::expected<std::expected<T, FieldErrors>, Response> read_form_all(const Request& request, const Fields<T>& fields) {
  if (!detail::is_form_content_type(request))
    return std::unexpected(detail::form_rejection(
        415, "Form requests must have `Content-Type: application/x-www-form-urlencoded`"));
  auto pairs = parse_urlencoded(request.body);
  if (!pairs) return std::unexpected(detail::form_rejection(422, pairs.error()));
  FieldErrors errors;
  T record = detail::bind_with(*pairs, fields, [&](std::string_view name, std::string reason) {
    errors[std::string(name)].push_back(std::move(reason));
    return true;
  });
  if (!errors.empty()) return std::expected<T, FieldErrors>(std::unexpect, std::move(errors));
  return std::expected<T, FieldErrors>(std::move(record));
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
