/*
 * Maps a failure of the shared JSON reader to the content error with its message kept, so that
 * callers of the content readers handle one error type.
 */
#include "content/error.hpp"

#include "i18n/strict_json.hpp"

namespace tovrin::content {
namespace {

Error::Kind kind_of(i18n::json::Error::Kind kind) {
  using From = i18n::json::Error::Kind;
  switch (kind) {
    case From::Syntax: return Error::Kind::Syntax;
    case From::InvalidType: return Error::Kind::InvalidType;
    case From::InvalidValue: return Error::Kind::InvalidValue;
    case From::MissingField: return Error::Kind::MissingField;
    case From::DuplicateField: return Error::Kind::DuplicateField;
    case From::UnknownVariant: return Error::Kind::UnknownVariant;
  }
  // Reached only by a value outside the enumerators above, which then counts as a syntax error.
  return Error::Kind::Syntax;
}

}  // namespace

Error::Error(const i18n::json::Error& error) : kind(kind_of(error.kind)), message(error.message) {}

}  // namespace tovrin::content
