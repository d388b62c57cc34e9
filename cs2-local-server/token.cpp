/*
 * Renders a game-server token as one line of JSON, delivers it through a sink and keeps the
 * renewal schedule. The caller polls due, marks a request with set_asking and ends it with
 * renewed, failed or clear_asking; until then due answers false. Expiry is judged by the wall
 * clock, the wait between tries by the steady clock, which clock changes do not move.
 */
#include "cs2-local-server/token.hpp"

#include <unistd.h>

#include "common/ascii.hpp"
#include "contract/json/value.hpp"
#include "cs2-server-link/private_file.hpp"
#include "cs2-server-link/rcon.hpp"
#include "cs2-server-link/state_file.hpp"

namespace cs2_local_server::token {
namespace {

using cs2_server_link::LinkError;
using cs2_server_link::Rcon;
using namespace std::chrono_literals;

constexpr auto kRetry = 300s;
constexpr auto kConnect = 3s;

}  // namespace

std::string TokenFile::text(std::string_view api_url, std::string_view token, Timestamp expires_at) {
  namespace json = tovrin::contract::json;
  std::string out = "{\"api_url\":";
  json::write_string(api_url, out);
  out += ",\"token\":";
  json::write_string(token, out);
  out += ",\"expires_at\":";
  json::write_string(cs2_server_link::format_time(expires_at), out);
  out += "}\n";
  return out;
}

std::string token_api_url(std::string_view address) {
  address = common::ascii_trim(address);
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  return std::string(address) + "/";
}

std::expected<void, TokenProblem> FileSink::deliver(const std::string& text) {
  // One failed path does not stop the loop: the others still get the token, and the problem lists
  // each failure.
  TokenProblem problem{TokenProblem::Kind::Files, {}, {}, {}};
  for (const auto& path : paths_) {
    auto done = cs2_server_link::private_file::write_replacing(path, text);
    if (!done) problem.files.emplace_back(path, done.error().message());
  }
  if (!problem.files.empty()) return std::unexpected(std::move(problem));
  return {};
}

void FileSink::clear() {
  for (const auto& path : paths_) ::unlink(path.c_str());
}

std::expected<void, TokenProblem> RconSink::deliver(const std::string& text) {
  auto fail = [](PluginError e) { return std::unexpected(TokenProblem{TokenProblem::Kind::Plugin, {}, {}, std::move(e)}); };
  if (refused_) return fail(PluginError::of(LinkError::refused()));
  // The whole command is measured, not just the text, and before connecting; a size equal to the
  // limit still goes out.
  if (too_long_ || cs2_server_link::plugin::token_set_command(text).size() > cs2_server_link::plugin::kCommandLimit) {
    too_long_ = true;
    return fail(PluginError::too_long());
  }
  auto link = Rcon::connect(host_, port_, password_, kConnect);
  if (!link) {
    if (link.error().kind == LinkError::Kind::Refused) refused_ = true;
    return fail(PluginError::of(link.error()));
  }
  auto sent = cs2_server_link::plugin::token_set(*link, text);
  if (!sent) return fail(sent.error());
  return {};
}

void RconSink::clear() {
  // Only a refused password stops a clear. After a token that was too long, an earlier one may
  // still be on the server.
  if (refused_) return;
  auto link = Rcon::connect(host_, port_, password_, kConnect);
  if (!link) {
    if (link.error().kind == LinkError::Kind::Refused) refused_ = true;
    return;
  }
  (void)cs2_server_link::plugin::token_clear(*link);
}

ServerToken::ServerToken(std::unique_ptr<TokenSink> sink, std::string api_url, std::optional<Timestamp> expiry)
    : api_url_(std::move(api_url)), sink_(std::move(sink)), expiry_(expiry) {}

bool ServerToken::due(Timestamp now, Moment now_mono) {
  if (!sink_->active() || asking_) return false;
  if (next_try_ && now_mono < *next_try_) return false;
  if (!expiry_) return true;
  auto left = *expiry_ - now;
  if (left < decltype(left)::zero()) return true;
  // Whole seconds count: 7200 s left is not yet due, 7199.9 s truncates to 7199 and is.
  return std::chrono::duration_cast<std::chrono::seconds>(left).count() < 7200;
}

void ServerToken::failed(std::string message, Moment now) {
  asking_ = false;
  next_try_ = now + kRetry;
  problem_ = TokenProblem{TokenProblem::Kind::Request, std::move(message), {}, {}};
}

void ServerToken::renewed(std::string_view token, Timestamp expiry, Moment now) {
  asking_ = false;
  auto delivered = sink_->deliver(TokenFile::text(api_url_, token, expiry));
  // The wait follows a success too, so a token that arrives with under two hours left is not
  // renewed at once.
  next_try_ = now + kRetry;
  if (delivered) {
    // Moves only on delivery; after a failure due goes on judging by the previous expiry.
    expiry_ = expiry;
    problem_.reset();
  } else {
    problem_ = std::move(delivered.error());
  }
}

// asking_ is left alone, so a request under way still holds due back.
void ServerToken::forget() {
  sink_->clear();
  expiry_.reset();
  next_try_.reset();
  problem_.reset();
}

}  // namespace cs2_local_server::token
