// A stand-in for the CS2 dedicated server program: copied into a synthetic
// install as game/bin/linuxsteamrt64/cs2, it reads the RCON password from
// the configuration file its arguments name, serves RCON and the plugin's
// console on its -port, and prints what a real server might echo (its
// password, tokens it was handed, the token file) so that masking can be
// checked. Ends on "quit" over RCON or its standard input, unless
// FAKE_CS2_IGNORE_QUIT is set in its environment: then only a signal ends it.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/program.hpp"
#include "tests/fakes/fake_rcon_server.hpp"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void say(const std::string& line) {
  std::cout << line << "\n";
  std::cout.flush();
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path game = exe.parent_path().parent_path().parent_path();
  std::uint16_t port = 0;
  std::string password;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-port") port = static_cast<std::uint16_t>(std::stoi(args[i + 1]));
    if (args[i] == "+rcon_password") password = args[i + 1];
    if (args[i] == "+exec") {
      const std::string cfg = slurp(game / "csgo" / "cfg" / args[i + 1]);
      auto open = cfg.find('"');
      auto close = cfg.rfind('"');
      if (open != std::string::npos && close > open) password = cfg.substr(open + 1, close - open - 1);
    }
  }
  say("fake cs2: " + std::to_string(args.size()) + " arguments, port " + std::to_string(port));
  say("fake cs2: rcon_password is " + password);
  std::cerr << "fake cs2: errors go to the log too\n";

  tovrin::fakes::FakePlugin plugin;
  tovrin::fakes::FakeRconServer server(
      {password, tovrin::fakes::FakeRconServer::Login::EmptyFirst, port}, [&](const std::string& command) {
        auto reply = plugin.answer(command);
        if (command.starts_with("qorva_play")) {
          say("fake cs2: received " + command);
          // The target is loaded at once.
          if (auto at = plugin.info.find("target=none"); at != std::string::npos)
            plugin.info.replace(at, 11, "target=ready");
        }
        if (command.starts_with("qorva_token set ")) {
          auto tokens = plugin.tokens();
          if (!tokens.empty()) say("fake cs2: handed token " + tokens.back());
        }
        return reply;
      });
  say("fake cs2: listening");

  const bool ignore_quit = std::getenv("FAKE_CS2_IGNORE_QUIT") != nullptr;
  const fs::path token_file = game / "csgo" / "addons" / "qorva" / "data" / "gameserver.json";
  std::string last_token;
  bool input_open = true;
  bool told_quit = false;
  for (;;) {
    if (server.quit_asked() && !told_quit) {
      told_quit = true;
      say("fake cs2: received quit");
    }
    if (server.quit_asked() && !ignore_quit) break;
    pollfd p{0, POLLIN, 0};
    if (!input_open) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } else if (::poll(&p, 1, 100) > 0) {
      char buf[256];
      ssize_t n = (p.revents & POLLIN) ? ::read(0, buf, sizeof buf) : 0;
      if (n > 0 && !ignore_quit && std::string(buf, static_cast<std::size_t>(n)).find("quit") != std::string::npos) break;
      if (n <= 0) input_open = false;
    }
    std::string token = slurp(token_file);
    if (!token.empty() && token != last_token) {
      last_token = token;
      if (token.back() == '\n') token.pop_back();
      say("fake cs2: token file " + token);
    }
  }
  say("fake cs2: quitting");
  return 0;
}
