// The error of the content records: why an answer body does not read as the
// record asked for, with the reader's text.
#pragma once

#include <string>
#include <utility>

namespace tovrin::i18n::json {
struct Error;
}

namespace tovrin::content {

struct Error {
  enum class Kind {
    Syntax,          // the body is not one JSON value
    InvalidType,     // a value of another JSON type than the member's
    InvalidValue,    // a number out of range, a text that is no UUID or date
    MissingField,
    DuplicateField,
    UnknownVariant,  // a name outside the member's list (section, block type, ...)
  };
  Kind kind = Kind::Syntax;
  std::string message;

  Error(Kind kind, std::string message) : kind(kind), message(std::move(message)) {}
  // The shared record reader's failures, kind for kind.
  Error(const i18n::json::Error& error);  // implicit, so TRY carries them

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace tovrin::content
