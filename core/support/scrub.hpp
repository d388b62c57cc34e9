// The scrubber of support bundles: takes secrets and personal data out of
// text before it leaves the computer (log tails, the diagnostics report).
// Known secrets go first, then known home folders, credentials by their
// form, long tokens, the user names of home and media folders, e-mail and
// IP addresses, each replaced by a fixed marker; what the program knows is
// not personal (its own routes, the game's and its own versions) stays.
// Pure text work; safe on several threads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrin::core::support {

// What the program hands the scrubber as not personal.
struct Kept {
  // Its own route patterns, a parameter as "{name}" ("/media/{id}"): a path
  // that is one of them whole, each parameter an id (a UUID as the program
  // writes one, lower case and hyphenated), stays as it is, also after a
  // loopback origin. Anything else in a parameter's place (a name a drive is
  // mounted under, hexadecimal letters or not), or after the route, is
  // scrubbed as ever.
  std::vector<std::string> routes;
  // The game's build and the program's versions ("1.40.5.2"): one stays
  // where it stands whole as a version, that is after a key that names a
  // version or a build ("PatchVersion=", "build ", "\"version\": \""), as a
  // whole folder name ("/showcase/1.40.5.2/") or as the whole text; the
  // same text elsewhere (an address to connect to) is scrubbed.
  std::vector<std::string> versions;
};

class Scrubber {
 public:
  // `secrets` in any order, repeats allowed. Each is looked for as it is
  // and in its debug-escaped and JSON-escaped forms, a form only when it
  // has more than five characters; a secret of more than five characters
  // also in every spelling of up to two encodings, one inside the other:
  // JSON string escapes (any character as \uXXXX in either case, "/" as
  // "\/"), the byte escapes of C, shells, GLib and Python (\303, \xc3, of
  // the bytes those writers escape), percent escapes in either case
  // (whichever characters stay as they are, a space as %20 or "+"), a
  // shell's backslash escapes and its spliced quotes ('it'\''s,
  // 'Zo'$'\303\253''), HTML and XML character references, Wine's wide
  // strings (L"Z:\\home\\Zo\00eb") and its drive for the Unix root
  // (Z:\home), and the base64 of an HTTP Basic credential.
  // `homes`: absolute folders that become "~" wherever they begin, in the
  // same spellings, except where their last folder's name goes on into a
  // longer name (a letter or digit next, perhaps after "._-+@(~"), as the
  // home's own encoding reads the characters after it.
  explicit Scrubber(std::vector<std::string> secrets = {}, std::vector<std::string> homes = {}, Kept kept = {});

  std::string scrub(std::string_view text) const;

  // The forms looked for as they are, longest first (ties in byte order),
  // each once.
  const std::vector<std::string>& forms() const { return forms_; }

  // A kept route, split at its parameters: the fixed texts between them.
  struct Route {
    std::vector<std::string> fixed;  // one more than the parameters
  };

 private:
  std::vector<std::string> forms_;
  std::vector<std::string> spelled_;  // the secrets looked for in every spelling
  std::vector<std::string> homes_;
  std::vector<Route> routes_;
  std::vector<std::string> versions_;
};

// The text as a debug-formatted string literal shows it, without quotes.
std::string debug_escaped(std::string_view text);
// The text as a JSON string literal, without quotes.
std::string json_escaped(std::string_view text);

}  // namespace tovrin::core::support
