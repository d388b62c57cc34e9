/*
 * Sends the plugin's console commands over RCON and turns its one-line answers into typed results.
 * A command is sent, the line of the matching family is picked out of the console text, and its
 * payload is read as ok, as an error code or as an info record. When the console did not know the
 * command, a second probe command finds out whether the plugin is missing or too old. The
 * functions keep no state, but they share the caller's connection, so one question has to finish
 * before the next begins.
 */
#include "cs2-server-link/plugin.hpp"

#include <charconv>

#include "common/ascii.hpp"
#include "common/try.hpp"
#include "contract/records/values.hpp"
#include "cs2-server-link/link.hpp"
#include "cs2-server-link/word.hpp"

namespace cs2_server_link::plugin {
namespace {

// The result is a view into the argument, empty when that holds nothing but white space.
std::string_view first_word(std::string_view s) {
  s = common::ascii_trim_start(s);
  std::size_t end = 0;
  while (end < s.size() && !common::is_ascii_space(s[end])) ++end;
  return s.substr(0, end);
}

std::optional<std::uint32_t> parse_u32(std::string_view s) {
  // from_chars does not take a leading plus, so one is removed here.
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be digits that fit 32 bits: "12x" stops early and 4294967296 is out of
  // range, and both give none.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::expected<std::string, PluginError> run_checked(Rcon& link, std::string_view command) {
  // Measured on the finished text, encoded arguments included, before anything is sent. Exactly
  // 480 bytes still pass.
  if (command.size() > kCommandLimit) return std::unexpected(PluginError::too_long());
  auto answer = link.exec(command);
  if (!answer) return std::unexpected(PluginError::of(answer.error()));
  return std::move(*answer);
}

}  // namespace

std::expected<std::optional<std::string>, LinkError> reply_line(std::string_view answer, std::string_view family) {
  const std::string prefix = "qorva " + std::string(family);
  for (auto line : link::answer_lines(answer)) {
    if (!line.starts_with(prefix)) continue;
    auto rest = line.substr(prefix.size());
    // The family must end here: for "info", a line starting "qorva information" is passed over and
    // the search goes on.
    if (rest.empty() || common::is_ascii_space(rest.front())) return std::optional<std::string>(std::string(common::ascii_trim_start(rest)));
  }
  auto whole = common::ascii_trim(answer);
  // The empty optional is a successful result that means "command not known"; callers then ask
  // unknown() for the cause. Other text without the family's line is a protocol error.
  if (whole.empty() || whole.find("Unknown command") != std::string_view::npos) return std::optional<std::string>();
  return std::unexpected(LinkError::protocol("no `" + prefix + "` line in the reply"));
}

PluginError unknown(Rcon& link) {
  // A proper reply to this probe shows that a plugin is there but lacks the qorva command, hence
  // too old. No answer to it either means that no plugin is present.
  auto answer = link.exec("rb_f2 hello");
  if (!answer) return PluginError::of(answer.error());
  auto reply = link::parse_reply(*answer, "hello");
  if (reply) return PluginError::too_old();
  if (reply.error().kind == LinkError::Kind::NoAnswer) return PluginError::missing();
  return PluginError::of(reply.error());
}

std::expected<std::string, PluginError> ok_or_code(Rcon& link, std::string_view answer, std::string_view family) {
  auto line = reply_line(answer, family);
  if (!line) return std::unexpected(PluginError::of(line.error()));
  // This path costs a second exchange with the server.
  if (!*line) return std::unexpected(unknown(link));
  std::string_view payload = **line;
  // "error busy now" gives the code "busy"; a bare "error" gives an empty code.
  if (payload.size() >= 5 && payload.starts_with("error"))
    return std::unexpected(PluginError::error_code(std::string(first_word(payload.substr(5)))));
  // "ok cleared" gives "cleared" and a bare "ok" gives empty text. The space in the test keeps a
  // word such as "okay" from passing.
  if (payload == "ok" || payload.starts_with("ok ")) return std::string(common::ascii_trim(payload.substr(2)));
  return std::unexpected(PluginError::of(
      LinkError::protocol("an answer to qorva_" + std::string(family) + " that is neither ok nor error")));
}

Target parse_target(std::string_view value) {
  using K = Target::Kind;
  using F = TargetFailure::Kind;
  if (value == "none") return {K::None, {}};
  if (value == "loading") return {K::Loading, {}};
  if (value == "ready") return {K::Ready, {}};
  if (value.starts_with("failed:")) {
    // 7 is the length of "failed:".
    auto reason = value.substr(7);
    if (reason == "not_found") return {K::Failed, {F::NotFound, {}}};
    if (reason == "unreachable") return {K::Failed, {F::Unreachable, {}}};
    if (reason == "no_map") return {K::Failed, {F::NoMap, {}}};
    if (reason == "denied") return {K::Failed, {F::Denied, {}}};
    return {K::Failed, {F::Other, std::string(reason)}};
  }
  // An unrecognised value counts as a failure that carries the whole text, so it stays visible to
  // the caller.
  return {K::Failed, {F::Other, std::string(value)}};
}

// Expects the form number first and then key=value words in any order, as in "1 link=1
// map=de_dust2 humans=3". Unknown keys and words without an equals sign are skipped, so added keys
// do not break the reading. A repeated key keeps its last value.
std::expected<Info, PluginError> parse_info(std::string_view payload) {
  auto fail = [](std::string text) { return std::unexpected(PluginError::of(LinkError::protocol(std::move(text)))); };
  std::vector<std::string_view> words;
  for (std::string_view rest = payload;;) {
    rest = common::ascii_trim_start(rest);
    if (rest.empty()) break;
    auto w = first_word(rest);
    words.push_back(w);
    // The trim above put the word at the very start of rest, so cutting its length removes exactly
    // that word.
    rest.remove_prefix(w.size());
  }
  if (words.empty()) return fail("qorva info without its form");
  auto form = parse_u32(words[0]);
  if (!form || words[0].starts_with("-")) return fail("qorva info without its form");
  Info info;
  info.form = *form;
  std::optional<std::string_view> link_text;
  for (std::size_t i = 1; i < words.size(); ++i) {
    auto eq = words[i].find('=');
    if (eq == std::string_view::npos) continue;
    auto key = words[i].substr(0, eq);
    auto value = words[i].substr(eq + 1);
    // The link is judged after the loop because it can stand anywhere. Bad numbers in the count
    // fields become 0, and unknown session or player words fall back to None and NotTold, so these
    // fields cannot fail the record. A map of "-" or nothing means no map.
    if (key == "link") link_text = value;
    else if (key == "version") info.version = value;
    else if (key == "channel") info.channel = value;
    else if (key == "platform") info.platform = value;
    else if (key == "gamedata") info.gamedata = parse_u32(value).value_or(0);
    else if (key == "map") info.map = value.empty() || value == "-" ? std::nullopt : std::optional<std::string>(value);
    else if (key == "humans") info.humans = parse_u32(value).value_or(0);
    else if (key == "player") info.player = value == "1" ? Presence::Yes : value == "0" ? Presence::No : Presence::NotTold;
    else if (key == "ready") info.ready = value == "1";
    else if (key == "session")
      info.session = value == "ready"     ? SessionState::Ready
                     : value == "denied"  ? SessionState::Denied
                     : value == "upgrade" ? SessionState::Upgrade
                                          : SessionState::None;
    else if (key == "target") info.target = parse_target(value);
  }
  // Link 1 is the one accepted value, so an Info that is returned has link 1. A missing or
  // unreadable link is a protocol error, not a version mismatch.
  auto link = link_text ? parse_u32(*link_text) : std::nullopt;
  if (!link) return fail("qorva info without link");
  if (*link == 0) return std::unexpected(PluginError::too_old());
  if (*link > 1) return std::unexpected(PluginError::too_new(*link));
  info.link = *link;
  return info;
}

std::expected<Info, PluginError> ask_info(Rcon& link, std::string_view command) {
  auto answer = TRY(run_checked(link, command));
  auto line = reply_line(answer, "info");
  if (!line) return std::unexpected(PluginError::of(line.error()));
  if (!*line) return std::unexpected(unknown(link));
  return parse_info(**line);
}

std::expected<Info, PluginError> info(Rcon& link) { return ask_info(link, "qorva_info"); }

std::expected<Info, PluginError> info_for(Rcon& link, std::uint64_t player) {
  return ask_info(link, "qorva_info player " + std::to_string(player));
}

std::expected<void, PluginError> play_command(Rcon& link, std::string_view command) {
  auto answer = TRY(run_checked(link, command));
  // Only success matters here; text after "ok" is dropped.
  TRY(ok_or_code(link, answer, "play"));
  return {};
}

std::expected<void, PluginError> play_set(Rcon& link, std::string_view data) {
  return play_command(link, "qorva_play set " + word::encode_bytes(data));
}

std::expected<void, PluginError> play_arena(Rcon& link, std::string_view arena, std::optional<std::string_view> lineup) {
  std::string command = "qorva_play arena " + word::encode_bytes(arena);
  // Without a lineup the keyword is left out too, which differs from sending an empty lineup.
  if (lineup) command += " lineup " + word::encode_bytes(*lineup);
  return play_command(link, command);
}

std::string token_set_command(std::string_view token) { return "qorva_token set " + word::encode_bytes(token); }

std::expected<Timestamp, PluginError> token_set(Rcon& link, std::string_view token) {
  auto answer = TRY(run_checked(link, token_set_command(token)));
  const std::string ok = TRY(ok_or_code(link, answer, "token"));
  std::string_view rest = ok;
  // 11 is the length of "expires_at=". The time ends at the next white space, so further words may
  // follow it.
  if (rest.size() >= 11 && rest.starts_with("expires_at=")) {
    if (auto at = tovrin::contract::parse_rfc3339(first_word(rest.substr(11)))) return *at;
  }
  // An "ok" without a readable expiry is still an error, since the caller needs the time.
  return std::unexpected(PluginError::of(LinkError::protocol("qorva token ok without expires_at")));
}

std::expected<void, PluginError> token_clear(Rcon& link) {
  // The text is fixed and far below the command limit, so it goes straight to exec.
  auto answer = link.exec("qorva_token clear");
  if (!answer) return std::unexpected(PluginError::of(answer.error()));
  const std::string ok = TRY(ok_or_code(link, *answer, "token"));
  if (ok != "cleared") return std::unexpected(PluginError::of(LinkError::protocol("qorva token ok without cleared")));
  return {};
}

}  // namespace cs2_server_link::plugin
