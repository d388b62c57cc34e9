// The launcher without a window, for the game-server service's process tests.
#include "desktop/launcher.hpp"

int main() { return tovrin::desktop::headless_entry(); }
