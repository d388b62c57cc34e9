/*
 * Implements the header list, the ready-made responses, the status phrases and a small store of
 * reusable body buffers. Headers are searched in order with letter case ignored, so repeated names
 * can coexist until set or remove drops them. recycle_body feeds reusable_body through
 * thread-local storage, which needs no lock but serves a buffer only to the thread that gave it
 * back.
 */
#include "core/http/message.hpp"

#include <algorithm>

namespace tovrin::core::http {

// The first match wins. The view points into the list, so copy it before changing the headers or
// moving their owner.
std::optional<std::string_view> Headers::get(std::string_view name) const {
  for (const auto& [key, value] : items_)
    if (iequals(key, name)) return std::string_view(value);
  return std::nullopt;
}

std::vector<std::string_view> Headers::get_all(std::string_view name) const {
  std::vector<std::string_view> out;
  for (const auto& [key, value] : items_)
    if (iequals(key, name)) out.emplace_back(value);
  return out;
}

// Room for the headers of a usual request or response in one allocation.
constexpr std::size_t kUsualHeaders = 8;

// Removes every repeat of the name, then appends, so the header moves to the end. The name must
// not be a view into this list, as remove could destroy it before add reads it.
void Headers::set(std::string_view name, std::string value) {
  remove(name);
  add(name, std::move(value));
}

void Headers::add(std::string_view name, std::string value) {
  if (items_.empty()) items_.reserve(kUsualHeaders);
  items_.emplace_back(std::string(name), std::move(value));
}

void Headers::remove(std::string_view name) {
  std::erase_if(items_, [&](const auto& item) { return iequals(item.first, name); });
}

std::optional<std::string_view> Request::param(std::string_view name) const {
  auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  return std::string_view(it->second);
}

// Tells "/a?" with an empty query from "/a" with none, which request.query alone can't show.
std::optional<std::string_view> query_of(const Request& request) {
  if (request.target.find('?') == std::string::npos) return std::nullopt;
  return std::string_view(request.query);
}

Response Response::empty(int status) {
  Response r;
  r.status = status;
  return r;
}

Response Response::text(int status, std::string body) {
  Response r;
  r.status = status;
  r.headers.set("content-type", "text/plain; charset=utf-8");
  r.body = std::move(body);
  return r;
}

Response Response::html(std::string body, int status) {
  Response r;
  r.status = status;
  r.headers.set("content-type", "text/html; charset=utf-8");
  r.body = std::move(body);
  return r;
}

Response Response::redirect(std::string_view location) {
  Response r;
  r.status = 303;
  // The predicate holds for 0x21 to 0x7e, "%" included, and fails for spaces, line breaks and
  // non-ASCII bytes.
  r.headers.set("location", percent_encode(location, [](unsigned char c) { return c > 0x20 && c < 0x7f; }));
  return r;
}

// An unlisted status gives an empty phrase, so callers must cope with "".
std::string_view reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 426: return "Upgrade Required";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

namespace {

// A few bodies between 1 KiB and 256 KiB per thread; smaller ones are cheap
// to make, larger ones not worth holding.
constexpr std::size_t kSmallestReused = 1024;
constexpr std::size_t kLargestReused = 256 * 1024;
constexpr std::size_t kReusedBodies = 4;

// The first count slots hold the spare bodies, with no gaps between them.
struct SpareBodies {
  std::string bodies[kReusedBodies];
  std::size_t count = 0;
};
thread_local SpareBodies t_spare;

}  // namespace

std::string reusable_body(std::size_t size) {
  SpareBodies& spare = t_spare;
  // Searches from the newest spare down and takes the first with enough capacity, not the tightest
  // fit.
  for (std::size_t i = spare.count; i-- > 0;) {
    if (spare.bodies[i].capacity() < size) continue;
    std::string body = std::move(spare.bodies[i]);
    // Fills the gap with the last spare: taking slot 0 of 3 moves slot 2 into it. The test avoids
    // moving a string onto itself.
    if (i != spare.count - 1) spare.bodies[i] = std::move(spare.bodies[spare.count - 1]);
    --spare.count;
    // Drops the earlier body's text but keeps its capacity, which is the point of the reuse.
    body.clear();
    return body;
  }
  std::string body;
  body.reserve(size);
  return body;
}

// Taken by value, so the caller gives the buffer up. One outside the size limits, or arriving when
// all four slots are full, is freed on return.
void recycle_body(std::string body) {
  if (body.capacity() < kSmallestReused || body.capacity() > kLargestReused) return;
  SpareBodies& spare = t_spare;
  if (spare.count == kReusedBodies) return;
  spare.bodies[spare.count++] = std::move(body);
}

// A tab passes as well, and so does empty text; line breaks and bytes above 0x7e do not.
bool is_visible_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b == '\t' || (b >= 0x20 && b <= 0x7e);
  });
}

}  // namespace tovrin::core::http
