/*
 * Writes content blocks as HTML by visiting each block's variant with BlockWriter, which has one
 * overload per block kind and appends to a shared string. Plain texts go through escape, while
 * Markdown texts go through text_division and markdown::to_html, which does its own escaping.
 * Media ids are looked up in the caller's MediaUrls, and a medium it does not know leaves no trace
 * in the output.
 */
#include "content/render.hpp"

#include "common/white_space.hpp"
#include "content/markdown.hpp"

namespace tovrin::content::render {
namespace {

// A text of white space alone counts as missing, so no empty title or caption element is written.
bool has_text(const std::optional<std::string>& text) {
  return text && !common::trim_white_space(*text).empty();
}

void text_division(std::string& out, std::string_view source) {
  out += "<div class=\"cms-text\">";
  // The result is already HTML and must not be escaped again, or its tags would show as text.
  out += markdown::to_html(source);
  out += "</div>";
}

// Holds references only and lives for one visit. The variant needs an overload here for each of
// its kinds, otherwise std::visit does not compile.
struct BlockWriter {
  std::string& out;
  const Block& block;
  const MediaUrls& media;

  void operator()(const block::Paragraph& b) const { text_division(out, b.text); }

  void operator()(const block::Heading& b) const {
    // Level 3 gives h3 and any other number h2, so a stored 7 is written as h2.
    const char* level = b.level == 3 ? "3" : "2";
    out += "<h";
    out += level;
    // The prefix keeps block ids apart from other ids of the page: block "intro" is reached as
    // #b-intro.
    out += " id=\"b-" + escape(block.id) + "\" class=\"cms-heading\">" + escape(b.text) + "</h";
    out += level;
    out += ">";
  }

  void operator()(const block::Image& b) const {
    auto image = media.image(b.media_id);
    // Without an address the whole figure is dropped, caption included.
    if (!image) return;
    out += "<figure class=\"cms-image\"><img src=\"" + escape(image->src) + "\" alt=\"" + escape(image->alt) + "\"";
    // The size is written only as a pair; one number alone would not give the browser the
    // proportions.
    if (image->width && image->height) {
      out += " width=\"" + std::to_string(*image->width) + "\" height=\"" + std::to_string(*image->height) + "\"";
    }
    out += " loading=\"lazy\">";
    caption_html(out, b.caption);
    out += "</figure>";
  }

  void operator()(const block::Video& b) const {
    auto video = media.video(b.media_id);
    if (!video) return;
    out += "<figure class=\"cms-video\"><video controls preload=\"metadata\"";
    if (video->poster) out += " poster=\"" + escape(*video->poster) + "\"";
    out += ">";
    // Means render::VideoSource from render.hpp. The order of the caller's list is kept, and a
    // browser takes the first source it can play.
    for (const VideoSource& source : video->sources) {
      out += "<source src=\"" + escape(source.url) + "\" type=\"video/mp4\" data-quality=\"" +
             escape(source.quality) + "\">";
    }
    out += "</video>";
    caption_html(out, b.caption);
    out += "</figure>";
  }

  void operator()(const block::Callout& b) const {
    out += "<aside class=\"cms-callout cms-callout--";
    // The tone is an enum, so its text comes from a fixed list and needs no escaping.
    out += to_string(b.tone);
    out += "\">";
    if (has_text(b.title)) out += "<p class=\"cms-callout__title\">" + escape(*b.title) + "</p>";
    text_division(out, b.text);
    out += "</aside>";
  }

  void operator()(const block::Steps& b) const {
    out += "<ol class=\"cms-steps\">";
    for (const StepItem& item : b.items) {
      out += "<li><p class=\"cms-steps__title\">" + escape(item.title) + "</p>";
      text_division(out, item.text);
      out += "</li>";
    }
    out += "</ol>";
  }

  void operator()(const block::Faq& b) const {
    out += "<div class=\"cms-faq\">";
    for (const FaqItem& item : b.items) {
      out += "<details><summary>" + escape(item.question) + "</summary>";
      text_division(out, item.answer);
      out += "</details>";
    }
    out += "</div>";
  }

  void operator()(const block::Button& b) const {
    // The button's address is held to the same rule as Markdown links and falls back to "#", so
    // the label stays visible.
    std::string_view target = markdown::safe_url(b.url) ? std::string_view(b.url) : std::string_view("#");
    out += "<p class=\"cms-button-row\"><a class=\"cms-button cms-button--";
    out += to_string(b.style);
    out += "\" href=\"" + escape(target) + "\">" + escape(b.label) + "</a></p>";
  }

  void operator()(const block::Divider&) const { out += "<hr class=\"cms-divider\">"; }
};

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"': out += "&quot;"; break;
      // Each input character is looked at once, so the ampersands of the entities written here are
      // not escaped again.
      case '&': out += "&amp;"; break;
      case '\'': out += "&#39;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

void caption_html(std::string& out, const std::optional<std::string>& caption) {
  if (!has_text(caption)) return;
  out += "<figcaption>" + escape(*caption) + "</figcaption>";
}

std::string render(std::span<const Block> blocks, const MediaUrls& media) {
  std::string out;
  // The fragments follow each other in block order with nothing between them.
  for (const Block& block : blocks) std::visit(BlockWriter{out, block, media}, block.kind);
  return out;
}

}  // namespace tovrin::content::render
