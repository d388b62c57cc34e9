// The tests' wait for what another thread or process brings about: the
// condition asked every few milliseconds until it holds, within a bound far
// past what a loaded machine takes, which measures no speed. False when it
// never held; the test's own message then says what was seen.
#pragma once

#include <chrono>
#include <thread>

namespace tovrin::fakes {

inline constexpr std::chrono::seconds kPatience{60};

template <class F>
bool eventually(F&& condition, std::chrono::milliseconds limit = kPatience) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace tovrin::fakes
