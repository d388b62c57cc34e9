/*
 * Holds the server state record, its fixed JSON text and the sorting of a file's content into the
 * kinds of FileState. read_file tells a missing file from a failed read and gives the bytes to
 * parse, which looks for a newer version before record_of checks the members one by one; read then
 * reduces the result to a record or nothing. text builds its output line by line instead of
 * through a JSON tree, so the order and spacing of members are set here. A new field has to be
 * added to text, record_of and the equality operator together.
 */
#include "cs2-server-link/state_file.hpp"

#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "contract/json/value.hpp"
#include "contract/records/values.hpp"
#include "cs2-server-link/home_files.hpp"
#include "cs2-server-link/json_util.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_server_link {
namespace {

namespace json = tovrin::contract::json;
using json::Kind;
using json::Value;

// Components without empty and "." parts, so "/a//b/./" equals "/a/b".
std::vector<std::string> components(const fs::path& p) {
  // ".." is kept as it is and no link is followed, so "/a/../b" and "/b" count as different.
  std::vector<std::string> out;
  for (const auto& part : p) {
    if (part.empty() || part == ".") continue;
    out.push_back(part.native());
  }
  return out;
}

}  // namespace

std::string format_time(Timestamp t) { return tovrin::contract::format_rfc3339(t); }

std::string_view phase_word(Phase p) { return p == Phase::Starting ? "starting" : "running"; }
std::string_view owner_word(Owner o) { return o == Owner::Launcher ? "launcher" : "editor"; }
std::string_view layout_word(Layout l) { return l == Layout::Home ? "home" : "install"; }
std::string_view owner_name(Owner o) { return o == Owner::Launcher ? "Launcher" : "Editor"; }
std::string_view layout_name(Layout l) { return l == Layout::Home ? "Home" : "Install"; }

// Leaves version, phase, owner_started_at, server_pid and plugin at their defaults: version 1,
// Starting and three empty optionals.
ServerState ServerState::starting(Owner owner, std::uint32_t owner_pid, Layout layout, std::string host,
                                  std::uint16_t port, std::string rcon_password, fs::path home,
                                  Timestamp started_at) {
  ServerState s;
  s.owner = owner;
  s.owner_pid = owner_pid;
  s.layout = layout;
  s.host = std::move(host);
  s.port = port;
  s.rcon_password = std::move(rcon_password);
  s.home = std::move(home);
  s.started_at = started_at;
  return s;
}

// A relative home would mean a different directory in each process that reads the file, and
// token_file and rcon_cfg build on it.
bool ServerState::valid() const { return version == 1 && home.is_absolute(); }

// With Install the file lies inside the game tree, with Home directly below home: "/srv/x" gives
// "/srv/x/data/gameserver.json".
fs::path ServerState::token_file() const {
  if (layout == Layout::Install) return home / "game" / "csgo" / "addons" / "qorva" / "data" / "gameserver.json";
  return home / "data" / "gameserver.json";
}

fs::path ServerState::rcon_cfg() const {
  fs::path game = layout == Layout::Install ? home / "game" : home_files::game_dir(home);
  return game / "csgo" / "cfg" / "qorva_rcon.cfg";
}

// Written out by hand because home is compared through components; a defaulted operator would see
// "/a/b" and "/a/b/" as different paths.
bool ServerState::operator==(const ServerState& o) const {
  return version == o.version && phase == o.phase && owner == o.owner && owner_pid == o.owner_pid &&
         owner_started_at == o.owner_started_at && server_pid == o.server_pid && layout == o.layout &&
         host == o.host && port == o.port && rcon_password == o.rcon_password &&
         components(home) == components(o.home) && plugin == o.plugin && started_at == o.started_at;
}

// Compares only the member that belongs to the kind, so leftovers in the others do not count. Two
// Missing or two Unreadable states are equal.
bool FileState::operator==(const FileState& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Newer: return newer == o.newer;
    case Kind::Failed: return error == o.error;
    case Kind::Present: return record == o.record;
    default: return true;
  }
}

