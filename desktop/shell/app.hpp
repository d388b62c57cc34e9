// The windowing shell's application: one GtkApplication per user session,
// so that a second start hands its arguments to the first and ends, and
// the main loop that owns every window. GTK stays inside desktop/shell/.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace tovrin::desktop::shell {

struct Hooks {
  // The first start, on the main thread, before the loop turns; an error
  // ends the program with code 1.
  std::function<std::expected<void, std::string>(std::vector<std::string> args)> setup;
  // A later start's arguments, on the main thread of the first.
  std::function<void(std::vector<std::string> args)> second_start;
  // Once the loop has ended, on the main thread.
  std::function<void()> exit;
};

// Runs the application until it quits; answers the exit code.
int run(const std::string& app_id, int argc, char** argv, Hooks hooks);

// Ends the loop; callable from any thread.
void quit();

// Runs fn on the main thread, soon; callable from any thread.
void post(std::function<void()> fn);

// Runs fn on the main thread and waits for it; never call it there.
void run_on_main(const std::function<void()>& fn);

}  // namespace tovrin::desktop::shell
