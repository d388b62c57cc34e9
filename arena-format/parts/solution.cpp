/*
 * Describes a reference run and its kills as two records, each with its own field table and
 * descriptor.
 */
#include "arena-format/parts/solution.hpp"

namespace arena_format::parts {
namespace {

constexpr FieldDesc kKill[] = {
    field<&SolutionKill::t>("T"),
    field<&SolutionKill::bot>("Bot"),
    field<&SolutionKill::headshot>("Headshot"),
};

// Kills is a list of SolutionKill, whose members are named in the table above. A member added to
// either struct needs an entry in that struct's table.
constexpr FieldDesc kSolution[] = {
    field<&Solution::id>("Id"),
    field<&Solution::name>("Name"),
    field<&Solution::seed>("Seed"),
    field<&Solution::spawn>("Spawn"),
    field<&Solution::difficulty>("Difficulty"),
    field<&Solution::elo>("Elo"),
    field<&Solution::rules_revision>("RulesRevision"),
    field<&Solution::seconds>("Seconds"),
    field<&Solution::recording>("Recording"),
    field<&Solution::kills>("Kills"),
};

}  // namespace

const RecordDesc& record_desc(std::type_identity<SolutionKill>) {
  // A function-local static, so it is built once, on the first call, and callers may hold on to
  // the reference.
  static const RecordDesc desc{"SolutionKill", kKill, kept_of<&SolutionKill::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Solution>) {
  static const RecordDesc desc{"Solution", kSolution, kept_of<&Solution::kept>};
  return desc;
}

}  // namespace arena_format::parts
