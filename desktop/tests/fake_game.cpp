// A stand-in for the game client: built as a program named "cs2", it runs
// until it is ended, whatever its arguments.
#include <unistd.h>

#include "common/program.hpp"

int main() {
  common::start_program();
  while (true) pause();
}
