#include "core/support/bundle.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <array>
#include <fstream>
#include <string_view>
#include <variant>

#include "common/json.hpp"
#include "common/utf8.hpp"
#include "core/ports/ports.hpp"
#include "core/session/session.hpp"

namespace tovrin::core::support::bundle {
namespace {

namespace json = common::json;

// A file's chunk within `room` bytes; none when it cannot be read. `cut`
// tells that the file was longer, so its first line was left out.
struct Chunk {
  std::string bytes;
  bool cut = false;
};

std::optional<Chunk> read_tail(const std::filesystem::path& file, std::size_t room) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (end < 0) return std::nullopt;
  const auto length = static_cast<std::size_t>(end);
  // One byte more than the room: a cut on a line start keeps that line.
  const std::size_t start = length > room + 1 ? length - room - 1 : 0;
  in.seekg(static_cast<std::streamoff>(start));
  if (!in) return std::nullopt;
  Chunk chunk;
  chunk.bytes.resize(length - start);
  in.read(chunk.bytes.data(), static_cast<std::streamsize>(chunk.bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != chunk.bytes.size()) return std::nullopt;
  if (length > room) {
    chunk.cut = true;
    const auto line_end = chunk.bytes.find('\n');
    chunk.bytes.erase(0, line_end == std::string::npos ? chunk.bytes.size() : line_end + 1);
  }
  return chunk;
}

constexpr std::array<std::string_view, 12> kServerStates{
    "NotChosen", "Unavailable", "Preparing", "PrepareFailed", "Stopped",  "Starting",
    "Ready",     "Stopping",    "WaitingForUpdate", "Failed", "RemoteOk", "RemoteProblem"};
static_assert(std::variant_size_v<server::ServerState> == kServerStates.size());

std::string_view server_choice(const setup::ServerChoice& choice) {
  if (std::holds_alternative<setup::LocalServer>(choice)) return "local";
  if (std::holds_alternative<setup::RemoteServer>(choice)) return "remote";
  return "none";
}

json::Value text_or_null(const std::optional<std::string>& text, const Scrubber& scrubber) {
  return text ? json::Value::from_string(scrubber.scrub(*text)) : json::Value::null();
}

// A log line scrubbed, then cut on a character boundary to at most 2048 bytes.
std::string log_line(std::string_view line, const Scrubber& scrubber) {
  std::string text = scrubber.scrub(line);
  constexpr std::size_t kLine = 2048, kCut = 2045;
  if (text.size() <= kLine) return text;
  std::size_t at = kCut;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  text.resize(at);
  text += "\u2026";
  return text;
}

std::size_t literal_size(std::string_view text) {
  std::string out;
  json::write_string(text, out);
  return out.size();
}

}  // namespace

std::optional<std::string> account_home() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (!found || !found->pw_dir || !*found->pw_dir) return std::nullopt;
  return std::string(found->pw_dir);
}

std::vector<std::string> home_folders() {
  std::vector<std::string> homes;
  if (auto home = account_home()) homes.push_back(std::move(*home));
  // The scrubber drops what is not absolute and keeps each folder once.
  if (const char* home = std::getenv("HOME"); home && *home) homes.emplace_back(home);
  return homes;
}

std::vector<std::string> kept_routes() { return {"/media/{id}"}; }

Kept kept(const LauncherConfig& config, const std::optional<std::string>& game_build,
          const ports::SupportSources& sources) {
  Kept out{kept_routes(), {config.version}};
  if (game_build) out.versions.push_back(*game_build);
  if (const auto facts = sources.local_server(); facts && facts->plugin_version)
    out.versions.push_back(*facts->plugin_version);
  return out;
}

Scrubber scrubber(session::Session& session, const ports::SetupStore& setup, const ports::SupportSources& sources,
                  std::vector<std::string> homes, Kept kept) {
  std::vector<std::string> secrets;
  if (auto token = session.token()) secrets.push_back(std::move(*token));
  if (auto remote = setup.rcon_secret()) {
    secrets.push_back(remote->rcon_password);
    if (remote->join_password) secrets.push_back(*remote->join_password);
  }
  for (auto& secret : sources.secrets()) secrets.push_back(std::move(secret));
  return Scrubber(std::move(secrets), std::move(homes), std::move(kept));
}

