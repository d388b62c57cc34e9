// Requests and responses of the local page server, as the router and the
// page handlers see them. Plain values: the Beast types stay in the server.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "common/ascii.hpp"
#include "common/url_encoding.hpp"

namespace tovrin::core::http {

// Header names compare without regard to ASCII case.
using common::iequals;

class Headers {
 public:
  std::optional<std::string_view> get(std::string_view name) const;
  std::vector<std::string_view> get_all(std::string_view name) const;
  bool contains(std::string_view name) const { return get(name).has_value(); }
  // Replaces every value of name.
  void set(std::string_view name, std::string value);
  void add(std::string_view name, std::string value);
  void remove(std::string_view name);
  const std::vector<std::pair<std::string, std::string>>& all() const { return items_; }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

// Typed values that layers attach to a request or response.
class Extensions {
 public:
  template <class T>
  void insert(T value) {
    items_[std::type_index(typeid(T))] = std::make_shared<T>(std::move(value));
  }
  template <class T>
  const T* get() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<const T*>(it->second.get());
  }
  template <class T>
  void remove() {
    items_.erase(std::type_index(typeid(T)));
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> items_;
};

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string target;  // as received: path and query
  std::string path;    // without the query, "/" when empty, not percent-decoded
  std::string query;   // without the "?"
  Headers headers;
  std::string body;
  bool body_too_large = false;  // over the route's limit: by Content-Length, or cut while read
  std::map<std::string, std::string, std::less<>> params;  // path parameters, percent-decoded
  Extensions extensions;

  std::optional<std::string_view> param(std::string_view name) const;
};

// The request's query: none when its target has no "?", empty after a bare one.
std::optional<std::string_view> query_of(const Request& request);

struct Response {
  int status = 200;
  Headers headers;
  std::string body;
  Extensions extensions;

  static Response empty(int status);
  static Response text(int status, std::string body);
  static Response html(std::string body, int status = 200);
  // 303 See Other. Bytes of the location at or over 0x80, and control
  // characters, are percent-encoded: a header carries visible ASCII only.
  static Response redirect(std::string_view location);
};

std::string_view reason_phrase(int status);

// Memory for a large body made for each request (a page of a few KiB): a
// string with room for `size` bytes, reusing a body this thread gave back.
// Blocks of that size made and freed per request have malloc merge and
// split its free chunks every time.
std::string reusable_body(std::size_t size);
// Gives back the memory of a body once it has been sent.
void recycle_body(std::string body);

// Visible ASCII and tab: what a header value may hold.
bool is_visible_ascii(std::string_view text);

using common::percent_encode;

}  // namespace tovrin::core::http
