// A stand-in render helper: what it does is chosen by FAKE_HELPER_MODE.
//   render  speaks the helper's protocol: a hello, then for each job line
//           the fixed plan's stage, plan, still and frames lines with real
//           JPEG files in the job's folder, and "done"; FAKE_HELPER_FAULT
//           names a fault on demand (render_helper_script.hpp), and every
//           line it reads is added to the file FAKE_HELPER_LOG names
//   big     a line of exactly 1 MiB, then one of 1 MiB + 1 byte, then waits
//   exit3   one line, then exits with code 3
//   close   closes its output and keeps running
//   echo    "\r\n" and invalid UTF-8 lines, a long diagnostic, then echoes
//           each input line until its input ends (also without a mode)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "common/program.hpp"
#include "cs2-render/scene/pictures.hpp"
#include "tests/fakes/render_helper_script.hpp"

namespace {

namespace helper = tovrin::fakes::render_helper;
using cs2_render::scene::Frame;

// A picture that changes with its seed: a gradient with a bar across it.
Frame picture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(std::size_t{width} * height * 4);
  const std::uint32_t bar = (seed * 37) % width;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      auto* p = &frame.pixels[(std::size_t{y} * width + x) * 4];
      const bool on_bar = x >= bar && x < bar + width / 12;
      p[0] = on_bar ? 240 : static_cast<std::uint8_t>(40 + x * 120 / width);
      p[1] = on_bar ? 200 : static_cast<std::uint8_t>(60 + y * 100 / height);
      p[2] = on_bar ? 40 : static_cast<std::uint8_t>(90 + (seed * 29) % 120);
      p[3] = 255;
    }
  return frame;
}

void say(const std::string& line) {
  std::cout << line << '\n' << std::flush;
}

int render() {
  const char* fault_name = std::getenv("FAKE_HELPER_FAULT");
  const auto fault = helper::fault_named(fault_name ? fault_name : "");
  if (!fault) return 64;
  const char* log = std::getenv("FAKE_HELPER_LOG");
  helper::Pictures pictures{
      [](const std::filesystem::path& out, std::string_view id) {
        (void)cs2_render::scene::write_still(picture(1280, 720, id == "start" ? 1 : 2), out, id);
      },
      [](const std::filesystem::path& out, std::uint32_t n) {
        (void)cs2_render::scene::write_frame(picture(960, 540, n + 3), out, n);
      }};
  say(helper::hello(*fault));
  std::string line;
  while (std::getline(std::cin, line)) {
    if (log) std::ofstream(log, std::ios::app) << line << '\n';
    auto said = helper::answer(line, *fault, pictures);
    for (const auto& out : said.lines) say(out);
    if (said.exit_code) ::_exit(*said.exit_code);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 2 || std::strcmp(argv[1], "--render-helper") != 0) return 64;
  const char* mode = std::getenv("FAKE_HELPER_MODE");
  const std::string m = mode ? mode : "";
  if (m == "render") return render();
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
  std::string echoed;
  while (std::getline(std::cin, echoed)) std::cout << "got " << echoed << '\n' << std::flush;
  std::cout << "last without a line feed" << std::flush;
  return 0;
}
