// Asio operations awaited from a Task: pass `use_task` as the completion
// token and co_await the result, which holds the completion's arguments
// (one value alone, several as a tuple):
//
//   boost::system::error_code ec = co_await timer.async_wait(use_task);
//   auto [ec, n] = co_await socket.async_read_some(buffer, use_task);
//
// Includes Asio: for the few files that drive sockets or timers themselves.
#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <boost/asio/async_result.hpp>

#include "core/runtime/task.hpp"

namespace tovrin::core {

struct UseTask {};
inline constexpr UseTask use_task{};

namespace detail {

template <class... Args>
struct AsioResult {
  using type = std::tuple<std::decay_t<Args>...>;
};
template <class Arg>
struct AsioResult<Arg> {
  using type = std::decay_t<Arg>;
};
template <>
struct AsioResult<> {
  using type = void;
};

template <class Initiation, class InitArgs, class... Args>
struct AsioAwaiter : Waiting {
  Initiation initiation;
  InitArgs init_args;
  std::shared_ptr<std::optional<std::tuple<std::decay_t<Args>...>>> result =
      std::make_shared<std::optional<std::tuple<std::decay_t<Args>...>>>();

  AsioAwaiter(Initiation i, InitArgs a) : initiation(std::move(i)), init_args(std::move(a)) {}
  bool await_ready() noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> caller) {
    if (!note(caller)) return false;
    // The operation may complete on another thread before this returns.
    Runtime* rt = runtime;
    auto out = result;
    auto handler = [rt, caller, out](Args... completion) {
      out->emplace(std::move(completion)...);
      post(rt, [caller] { caller.resume(); });
    };
    std::apply([&](auto&&... a) { std::move(initiation)(std::move(handler), std::move(a)...); },
               std::move(init_args));
    return true;
  }
  typename AsioResult<Args...>::type await_resume() {
    check();
    if constexpr (sizeof...(Args) == 1)
      return std::move(std::get<0>(**result));
    else if constexpr (sizeof...(Args) > 1)
      return std::move(**result);
  }
};

}  // namespace detail
}  // namespace tovrin::core

template <class... Args>
struct boost::asio::async_result<tovrin::core::UseTask, void(Args...)> {
  template <class Initiation, class... InitArgs>
  static auto initiate(Initiation&& initiation, tovrin::core::UseTask, InitArgs&&... args) {
    return tovrin::core::detail::AsioAwaiter<std::decay_t<Initiation>, std::tuple<std::decay_t<InitArgs>...>,
                                             Args...>{std::forward<Initiation>(initiation),
                                                      std::tuple<std::decay_t<InitArgs>...>{
                                                          std::forward<InitArgs>(args)...}};
  }
};
