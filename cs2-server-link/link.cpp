#include "cs2-server-link/link.hpp"

namespace cs2_server_link::link {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The first n characters (code points) of a UTF-8 text.
std::string first_chars(std::string_view text, std::size_t n) {
  std::size_t i = 0, count = 0;
  while (i < text.size() && count < n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    ++count;
  }
  return std::string(text.substr(0, i));
}

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> answer_lines(std::string_view answer) {
  std::vector<std::string_view> lines;
  for (;;) {
    auto nl = answer.find('\n');
    std::string_view line = answer.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(trim(line));
    if (nl == std::string_view::npos) break;
    answer.remove_prefix(nl + 1);
  }
  return lines;
}

std::expected<std::string, LinkError> parse_reply(std::string_view answer, std::string_view name) {
  for (auto line : answer_lines(answer)) {
    if (line.starts_with("rbf2 error")) return std::unexpected(LinkError::peer(std::string(trim(line.substr(10)))));
    if (line.starts_with("rbf2 ok ")) {
      auto rest = line.substr(8);
      if (rest.starts_with(name)) return std::string(trim(rest.substr(name.size())));
      return std::unexpected(LinkError::protocol("expected " + std::string(name) + ": " + first_chars(rest, 120)));
    }
  }
  auto whole = trim(answer);
  if (whole.empty() || whole.find("Unknown command") != std::string_view::npos)
    return std::unexpected(LinkError::no_answer());
  return std::unexpected(LinkError::protocol(first_chars(whole, 160)));
}

}  // namespace cs2_server_link::link
