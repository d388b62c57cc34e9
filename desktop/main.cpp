/*
 * Runs the common start-up, then the launcher, whose result is the exit code.
 */
#include "common/program.hpp"
#include "desktop/launcher.hpp"

int main(int argc, char** argv) {
  common::start_program();
  return tovrin::desktop::main_entry(argc, argv);
}
