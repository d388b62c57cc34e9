// The desktop program's entry and its start-up: logging, the deep-link
// schemes, the adapters, the application state, the page server, the main
// window and the background tasks, in that order.
#pragma once

#include <filesystem>

namespace tovrin::desktop {

// The process entry: the render helper when the first argument is
// "--render-helper", else the windowed program. Answers the exit code.
int main_entry(int argc, char** argv);

}  // namespace tovrin::desktop

namespace tovrin::desktop {

// The program without a window, for tests: prints the page server's base
// and boot addresses and what it would open outside, runs until SIGTERM or
// SIGINT, then stops as the program does at exit. A render helper program
// given takes the place of this program's own.
int headless_entry(const std::filesystem::path& render_helper = {});

}  // namespace tovrin::desktop
