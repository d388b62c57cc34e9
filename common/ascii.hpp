// ASCII letter case, for names that protocols and file systems compare
// without case (header names, hosts, file extensions), and ASCII white space
// and trimming, for protocol lines and fields; other bytes stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

inline std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

// Equal but for the case of ASCII letters.
constexpr bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

// The C locale's white space: space, tab, line feed, vertical tab, form
// feed and carriage return.
inline constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";
// HTTP's optional white space: space and tab.
inline constexpr std::string_view kAsciiBlank = " \t";

constexpr bool is_ascii_space(char c) { return kAsciiSpace.find(c) != std::string_view::npos; }

// The text without the characters of `chars` at its start, or at both ends.
constexpr std::string_view ascii_trim_start(std::string_view text, std::string_view chars = kAsciiSpace) {
  const std::size_t first = text.find_first_not_of(chars);
  return first == std::string_view::npos ? text.substr(text.size()) : text.substr(first);
}
constexpr std::string_view ascii_trim(std::string_view text, std::string_view chars = kAsciiSpace) {
  text = ascii_trim_start(text, chars);
  return text.substr(0, text.find_last_not_of(chars) + 1);
}

}  // namespace common
