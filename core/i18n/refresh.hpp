// The language registry kept fresh: a task on the program's runtime that
// asks the service at once and then a period after each attempt ends, and
// installs each answer in the live texts. It ends with the runtime, its
// request in flight too.
#pragma once

#include <chrono>
#include <memory>

#include "i18n/texts.hpp"

namespace tovrin::core {

class Runtime;

// Starts the task detached; nothing waits for it.
void keep_fresh(Runtime& runtime, std::shared_ptr<i18n::Texts> texts, i18n::RegistryFetch fetch,
                std::chrono::milliseconds period = std::chrono::seconds(60));

}  // namespace tovrin::core
