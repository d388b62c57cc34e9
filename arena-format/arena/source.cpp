/*
 * Lists the document keys of an arena's source and hands them out, with its kept member, as one
 * shared description.
 */
#include "arena-format/arena/source.hpp"

namespace arena_format::arena {
namespace {

constexpr FieldDesc kSource[] = {
    field<&Source::kind>("Kind"),
    field<&Source::id>("Id"),
    field<&Source::title>("Title"),
};

}  // namespace

const RecordDesc& record_desc(std::type_identity<Source>) {
  static const RecordDesc desc{"Source", kSource, kept_of<&Source::kept>};
  return desc;
}

}  // namespace arena_format::arena
