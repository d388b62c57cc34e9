// demo-info: reads a demo file (plain or packed), converts it, writes the
// match file and prints a JSON summary of the match.
//
//   demo-info <demo> <match file> [steam id of the player]
#include <cstdio>
#include <iostream>
#include <string>

#include "common/program.hpp"
#include "common/sha256.hpp"
#include "cs2-demo/demo.hpp"
#include "replay/intake.hpp"
#include "replay/json.hpp"
#include "replay/store.hpp"

namespace {

// The code first, for scripts; then what went wrong, and with which file.
int fail(const replay::ReadError& e, const std::filesystem::path& path) {
  std::cerr << e.code() << ": " << e.message() << ": " << path.string() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  // No TLS here: the fingerprint's libcrypto need not read its configuration.
  common::Sha256::skip_openssl_configuration();
  if (argc < 3) {
    std::cerr << "usage: demo-info <demo> <match file> [steam id]\n";
    return 2;
  }
  std::filesystem::path demo_path = argv[1];
  std::optional<uint64_t> me;
  if (argc > 3) {
    try {
      me = std::stoull(argv[3]);
    } catch (...) {
      std::cerr << "usage: demo-info <demo> <match file> [steam id]\n";
      return 2;
    }
  }
  // The demo (its frames are tens of MiB) is let go inside read_demo; only
  // its build is told from here on.
  cs2_demo::Build build;
  auto match = replay::read_demo(demo_path, me, &build);
  if (!match) return fail(match.error(), demo_path);
  auto written = replay::store::write(argv[2], *match);
  if (!written) {
    std::cerr << "demo.io: " << written.error().message << ": " << argv[2] << "\n";
    return 1;
  }
  auto fp = replay::fingerprint::fingerprint(demo_path);
  if (!fp) return fail(replay::ReadError{replay::ReadError::Kind::Io, fp.error().message()}, demo_path);

  const auto& h = match->header;
  std::string out;
  replay::json::Writer w(out);
  w.ch('{');
  w.key("map", true);
  w.str(h.map);
  w.key("server", false);
  w.str(h.server);
  w.key("build", false);
  w.u64(build.build);
  w.key("network_protocol", false);
  w.u64(build.version);
  w.key("tick_rate", false);
  w.u64(h.tick_rate);
  w.key("fingerprint", false);
  w.str(*fp);
  w.key("players", false);
  w.ch('[');
  for (size_t i = 0; i < h.players.size(); ++i) {
    const auto& p = h.players[i];
    if (i) w.ch(',');
    w.ch('{');
    w.key("name", true);
    w.str(p.name);
    w.key("steam_id", false);
    w.str(p.steam_id);
    w.key("roster", false);
    w.u64(p.roster);
    w.key("first_side", false);
    w.str(h.rounds.empty() ? "" : replay::file::name_of(h.rounds.front().sides[p.roster]));
    w.ch('}');
  }
  w.ch(']');
  w.key("rounds", false);
  w.ch('[');
  for (size_t i = 0; i < h.rounds.size(); ++i) {
    const auto& r = h.rounds[i];
    if (i) w.ch(',');
    w.ch('{');
    w.key("number", true);
    w.u64(r.number);
    w.key("winner", false);
    if (r.winner) w.u64(*r.winner);
    else w.null();
    w.key("reason", false);
    w.str(replay::file::name_of(r.reason));
    w.ch('}');
  }
  w.ch(']');
  w.key("totals", false);
  w.ch('[');
  for (size_t i = 0; i < h.scoreboard.size(); ++i) {
    const auto& s = h.scoreboard[i];
    if (i) w.ch(',');
    w.ch('{');
    w.key("player", true);
    w.u64(s.player);
    w.key("kills", false);
    w.u64(s.kills);
    w.key("deaths", false);
    w.u64(s.deaths);
    w.key("assists", false);
    w.u64(s.assists);
    w.ch('}');
  }
  w.ch(']');
  w.ch('}');
  std::cout << out << "\n";
  return 0;
}
