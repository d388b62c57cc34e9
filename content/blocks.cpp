#include "content/blocks.hpp"

#include "common/try.hpp"
#include "i18n/strict_json.hpp"

#include <array>
#include <span>

namespace tovrin::content {
namespace {

using i18n::json::Fields;
using i18n::json::Value;

constexpr std::array<std::string_view, 9> kTypes{"paragraph", "heading", "image",  "video",  "callout",
                                                  "steps",     "faq",     "button", "divider"};

std::string one_of(std::span<const std::string_view> names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += "`" + std::string(names[i]) + "`";
  }
  return out;
}

template <typename E, std::size_t N>
std::expected<E, std::string> read_enum(const Value& value, const std::array<std::string_view, N>& names) {
  if (value.kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(value, "a string"));
  for (std::size_t i = 0; i < N; ++i) {
    if (value.text == names[i]) return static_cast<E>(i);
  }
  return std::unexpected("unknown variant `" + value.text + "`, expected one of " + one_of(names));
}

constexpr std::array<std::string_view, 3> kTones{"tip", "warning", "info"};
constexpr std::array<std::string_view, 2> kStyles{"primary", "secondary"};

std::expected<Uuid, std::string> read_uuid(const Value& value) {
  if (value.kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(value, "a UUID string"));
  auto uuid = Uuid::parse_any(value.text);
  if (!uuid) return std::unexpected("invalid value: string \"" + value.text + "\", expected a UUID");
  return *uuid;
}

std::expected<StepItem, std::string> read_step(const Value& value) {
  auto fields = Fields::open(value, "struct StepItem", {"title", "text"});
  if (!fields) return std::unexpected(fields.error());
  auto title = TRY(fields->string("title"));
  auto text = TRY(fields->string("text"));
  return StepItem{std::move(title), std::move(text)};
}

std::expected<FaqItem, std::string> read_faq(const Value& value) {
  auto fields = Fields::open(value, "struct FaqItem", {"question", "answer"});
  if (!fields) return std::unexpected(fields.error());
  auto question = TRY(fields->string("question"));
  auto answer = TRY(fields->string("answer"));
  return FaqItem{std::move(question), std::move(answer)};
}

// The members of one kind, read from the block object (id and type are not
// names of any kind, so they pass as unnamed members).
std::expected<BlockKind, std::string> read_kind(std::size_t type, const Value& object) {
  switch (type) {
    case 0: {
      auto f = Fields::open(object, "struct Paragraph", {"text"});
      if (!f) return std::unexpected(f.error());
      auto text = TRY(f->string("text"));
      return block::Paragraph{std::move(text)};
    }
    case 1: {
      auto f = Fields::open(object, "struct Heading", {"level", "text"});
      if (!f) return std::unexpected(f.error());
      auto level = TRY(f->u8("level"));
      auto text = TRY(f->string("text"));
      return block::Heading{level, std::move(text)};
    }
    case 2:
    case 3: {
      auto f = Fields::open(object, type == 2 ? "struct Image" : "struct Video", {"media_id", "caption"});
      if (!f) return std::unexpected(f.error());
      auto id_value = TRY(f->required("media_id"));
      auto media_id = TRY(read_uuid(*id_value));
      auto caption = TRY(f->optional_string("caption"));
      if (type == 2) return block::Image{media_id, std::move(caption)};
      return block::Video{media_id, std::move(caption)};
    }
    case 4: {
      auto f = Fields::open(object, "struct Callout", {"tone", "title", "text"});
      if (!f) return std::unexpected(f.error());
      auto tone_value = TRY(f->required("tone"));
      auto tone = TRY(read_enum<CalloutTone>(*tone_value, kTones));
      auto title = TRY(f->optional_string("title"));
      auto text = TRY(f->string("text"));
      return block::Callout{tone, std::move(title), std::move(text)};
    }
    case 5: {
      auto f = Fields::open(object, "struct Steps", {"items"});
      if (!f) return std::unexpected(f.error());
      auto items = TRY(f->list<StepItem>("items", read_step));
      return block::Steps{std::move(items)};
    }
    case 6: {
      auto f = Fields::open(object, "struct Faq", {"items"});
      if (!f) return std::unexpected(f.error());
      auto items = TRY(f->list<FaqItem>("items", read_faq));
      return block::Faq{std::move(items)};
    }
    case 7: {
      auto f = Fields::open(object, "struct Button", {"label", "url", "style"});
      if (!f) return std::unexpected(f.error());
      auto label = TRY(f->string("label"));
      auto url = TRY(f->string("url"));
      ButtonStyle style = ButtonStyle::Primary;
      if (const Value* style_value = f->get("style")) {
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

std::expected<Block, std::string> read_block(const Value& value) {
  if (value.kind != Value::Kind::Object) return std::unexpected(i18n::json::invalid_type(value, "struct Block"));
  const std::string* id = nullptr;
  const Value* type = nullptr;
  for (const auto& member : value.members) {
    if (member.name == "id") {
      if (id != nullptr) return std::unexpected(std::string("duplicate field `id`"));
      if (member.value.kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(member.value, "a string"));
      id = &member.value.text;
    }
  }
  if (id == nullptr) return std::unexpected(std::string("missing field `id`"));
  for (const auto& member : value.members) {
    if (member.name == "type") {
      if (type != nullptr) return std::unexpected(std::string("duplicate field `type`"));
      type = &member.value;
    }
  }
  if (type == nullptr) return std::unexpected(std::string("missing field `type`"));
  if (type->kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(*type, "a block type"));
  std::size_t index = kTypes.size();
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (type->text == kTypes[i]) index = i;
  }
  if (index == kTypes.size()) {
    return std::unexpected("unknown variant `" + type->text + "`, expected one of " + one_of(kTypes));
  }
  auto kind = TRY(read_kind(index, value));
  return Block{*id, std::move(kind)};
}

std::expected<std::vector<Block>, std::string> read_blocks(const Value& value) {
  return Fields::list_of<Block>(value, read_block);
}

}  // namespace tovrin::content
