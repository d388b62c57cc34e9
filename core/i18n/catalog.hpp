// The built-in message catalogue: the Fluent files of locales/ compiled into
// the program, parsed once on first use and shared for the run.
#pragma once

#include "i18n/catalog.hpp"

namespace tovrin::core {

// Stops the program when a built-in file does not parse.
const std::shared_ptr<const i18n::Catalog>& catalog();

}  // namespace tovrin::core
