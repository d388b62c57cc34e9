// The service's problem+json error body, kept whole inside ClientError::Api.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contract/records/record.hpp"

namespace tovrin::contract::problem {

// The default problem type; about_blank() turns it into the owned string that a new Problem's kind
// starts with.
inline constexpr std::string_view kAboutBlank = "about:blank";
inline std::string about_blank() { return std::string(kAboutBlank); }

// The scalars are optional, so a missing max stays distinct from a max of 0. The lists have no
// such state: empty is their only form of none.
struct ProblemMeta {
  std::optional<std::int32_t> current;
  std::optional<std::string> expected;
  std::optional<std::uint64_t> max;
  std::vector<std::string> messages;
  std::vector<std::string> ids;
};

struct Problem {
  std::string kind = about_blank();  // JSON "type"
  std::string title;
  std::uint16_t status = 0;
  std::string code;
  std::optional<std::string> detail;
  // One key can hold several texts, and std::map iterates the keys in sorted order, not in order
  // of arrival.
  std::map<std::string, std::vector<std::string>> errors;
  std::optional<std::string> request_id;
  std::optional<std::string> min_version;
  std::optional<ProblemMeta> meta;

  // A problem made here, without a request.
  static Problem make(std::uint16_t status, std::string code, std::string title);
};

constexpr auto describe(Tag<ProblemMeta>) {
  using M = ProblemMeta;
  return table("ProblemMeta", opt("current", &M::current), opt("expected", &M::expected), opt("max", &M::max),
               dflt("messages", &M::messages), dflt("ids", &M::ids));
}

constexpr auto describe(Tag<Problem>) {
  using P = Problem;
  // The member called kind is "type" in JSON, so renaming either side means changing this entry.
  // The other names match their members.
  return table("Problem", dflt("type", &P::kind), req("title", &P::title), req("status", &P::status),
               req("code", &P::code), opt("detail", &P::detail), dflt("errors", &P::errors),
               opt("request_id", &P::request_id), opt("min_version", &P::min_version), opt("meta", &P::meta));
}

}  // namespace tovrin::contract::problem

namespace tovrin::contract {
using problem::Problem;
using problem::ProblemMeta;
}  // namespace tovrin::contract
