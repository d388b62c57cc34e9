// Reading queries, form bodies and JSON bodies into small records before a
// handler runs. An unreadable query answers 400, a body that is not
// form-encoded 415, an unreadable form 422; keys a record does not name are
// skipped, and a key given twice makes the whole form unreadable. The fields
// are those of the shared record tables, read by their walk.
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
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json.hpp"
#include "common/record.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "core/http/message.hpp"

namespace tovrin::core::http {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded decoding ("+" is a space, malformed
// escapes are kept as written).
std::expected<Pairs, std::string> parse_urlencoded(std::string_view text);
std::string urlencode_component(std::string_view text);
std::string encode_form(const Pairs& pairs);

// Text without Unicode White_Space at either end; the number and the first
// `count` characters of UTF-8 text.
using common::char_count;
using common::first_chars;
using common::trim_white_space;
// The characters of a posted text as its field counted them: a text area's
// line break, which the form sends as CR LF, is one.
std::size_t field_chars(std::string_view text);

// Every bad field of a form by its name, in byte order of the names; each
// with its reasons in the order found.
using FieldErrors = std::map<std::string, std::vector<std::string>, std::less<>>;

// A form field is a field of the shared record tables (common/record.hpp);
// its presence follows the member's type: a text, number or flag must be
// given, an optional one may be left out, a list takes every value given.
template <class T, class M>
using Field = common::record::Field<T, M>;

template <class T, class M>
constexpr Field<T, M> field(std::string_view name, M T::*member) {
  if constexpr (common::record::IsOptional<M>::value) return common::record::opt(name, member);
  else if constexpr (common::record::IsVector<M>::value) return common::record::repeated(name, member);
  else return common::record::req(name, member);
}
// Text that reads as "" when absent.
template <class T>
constexpr Field<T, std::string> text(std::string_view name, std::string T::*member) {
  return common::record::dflt(name, member);
}
// A whole number that keeps the record's default (0) when absent.
template <class T, class N>
  requires std::is_integral_v<N>
constexpr Field<T, N> number(std::string_view name, N T::*member) {
  return common::record::dflt(name, member);
}
template <class T>
constexpr Field<T, std::string> text(std::string_view name, std::string_view alias, std::string T::*member) {
  Field<T, std::string> f = text(name, member);
  f.alias = alias;
  return f;
}

namespace detail {

std::optional<std::string> parse_int(std::string_view text, std::int64_t& out);
std::optional<std::string> parse_int(std::string_view text, std::int32_t& out);
std::optional<std::string> parse_int(std::string_view text, std::uint64_t& out);
std::optional<std::string> parse_bool(std::string_view text, bool& out);

// The pairs as one object of text members, in order, repeats kept.
common::json::Value as_object(const Pairs& pairs);

// The forms' dialect of the shared table walk: each value is a text.
struct FormDialect {
  using Error = std::string;
  template <class M>
  static std::optional<std::string> read(const common::json::Value& v, M& out) {
    if constexpr (std::is_same_v<M, std::string>) {
      out = v.text;
      return std::nullopt;
    } else if constexpr (std::is_same_v<M, std::int64_t> || std::is_same_v<M, std::int32_t> ||
                         std::is_same_v<M, std::uint64_t>) {
      return parse_int(v.text, out);
    } else if constexpr (std::is_same_v<M, bool>) {
      return parse_bool(v.text, out);
    } else {
      // A list takes each value as one more item (its field is repeated).
      static_assert(common::record::IsOptional<M>::value || common::record::IsVector<M>::value,
                    "a form field is a text, a whole number (signed 64 or 32 bits, unsigned 64), a flag, an optional one or a list of texts");
      typename M::value_type value{};
      auto error = read(v, value);
      if (error) return error;
      if constexpr (common::record::IsOptional<M>::value) out = std::move(value);
      else out.push_back(std::move(value));
      return std::nullopt;
    }
  }
  static std::string duplicate(const common::json::Value&, std::string_view key) {
    return "duplicate field `" + std::string(key) + "`";
  }
  static std::string missing(const common::json::Value&, std::string_view name) {
    return "missing field `" + std::string(name) + "`";
  }
};

}  // namespace detail

// The fields of a form record, in order. Each failure goes to report (field
// name, reason); false from report stops the binding.
template <class T>
class Fields {
 public:
  using Report = std::function<bool(std::string_view field, std::string reason)>;

  template <class... M>
  Fields(Field<T, M>... fields)  // implicit, so a braced list of fields makes one
      : bind_([table = common::record::table("form", fields...)](const Pairs& pairs, const Report& report) {
          T record{};
          common::record::read_members_reporting<detail::FormDialect>(table, detail::as_object(pairs), record,
                                                                      report);
          return record;
        }) {}

  T bind(const Pairs& pairs, const Report& report) const { return bind_(pairs, report); }

 private:
  std::function<T(const Pairs&, const Report&)> bind_;
};

namespace detail {
// The first failure only, as the framework's own reader reports it.
template <class T>
std::expected<T, std::string> bind(const Pairs& pairs, const Fields<T>& fields) {
  std::optional<std::string> failure;
  T record = fields.bind(pairs, [&](std::string_view, std::string reason) {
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
  T record = fields.bind(*pairs, [&](std::string_view name, std::string reason) {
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
