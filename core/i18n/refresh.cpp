#include "core/i18n/refresh.hpp"

#include <stop_token>
#include <utility>

#include "core/runtime/runtime.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core {
namespace {

Task<void> refresh_forever(std::shared_ptr<i18n::Texts> texts, i18n::RegistryFetch fetch,
                           std::chrono::milliseconds period) {
  for (;;) {
    // The attempt's stop is the runtime's end: its transfer ends with it.
    co_await blocking([texts, fetch](std::stop_token stop) { texts->refresh_once(fetch, std::move(stop)); });
    co_await sleep_for(period);
  }
}

}  // namespace

void keep_fresh(Runtime& runtime, std::shared_ptr<i18n::Texts> texts, i18n::RegistryFetch fetch,
                std::chrono::milliseconds period) {
  runtime.spawn(refresh_forever(std::move(texts), std::move(fetch), period));
}

}  // namespace tovrin::core
