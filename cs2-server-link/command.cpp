/*
 * Makes and checks the texts used to start and join a server, and describes the programs to run
 * for it. Passwords come from random bytes through a replaceable source, which lets a test supply
 * its own. connect_console builds on connect_url, so the host rules live in one place, and
 * LaunchCmd::display passes its finished line through mask. Failures are returned as values.
 */
#include "cs2-server-link/command.hpp"

#include "common/ascii.hpp"
#include "common/random.hpp"
#include "common/spawn.hpp"
#include "common/try.hpp"
#include "cs2-server-link/home_files.hpp"

namespace cs2_server_link {
namespace command {
namespace {

// Spelled out as ranges so that the answer does not depend on the locale and bytes above 127 are
// refused.
bool ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::expected<void, std::string> system_fill(std::span<std::uint8_t> out) {
  if (auto filled = common::random_bytes(out); !filled) return std::unexpected(filled.error().message());
  return {};
}

}  // namespace

// Collects 24 characters from batches of 32 bytes. Characters already kept carry over to the next
// batch, and the limit of 16 batches ends the loop when a source yields too few usable bytes.
std::expected<std::string, std::optional<std::string>> generate_password_with(const Fill& fill) {
  std::string password;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::uint8_t bytes[32];
    if (auto filled = fill(bytes); !filled) return std::unexpected(std::optional<std::string>(filled.error()));
    for (std::uint8_t b : bytes) {
      if (password.size() >= 24) break;
      // 228 is 4 x 57, so each of the 57 characters is hit by exactly four byte values. Byte 227
      // gives index 56, the last; 228 would start a fifth round and favour the front of the
      // alphabet.
      if (b >= 228) continue;
      password += kPasswordAlphabet[b % 57];
    }
    if (password.size() == 24) return password;
  }
  return std::unexpected(std::optional<std::string>());
}

std::expected<std::string, std::optional<std::string>> generate_password() {
  return generate_password_with(system_fill);
}

bool valid_password(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!ascii_alnum(c) && c != '-' && c != '_') return false;
  return true;
}

bool valid_map(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::expected<std::string, std::string> connect_url(std::string_view host_in, std::uint16_t port) {
  std::string host(common::ascii_trim(host_in));
  if (host.empty() || host == "localhost") host = "127.0.0.1";
  // An empty host was replaced above, so front() has a character to read. Colons are refused
  // below, which rules out IPv6 literals and a host that brings its own port.
  bool ok = host.size() <= 253 && host.front() != '-';
  for (char c : host)
    if (!ascii_alnum(c) && c != '-' && c != '.') ok = false;
  if (!ok) return std::unexpected(host);
  return "steam://connect/" + host + ":" + std::to_string(port);
}

std::expected<std::string, std::optional<std::string>> connect_console(std::string_view host, std::uint16_t port,
                                                                       std::optional<std::string_view> password) {
  auto url = connect_url(host, port);
  if (!url) return std::unexpected(std::optional<std::string>(url.error()));
  std::string line = "connect " + url->substr(std::string_view("steam://connect/").size());
  if (!password || password->empty()) return line;
  // Checked on code points: delete and the C1 controls are two bytes in UTF-8.
  for (std::size_t i = 0; i < password->size(); ++i) {
    unsigned char c = static_cast<unsigned char>((*password)[i]);
    // The password goes unquoted into a line whose commands are split at semicolons, so these
    // characters would end it early or start another command.
    if (c == ' ' || c == '"' || c == ';' || c < 32 || c == 127) return std::unexpected(std::optional<std::string>());
    if (c == 0xC2 && i + 1 < password->size()) {
      unsigned char d = static_cast<unsigned char>((*password)[i + 1]);
      if (d >= 0x80 && d <= 0x9F) return std::unexpected(std::optional<std::string>());
    }
  }
  // The password comes first so that it is set by the time connect runs.
  return "password " + std::string(*password) + "; " + line;
}

std::string mask(std::string_view text, std::string_view secret) {
  // An empty secret would be found at every position without moving on, and the loop would not
  // end.
  if (secret.empty()) return std::string(text);
  std::string out;
  std::size_t at = 0;
  for (;;) {
    auto hit = text.find(secret, at);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(at, hit - at));
    out += kMask;
    // Continues behind the hit in the source text, so the inserted mask is not searched itself.
    at = hit + secret.size();
  }
  out.append(text.substr(at));
  return out;
}

// Only the program and its arguments are used here; the other fields of the command have no effect
// on this start.
std::expected<void, std::error_code> open(const LaunchCmd& command) {
  const auto pid = TRY(common::spawn(common::Command(command.program.native(), command.args)));
  common::collect_later(pid);
  return {};
}

LaunchCmd open_in_bottle(const Layer& layer, std::string_view link) {
  LaunchCmd cmd;
  cmd.program = layer.command();
  cmd.args = {"--bottle", layer.bottle, "--start", std::string(link)};
  cmd.own_group = true;
  return cmd;
}

}  // namespace command

std::vector<std::string> LaunchCmd::argv() const {
  std::vector<std::string> out{program.native()};
  out.insert(out.end(), args.begin(), args.end());
  return out;
}

std::string LaunchCmd::display(std::string_view secret) const {
  std::string line = home_files::lossy(program);
  for (const auto& a : args) {
    line += ' ';
    if (a.find(' ') != std::string::npos) line += '"' + a + '"';
    else line += a;
  }
  // Masking comes after joining, so a secret is covered in the program path as well as in an
  // argument. Quotes inside arguments are not escaped: the line is for reading, not for running.
  return command::mask(line, secret);
}

}  // namespace cs2_server_link
