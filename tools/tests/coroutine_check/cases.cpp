// Coroutine code the check refuses (lines marked "refused: <what>") and the
// forms it accepts (every other line).
#include <coroutine>
#include <exception>
#include <string>
#include <utility>
#include <vector>

template <class T>
struct Task {
  struct promise_type {
    T value{};
    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(T v) { value = std::move(v); }
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
  bool await_ready() { return false; }
  void await_suspend(std::coroutine_handle<>) {}
  T await_resume() { return handle.promise().value; }
};

struct Owning {
  std::string text;
};
struct Plain {
  int a = 0;
  int b = 0;
};
struct Built {
  explicit Built(std::string t) : text(std::move(t)) {}
  std::string text;
};

Task<int> take(Owning) { co_return 1; }
Task<int> take_plain(Plain) { co_return 1; }
Task<int> take_built(Built) { co_return 1; }
Task<std::string> text() { co_return "text"; }
Task<bool> yes() { co_return true; }
template <class F>
Task<int> run(F) { co_return 1; }
int use(const Owning&) { return 1; }

Task<int> refused(std::string name) {
  int n = co_await take(Owning{name});  // refused: aggregate
  n += co_await take({name});  // refused: aggregate
  n += co_await take(Owning{});  // refused: aggregate
  Owning made{co_await text()};  // refused: aggregate
  n += use(Owning{co_await text()});  // refused: aggregate
  n += co_await run([name] { return name.size(); });  // refused: lambda
  n += co_await [name]() -> Task<int> { co_return 1; }();  // refused: lambda
  if (co_await yes()) ++n;  // refused: condition
  while (!co_await yes()) ++n;  // refused: condition
  for (; co_await yes();) break;  // refused: condition
  switch (co_await take_plain({})) {  // refused: condition
    default: break;
  }
  (void)made;
  co_return n;
}

// The same work in forms g++ 12 builds right.
Task<int> accepted(std::string name) {
  Owning owning{name};
  int n = co_await take(std::move(owning));
  n += co_await take_plain(Plain{1, 2});
  n += co_await take_plain({});
  n += co_await take_built(Built{name});
  auto read = co_await text();
  Owning made{std::move(read)};
  n += use(Owning{name});
  n += co_await run([&name] { return name.size(); });
  auto task = [name]() -> Task<int> { co_return 1; };
  n += co_await task();
  const bool ok = co_await yes();
  if (ok) ++n;
  if (auto again = co_await yes()) ++n;
  n += co_await yes() ? 1 : 0;
  std::vector<std::string> names{name, name};
  (void)made;
  co_return n + static_cast<int>(names.size());
}

// Aggregates outside coroutines are no concern.
int plain_function(const std::string& name) { return use(Owning{name}); }
