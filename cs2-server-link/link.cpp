/*
 * Reads the text a console sends back for a probe command. The answer is cut into trimmed lines,
 * and the first line that carries an rbf2 verdict decides the result; other console output around
 * it is skipped. Without such a line, the whole text decides between no answer and a protocol
 * error.
 */
#include "cs2-server-link/link.hpp"

#include "common/ascii.hpp"
#include "common/utf8.hpp"

namespace cs2_server_link::link {

std::vector<std::string_view> answer_lines(std::string_view answer) {
  std::vector<std::string_view> lines;
  for (;;) {
    auto nl = answer.find('\n');
    // Without a further line feed nl is npos, and substr takes the rest. An empty answer therefore
    // gives one empty line.
    std::string_view line = answer.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(common::ascii_trim(line));
    if (nl == std::string_view::npos) break;
    answer.remove_prefix(nl + 1);
  }
  return lines;
}

std::expected<std::string, LinkError> parse_reply(std::string_view answer, std::string_view name) {
  for (auto line : answer_lines(answer)) {
    // 10 is the length of "rbf2 error"; what follows is the peer's own message.
    if (line.starts_with("rbf2 error")) return std::unexpected(LinkError::peer(std::string(common::ascii_trim(line.substr(10)))));
    if (line.starts_with("rbf2 ok ")) {
      auto rest = line.substr(8);
      if (rest.starts_with(name)) return std::string(common::ascii_trim(rest.substr(name.size())));
      return std::unexpected(LinkError::protocol("expected " + std::string(name) + ": " + std::string(common::first_chars(rest, 120))));
    }
  }
  auto whole = common::ascii_trim(answer);
  // A console that does not know the command is told apart from one that replied with something
  // unexpected.
  if (whole.empty() || whole.find("Unknown command") != std::string_view::npos)
    return std::unexpected(LinkError::no_answer());
  return std::unexpected(LinkError::protocol(std::string(common::first_chars(whole, 160))));
}

}  // namespace cs2_server_link::link
