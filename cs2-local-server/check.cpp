/*
 * Works on the text of a gameinfo file in memory, one line at a time, and leaves reading and
 * writing the file to the caller. One function looks for an active metamod search path, and the
 * other returns a copy of the text with that path added. The second does not check for an existing
 * entry, so running it on its own output adds another.
 */
#include "cs2-local-server/check.hpp"

#include <vector>

#include "common/ascii.hpp"

namespace cs2_local_server {
namespace check {

bool gameinfo_loads_metamod(std::string_view text) {
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Cutting at the comment marker keeps a commented-out entry from counting as active.
    line = line.substr(0, line.find("//"));
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size() && words.size() < 2) {
      while (i < line.size() && common::is_ascii_space(line[i])) ++i;
      std::size_t start = i;
      while (i < line.size() && !common::is_ascii_space(line[i])) ++i;
      if (i > start) words.push_back(line.substr(start, i - start));
    }
    // The key matches in any letter case, but the path below must match exactly once its quotes
    // are removed.
    if (words.size() < 2 || !common::iequals(words[0], "game")) continue;
    std::string_view value = words[1];
    while (!value.empty() && value.front() == '"') value.remove_prefix(1);
    while (!value.empty() && value.back() == '"') value.remove_suffix(1);
    if (value == "csgo/addons/metamod") return true;
  }
  return false;
}

}  // namespace check

namespace home {

std::optional<std::string> add_metamod_line(std::string_view text) {
  std::string out;
  bool added = false;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view whole = nl == std::string_view::npos ? text : text.substr(0, nl + 1);
    text.remove_prefix(whole.size());
    out.append(whole);
    // Only the first matching line gets an addition; later lines are copied unchanged.
    if (added) continue;
    std::string_view ending = whole.ends_with("\r\n") ? "\r\n" : whole.ends_with("\n") ? "\n" : "";
    std::string_view line = whole.substr(0, whole.size() - ending.size());
    std::size_t indent = 0;
    while (indent < line.size() && common::is_ascii_space(line[indent])) ++indent;
    std::string_view rest = line.substr(indent);
    constexpr std::string_view kKey = "Game_LowViolence";
    if (!rest.starts_with(kKey)) continue;
    std::size_t sep_end = kKey.size();
    while (sep_end < rest.size() && common::is_ascii_space(rest[sep_end])) ++sep_end;
    // Whitespace must follow the key, so a longer word that merely starts with it does not match.
    if (sep_end == kKey.size()) continue;
    std::string_view after = rest.substr(sep_end);
    if (!after.starts_with("csgo_lv")) continue;
    std::string_view tail = after.substr(7);
    // Refuses longer names such as "csgo_lv2" but allows a comment straight after the value.
    if (!tail.empty() && !common::is_ascii_space(tail.front()) && !tail.starts_with("//")) continue;
    // A last line without a newline needs one before the addition, which then ends the text
    // without a newline as before.
    if (ending.empty()) out += "\n";
    out.append(line.substr(0, indent));
    out += "Game";
    // Reuses the separator of the matched line, so a tab between key and value stays a tab.
    out.append(rest.substr(kKey.size(), sep_end - kKey.size()));
    out += "csgo/addons/metamod";
    out.append(ending);
    added = true;
  }
  if (!added) return std::nullopt;
  return out;
}

}  // namespace home
}  // namespace cs2_local_server
