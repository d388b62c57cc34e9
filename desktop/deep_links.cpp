/*
 * Parses a link, spawns its handling on the runtime and shows the resulting page once the window
 * is ready. Text that does not parse is logged without its content.
 */
#include "desktop/deep_links.hpp"

#include "common/log.hpp"
#include "core/deeplink/handle.hpp"
#include "core/deeplink/parse.hpp"
#include "core/runtime/runtime.hpp"
#include "desktop/logging.hpp"

namespace tovrin::desktop {
namespace {

// Takes both by value, because the coroutine outlives the call that spawned it.
core::Task<void> carry_out(DeepLinkTarget target, core::deeplink::DeepLink link) {
  const std::string path = co_await core::deeplink::handle(target.state, std::move(link));
  // Copies target and path, as it may run after this coroutine has ended.
  auto show = [target, path] {
    if (auto shown = target.navigate(target.base + path); !shown)
      common::log::warn(kLogTarget, "could not show the deep link result", {{"error", shown.error()}});
  };
  target.ready->when_set(show);
}

}  // namespace

void open_deep_link(const DeepLinkTarget* target, const std::string& text) {
  auto link = core::deeplink::parse(text);
  if (!link) {
    common::log::info(kLogTarget, "ignored deep link");
    return;
  }
  if (!target) return;
  target->runtime->spawn(carry_out(*target, std::move(*link)));
}

}  // namespace tovrin::desktop