namespace state_file {
namespace {

// value goes in as it is, so it must already be JSON: a string passes through json_text first, a
// number through to_string. last drops the comma, which JSON forbids after the final member.
void line(std::string& out, std::string_view key, const std::string& value, bool last = false) {
  out += "  ";
  json::write_string(key, out);
  out += ": ";
  out += value;
  out += last ? "\n" : ",\n";
}

std::string json_text(std::string_view s) {
  std::string out;
  json::write_string(s, out);
  return out;
}

template <class T>
std::optional<T> unsigned_of(const Value& v, std::uint64_t max) {
  // The limit is tested on the 64-bit value before narrowing. With a max of 65535, 70000 gives
  // nothing instead of wrapping to 4464.
  auto n = json_util::as_unsigned(v);
  if (!n || *n > max) return std::nullopt;
  return static_cast<T>(*n);
}

// Builds a record from the parsed tree, or nothing as soon as one member is missing or wrong.
// Unknown members are ignored. Whether the version and home are acceptable is left to valid, which
// parse calls afterwards.
std::optional<ServerState> record_of(const Value& root) {
  if (root.kind != Kind::Object || json_util::has_repeats(root)) return std::nullopt;
  // Treats null like an absent member, so a required string given as null fails in str.
  auto need = [&](std::string_view name) -> const Value* {
    const Value* v = root.find(name);
    return v && !v->is_null() ? v : nullptr;
  };
  auto str = [&](std::string_view name) -> std::optional<std::string> {
    const Value* v = need(name);
    if (!v || v->kind != Kind::String) return std::nullopt;
    return v->text;
  };
  auto time = [&](const Value* v) -> std::optional<Timestamp> {
    if (!v || v->kind != Kind::String) return std::nullopt;
    return tovrin::contract::parse_rfc3339(v->text);
  };
  ServerState s;
  const Value* version = root.find("version");
  if (!version) return std::nullopt;
  auto ver = unsigned_of<std::uint32_t>(*version, UINT32_MAX);
  if (!ver) return std::nullopt;
  s.version = *ver;

  auto phase = str("phase");
  if (!phase || (*phase != "starting" && *phase != "running")) return std::nullopt;
  s.phase = *phase == "starting" ? Phase::Starting : Phase::Running;
  auto owner = str("owner");
  if (!owner || (*owner != "launcher" && *owner != "editor")) return std::nullopt;
  s.owner = *owner == "launcher" ? Owner::Launcher : Owner::Editor;
  const Value* owner_pid = root.find("owner_pid");
  auto opid = owner_pid ? unsigned_of<std::uint32_t>(*owner_pid, UINT32_MAX) : std::nullopt;
  if (!opid) return std::nullopt;
  s.owner_pid = *opid;
  // For the optional members, absent and null both mean unset, but a value that is there and
  // malformed fails the record. Reading it as unset would hide the damage.
  if (const Value* v = root.find("owner_started_at"); v && !v->is_null()) {
    s.owner_started_at = time(v);
    if (!s.owner_started_at) return std::nullopt;
  }
  if (const Value* v = root.find("server_pid"); v && !v->is_null()) {
    s.server_pid = unsigned_of<std::uint32_t>(*v, UINT32_MAX);
    if (!s.server_pid) return std::nullopt;
  }
  auto layout = str("layout");
  if (!layout || (*layout != "home" && *layout != "install")) return std::nullopt;
  s.layout = *layout == "home" ? Layout::Home : Layout::Install;
  auto host = str("host");
  if (!host) return std::nullopt;
  s.host = *host;
  const Value* port = root.find("port");
  auto p = port ? unsigned_of<std::uint16_t>(*port, 65535) : std::nullopt;
  if (!p) return std::nullopt;
  s.port = *p;
  auto password = str("rcon_password");
  if (!password) return std::nullopt;
  s.rcon_password = *password;
  auto home = str("home");
  if (!home) return std::nullopt;
  s.home = *home;
  if (const Value* v = root.find("plugin"); v && !v->is_null()) {
    if (v->kind != Kind::String) return std::nullopt;
    s.plugin = v->text;
  }
  auto started = time(root.find("started_at"));
  if (!started) return std::nullopt;
  s.started_at = *started;
  return s;
}

}  // namespace

std::expected<std::string, std::error_code> text(const ServerState& r) {
  // A POSIX path can hold arbitrary bytes while JSON text has to be Unicode, so a home that is not
  // UTF-8 is reported as an error instead of being written altered.
  if (!common::is_valid_utf8(r.home.native())) return std::unexpected(std::make_error_code(std::errc::illegal_byte_sequence));
  std::string out = "{\n";
  line(out, "version", std::to_string(r.version));
  line(out, "phase", json_text(phase_word(r.phase)));
  line(out, "owner", json_text(owner_word(r.owner)));
  line(out, "owner_pid", std::to_string(r.owner_pid));
  // This and server_pid are left out when unset, whereas plugin is written as null. record_of
  // reads both forms as unset, but the bytes differ, so the two styles must stay as they are.
  if (r.owner_started_at) line(out, "owner_started_at", json_text(format_time(*r.owner_started_at)));
  if (r.server_pid) line(out, "server_pid", std::to_string(*r.server_pid));
  line(out, "layout", json_text(layout_word(r.layout)));
  line(out, "host", json_text(r.host));
  line(out, "port", std::to_string(r.port));
  line(out, "rcon_password", json_text(r.rcon_password));
  line(out, "home", json_text(r.home.native()));
  line(out, "plugin", r.plugin ? json_text(*r.plugin) : std::string("null"));
  line(out, "started_at", json_text(format_time(r.started_at)), true);
  out += "}\n";
  return out;
}

FileState parse(std::string_view bytes) {
  FileState out;
  // The starting answer, which each early return below hands back unless a branch has changed the
  // kind.
  out.kind = FileState::Kind::Unreadable;
  auto root = json::parse(bytes);
  if (!root) return out;
  if (root->kind == Kind::Object) {
    if (const Value* v = root->find("version"); v && v->kind == Kind::Number) {
      // Tested before record_of, since a later format may have other members and would otherwise
      // come out as Unreadable. Version 0 passes on and is turned down by valid.
      if (auto n = json_util::as_unsigned(*v); n && *n > 1) {
        out.kind = FileState::Kind::Newer;
        // Capped, not cut: 4294967296 is reported as 4294967295, where a bare cast would give 0.
        out.newer = *n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(*n);
        return out;
      }
      // Digits too long for 64 bits are still a newer version.
      if (!v->text.empty() && v->text.find_first_not_of("0123456789") == std::string::npos && v->text.size() > 19) {
        // Numbers of up to 19 digits fit in 64 bits, whose largest value has 20, so the length
        // test catches only those that may not. The exact version is lost and the cap stands in
        // for it.
        out.kind = FileState::Kind::Newer;
        out.newer = UINT32_MAX;
        return out;
      }
    }
  }
  auto record = record_of(*root);
  if (!record || !record->valid()) return out;
  out.kind = FileState::Kind::Present;
  out.record = std::move(*record);
  return out;
}

FileState read_file(const fs::path& path) {
  auto bytes = private_file::read_all(path);
  if (!bytes) {
    FileState out;
    // A missing file is an ordinary state of its own; other errors are kept, so the caller can
    // report them.
    if (bytes.error() == std::errc::no_such_file_or_directory) {
      out.kind = FileState::Kind::Missing;
    } else {
      out.kind = FileState::Kind::Failed;
      out.error = bytes.error();
    }
    return out;
  }
  return parse(*bytes);
}

// Missing, Unreadable, Newer and Failed all become nothing here; a caller that must tell them
// apart needs read_file.
std::optional<ServerState> read(const fs::path& path) {
  auto state = read_file(path);
  if (state.kind != FileState::Kind::Present) return std::nullopt;
  return std::move(state.record);
}

}  // namespace state_file
}  // namespace cs2_server_link
