/*
 * Registration turns each pattern into segments and each handler into a finished chain, with the
 * body check innermost and the router's layers around it. A request goes through match, which
 * splits the path, picks candidates by its first part, ranks those that fit and returns a Route
 * pointing at one handler; running the Route adds the path parameters and calls that handler. The
 * index refers to entries by position, so it is rebuilt whenever the list grows. A Route points
 * into the router, which must outlive it and stay unchanged while it is in use.
 */
#include "core/http/router.hpp"

#include <stdexcept>

#include "common/url_encoding.hpp"

namespace tovrin::core::http {
namespace {

// Gives at least one part, so front() on the result is valid: "/" and "" both give one empty part.
// "/a/b" gives "a", "b", and "/a/" gives "a", "", which keeps a trailing slash distinct. The parts
// are views into the caller's text.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  parts.reserve(8);
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t start = 0;
  while (true) {
    auto slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Takes the Request by value, so the coroutine frame owns it and nothing refers back to the
// caller's.
Task<Response> not_found_plain(Request) { co_return Response::empty(404); }

Task<Response> refuse_method(Request) { co_return Response::empty(405); }

Task<Response> payload_too_large(Request) { co_return Response::text(413, "Payload Too Large"); }

// The innermost wrapper of every route and the fallback: refuse a body over the limit.
Handler with_body_check(Handler inner) {
  // The check sits inside the layers, so a 413 passes out through them like any other response.
  return [inner = std::move(inner)](Request&& request) -> Task<Response> {
    if (request.body_too_large) return payload_too_large(std::move(request));
    return inner(std::move(request));
  };
}

}  // namespace

// has_fallback_ stays false for this built-in 404, so merge can still put another router's
// fallback in its place.
Router::Router() : fallback_(with_body_check(not_found_plain)) {}

Router::Router(std::vector<Layer> outermost_first) : layers_(std::move(outermost_first)) {
  fallback_ = wrapped(with_body_check(not_found_plain));
}

Handler Router::wrapped(Handler handler) const {
  // Applied from the last layer to the first: layers {A, B} around h give A(B(h)), so A meets the
  // request first.
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) handler = (*layer)(std::move(handler));
  return handler;
}

// Patterns are compared as text, so "/{a}" and "/{b}" are two entries. The reference returned
// points into entries_ and holds only until another entry is added.
Router::Entry& Router::entry_for(std::string_view pattern) {
  for (auto& entry : entries_)
    if (entry.pattern == pattern) return entry;
  Entry entry;
  entry.pattern = std::string(pattern);
  for (auto part : split_path(pattern)) {
    if (part.size() >= 2 && part.front() == '{' && part.back() == '}') {
      auto name = part.substr(1, part.size() - 2);
      if (!name.empty() && name.front() == '*')
        entry.segments.push_back({Segment::Rest, std::string(name.substr(1))});
      else
        entry.segments.push_back({Segment::Param, std::string(name)});
    } else {
      entry.segments.push_back({Segment::Fixed, std::string(part)});
    }
  }
  entry.refuse = wrapped(with_body_check(refuse_method));
  entries_.push_back(std::move(entry));
  index_first_segments();
  return entries_.back();
}

Router& Router::route(Method method, std::string_view pattern, Handler handler, std::size_t body_limit) {
  Entry& entry = entry_for(pattern);
  Handler* slot = method == Method::Get ? &entry.get : method == Method::Post ? &entry.post : &entry.any;
  if (*slot) throw std::logic_error("route registered twice: " + std::string(pattern));
  *slot = wrapped(with_body_check(std::move(handler)));
  // The limit belongs to the entry, so the methods of one pattern share it; the default value
  // leaves an earlier limit in place.
  if (body_limit != kDefaultBodyLimit) entry.body_limit = body_limit;
  return *this;
}

std::vector<std::string> Router::patterns() const {
  std::vector<std::string> out;
  for (const auto& entry : entries_) out.push_back(entry.pattern);
  return out;
}

Router& Router::merge(Router other) {
  if (!layers_.empty()) {
    // The other router's own layers are already inside these handlers; this router's go around
    // them.
    for (auto& theirs : other.entries_)
      for (Handler* slot : {&theirs.get, &theirs.post, &theirs.any, &theirs.refuse})
        if (*slot) *slot = wrapped(std::move(*slot));
    if (other.has_fallback_) other.fallback_ = wrapped(std::move(other.fallback_));
  }
  for (auto& theirs : other.entries_) {
    bool found = false;
    for (auto& ours : entries_) {
      if (ours.pattern != theirs.pattern) continue;
      found = true;
      // Fills an empty slot of ours or throws when both sides have a handler. An entry found on
      // both sides keeps our refuse handler.
      auto take = [&](Handler& mine, Handler& other_slot) {
        if (!other_slot) return;
        if (mine) throw std::logic_error("route registered twice: " + theirs.pattern);
        mine = std::move(other_slot);
      };
      take(ours.get, theirs.get);
      take(ours.post, theirs.post);
      take(ours.any, theirs.any);
      if (theirs.body_limit != kDefaultBodyLimit) ours.body_limit = theirs.body_limit;
    }
    if (!found) entries_.push_back(std::move(theirs));
  }
  index_first_segments();
  if (!has_fallback_ && other.has_fallback_) {
    fallback_ = std::move(other.fallback_);
    has_fallback_ = true;
  }
  return *this;
}

Router& Router::fallback(Handler handler) {
  fallback_ = wrapped(with_body_check(std::move(handler)));
  has_fallback_ = true;
  return *this;
}

Router& Router::layer(const Layer& wrap) {
  // layers_ is left as it is, so routes added afterwards do not get this layer.
  for (auto& entry : entries_) {
    for (Handler* slot : {&entry.get, &entry.post, &entry.any, &entry.refuse})
      if (*slot) *slot = wrap(std::move(*slot));
  }
  fallback_ = wrap(std::move(fallback_));
  return *this;
}

// Whether the entry's pattern takes the path's parts; its rank is a digit a
// segment (2 fixed, 1 parameter, 0 rest), compared as text, and its
// parameters are read only when asked for.
bool Router::fits(const Entry& entry, const std::vector<std::string_view>& parts, std::string& rank,
                  std::vector<std::pair<std::string, std::string>>* params) {
  // The caller reuses one string for all candidates. After a false result it holds a partial rank
  // that must not be compared.
  rank.clear();
  std::size_t i = 0;
  for (const auto& segment : entry.segments) {
    if (segment.kind == Segment::Rest) {
      // The rest joined by "/" is empty only as one empty part.
      if (i >= parts.size() || (parts.size() - i == 1 && parts[i].empty())) return false;
      if (params) {
        std::string rest;
        for (std::size_t j = i; j < parts.size(); ++j) {
          if (j > i) rest += '/';
          rest += parts[j];
        }
        params->emplace_back(segment.text, common::percent_decode(rest));
      }
      rank += '0';
      i = parts.size();
      break;
    }
    if (i >= parts.size()) return false;
    if (segment.kind == Segment::Fixed) {
      if (parts[i] != segment.text) return false;
      rank += '2';
    } else {
      if (parts[i].empty()) return false;
      // Decoded only after the split, so "a%2Fb" stays one segment and gives the value "a/b".
      if (params) params->emplace_back(segment.text, common::percent_decode(parts[i]));
      rank += '1';
    }
    ++i;
  }
  // Parts left over mean no fit: "/a/b" against the pattern "/a" ends with i = 1 of 2.
  return i == parts.size();
}

void Router::index_first_segments() {
  by_first_.clear();
  open_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // front() is valid because split_path gives at least one part. Positions are appended in
    // ascending order, which find relies on.
    const Segment& first = entries_[i].segments.front();
    if (first.kind == Segment::Fixed) by_first_[first.text].push_back(i);
    else open_.push_back(i);
  }
}

