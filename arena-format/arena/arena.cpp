/*
 * Ties the Arena struct to its document form: the table pairs each member except kept with its
 * key, and record_desc hands out that table to callers that pass the Arena type tag.
 */
#include "arena-format/arena/arena.hpp"

namespace arena_format::arena {
namespace {

// A key need not follow its member's name: template_name is "Template", since template is a C++
// keyword. A member added to Arena without a row here stays out of the description.
constexpr FieldDesc kArena[] = {
    field<&Arena::id>("Id"),
    field<&Arena::map>("Map"),
    field<&Arena::name>("Name"),
    field<&Arena::format>("Format"),
    field<&Arena::template_name>("Template"),
    field<&Arena::tags>("Tags"),
    field<&Arena::brief>("Brief"),
    field<&Arena::source>("Source"),
    field<&Arena::player>("Player"),
    field<&Arena::bots>("Bots"),
    field<&Arena::zones>("Zones"),
    field<&Arena::walls>("Walls"),
    field<&Arena::points>("Points"),
    field<&Arena::paths>("Paths"),
    field<&Arena::lineups>("Lineups"),
    field<&Arena::routes>("Routes"),
    field<&Arena::world>("World"),
    field<&Arena::props>("Props"),
    field<&Arena::targets>("Targets"),
    field<&Arena::bomb>("Bomb"),
    field<&Arena::skill>("Skill"),
    field<&Arena::pacing>("Pacing"),
    field<&Arena::rules>("Rules"),
    field<&Arena::ranking>("Ranking"),
    field<&Arena::locks>("Locks"),
    field<&Arena::events>("Events"),
    field<&Arena::solutions>("Solutions"),
};

}  // namespace

const RecordDesc& record_desc(std::type_identity<Arena>) {
  static const RecordDesc desc{"Arena", kArena, kept_of<&Arena::kept>};
  return desc;
}

}  // namespace arena_format::arena
