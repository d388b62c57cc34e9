/*
 * Turns a small JSON object into a ServerSecrets record and back. read passes the file's bytes to
 * parse, and write passes the output of text to write_replacing, so the format lives in parse and
 * text alone. Parsing is all or nothing, and a caller of read gets the same empty result for an
 * unreadable file as for a malformed one.
 */
#include "cs2-server-link/secrets_file.hpp"

#include <unistd.h>

#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "contract/json/value.hpp"
#include "cs2-server-link/json_util.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_server_link::secrets_file {
namespace {

namespace json = tovrin::contract::json;
using json::Kind;
using json::Value;

}  // namespace

std::optional<ServerSecrets> read(const std::filesystem::path& path) {
  auto bytes = private_file::read_all(path);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

std::optional<ServerSecrets> parse(std::string_view bytes) {
  if (!common::is_valid_utf8(bytes)) return std::nullopt;
  auto root = json::parse(bytes);
  if (!root || root->kind != Kind::Object || json_util::has_repeats(*root)) return std::nullopt;
  ServerSecrets out;
  const Value* rcon = root->find("rcon_password");
  if (!rcon || rcon->kind != Kind::String) return std::nullopt;
  out.rcon_password = rcon->text;
  // Absent and null both mean no join password; an empty string is kept as a value that is set.
  if (const Value* join = root->find("join_password"); join && !join->is_null()) {
    if (join->kind != Kind::String) return std::nullopt;
    out.join_password = join->text;
  }
  // Unlike join_password, a null here fails the whole record, since its kind is not Bool.
  if (const Value* refused = root->find("refused")) {
    if (refused->kind != Kind::Bool) return std::nullopt;
    out.refused = refused->boolean;
  }
  return out;
}

std::string text(const ServerSecrets& record) {
  Value root = Value::object();
  root.members.push_back({"rcon_password", Value::from_string(record.rcon_password)});
  if (record.join_password) root.members.push_back({"join_password", Value::from_string(*record.join_password)});
  // Left out when false, because parse reads a missing member as false.
  if (record.refused) root.members.push_back({"refused", Value::from_bool(true)});
  return json::write(root) + "\n";
}

std::expected<void, std::error_code> write(const std::filesystem::path& path, const ServerSecrets& record) {
  return private_file::write_replacing(path, text(record));
}

void remove(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace cs2_server_link::secrets_file
