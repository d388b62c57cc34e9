// The desktop program's entry and its start-up: logging, the deep-link
// schemes, the adapters, the application state, the page server, the main
// window and the background tasks, in that order.
#pragma once

namespace tovrin::desktop {

// The process entry: the render helper when the first argument is
// "--render-helper", else the windowed program. Answers the exit code.
int main_entry(int argc, char** argv);

}  // namespace tovrin::desktop
