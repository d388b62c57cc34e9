// A coroutine that reads in a loop on a runtime of several threads, as the
// page server's connections drain what a peer still sends: its co_await
// makes an Asio frame, which Asio's frame cache takes from the cache of the
// thread that runs the coroutine.
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <thread>

namespace asio = boost::asio;

asio::awaitable<void> drain(asio::ip::tcp::socket& socket) {
  boost::system::error_code ec;
  char sink[4096];
  while (!ec) co_await socket.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
}

int main() {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  asio::co_spawn(io, drain(socket), asio::detached);
  std::thread other([&] { io.run(); });
  io.run();
  other.join();
}