Router::Match Router::find(std::string_view path) const {
  const auto parts = split_path(path);
  // Only entries whose first segment takes the path's first part, in the
  // order they were added: the first of equal rank wins.
  static const std::vector<std::size_t> kNone;
  const auto fixed = by_first_.find(parts.front());
  const auto& named = fixed == by_first_.end() ? kNone : fixed->second;
  Match best;
  std::string best_rank, rank;
  std::size_t a = 0, b = 0;
  while (a < named.size() || b < open_.size()) {
    // Merges the two ascending lists by position: named {0, 3} and open_ {1} are tried as 0, 1, 3.
    const bool from_named = b == open_.size() || (a < named.size() && named[a] < open_[b]);
    const Entry& entry = entries_[from_named ? named[a++] : open_[b++]];
    if (!fits(entry, parts, rank, nullptr)) continue;
    // Text order weighs the leftmost segment first: for "/a/b", the pattern "/a/{x}" ranks "21"
    // and beats "/{y}/b" with "12".
    if (!best.entry || rank > best_rank) {
      best.entry = &entry;
      best_rank.swap(rank);
    }
  }
  if (best.entry) fits(*best.entry, parts, rank, &best.params);
  return best;
}

Route Router::match(std::string_view method, std::string_view path) const {
  Route route;
  Match found = find(path.empty() ? std::string_view("/") : path);
  if (!found.entry) {
    route.handler_ = &fallback_;
    return route;
  }
  const Entry& entry = *found.entry;
  route.params_ = std::move(found.params);
  route.body_limit_ = entry.body_limit;
  // A GET, HEAD or POST whose own slot is empty falls through to any, then to the 405 refusal.
  if ((method == "GET" || method == "HEAD") && entry.get)
    route.handler_ = &entry.get;
  else if (method == "POST" && entry.post)
    route.handler_ = &entry.post;
  else if (entry.any)
    route.handler_ = &entry.any;
  else
    route.handler_ = &entry.refuse;
  return route;
}

Task<Response> Route::operator()(Request&& request) const {
  // emplace keeps a value already present, so the first of two parameters with the same name wins.
  for (const auto& [name, value] : params_) request.params.emplace(name, value);
  return (*handler_)(std::move(request));
}

Task<Response> Router::handle(Request request) const {
  // Matching comes before the move because it reads the request's method and path. The Route holds
  // its own copies of the parameters, not views of the request.
  Route route = match(request.method, request.path);
  return route(std::move(request));
}

std::size_t Router::body_limit(std::string_view method, std::string_view path) const {
  return match(method, path).body_limit();
}

}  // namespace tovrin::core::http
