#include "desktop/support_sources.hpp"

#include <fstream>

#include "common/utf8.hpp"
#include "core/support/bundle.hpp"
#include "cs2-local-server/feed.hpp"
#include "cs2-local-server/support.hpp"

namespace tovrin::desktop::support_sources {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kLogCap = 1'048'576;
constexpr std::size_t kLogLines = 200;

std::string failure_name(const cs2_server_link::plugin::TargetFailure& failure) {
  using Kind = cs2_server_link::plugin::TargetFailure::Kind;
  switch (failure.kind) {
    case Kind::NotFound:
      return "notfound";
    case Kind::Unreachable:
      return "unreachable";
    case Kind::NoMap:
      return "nomap";
    case Kind::Denied:
      return "denied";
    case Kind::Other:
      break;
  }
  return "other(\"" + failure.text + "\")";
}

std::string target_name(const cs2_server_link::plugin::Target& target) {
  using Kind = cs2_server_link::plugin::Target::Kind;
  switch (target.kind) {
    case Kind::None:
      return "none";
    case Kind::Loading:
      return "loading";
    case Kind::Ready:
      return "ready";
    case Kind::Failed:
      break;
  }
  return "failed(" + failure_name(target.failure) + ")";
}

std::string session_name(cs2_server_link::plugin::SessionState state) {
  using S = cs2_server_link::plugin::SessionState;
  switch (state) {
    case S::None:
      return "none";
    case S::Ready:
      return "ready";
    case S::Denied:
      return "denied";
    case S::Upgrade:
      break;
  }
  return "upgrade";
}

}  // namespace

DesktopSupport::DesktopSupport(std::optional<fs::path> log_folder, std::optional<fs::path> state_path,
                               std::shared_ptr<const LocalSide> local,
                               std::shared_ptr<const core::ports::SetupStore> store)
    : log_folder_(std::move(log_folder)),
      state_path_(std::move(state_path)),
      local_(std::move(local)),
      store_(std::move(store)) {}

std::vector<fs::path> DesktopSupport::log_files() const {
  if (!log_folder_) return {};
  return core::support::bundle::log_files_in(*log_folder_);
}

std::map<std::string, std::string> info_map(const cs2_server_link::plugin::Info& info) {
  std::map<std::string, std::string> out{
      {"form", std::to_string(info.form)},
      {"version", info.version},
      {"channel", info.channel},
      {"platform", info.platform},
      {"link", std::to_string(info.link)},
      {"gamedata", std::to_string(info.gamedata)},
      {"ready", info.ready ? "true" : "false"},
      {"session", session_name(info.session)},
      {"map", info.map.value_or("-")},
      {"humans", std::to_string(info.humans)},
      {"target", target_name(info.target)},
  };
  using Presence = cs2_server_link::plugin::Presence;
  if (info.player != Presence::NotTold) out["player"] = info.player == Presence::Yes ? "true" : "false";
  return out;
}

std::vector<std::string> read_tail(const fs::path& file, std::size_t cap, std::size_t lines) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::streamoff>(in.tellg());
  if (size < 0) return {};
  const bool inside = static_cast<std::size_t>(size) > cap;
  const std::streamoff start = inside ? size - static_cast<std::streamoff>(cap) : 0;
  in.seekg(start);
  std::string bytes(static_cast<std::size_t>(size - start), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  const std::string text = common::utf8_lossy(bytes);
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (inside && !out.empty()) out.erase(out.begin());
  if (out.size() > lines) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(lines));
  return out;
}

std::optional<core::ports::LocalServerFacts> DesktopSupport::local_server() const {
  if (!local_) return std::nullopt;
  auto home = local_->home();
  if (!home) return std::nullopt;
  core::ports::LocalServerFacts facts;
  if (auto installed = cs2_local_server::feed::installed_plugin(*home)) {
    facts.plugin_version = installed->version;
    facts.metamod = installed->metamod;
  }
  if (auto info = local_->last_info()) facts.qorva_info = info_map(*info);
  facts.log_lines = read_tail(*home / "server.log", kLogCap, kLogLines);
  return facts;
}

std::vector<std::string> DesktopSupport::secrets() const {
  std::vector<std::string> out;
  if (state_path_) out = cs2_local_server::support::server_secrets(*state_path_);
  if (store_)
    if (auto saved = store_->rcon_secret()) {
      if (!saved->rcon_password.empty()) out.push_back(saved->rcon_password);
      if (saved->join_password && !saved->join_password->empty()) out.push_back(*saved->join_password);
    }
  return out;
}

}  // namespace tovrin::desktop::support_sources
