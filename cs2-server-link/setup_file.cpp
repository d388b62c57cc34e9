/*
 * Converts between setup JSON and a SetupFile, keeping the members it has no field for. parse
 * checks the known members and stores the whole tree in members; text starts from that tree and
 * overwrites only what the record's fields decide. A record built from scratch instead of from
 * parse therefore drops whatever else an existing file held. read and write add only the file
 * access.
 */
#include "cs2-server-link/setup_file.hpp"

#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "cs2-server-link/json_util.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_server_link::setup_file {
namespace {

namespace json = tovrin::contract::json;
using json::Kind;
using json::Value;
using json_util::as_unsigned;
using json_util::set_member;
using json_util::swap_remove;

}  // namespace

std::optional<SetupFile> parse(std::string_view text) {
  if (!common::is_valid_utf8(text)) return std::nullopt;
  auto parsed = json::parse(text);
  if (!parsed || parsed->kind != Kind::Object) return std::nullopt;
  Value root = std::move(*parsed);
  // Must run before the first find, so that each lookup and the tree kept in members see one value
  // per name.
  json_util::collapse_repeats(root);
  SetupFile out;

  const Value* version = root.find("version");
  if (!version) return std::nullopt;
  auto v = as_unsigned(*version);
  if (!v || *v != 1) return std::nullopt;

  // Absent or null leaves cs2_root empty. Any other value has to be an object with a string
  // "root"; "cs2": 5, for one, fails the whole file.
  if (const Value* cs2 = root.find("cs2"); cs2 && !cs2->is_null()) {
    const Value* r = cs2->kind == Kind::Object ? cs2->find("root") : nullptr;
    if (!r || r->kind != Kind::String) return std::nullopt;
    out.cs2_root = std::filesystem::path(r->text);
  }

  if (const Value* server = root.find("server"); server && !server->is_null()) {
    const Value* kind = server->kind == Kind::Object ? server->find("kind") : nullptr;
    if (!kind || kind->kind != Kind::String) return std::nullopt;
    if (kind->text == "local") {
      Local local;
      // Without this member the default of Local stands, which is true.
      if (const Value* a = server->find("autostart")) {
        if (a->kind != Kind::Bool) return std::nullopt;
        local.autostart = a->boolean;
      }
      out.server = local;
    } else if (kind->text == "remote") {
      const Value* host = server->find("host");
      const Value* port = server->find("port");
      if (!host || host->kind != Kind::String || !port) return std::nullopt;
      auto p = as_unsigned(*port);
      // The range is checked before the cast, which would turn 65536 into port 0. A port of 0
      // itself is accepted.
      if (!p || *p > 65535) return std::nullopt;
      out.server = Remote{host->text, static_cast<std::uint16_t>(*p)};
    } else {
      return std::nullopt;
    }
  }

  for (auto [name, field] : {std::pair{"later", &out.later}, std::pair{"done", &out.done}}) {
    if (const Value* b = root.find(name)) {
      if (b->kind != Kind::Bool) return std::nullopt;
      *field = b->boolean;
    }
  }
  // Moved last, since the pointers used above point into root. The fields hold copies, so they
  // stay valid.
  out.members = std::move(root);
  return out;
}

std::optional<SetupFile> read(const std::filesystem::path& path) {
  auto bytes = private_file::read_all(path);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

std::string text(const SetupFile& record) {
  Value root = record.members.kind == Kind::Object ? record.members : Value::object();
  set_member(root, "version", json_util::number(1));

  // Taken out even when cs2_root is empty, so clearing the field drops the member. Otherwise the
  // old object is reused, which keeps its unknown members, and goes back in at the end.
  auto old_cs2 = swap_remove(root, "cs2");
  if (record.cs2_root) {
    Value cs2 = old_cs2 && old_cs2->kind == Kind::Object ? std::move(*old_cs2) : Value::object();
    set_member(cs2, "root", Value::from_string(record.cs2_root->string()));
    root.members.push_back({"cs2", std::move(cs2)});
  }

  auto old_server = swap_remove(root, "server");
  if (record.server) {
    const bool local = std::holds_alternative<Local>(*record.server);
    const std::string word = local ? "local" : "remote";
    Value server = Value::object();
    if (old_server && old_server->kind == Kind::Object) {
      const Value* kind = old_server->find("kind");
      // The old object is reused only if its kind stays the same. Going from remote to local
      // starts with an empty object, so the old host and port do not linger beside "local".
      if (kind && kind->kind == Kind::String && kind->text == word) server = std::move(*old_server);
    }
    set_member(server, "kind", Value::from_string(word));
    if (local) {
      set_member(server, "autostart", Value::from_bool(std::get<Local>(*record.server).autostart));
    } else {
      const auto& remote = std::get<Remote>(*record.server);
      set_member(server, "host", Value::from_string(remote.host));
      set_member(server, "port", json_util::number(remote.port));
    }
    root.members.push_back({"server", std::move(server)});
  }

  set_member(root, "later", Value::from_bool(record.later));
  set_member(root, "done", Value::from_bool(record.done));
  return json::write_pretty(root) + "\n";
}

std::expected<void, std::error_code> write(const std::filesystem::path& path, const SetupFile& record) {
  return private_file::write_replacing(path, text(record));
}

}  // namespace cs2_server_link::setup_file
