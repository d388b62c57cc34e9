// Content blocks: the typed pieces of help pages, course descriptions and
// lessons, as the content service sends them inside its records. Only read.
#pragma once

#include "common/uuid.hpp"
#include "content/error.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace common::json {
struct Value;
}
namespace tovrin::i18n::json {
using common::json::Value;
}

namespace tovrin::content {

using common::Uuid;

enum class CalloutTone { Tip, Warning, Info };
enum class ButtonStyle { Primary, Secondary };

std::string_view to_string(CalloutTone tone);
std::string_view to_string(ButtonStyle style);

struct StepItem {
  std::string title;  // plain text
  std::string text;   // Markdown
};

struct FaqItem {
  std::string question;  // plain text
  std::string answer;    // Markdown
};

namespace block {
struct Paragraph {
  std::string text;  // Markdown
};
struct Heading {
  std::uint8_t level = 2;
  std::string text;
};
struct Image {
  Uuid media_id;
  std::optional<std::string> caption;
};
struct Video {
  Uuid media_id;
  std::optional<std::string> caption;
};
struct Callout {
  CalloutTone tone = CalloutTone::Info;
  std::optional<std::string> title;
  std::string text;  // Markdown
};
struct Steps {
  std::vector<StepItem> items;
};
struct Faq {
  std::vector<FaqItem> items;
};
struct Button {
  std::string label;
  std::string url;
  ButtonStyle style = ButtonStyle::Primary;
};
struct Divider {};
}  // namespace block

// Alternatives in the order of the "type" names.
using BlockKind = std::variant<block::Paragraph, block::Heading, block::Image, block::Video, block::Callout,
                               block::Steps, block::Faq, block::Button, block::Divider>;

struct Block {
  std::string id;
  BlockKind kind;
};

std::expected<Block, Error> read_block(const i18n::json::Value& value);
// A JSON array of blocks; the first block that does not read fails the list.
std::expected<std::vector<Block>, Error> read_blocks(const i18n::json::Value& value);

}  // namespace tovrin::content
