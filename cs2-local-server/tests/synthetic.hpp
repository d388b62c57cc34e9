// A synthetic CS2 install and an installed addon set, built on disk for the
// tests of the home, the start and the feed.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_dir.hpp"

namespace cs2_local_server::testing {

namespace fs = std::filesystem;

inline const char* kGameinfo =
    "\"GameInfo\"\n{\n\tFileSystem\n\t{\n\t\tSearchPaths\n\t\t{\n"
    "\t\t\tGame_LowViolence\tcsgo_lv // Perfect World content override\r\n"
    "\t\t\tGame\tcsgo\n\t\t}\n\t}\n}\n";

// The server program is the fake server (a real ELF that serves RCON); the
// start script records its arguments and runs it.
inline fs::path make_install(const fs::path& root, const std::string& server_program = {}) {
  write_text(root / "game/csgo/pak01_dir.vpk", "pak");
  write_text(root / "game/csgo/pak01_000.VPK", "pak");
  write_text(root / "game/csgo/steam.inf", "ClientVersion=1\n");
  fs::create_directories(root / "game/csgo/maps");
  write_text(root / "game/csgo/gameinfo.gi", kGameinfo);
  write_text(root / "game/csgo/ServerConfig.vdf", "x");
  write_text(root / "game/csgo/cfg/game.cfg", "sv_cheats 0\n");
  write_text(root / "game/csgo/cfg/autoexec.cfg", "x");
  write_text(root / "game/csgo/cfg/Server.CFG", "x");
  write_text(root / "game/csgo/cfg/gamemode_competitive_server.cfg", "x");
  write_text(root / "game/csgo/cfg/gamemode_server.cfg", "kept");
  write_text(root / "game/core/pak01_dir.vpk", "core");
  write_text(root / "game/bin/linuxsteamrt64/libserver.so", "lib");
  write_text(root / "game/bin/linuxsteamrt64/steam_appid.txt", "730");
  write_text(root / "game/bin/linuxsteamrt64/old.mdmp", "dump");
  write_text(root / "game/bin/win64/cs2.exe", "MZ");
  if (server_program.empty()) {
    write_text(root / "game/bin/linuxsteamrt64/cs2", "#!/bin/sh\nexit 0\n");
  } else {
    fs::copy_file(server_program, root / "game/bin/linuxsteamrt64/cs2", fs::copy_options::overwrite_existing);
  }
  ::chmod((root / "game/bin/linuxsteamrt64/cs2").c_str(), 0755);
  write_text(root / "game/cs2.sh",
             "#!/bin/sh\n"
             "here=$(dirname \"$0\")\n"
             // Written whole, then renamed: a test that sees the file reads all of it.
             "printf '%s\\n' \"$@\" > \"$here/../args.txt.tmp\"\n"
             "mv \"$here/../args.txt.tmp\" \"$here/../args.txt\"\n"
             "exec \"$here/bin/linuxsteamrt64/cs2\" \"$@\"\n");
  ::chmod((root / "game/cs2.sh").c_str(), 0755);
  return root;
}

// A whole addon set for Linux, named 1.0.0-gd3, as the feed run leaves it.
inline void install_addons(const fs::path& home, const std::string& id = "1.0.0-gd3") {
  const fs::path set = home / "addons" / id / "addons";
  write_text(set / "metamod/qorva.vdf", "\"Metamod Plugin\" {}\n");
  write_text(set / "qorva/bin/linuxsteamrt64/qorva.so", "so");
  write_text(set / "qorva/gamedata.json", "{\"revision\":3}");
  write_text(set / "qorva/manifest.json",
             "{\"version\":\"1.0.0\",\"channel\":\"stable\",\"platform\":\"linux\",\"metamod\":\"2.0 build\","
             "\"gamedata_revision\":3}");
  write_text(set / "metamod/bin/linuxsteamrt64/metamod.2.cs2.so", "mm");
  write_text(set / "qorva/data/leftover.txt", "not copied");
  write_text(home / "addons" / "current", id + "\n");
}

}  // namespace cs2_local_server::testing
