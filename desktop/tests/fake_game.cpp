// A stand-in for the game client: built as a program named "cs2", it runs
// until it is ended, whatever its arguments.
#include <unistd.h>

int main() {
  while (true) pause();
}
