// The page router: routes of (path pattern, method filter, handler), merged
// groups, a fallback, and layers. A router made with a list of layers wraps
// everything it is given in them, outermost first, so a group reads in the
// order a request meets it:
//
//   http::Router pages({no_store(), web::render_errors(state)});
//   pages.get("/dashboard", dashboard);     // behind both layers
//
// A pattern segment "{name}" matches one path segment, "{*name}" the rest of
// the path; a fixed segment wins over a parameter in the same position.
// GET routes also answer HEAD.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::http {

// A handler moves the request into the task it returns and keeps no
// reference to it.
using Handler = std::function<Task<Response>(Request&&)>;
using Layer = std::function<Handler(Handler)>;

enum class Method { Get, Post, Any };

// The body size a handler accepts unless its route names another.
inline constexpr std::size_t kDefaultBodyLimit = 2 * 1024 * 1024;

// What answers one request: the route's handler (or the method refusal, or
// the fallback) with the path parameters, and the route's body limit.
// Matched once per request, from the head; run once its body has arrived.
class Route {
 public:
  std::size_t body_limit() const { return body_limit_; }
  Task<Response> operator()(Request&& request) const;

 private:
  friend class Router;
  const Handler* handler_ = nullptr;
  std::vector<std::pair<std::string, std::string>> params_;
  std::size_t body_limit_ = kDefaultBodyLimit;
};

class Router {
 public:
  Router();
  // Every route, fallback and group given later is wrapped in these layers;
  // the first is the outermost.
  explicit Router(std::vector<Layer> outermost_first);

  Router& route(Method method, std::string_view pattern, Handler handler,
                std::size_t body_limit = kDefaultBodyLimit);
  Router& get(std::string_view pattern, Handler handler) {
    return route(Method::Get, pattern, std::move(handler));
  }
  Router& post(std::string_view pattern, Handler handler,
               std::size_t body_limit = kDefaultBodyLimit) {
    return route(Method::Post, pattern, std::move(handler), body_limit);
  }
  Router& any(std::string_view pattern, Handler handler) {
    return route(Method::Any, pattern, std::move(handler));
  }

  // Takes over the other router's routes (and its fallback, when this one has none).
  Router& merge(Router other);
  Router& fallback(Handler handler);
  // Wraps every route added so far and the fallback.
  Router& layer(const Layer& layer);

  // The matching route, the method refusal (405) or the fallback.
  Route match(std::string_view method, std::string_view path) const;
  // match, then run.
  Task<Response> handle(Request request) const;

  // The body limit of the route that would answer; the server reads no more.
  std::size_t body_limit(std::string_view method, std::string_view path) const;

  bool has_fallback() const { return has_fallback_; }

  // The routes' patterns, in the order they were first given.
  std::vector<std::string> patterns() const;

 private:
  struct Segment {
    enum Kind { Fixed, Param, Rest } kind;
    std::string text;  // fixed text or parameter name
  };
  struct Entry {
    std::string pattern;
    std::vector<Segment> segments;
    Handler get, post, any, refuse;
    std::size_t body_limit = kDefaultBodyLimit;
  };
  struct Match {
    const Entry* entry = nullptr;
    std::vector<std::pair<std::string, std::string>> params;
  };

  Match find(std::string_view path) const;
  static bool fits(const Entry& entry, const std::vector<std::string_view>& parts, std::string& rank,
                   std::vector<std::pair<std::string, std::string>>* params);
  Entry& entry_for(std::string_view pattern);
  Handler wrapped(Handler handler) const;

  std::vector<Layer> layers_;  // outermost first
  std::vector<Entry> entries_;
  // Entries by the text of a fixed first segment, and those that begin with
  // a parameter: the candidates for a path are found by its first part.
  void index_first_segments();
  std::map<std::string, std::vector<std::size_t>, std::less<>> by_first_;
  std::vector<std::size_t> open_;
  Handler fallback_;
  bool has_fallback_ = false;
};

}  // namespace tovrin::core::http
