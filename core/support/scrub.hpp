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
  // `secrets` in any order, repeats allowed. Each is looked for as it is
  // and in its debug-escaped and JSON-escaped forms, a form only when it
  // has more than five characters; a secret of more than five characters
  // also in every spelling of up to two encodings, one inside the other:
  // JSON string escapes (any character as \uXXXX in either case, "/" as
  // "\/"), percent escapes in either case (whichever characters stay as
  // they are, a space as %20 or "+") and a shell's backslash escapes.
  // `homes`: absolute folders that become "~" wherever they begin, in the
  // same spellings, except where their last folder's name goes on into a
  // longer name (a letter or digit next, perhaps after "._-+@(~"), as the
  // home's own encoding reads the characters after it.
  explicit Scrubber(std::vector<std::string> secrets = {}, std::vector<std::string> homes = {});

  std::string scrub(std::string_view text) const;

  // The forms looked for as they are, longest first (ties in byte order),
  // each once.
  const std::vector<std::string>& forms() const { return forms_; }

 private:
  std::vector<std::string> forms_;
  std::vector<std::string> spelled_;  // the secrets looked for in every spelling
  std::vector<std::string> homes_;
};

// The text as a debug-formatted string literal shows it, without quotes.
std::string debug_escaped(std::string_view text);
// The text as a JSON string literal, without quotes.
std::string json_escaped(std::string_view text);

}  // namespace tovrin::core::support
