// The one entry of tovrin:// and qorva:// links into the running program:
// the links of the first start, of a second start and of the desktop's
// scheme handler. A link is carried out on the runtime and its page shown
// in the main window once that window has shown its first page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/state/app_state.hpp"
#include "desktop/ready_flag.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop {

struct DeepLinkTarget {
  core::Runtime* runtime = nullptr;
  core::AppState state;
  std::string base;  // "http://127.0.0.1:<port>"
  std::shared_ptr<ReadyFlag> ready;
  // Points the main window at an address and brings it forward.
  std::function<std::expected<void, std::string>(const std::string&)> navigate;
};

// Returns at once; the link is dropped when target is null (start-up has
// not got that far) and logged as ignored when it is not a link we take.
void open_deep_link(const DeepLinkTarget* target, const std::string& link);

}  // namespace tovrin::desktop
