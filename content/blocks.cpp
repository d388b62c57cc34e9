/*
 * Reads content blocks from JSON into the Block variant. The describe overloads list the members
 * of each kind and the texts of each enum, and the record reader works from them. One block takes
 * three passes over the same object: its id, then its type, then the members of the kind that the
 * type names. Each pass returns its error at once, so a later one runs only after the earlier ones
 * have succeeded.
 */
#include "content/blocks.hpp"

#include "common/record.hpp"
#include "content/block_codec.hpp"

#include <array>
#include <utility>

namespace tovrin::content {

using common::record::Tag;

// The number of an enumerator is used as an index into BlockKind, so this list, the texts below
// and the alternatives of the variant must keep one order. "callout" is the fifth text, so it
// reads as Callout, 4, and picks block::Callout. A kind added at different places would be read
// with another kind's members.
enum class BlockType { Paragraph, Heading, Image, Video, Callout, Steps, Faq, Button, Divider };

// The alternatives of BlockKind, in the order of these texts.
constexpr auto describe(Tag<BlockType>) {
  constexpr std::string_view kTypes[] = {"paragraph", "heading", "image",  "video",  "callout",
                                         "steps",     "faq",     "button", "divider"};
  return common::record::enum_table<BlockType>("a block type", kTypes);
}
constexpr auto describe(Tag<CalloutTone>) {
  constexpr std::string_view kTones[] = {"tip", "warning", "info"};
  return common::record::enum_table<CalloutTone>(kTones);
}
constexpr auto describe(Tag<ButtonStyle>) {
  constexpr std::string_view kStyles[] = {"primary", "secondary"};
  return common::record::enum_table<ButtonStyle>(kStyles);
}

// The overloads stand in the namespace of the type they describe, where argument-dependent lookup
// through Tag<T> can find them. That is why those for the kinds are inside namespace block.
constexpr auto describe(Tag<StepItem>) {
  using common::record::req;
  return common::record::table("StepItem", req("title", &StepItem::title), req("text", &StepItem::text));
}
constexpr auto describe(Tag<FaqItem>) {
  using common::record::req;
  return common::record::table("FaqItem", req("question", &FaqItem::question), req("answer", &FaqItem::answer));
}

namespace block {

using namespace common::record;

constexpr auto describe(Tag<Paragraph>) { return table("Paragraph", req("text", &Paragraph::text)); }
constexpr auto describe(Tag<Heading>) {
  return table("Heading", req("level", &Heading::level), req("text", &Heading::text));
}
constexpr auto describe(Tag<Image>) {
  // Here and below, opt goes with the std::optional fields, and req with those a block of this
  // kind has to have.
  return table("Image", req("media_id", &Image::media_id), opt("caption", &Image::caption));
}
constexpr auto describe(Tag<Video>) {
  return table("Video", req("media_id", &Video::media_id), opt("caption", &Video::caption));
}
constexpr auto describe(Tag<Callout>) {
  return table("Callout", req("tone", &Callout::tone), opt("title", &Callout::title), req("text", &Callout::text));
}
constexpr auto describe(Tag<Steps>) { return table("Steps", req("items", &Steps::items)); }
constexpr auto describe(Tag<Faq>) { return table("Faq", req("items", &Faq::items)); }
// A style given as null is the default one.
constexpr auto describe(Tag<Button>) {
  return table("Button", req("label", &Button::label), req("url", &Button::url), lenient("style", &Button::style));
}
// A divider has no members of its own, just the id and type read before.
constexpr auto describe(Tag<Divider>) { return table("Divider"); }

}  // namespace block

namespace {

using i18n::json::Dialect;
using i18n::json::Value;
using Fault = std::optional<i18n::json::Error>;
using common::record::Order;

// The two members every block has. The id is checked as it is met; the type
// is looked for once the id has read.
struct BlockId {
  std::string id;
};
struct BlockTypeName {
  BlockType type = BlockType::Paragraph;
};

constexpr auto describe(Tag<BlockId>) { return common::record::table("Block", common::record::req("id", &BlockId::id)); }
constexpr auto describe(Tag<BlockTypeName>) {
  return common::record::table("Block", common::record::req("type", &BlockTypeName::type));
}

// The members of the kind named by `type`, from the block object itself (id
// and type are no names of any kind, so they pass as unknown members).
template <std::size_t... I>
Fault read_kind(BlockType type, const Value& object, BlockKind& out, std::index_sequence<I...>) {
  Fault fault;
  // Called once for each index of the variant. The index comes as a type so that K is a constant,
  // which variant_alternative_t needs; the one call where K equals the type does the reading and
  // the others return at once.
  auto one = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
    if (static_cast<std::size_t>(type) != K) return;
    // Value-initialised, so a member that is not read keeps its default, such as the Primary style
    // of a button.
    std::variant_alternative_t<K, BlockKind> kind{};
    fault = common::record::read_members<Dialect, Order::NamesFirst>(object, kind);
    // The result is replaced only after all members have read, so a failure leaves the old kind in
    // place.
    if (!fault) out = std::move(kind);
  };
  (one(std::integral_constant<std::size_t, I>{}), ...);
  return fault;
}

}  // namespace

std::string_view to_string(CalloutTone tone) { return common::record::text_of(tone); }
std::string_view to_string(ButtonStyle style) { return common::record::text_of(style); }

std::expected<Block, Error> read_block(const Value& value) {
  return i18n::json::read_value<Block>(value);
}

std::expected<std::vector<Block>, Error> read_blocks(const Value& value) {
  return i18n::json::read_value<std::vector<Block>>(value);
}

}  // namespace tovrin::content

namespace tovrin::i18n::json {

std::optional<Error> Codec<content::Block>::read(const Value& v, content::Block& out) {
  using common::record::Order;
  // Checked first, because the passes below look for members, which only an object has.
  if (v.kind != Kind::Object) return invalid_type(v, "struct Block");
  content::BlockId id;
  // A block with both a bad id and a bad type is reported for its id.
  if (auto e = common::record::read_members<Dialect, Order::AsWritten>(v, id)) return e;
  content::BlockTypeName type;
  if (auto e = common::record::read_members<Dialect, Order::NamesFirst>(v, type)) return e;
  // The id is stored before the kind is read, so after an error out may hold a new id beside its
  // old kind; use it only when no error came back.
  out.id = std::move(id.id);
  // The index list is made from the size of the variant, so a new alternative is covered without a
  // change here.
  return content::read_kind(type.type, v, out.kind, std::make_index_sequence<std::variant_size_v<content::BlockKind>>{});
}

}  // namespace tovrin::i18n::json
