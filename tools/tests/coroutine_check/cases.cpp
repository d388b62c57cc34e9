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
  explicit Task(std::coroutine_handle<promise_type> h) : handle(h) {}
  Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  ~Task() {
    if (handle) handle.destroy();
  }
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

std::string make(const char* text) { return text; }
Task<int> take(Owning) { co_return 1; }
Task<int> take_number(int n) { co_return n; }
Task<int> take_ref(const std::string&) { co_return 1; }
Task<int> take_default(Owning = Owning{make("d")}) { co_return 1; }
Task<int> take_built_default(Built = Built{make("d")}) { co_return 1; }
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

Task<int> refused_conditionals(bool flag, std::string s) {
  std::string a = flag ? co_await text() : make("other");  // refused: conditional
  auto size = (flag ? std::string(s) : co_await text()).size();  // refused: conditional
  size += (flag ? s : make("t")).size() + co_await take_number(1);  // refused: conditional
  std::string both = flag ? co_await text() : co_await text();  // refused: conditional
  int n = co_await (flag ? take_number(1) : take_number(2));  // refused: conditional
  n += co_await (flag ? take_ref(make("y")) : take_ref(make("z")));  // refused: conditional
  n += co_await take_ref(flag ? s : make("z"));  // refused: conditional
  n += co_await take_default();  // refused: aggregate
  co_return n + static_cast<int>(size + a.size() + both.size());
}

// Their twins that g++ 12 builds right: the value chosen in a statement of
// its own, a conditional of references or of plain values, a temporary
// bound to a reference parameter, && and ||, a default made by a
// constructor.
Task<int> accepted_conditionals(bool flag, std::string s) {
  auto read = co_await text();
  std::string a = flag ? read : make("other");
  auto size = (flag ? s : a).size() + co_await take_number(1);
  std::string& chosen = flag ? s : a;
  size += chosen.size() + co_await take_number(1);
  int n = flag ? co_await take_number(1) : 2;
  n += co_await take_number(flag ? 1 : 2);
  auto task = flag ? take_number(1) : take_number(2);
  n += co_await std::move(task);
  n += co_await take_ref(flag ? s : a);
  n += co_await take_ref(make("y"));
  n += flag ? static_cast<int>(make("a").size()) : co_await take_number(1);
  const bool both = flag && co_await take_ref(make("q"));
  const bool either = flag || co_await take_ref(make("q"));
  n += co_await take_built_default();
  co_return n + static_cast<int>(size) + both + either;
}

// A coroutine lambda's body is checked as any coroutine's, a generic one's
// in each of its instantiations.
Task<int> lambdas(std::string name) {
  auto refused_inside = [name]() -> Task<int> { co_return co_await take(Owning{name}); };  // refused: aggregate
  auto generic = [](auto value) -> Task<int> {
    if (co_await yes()) co_return 1;  // refused: condition
    co_return static_cast<int>(value);
  };
  auto accepted_inside = [name]() -> Task<int> {
    Owning owning{name};
    co_return co_await take(std::move(owning));
  };
  auto first = refused_inside();
  auto second = generic(1);
  auto third = accepted_inside();
  int n = co_await std::move(first);
  n += co_await std::move(second);
  co_return n + co_await std::move(third);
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
