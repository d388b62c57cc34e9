/*
 * Compares the HTML of content blocks with exact strings, from JSON text to finished markup. A
 * helper parses the JSON and reads it into blocks, which are then rendered against a media table
 * that stands in for real lookups. Because the blocks come through the real reader, a case covers
 * reading as well as writing. The table also logs its lookups, which lets a test check their order
 * and number.
 */
#include "content/render.hpp"

#include "i18n/strict_json.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace tovrin::content;
using tovrin::content::render::ImageSrc;
using tovrin::content::render::VideoSrc;

namespace {

// Media resolved from fixed tables, like the page code's resolver.
class TableMedia : public render::MediaUrls {
 public:
  std::map<std::string, ImageSrc> images;
  std::map<std::string, VideoSrc> videos;
  // Mutable because the lookups are const in the interface, yet have to record that they were
  // called.
  mutable std::vector<std::string> asked;

  std::optional<ImageSrc> image(const Uuid& id) const override {
    // Logged before the search, so a lookup that finds nothing is recorded too.
    asked.push_back("image " + id.text());
    auto found = images.find(id.text());
    // The explicit optional gives both branches of the conditional a common type; the bare value
    // and nullopt would have none.
    return found == images.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<VideoSrc> video(const Uuid& id) const override {
    asked.push_back("video " + id.text());
    auto found = videos.find(id.text());
    return found == videos.end() ? std::nullopt : std::optional(found->second);
  }
};

const char* kImage = "0b7e4c1a-0000-4000-8000-000000000001";
const char* kVideo = "0b7e4c1a-0000-4000-8000-000000000002";
// Well formed but absent from both tables, so it passes the reader and fails in the lookup.
const char* kMissing = "0b7e4c1a-0000-4000-8000-0000000000ff";

std::vector<Block> blocks(std::string_view json) {
  auto value = tovrin::i18n::json::parse(json);
  EXPECT_TRUE(value) << value.error().message;
  auto read = read_blocks(*value);
  EXPECT_TRUE(read) << read.error().message;
  // A failed read is already reported by the check above; the empty list lets the test carry on to
  // its own comparison.
  return read ? *read : std::vector<Block>{};
}

TableMedia media() {
  TableMedia m;
  // The quotation marks in the alternative text, and the ampersand in the poster address below,
  // prove that attribute values are escaped.
  m.images[kImage] = ImageSrc{"/media/" + std::string(kImage), "A \"smoke\" line", 640, 360};
  m.videos[kVideo] = VideoSrc{"https://cdn.example/p.jpg?a=1&b=2",
                              {{"720p", "https://cdn.example/720.mp4"}, {"1080p", "https://cdn.example/1080.mp4"}}};
  return m;
}

// Wraps a single block in an array, since the reader takes a list. The default media table is
// built anew for each call, so its log is lost; a test that needs the log must pass or use its own
// table.
std::string one(std::string_view block_json, const TableMedia& m = media()) {
  std::string list = "[" + std::string(block_json) + "]";
  auto read = blocks(list);
  return render::render(read, m);
}

}  // namespace

TEST(Render, writes_each_kind_byte_for_byte) {
  // Heading levels 0, 1, 4 and 255 fall back to h2, while 3 gives h3. Element ids get the prefix
  // "b-" and are escaped. A caption or callout title of white space alone is left out, but a
  // caption with other text keeps its outer spaces. An image or video whose id is not found
  // renders as nothing, caption included. A button without a style is primary, and a refused
  // address becomes "#" while the button stays. The J delimiter on one raw string is needed
  // because its JSON contains a parenthesis followed by a quotation mark.
  struct Case {
    std::string json, html;
  } cases[] = {
      {R"({"id":"p","type":"paragraph","text":"Hi *there*"})", "<div class=\"cms-text\"><p>Hi <em>there</em></p>\n</div>"},
      {R"({"id":"h\"1","type":"heading","level":1,"text":"A < B & C"})",
       "<h2 id=\"b-h&quot;1\" class=\"cms-heading\">A &lt; B &amp; C</h2>"},
      {R"({"id":"h","type":"heading","level":3,"text":"Three"})", "<h3 id=\"b-h\" class=\"cms-heading\">Three</h3>"},
      {R"({"id":"h","type":"heading","level":0,"text":"x"})", "<h2 id=\"b-h\" class=\"cms-heading\">x</h2>"},
      {R"({"id":"h","type":"heading","level":4,"text":"x"})", "<h2 id=\"b-h\" class=\"cms-heading\">x</h2>"},
      {R"({"id":"h","type":"heading","level":255,"text":"x"})", "<h2 id=\"b-h\" class=\"cms-heading\">x</h2>"},
      {std::string(R"({"id":"i","type":"image","media_id":")") + kImage + R"(","caption":"  Mid's  "})",
       "<figure class=\"cms-image\"><img src=\"/media/" + std::string(kImage) +
           "\" alt=\"A &quot;smoke&quot; line\" width=\"640\" height=\"360\" loading=\"lazy\">"
           "<figcaption>  Mid&#39;s  </figcaption></figure>"},
      {std::string(R"({"id":"i","type":"image","media_id":")") + kImage + R"(","caption":"   "})",
       "<figure class=\"cms-image\"><img src=\"/media/" + std::string(kImage) +
           "\" alt=\"A &quot;smoke&quot; line\" width=\"640\" height=\"360\" loading=\"lazy\"></figure>"},
      {std::string(R"({"id":"i","type":"image","media_id":")") + kMissing + R"(","caption":"gone"})", ""},
      {std::string(R"({"id":"v","type":"video","media_id":")") + kVideo + R"(","caption":"Watch"})",
       "<figure class=\"cms-video\"><video controls preload=\"metadata\" poster=\"https://cdn.example/p.jpg?a=1&amp;b=2\">"
       "<source src=\"https://cdn.example/720.mp4\" type=\"video/mp4\" data-quality=\"720p\">"
       "<source src=\"https://cdn.example/1080.mp4\" type=\"video/mp4\" data-quality=\"1080p\">"
       "</video><figcaption>Watch</figcaption></figure>"},
      {std::string(R"({"id":"v","type":"video","media_id":")") + kMissing + R"("})", ""},
      {R"({"id":"c","type":"callout","tone":"warning","title":"Careful","text":"Hot"})",
       "<aside class=\"cms-callout cms-callout--warning\"><p class=\"cms-callout__title\">Careful</p>"
       "<div class=\"cms-text\"><p>Hot</p>\n</div></aside>"},
      {R"({"id":"c","type":"callout","tone":"tip","title":" \t","text":"Hot"})",
       "<aside class=\"cms-callout cms-callout--tip\"><div class=\"cms-text\"><p>Hot</p>\n</div></aside>"},
      {R"({"id":"s","type":"steps","items":[{"title":"One & two","text":"Do **it**"}]})",
       "<ol class=\"cms-steps\"><li><p class=\"cms-steps__title\">One &amp; two</p>"
       "<div class=\"cms-text\"><p>Do <strong>it</strong></p>\n</div></li></ol>"},
      {R"({"id":"s","type":"steps","items":[]})", "<ol class=\"cms-steps\"></ol>"},
      {R"({"id":"f","type":"faq","items":[{"question":"Why?","answer":"Because."}]})",
       "<div class=\"cms-faq\"><details><summary>Why?</summary><div class=\"cms-text\"><p>Because.</p>\n</div>"
       "</details></div>"},
      {R"({"id":"f","type":"faq","items":[]})", "<div class=\"cms-faq\"></div>"},
      {R"({"type":"button","label":"Open <it>","url":"/dashboard?a=1&b=2","id":"b"})",
       "<p class=\"cms-button-row\"><a class=\"cms-button cms-button--primary\" href=\"/dashboard?a=1&amp;b=2\">"
       "Open &lt;it&gt;</a></p>"},
      {R"J({"id":"b","type":"button","label":"x","url":"javascript:alert(1)","style":"secondary"})J",
       "<p class=\"cms-button-row\"><a class=\"cms-button cms-button--secondary\" href=\"#\">x</a></p>"},
      {R"({"id":"b","type":"button","label":"x","url":"//evil.example"})",
       "<p class=\"cms-button-row\"><a class=\"cms-button cms-button--primary\" href=\"#\">x</a></p>"},
      {R"({"id":"b","type":"button","label":"x","url":"https://a b"})",
       "<p class=\"cms-button-row\"><a class=\"cms-button cms-button--primary\" href=\"#\">x</a></p>"},
      {R"({"id":"d","type":"divider","text":"ignored"})", "<hr class=\"cms-divider\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(one(c.json), c.html) << c.json;
}

TEST(Render, joins_blocks_without_separators_and_asks_media_in_order) {
  TableMedia m = media();
  // The video comes before the image, so a renderer that looked up images first would produce a
  // different log.
  auto list = blocks(std::string(R"([{"id":"a","type":"paragraph","text":"one"},{"id":"b","type":"paragraph","text":"two"},)") +
                     R"({"id":"v","type":"video","media_id":")" + kVideo + R"("},)" +
                     R"({"id":"i","type":"image","media_id":")" + kImage + R"("}])");
  std::string html = render::render(list, m);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
  // shows that the blocks touch without a separator and that the line break inside each div comes
  // from the Markdown writer.
  EXPECT_EQ(html.rfind("<div class=\"cms-text\"><p>one</p>\n</div><div class=\"cms-text\"><p>two</p>\n</div><figure", 0), 0u);
  // Comparing the whole log also proves that each media block causes exactly one lookup and that
  // paragraphs cause none.
  EXPECT_EQ(m.asked, (std::vector<std::string>{std::string("video ") + kVideo, std::string("image ") + kImage}));
  EXPECT_EQ(render::render({}, m), "");
}

TEST(Render, media_edge_cases) {
  TableMedia m;
  // A width without a height: the expected tag carries neither, so the two are written as a pair
  // or not at all. The empty alternative text is still written as an attribute.
  m.images[kImage] = ImageSrc{"/media/x", "", 640, std::nullopt};
  // A video that is found but has no poster and no sources still gets its element, unlike one that
  // is not found, which renders as nothing.
  m.videos[kVideo] = VideoSrc{std::nullopt, {}};
  EXPECT_EQ(one(std::string(R"({"id":"i","type":"image","media_id":")") + kImage + R"("})", m),
            "<figure class=\"cms-image\"><img src=\"/media/x\" alt=\"\" loading=\"lazy\"></figure>");
  EXPECT_EQ(one(std::string(R"({"id":"v","type":"video","media_id":")") + kVideo + R"("})", m),
            "<figure class=\"cms-video\"><video controls preload=\"metadata\"></video></figure>");
}

TEST(Render, escape_covers_five_characters_only) {
  // The accented letters and the euro sign must come through unchanged; the single quote becomes a
  // numeric entity.
  EXPECT_EQ(render::escape("\"&'<>zażółć €"), "&quot;&amp;&#39;&lt;&gt;zażółć €");
}
