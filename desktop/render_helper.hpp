// The render helper entry of this executable ("--render-helper" as the
// first argument). Until the renderer is built in, it answers as a helper
// that found no graphics device: a hello with "no_device", and a failure
// for every job line that names its job.
#pragma once

namespace tovrin::desktop {

// Serves standard input until it ends; never returns.
[[noreturn]] void run_render_helper();

}  // namespace tovrin::desktop
