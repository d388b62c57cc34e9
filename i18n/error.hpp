// The error of the catalogues and the language registry: what failed, and the
// text the logs and the start-up check show.
#pragma once

#include <string>

namespace tovrin::i18n {

struct Error {
  enum class Kind {
    Unreadable,     // a catalogue file cannot be read
    FluentSyntax,   // a catalogue file does not parse as Fluent
    DefinedTwice,   // an identifier is defined twice within one language
    Registry,       // the registry's answer is not JSON or not a list of entries
    Fetch,          // the registry could not be asked, or answered with an error
  };
  Kind kind = Kind::Registry;
  std::string message;

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace tovrin::i18n
