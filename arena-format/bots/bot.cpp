/*
 * Describes a bot and the records used with it: release, recipe, randomness, engagement and
 * variant. Each has a table that pairs struct members with document keys, and a macro turns each
 * table into a record_desc overload. The overloads differ only in their type tag, so the argument
 * type alone selects the description.
 */
#include "arena-format/bots/bot.hpp"

namespace arena_format::bot {
namespace {

// The string is the document's key and the member pointer is the program's side, so a C++ member
// can be renamed without touching the format, while a changed string changes which key is meant.
constexpr FieldDesc kRelease[] = {
    field<&Release::when>("When"),   field<&Release::zone>("Zone"),   field<&Release::point>("Point"),
    field<&Release::bot>("Bot"),     field<&Release::delay>("Delay"),
};

constexpr FieldDesc kRecipe[] = {
    field<&Recipe::kind>("Kind"),           field<&Recipe::to>("To"),
    field<&Recipe::aim>("Aim"),             field<&Recipe::count>("Count"),
    field<&Recipe::out>("Out"),             field<&Recipe::wait>("Wait"),
    field<&Recipe::extra_wait>("ExtraWait"), field<&Recipe::side>("Side"),
    field<&Recipe::take_off>("TakeOff"),    field<&Recipe::crouch_jump>("CrouchJump"),
};

constexpr FieldDesc kRandomness[] = {
    field<&Randomness::start>("Start"),   field<&Randomness::waits>("Waits"),
    field<&Randomness::speed>("Speed"),   field<&Randomness::reach>("Reach"),
    field<&Randomness::offset>("Offset"), field<&Randomness::offset_max>("OffsetMax"),
};

constexpr FieldDesc kEngage[] = {
    field<&Engage::on_sight>("OnSight"),
    field<&Engage::on_lost>("OnLost"),
    field<&Engage::at_end>("AtEnd"),
};

// from is listed here for a variant, while release and engage belong to the bot as a whole.
constexpr FieldDesc kVariant[] = {
    field<&Variant::id>("Id"),           field<&Variant::name>("Name"),     field<&Variant::weight>("Weight"),
    field<&Variant::recipe>("Recipe"),   field<&Variant::timeline>("Timeline"), field<&Variant::frames>("Frames"),
    field<&Variant::from>("From"),       field<&Variant::motion>("Motion"),
};

// Weapon and Team sit on the bot itself; Weapon is also a key of the skill record, so the two are
// separate values.
constexpr FieldDesc kBot[] = {
    field<&Bot::id>("Id"),
    field<&Bot::name>("Name"),
    field<&Bot::enabled>("Enabled"),
    field<&Bot::pos>("Pos"),
    field<&Bot::yaw>("Yaw"),
    field<&Bot::layout>("Layout"),
    field<&Bot::release>("Release"),
    field<&Bot::before>("Before"),
    field<&Bot::variants>("Variants"),
    field<&Bot::randomness>("Randomness"),
    field<&Bot::engage>("Engage"),
    field<&Bot::skill>("Skill"),
    field<&Bot::weapon>("Weapon"),
    field<&Bot::agent>("Agent"),
    field<&Bot::team>("Team"),
    field<&Bot::always_plays>("AlwaysPlays"),
};

}  // namespace

// The type's name becomes the record's name through #Type, so pass it unqualified: Bot gives
// "Bot", while bot::Bot would give "bot::Bot". The type also needs a member called kept. Each
// expansion has its own static, built on first use.
#define ARENA_BOT_DESC(Type, fields)                                    \
  const RecordDesc& record_desc(std::type_identity<Type>) {             \
    static const RecordDesc desc{#Type, fields, kept_of<&Type::kept>}; \
    return desc;                                                        \
  }

// A new record needs a table above and a line here, before the #undef ends the macro's reach.
ARENA_BOT_DESC(Release, kRelease)
ARENA_BOT_DESC(Recipe, kRecipe)
ARENA_BOT_DESC(Randomness, kRandomness)
ARENA_BOT_DESC(Engage, kEngage)
ARENA_BOT_DESC(Variant, kVariant)
ARENA_BOT_DESC(Bot, kBot)

#undef ARENA_BOT_DESC

}  // namespace arena_format::bot
