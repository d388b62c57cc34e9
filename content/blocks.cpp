#include "content/blocks.hpp"

#include "common/try.hpp"
#include "i18n/strict_json.hpp"

#include <array>

namespace tovrin::content {
namespace {

using i18n::json::Fields;
using i18n::json::Value;

constexpr std::array<std::string_view, 9> kTypes{"paragraph", "heading", "image",  "video",  "callout",
                                                  "steps",     "faq",     "button", "divider"};

template <typename E, std::size_t N>
std::expected<E, Error> read_enum(const Value& value, const std::array<std::string_view, N>& names) {
  if (value.kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(value, "a string"));
  for (std::size_t i = 0; i < N; ++i) {
    if (value.text == names[i]) return static_cast<E>(i);
  }
  return std::unexpected(i18n::json::unknown_variant(value.text, names));
}

constexpr std::array<std::string_view, 3> kTones{"tip", "warning", "info"};
constexpr std::array<std::string_view, 2> kStyles{"primary", "secondary"};

std::expected<Uuid, Error> read_uuid(const Value& value) {
  if (value.kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(value, "a UUID string"));
  auto uuid = Uuid::parse_any(value.text);
  if (!uuid) return std::unexpected(i18n::json::invalid_value("string \"" + value.text + "\"", "a UUID"));
  return *uuid;
}

std::expected<StepItem, Error> read_step(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct StepItem", {"title", "text"}));
  auto title = TRY(fields.string("title"));
  auto text = TRY(fields.string("text"));
  return StepItem{std::move(title), std::move(text)};
}

std::expected<FaqItem, Error> read_faq(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct FaqItem", {"question", "answer"}));
  auto question = TRY(fields.string("question"));
  auto answer = TRY(fields.string("answer"));
  return FaqItem{std::move(question), std::move(answer)};
}

// The members of one kind, read from the block object (id and type are not
// names of any kind, so they pass as unnamed members).
std::expected<BlockKind, Error> read_kind(std::size_t type, const Value& object) {
  switch (type) {
    case 0: {
      auto f = TRY(Fields::open(object, "struct Paragraph", {"text"}));
      auto text = TRY(f.string("text"));
      return block::Paragraph{std::move(text)};
    }
    case 1: {
      auto f = TRY(Fields::open(object, "struct Heading", {"level", "text"}));
      auto level = TRY(f.u8("level"));
      auto text = TRY(f.string("text"));
      return block::Heading{level, std::move(text)};
    }
    case 2:
    case 3: {
      auto f = TRY(Fields::open(object, type == 2 ? "struct Image" : "struct Video", {"media_id", "caption"}));
      auto id_value = TRY(f.required("media_id"));
      auto media_id = TRY(read_uuid(*id_value));
      auto caption = TRY(f.optional_string("caption"));
      if (type == 2) return block::Image{media_id, std::move(caption)};
      return block::Video{media_id, std::move(caption)};
    }
    case 4: {
      auto f = TRY(Fields::open(object, "struct Callout", {"tone", "title", "text"}));
      auto tone_value = TRY(f.required("tone"));
      auto tone = TRY(read_enum<CalloutTone>(*tone_value, kTones));
      auto title = TRY(f.optional_string("title"));
      auto text = TRY(f.string("text"));
      return block::Callout{tone, std::move(title), std::move(text)};
    }
    case 5: {
      auto f = TRY(Fields::open(object, "struct Steps", {"items"}));
      auto items = TRY(f.list<StepItem>("items", read_step));
      return block::Steps{std::move(items)};
    }
    case 6: {
      auto f = TRY(Fields::open(object, "struct Faq", {"items"}));
      auto items = TRY(f.list<FaqItem>("items", read_faq));
      return block::Faq{std::move(items)};
    }
    case 7: {
      auto f = TRY(Fields::open(object, "struct Button", {"label", "url", "style"}));
      auto label = TRY(f.string("label"));
      auto url = TRY(f.string("url"));
      ButtonStyle style = ButtonStyle::Primary;
      if (const Value* style_value = f.get("style")) {
        auto read = TRY(read_enum<ButtonStyle>(*style_value, kStyles));
        style = read;
      }
      return block::Button{std::move(label), std::move(url), style};
    }
    default: return block::Divider{};
  }
}

}  // namespace

std::string_view to_string(CalloutTone tone) { return kTones[static_cast<std::size_t>(tone)]; }
std::string_view to_string(ButtonStyle style) { return kStyles[static_cast<std::size_t>(style)]; }

std::expected<Block, Error> read_block(const Value& value) {
  if (value.kind != Value::Kind::Object) return std::unexpected(i18n::json::invalid_type(value, "struct Block"));
  const std::string* id = nullptr;
  const Value* type = nullptr;
  for (const auto& member : value.members) {
    if (member.name == "id") {
      if (id != nullptr) return std::unexpected(Error{Error::Kind::DuplicateField, "duplicate field `id`"});
      if (member.value.kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(member.value, "a string"));
      id = &member.value.text;
    }
  }
  if (id == nullptr) return std::unexpected(Error{Error::Kind::MissingField, "missing field `id`"});
  for (const auto& member : value.members) {
    if (member.name == "type") {
      if (type != nullptr) return std::unexpected(Error{Error::Kind::DuplicateField, "duplicate field `type`"});
      type = &member.value;
    }
  }
  if (type == nullptr) return std::unexpected(Error{Error::Kind::MissingField, "missing field `type`"});
  if (type->kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(*type, "a block type"));
  std::size_t index = kTypes.size();
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (type->text == kTypes[i]) index = i;
  }
  if (index == kTypes.size()) {
    return std::unexpected(i18n::json::unknown_variant(type->text, kTypes));
  }
  auto kind = TRY(read_kind(index, value));
  return Block{*id, std::move(kind)};
}

std::expected<std::vector<Block>, Error> read_blocks(const Value& value) {
  return Fields::list_of<Block>(value, &read_block);
}

}  // namespace tovrin::content