std::vector<std::filesystem::path> log_files_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error), end;
  for (; !error && entry != end; entry.increment(error)) {
    const std::string name = common::utf8_lossy(entry->path().filename().native());
    if (!name.starts_with("launcher.") || !name.ends_with(".log") || name.size() < 12) continue;
    std::error_code kind;
    if (entry->is_symlink(kind) || !entry->is_regular_file(kind)) continue;
    out.push_back(entry->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string read_logs(const std::vector<std::filesystem::path>& files, const Scrubber& scrubber) {
  std::size_t budget = kLogBudget;
  std::vector<std::string> chunks;  // newest first
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    const std::size_t room = chunks.empty() ? budget : budget - 1;
    if (room == 0) break;
    auto chunk = read_tail(*file, room);
    if (!chunk) continue;
    if (!chunks.empty() && !chunk->bytes.empty() && chunk->bytes.back() != '\n') chunk->bytes += '\n';
    budget -= std::min(budget, chunk->bytes.size());
    chunks.push_back(std::move(chunk->bytes));
    if (chunk->cut) break;
  }
  std::string joined;
  for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) joined += *chunk;
  return scrubber.scrub(common::utf8_lossy(joined));
}

std::string diagnostics(const LauncherConfig& config, const ports::SetupStore& setup,
                        const ports::SupportSources& sources, const ports::GameServer& game_server,
                        const Scrubber& scrubber) {
  const auto record = setup.load();
  const auto facts = sources.local_server();
  const auto state = game_server.state();

  std::vector<std::string> lines;
  if (facts) {
    const auto& all = facts->log_lines;
    const std::size_t skip = all.size() > 200 ? all.size() - 200 : 0;
    for (std::size_t i = skip; i < all.size(); ++i) lines.push_back(log_line(all[i], scrubber));
  }
  json::Value info = json::Value::null();
  if (facts && facts->qorva_info) {
    info = json::Value::object();
    for (const auto& [key, value] : *facts->qorva_info)  // a std::map: byte order of the keys
      info.members.push_back({key, json::Value::from_string(scrubber.scrub(value))});
  }
  auto report = [&](std::size_t first, std::size_t dropped) {
    json::Value log = json::Value::array();
    if (dropped > 0)
      log.items.push_back(json::Value::from_string("\u2026 (" + std::to_string(dropped) + " earlier lines left out)"));
    for (std::size_t i = first; i < lines.size(); ++i) log.items.push_back(json::Value::from_string(lines[i]));
    return json::write_pretty(json::Value::object({
        {"launcher_version", json::Value::from_string(config.version)},
        {"channel", json::Value::from_string(std::string(file_word(config.channel)))},
        {"os", json::Value::from_string("linux")},
        {"arch", json::Value::from_string("x86_64")},
        {"cs2_found", json::Value::from_bool(record.cs2_folder.has_value())},
        {"server_choice", json::Value::from_string(std::string(server_choice(record.server)))},
        {"server_state", json::Value::from_string(std::string(kServerStates[state.index()]))},
        {"plugin_version", facts ? text_or_null(facts->plugin_version, scrubber) : json::Value::null()},
        {"metamod", facts ? text_or_null(facts->metamod, scrubber) : json::Value::null()},
        {"qorva_info", info},
        {"server_log", std::move(log)},
    }));
  };
  std::size_t first = 0;
  std::string text = report(first, 0);
  while (text.size() > kDiagnosticsBudget && first < lines.size()) {
    const std::size_t need = text.size() - (kDiagnosticsBudget - 64);
    std::size_t freed = 0;
    while (first < lines.size() && freed < need) freed += literal_size(lines[first++]) + 6;
    text = report(first, first);
  }
  return text;
}

}  // namespace tovrin::core::support::bundle
