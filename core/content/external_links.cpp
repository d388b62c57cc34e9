/*
 * Rewrites the HTML in one left-to-right pass: text between matches is copied through unchanged,
 * and `at` marks the first input byte not yet copied. The search is plain text, with no HTML
 * parsing.
 */
#include "core/content/external_links.hpp"

namespace tovrin::core::content {

std::string external_links(std::string_view html, std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  std::string escaped;
  for (char c : base) {
    if (c == '&') escaped += "&amp;";
    else if (c == '"') escaped += "&quot;";
    else escaped += c;
  }
  static constexpr std::string_view kMark = "href=\"/";
  static constexpr std::string_view kOutside = " target=\"_blank\" rel=\"noopener noreferrer\"";
  std::string out;
  out.reserve(html.size());
  std::size_t at = 0;
  while (true) {
    const std::size_t found = html.find(kMark, at);
    if (found == std::string_view::npos) break;
    // With the mark found at 0, value is 6: the opening quote is still copied as text and the link
    // begins at its slash.
    const std::size_t value = found + kMark.size() - 1;  // the slash
    out.append(html.substr(at, value - at));
    const std::size_t close = html.find('"', value);
    if (close == std::string_view::npos) {
      // Without a closing quote, everything from the slash on goes out unchanged below.
      at = value;
      break;
    }
    const std::string_view link = html.substr(value, close - value);
    if (link.starts_with("//")) {
      out.append(link).push_back('"');
    } else {
      out.append(escaped).append(link).push_back('"');
      out.append(kOutside);
    }
    at = close + 1;
  }
  out.append(html.substr(at));
  return out;
}

}  // namespace tovrin::core::content
