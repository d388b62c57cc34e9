// The scrubber of support bundles: takes secrets and personal data out of
// text before it leaves the computer (log tails, the diagnostics report).
// Known secrets go first, then known home folders, credentials by their
// form, long tokens, the user names of home and media folders, e-mail and
// IP addresses, each replaced by a fixed marker. Pure text work; safe on
// several threads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrin::core::support {

class Scrubber {
 public:
  // The secrets in any order, repeats allowed; each is also looked for in
  // its debug-escaped and JSON-escaped forms, and one of more than five
  // characters in its encoded forms. `homes`: absolute folders that become
  // "~" as the home-folder pattern makes /home/<user>, wherever they are,
  // also percent-encoded as in a file:// address or a query value, except
  // where a letter or digit goes on with their last folder's name.
  explicit Scrubber(std::vector<std::string> secrets = {}, std::vector<std::string> homes = {});

  std::string scrub(std::string_view text) const;

  // The forms looked for, longest first (ties in byte order), each once.
  const std::vector<std::string>& forms() const { return forms_; }

 private:
  std::vector<std::string> forms_;
  std::vector<std::string> homes_;  // longest first
};

// The text as a debug-formatted string literal shows it, without quotes.
std::string debug_escaped(std::string_view text);
// The text as a JSON string literal, without quotes.
std::string json_escaped(std::string_view text);
// The text as a URL or a form body carries it: RFC 3986's unreserved
// characters as they are, every other byte as %XX (upper-case hex).
std::string percent_encoded(std::string_view text);
// The spellings URLs, form bodies and JSON writers give a text besides its
// own and json_escaped's: percent-encoded keeping RFC 3986's unreserved
// characters, or those and "/", with spaces as %20 or "+" and hex digits in
// either case; as JavaScript's encodeURIComponent and encodeURI write it,
// hex digits in either case; form-encoded in either case; JSON-escaped with
// "/" as "\/" and characters beyond ASCII as \uXXXX escapes in either case,
// or one of the two; and each of the percent-encoded ones encoded once
// more, as a URL carried in another URL has it. Repeats are left in.
std::vector<std::string> encoded_forms(std::string_view text);

}  // namespace tovrin::core::support
