/*
 * Builds the errors of record reading and prints them with the place they happened. The factories
 * set a message and a kind and leave the path empty; each enclosing reader then appends its own
 * key or index while the error travels outward. The path is therefore stored from the inside out,
 * and printing walks it backwards.
 */
#include "arena-format/read/read_error.hpp"

#include <utility>

namespace arena_format {

DeError DeError::custom(std::string message) { return DeError{std::move(message), {}, Kind::Custom}; }

DeError DeError::invalid_type(std::string_view found, std::string_view expected) {
  return {"invalid type: " + std::string(found) + ", expected " + std::string(expected), {}, Kind::InvalidType};
}

DeError DeError::invalid_value(std::string_view found, std::string_view expected) {
  return {"invalid value: " + std::string(found) + ", expected " + std::string(expected), {}, Kind::InvalidValue};
}

DeError DeError::invalid_length(std::uint64_t count, std::string_view expected) {
  return {"invalid length " + std::to_string(count) + ", expected " + std::string(expected), {}, Kind::InvalidLength};
}

DeError DeError::missing_field(std::string_view name) {
  return {"missing field `" + std::string(name) + "`", {}, Kind::MissingField};
}

DeError DeError::duplicate_field(std::string_view name) {
  return {"duplicate field `" + std::string(name) + "`", {}, Kind::DuplicateField};
}

// The wording follows the count: two names are joined by "or", while three or more become "one of
// `A`, `B`, `C`" in table order.
DeError DeError::unknown_variant(std::string_view name, std::span<const std::string_view> variants) {
  std::string message = "unknown variant `" + std::string(name) + "`";
  if (variants.empty()) return {message + ", there are no variants", {}, Kind::UnknownVariant};
  message += ", expected ";
  auto quoted = [](std::string_view v) {
    std::string q;
    q.reserve(v.size() + 2);
    q.push_back('`');
    q.append(v);
    q.push_back('`');
    return q;
  };
  if (variants.size() == 1) {
    message += quoted(variants[0]);
  } else if (variants.size() == 2) {
    message += quoted(variants[0]) + " or " + quoted(variants[1]);
  } else {
    message += "one of ";
    for (std::size_t i = 0; i < variants.size(); ++i) {
      if (i > 0) message += ", ";
      message += quoted(variants[i]);
    }
  }
  return {std::move(message), {}, Kind::UnknownVariant};
}

DeError& DeError::at_key(std::string_view key) & {
  path.emplace_back(std::string(key));
  return *this;
}
// Inside, the object is a named lvalue, so this calls the & overload and not itself. The result
// refers to the same object and must be used before a temporary ends.
DeError&& DeError::at_key(std::string_view key) && { return std::move(at_key(key)); }

DeError& DeError::at_index(std::uint64_t index) & {
  path.emplace_back(index);
  return *this;
}
DeError&& DeError::at_index(std::uint64_t index) && { return std::move(at_index(index)); }

// Parts added as "Name", 3, "Bots" print as "Bots[3].Name". A dot goes before a key unless it
// comes first, and an index never gets one.
std::string DeError::display() const {
  if (path.empty()) return message;
  std::string out;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (const auto* key = std::get_if<std::string>(&*it)) {
      if (it != path.rbegin()) out += '.';
      out += *key;
    } else {
      out += '[' + std::to_string(std::get<std::uint64_t>(*it)) + ']';
    }
  }
  return out + ": " + message;
}

}  // namespace arena_format
