// The one error of the writers (the document writer, the canonical text and
// the revision): why a record has no text. The message is what the editor
// and the write check show.
#pragma once

#include <string>

namespace arena_format {

struct WriteError {
  enum class Kind {
    TooDeep,      // containers nest deeper than the reader's 64 levels
    NotFinite,    // a number that is infinite or not a number
    NotUtf8,      // a string whose bytes are not UTF-8 (no canonical text)
    NotAnObject,  // the canonical text's root is not an object
    UnknownShape, // a shape name without defaults (a programming error)
  };
  Kind kind = Kind::TooDeep;
  std::string message;

  static WriteError too_deep() { return {Kind::TooDeep, "more than 64 levels deep"}; }
  static WriteError not_finite() { return {Kind::NotFinite, "a number that is not finite can't be stored"}; }

  friend bool operator==(const WriteError&, const WriteError&) = default;
};

}  // namespace arena_format
