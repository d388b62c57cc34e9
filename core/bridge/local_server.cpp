#include "core/bridge/local_server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "common/log.hpp"
#include "core/bridge/guard.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using asio::ip::tcp;

namespace tovrin::core::bridge {
namespace {

constexpr std::string_view kTarget = "tovrin::core::bridge";
constexpr auto kIdleLimit = std::chrono::seconds(120);
constexpr auto kBodyReadLimit = std::chrono::seconds(600);

struct Served {
  Runtime* runtime;
  std::shared_ptr<const http::Router> router;
  std::shared_ptr<GuardState> guard;
};

// After the head and body are read: the guard answers or passes the request
// to its route (the layers and the handler).
Task<http::Response> answer(std::shared_ptr<Served> served, http::Route route, http::Request request) {
  if (auto refused = judge(*served->guard, request)) co_return std::move(*refused);
  co_return co_await route(std::move(request));
}

// Runs the answer's task on the runtime and resumes the connection with its response.
template <class CompletionToken>
auto run_answer(Task<http::Response> task, Runtime& runtime, CompletionToken&& token) {
  return asio::async_initiate<CompletionToken, void(http::Response)>(
      [&runtime](auto handler, Task<http::Response> work_task) {
        auto work = asio::make_work_guard(handler);
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        start(runtime, std::move(work_task), [shared, work](detail::Outcome<http::Response> outcome) mutable {
          http::Response response;
          try {
            response = outcome.take();
          } catch (...) {
            response = http::Response::text(500, "Internal Server Error");
          }
          auto executor = work.get_executor();
          asio::dispatch(executor, [shared, response = std::move(response)]() mutable {
            (*shared)(std::move(response));
          });
        });
      },
      token, std::move(task));
}

http::Request to_request(const bhttp::request<bhttp::string_body>& message, bool too_large) {
  http::Request request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  auto q = request.target.find('?');
  request.path = request.target.substr(0, q);
  if (q != std::string::npos) request.query = request.target.substr(q + 1);
  if (request.path.empty()) request.path = "/";
  for (const auto& field : message) request.headers.add(std::string(field.name_string()), std::string(field.value()));
  request.body = message.body();
  request.body_too_large = too_large;
  return request;
}

bhttp::response<bhttp::string_body> to_message(http::Response response, unsigned version, bool head, bool keep_alive) {
  bhttp::response<bhttp::string_body> message;
  message.version(version);
  message.result(static_cast<unsigned>(response.status));
  for (const auto& [name, value] : response.headers.all()) message.insert(name, value);
  const auto length = response.body.size();
  if (!head) message.body() = std::move(response.body);
  message.set(bhttp::field::content_length, std::to_string(length));
  message.keep_alive(keep_alive);
  return message;
}

asio::awaitable<void> serve_connection(tcp::socket socket, std::shared_ptr<Served> served) {
  beast::tcp_stream stream(std::move(socket));
  beast::flat_buffer buffer;
  try {
    while (true) {
      bhttp::request_parser<bhttp::string_body> parser;
      parser.header_limit(64 * 1024);
      stream.expires_after(kIdleLimit);
      co_await bhttp::async_read_header(stream, buffer, parser, asio::use_awaitable);
      const auto& head = parser.get();
      std::string_view target = head.target();
      const http::Route route = served->router->match(head.method_string(), target.substr(0, target.find('?')));
      parser.body_limit(route.body_limit());
      bool too_large = false;
      stream.expires_after(kBodyReadLimit);
      if (!parser.is_done()) {
        beast::error_code ec;
        co_await bhttp::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
        if (ec == bhttp::error::body_limit) {
          too_large = true;
        } else if (ec) {
          break;
        }
      }
      stream.expires_never();
      auto message = parser.release();
      const bool is_head = message.method() == bhttp::verb::head;
      const bool keep_alive = message.keep_alive() && !too_large;
      const unsigned version = message.version();
      http::Response response = co_await run_answer(answer(served, route, to_request(message, too_large)),
                                                    *served->runtime, asio::use_awaitable);
      auto reply = to_message(std::move(response), version, is_head, keep_alive);
      stream.expires_after(kIdleLimit);
      co_await bhttp::async_write(stream, reply, asio::use_awaitable);
      if (!keep_alive) break;
    }
  } catch (const boost::system::system_error&) {
    // The peer went away or sent something that is not HTTP.
  }
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

asio::awaitable<void> accept_loop(tcp::acceptor acceptor, std::shared_ptr<Served> served) {
  try {
    while (true) {
      tcp::socket socket = co_await acceptor.async_accept(asio::use_awaitable);
      asio::co_spawn(acceptor.get_executor(), serve_connection(std::move(socket), served), asio::detached);
    }
  } catch (const std::exception& e) {
    common::log::error(kTarget, std::string("local page server error: ") + e.what());
  }
}

}  // namespace

std::expected<LocalServer, StartError> start(Runtime& runtime, http::Router router) {
  boost::system::error_code ec;
  tcp::acceptor acceptor(runtime.io());
  tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return std::unexpected(StartError{ec, ec.message()});
  auto bound = acceptor.local_endpoint(ec);
  if (ec) return std::unexpected(StartError{ec, ec.message()});

  const std::string host = "127.0.0.1:" + std::to_string(bound.port());
  LocalServer server{"http://" + host, ""};
  auto token = LaunchToken::generate();
  if (!token) {
    return std::unexpected(
        StartError{token.error(), "failed to generate launch token: " + token.error().message()});
  }
  server.boot_url = server.base_url + "/__boot/" + token->text();

  auto shared_router = std::make_shared<const http::Router>(std::move(router));
  auto guard_state = std::make_shared<GuardState>(std::move(*token), host);
  auto served = std::make_shared<Served>(Served{&runtime, shared_router, std::move(guard_state)});
  asio::co_spawn(runtime.io(), accept_loop(std::move(acceptor), served), asio::detached);
  return server;
}

}  // namespace tovrin::core::bridge
