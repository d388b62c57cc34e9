/*
 * Describes WorldPart as a record and gives the text names of its kinds and states, from the same
 * tables that debug_text prints from.
 */
#include "arena-format/parts/world.hpp"

namespace arena_format::parts {
namespace {

// Both name tables must follow their enum's order, because debug_text uses the enumerator's value
// as the index: Door is 2 and finds the third text. An enumerator added without a text would read
// past the end.
constexpr std::string_view kKind[] = {"Smoke", "Fire", "Door", "Vent", "Glass"};
constexpr std::string_view kState[] = {"Open", "Closed", "Locked", "Intact", "Broken"};

constexpr FieldDesc kWorld[] = {
    field<&WorldPart::id>("Id"),         field<&WorldPart::name>("Name"),     field<&WorldPart::enabled>("Enabled"),
    field<&WorldPart::kind>("Kind"),     field<&WorldPart::pos>("Pos"),       field<&WorldPart::entity>("Entity"),
    field<&WorldPart::state>("State"),   field<&WorldPart::from>("From"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<WorldKind>) { return kKind; }
std::span<const std::string_view> variant_names(std::type_identity<WorldState>) { return kState; }
std::string_view debug_text(WorldKind kind) { return kKind[static_cast<std::size_t>(kind)]; }
std::string_view debug_text(WorldState state) { return kState[static_cast<std::size_t>(state)]; }

const RecordDesc& record_desc(std::type_identity<WorldPart>) {
  static const RecordDesc desc{"WorldPart", kWorld, kept_of<&WorldPart::kept>};
  return desc;
}

}  // namespace arena_format::parts
