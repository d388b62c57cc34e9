// A stand-in arena editor: writes its arguments, one a line, and its working
// folder last, to the file FAKE_EDITOR_RECORD names.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/program.hpp"

int main(int argc, char** argv) {
  common::start_program();
  const char* record = std::getenv("FAKE_EDITOR_RECORD");
  if (!record) return 2;
  const std::string part = std::string(record) + ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    char folder[4096];
    if (::getcwd(folder, sizeof folder)) out << "cwd=" << folder << '\n';
  }
  std::rename(part.c_str(), record);
  return 0;
}
