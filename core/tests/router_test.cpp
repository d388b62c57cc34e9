#include "core/http/layers.hpp"
#include "core/http/router.hpp"
#include "core/runtime/runtime.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace tovrin::core;
using namespace std::chrono_literals;

http::Handler answer(std::string name) {
  // The outer lambda is no coroutine: it builds the text, then passes it by value to a captureless
  // one, whose frame owns it. Were this lambda the coroutine, its frame would reach `name` through
  // the closure, which must then outlive the task.
  return [name](http::Request request) -> Task<http::Response> {
    std::string body = name;
    for (const auto& [key, value] : request.params) body += " " + key + "=" + value;
    return [](std::string b) -> Task<http::Response> { co_return http::Response::text(200, std::move(b)); }(body);
  };
}

Task<http::Response> panics(http::Request) {
  throw std::runtime_error("handler failed");
  // Never reached, but it makes this a coroutine, so the exception surfaces when the task is
  // awaited and not from the call itself.
  co_return http::Response::empty(200);
}

Task<http::Response> stalls(http::Request) {
  co_await sleep_for(400ms);
  co_return http::Response::empty(200);
}

http::Request make(std::string method, std::string path) {
  http::Request request;
  request.method = std::move(method);
  // Copied here and moved on the next line; the two must keep this order.
  request.path = path;
  request.target = std::move(path);
  return request;
}

class RouterTest : public ::testing::Test {
 protected:
  Runtime runtime{Runtime::Options{.workers = 2}};
  http::Response call(const http::Router& router, http::Request request) {
    return runtime.run(router.handle(std::move(request)));
  }
};

TEST_F(RouterTest, fixed_segments_win_over_parameters_and_rest) {
  http::Router router;
  router.get("/dashboard/{section}", answer("section"))
      .get("/dashboard/team", answer("team"))
      .get("/overlay/play/{kind}/{id}", answer("play"))
      .any("/overlay/{*rest}", answer("overlay"))
      .get("/assets/{*path}", answer("asset"));
  struct Case {
    std::string method, path, body;
  };
  // A fixed segment beats a parameter whichever was registered first. "/overlay/play/x" is one
  // segment short of the play route, so the rest route takes it with "play/x". Parameters come out
  // as id before kind, although the path has kind first.
  const Case cases[] = {
      {"GET", "/dashboard/team", "team"},
      {"GET", "/dashboard/sets", "section section=sets"},
      {"GET", "/dashboard/a%20b", "section section=a b"},
      {"GET", "/overlay/play/set/42", "play id=42 kind=set"},
      {"DELETE", "/overlay/play/x", "overlay rest=play/x"},
      {"POST", "/overlay/a/b/c", "overlay rest=a/b/c"},
      {"GET", "/assets/js/app.js", "asset path=js/app.js"},
      {"HEAD", "/dashboard/team", "team"},
  };
  for (const auto& c : cases) EXPECT_EQ(call(router, make(c.method, c.path)).body, c.body) << c.path;
  EXPECT_EQ(call(router, make("GET", "/dashboard/team/x")).status, 404);
  // A parameter does not match an empty segment, nor does a rest parameter match when nothing
  // follows "/overlay".
  EXPECT_EQ(call(router, make("GET", "/dashboard/")).status, 404);
  EXPECT_EQ(call(router, make("GET", "/overlay")).status, 404);
  EXPECT_EQ(call(router, make("POST", "/dashboard/team")).status, 405);
}

TEST_F(RouterTest, layers_wrap_routes_added_before_them_and_the_fallback) {
  http::Router inner;
  inner.get("/a", answer("a")).fallback(answer("fallback"));
  // Added before the merge, so it covers only the inner route and fallback; "/b" stays without it.
  inner.layer(http::set_response_header("cache-control", "no-store"));
  http::Router outer;
  outer.get("/b", answer("b")).merge(std::move(inner));
  outer.layer(http::set_response_header("x-outer", "1"));

  auto a = call(outer, make("GET", "/a"));
  EXPECT_EQ(a.headers.get("cache-control"), "no-store");
  EXPECT_EQ(a.headers.get("x-outer"), "1");
  auto b = call(outer, make("GET", "/b"));
  EXPECT_FALSE(b.headers.get("cache-control"));
  auto missing = call(outer, make("GET", "/nowhere"));
  EXPECT_EQ(missing.body, "fallback");
  EXPECT_EQ(missing.headers.get("cache-control"), "no-store");
}

TEST_F(RouterTest, registering_a_route_twice_is_refused) {
  http::Router a, b;
  a.get("/x", answer("1"));
  b.get("/x", answer("2"));
  EXPECT_THROW(a.merge(std::move(b)), std::logic_error);
  http::Router c, d;
  c.get("/x", answer("1"));
  d.post("/x", answer("2"));
  // The same path under another method is no duplicate, so this merge succeeds.
  c.merge(std::move(d));
  EXPECT_EQ(call(c, make("POST", "/x")).body, "2");
}

TEST_F(RouterTest, body_over_the_route_limit_is_refused_before_the_handler) {
  http::Router router;
  router.post("/showcase/states", answer("states"), 65536);
  EXPECT_EQ(router.body_limit("POST", "/showcase/states"), 65536u);
  EXPECT_EQ(router.body_limit("POST", "/other"), http::kDefaultBodyLimit);
  auto request = make("POST", "/showcase/states");
  // The flag alone brings the 413; no large body is sent.
  request.body_too_large = true;
  EXPECT_EQ(call(router, std::move(request)).status, 413);
}

TEST_F(RouterTest, panic_becomes_500_and_time_out_408) {
  http::Router router;
  router.get("/panic", panics).get("/slow", stalls);
  router.layer(http::time_out(100ms));
  // Added last, so it is outermost and catches what passes through the time limit.
  router.layer(http::catch_panic());
  auto panicked = call(router, make("GET", "/panic"));
  EXPECT_EQ(panicked.status, 500);
  EXPECT_EQ(panicked.body, "Service panicked");
  auto slow = call(router, make("GET", "/slow"));
  EXPECT_EQ(slow.status, 408);
  EXPECT_TRUE(slow.body.empty());
}

TEST_F(RouterTest, request_id_is_made_once_and_echoed) {
  http::Router router;
  router.get("/", answer("root"));
  router.layer(http::request_id());
  auto fresh = call(router, make("GET", "/"));
  auto id = fresh.headers.get("x-request-id");
  ASSERT_TRUE(id);
  ASSERT_EQ(id->size(), 36u);
  // In the 8-4-4-4-12 text form of a UUID, index 14 (8+1+4+1) is the version digit.
  EXPECT_EQ((*id)[14], '4');
  auto request = make("GET", "/");
  request.headers.set("x-request-id", "given-id");
  EXPECT_EQ(call(router, std::move(request)).headers.get("x-request-id"), "given-id");
}

}  // namespace

#include "core/routes/routes.hpp"

namespace {

TEST_F(RouterTest, a_panicking_handler_still_gets_the_security_headers_and_request_id) {
  LauncherConfig config = LauncherConfig::from_values(BuildValues{.version = "1"});
  // Layers given to the constructor also cover routes added afterwards, unlike those added with
  // layer().
  http::Router router(routes::global_layers(config));
  router.get("/panic", panics);
  auto response = call(router, make("GET", "/panic"));
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.headers.get("x-content-type-options"), "nosniff");
  EXPECT_EQ(response.headers.get("referrer-policy"), "same-origin");
  EXPECT_TRUE(response.headers.get("content-security-policy"));
  EXPECT_TRUE(response.headers.get("x-request-id"));
}

}  // namespace
