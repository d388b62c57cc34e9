// A stand-in render helper: what it does is chosen by FAKE_HELPER_MODE.
//   big    a line of exactly 1 MiB, then one of 1 MiB + 1 byte, then waits
//   exit3  one line, then exits with code 3
//   close  closes its output and keeps running
//   echo   "\r\n" and invalid UTF-8 lines, a long diagnostic, then echoes
//          each input line until its input ends
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--render-helper") != 0) return 64;
  const char* mode = std::getenv("FAKE_HELPER_MODE");
  const std::string m = mode ? mode : "";
  if (m == "big") {
    std::cout << std::string(1'048'576, 'a') << '\n' << std::string(1'048'577, 'b') << '\n' << std::flush;
    ::sleep(30);
    return 0;
  }
  if (m == "exit3") {
    std::cout << "bye\n" << std::flush;
    return 3;
  }
  if (m == "close") {
    std::fclose(stdout);
    ::close(1);
    ::sleep(30);
    return 0;
  }
  std::cout << "one\r\n" << "two\r\r\n\n" << "\r\n" << "bad \xff byte\n" << std::flush;
  std::cerr << std::string(5000, 'e') << "\nshort diagnostic\n" << std::flush;
  std::string line;
  while (std::getline(std::cin, line)) std::cout << "got " << line << '\n' << std::flush;
  std::cout << "last without a line feed" << std::flush;
  return 0;
}
