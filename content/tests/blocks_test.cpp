/*
 * Checks how JSON lists of content blocks are read, and which text forms Uuid::parse_any takes.
 * The read helper joins parsing and block reading, so a test sees either the list or one error.
 * The block tests cover what is tolerated, such as unknown members and free member order, and what
 * makes the whole list fail.
 */
#include "content/blocks.hpp"

#include "common/try.hpp"
#include "i18n/strict_json.hpp"

#include <gtest/gtest.h>

using namespace tovrin::content;

namespace {

std::expected<std::vector<Block>, Error> read(std::string_view json) {
  // Text that is not JSON ends here with the parser's error; read_blocks sees only parsed values.
  auto value = TRY(tovrin::i18n::json::parse(json));
  return read_blocks(value);
}

// Written in upper case on purpose of the check below, which expects the lower-case form from
// text().
const char* kUuid = "8F2B6A1C-1D2E-4F30-9A4B-5C6D7E8F9012";

}  // namespace

TEST(Blocks, read_each_kind_with_members_in_any_order) {
  // Members come before and after "type", so the reader cannot count on knowing the kind first.
  // The divider carries a "level" of the wrong type and the heading an unknown nested value; both
  // must be passed over, since they do not belong to their kinds.
  auto list = read(std::string("[") +
                   R"({"type":"button","label":"Go","url":"/x","id":"b"},)"
                   R"({"id":"d","type":"divider","text":"ignored","level":"junk"},)"
                   R"({"id":"c","type":"callout","tone":"info","title":null,"text":"t"},)"
                   R"({"id":"i","type":"image","media_id":")" + kUuid + R"("},)"
                   R"({"id":"h","type":"heading","level":7,"text":"x","extra":[1,{"a":2}]},)"
                   R"({"id":"s","type":"steps","items":[{"title":"a","text":"b","note":1}]},)"
                   R"({"id":"f","type":"faq","items":[]}])");
  // The streamed message is evaluated only when the assertion fails, so error() is not called on a
  // list that was read.
  ASSERT_TRUE(list) << list.error().message;
  ASSERT_EQ(list->size(), 7u);
  const auto& button = std::get<block::Button>((*list)[0].kind);
  EXPECT_EQ((*list)[0].id, "b");
  // The JSON names no style, so this checks the default.
  EXPECT_EQ(button.style, ButtonStyle::Primary);
  EXPECT_TRUE(std::holds_alternative<block::Divider>((*list)[1].kind));
  // The title was sent as null, while the image's caption below was left out; both must read as
  // none.
  EXPECT_FALSE(std::get<block::Callout>((*list)[2].kind).title.has_value());
  const auto& image = std::get<block::Image>((*list)[3].kind);
  EXPECT_EQ(image.media_id.text(), "8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012");
  EXPECT_FALSE(image.caption.has_value());
  // The reader keeps a level that has no heading of its own; render decides which tag it gets.
  EXPECT_EQ(std::get<block::Heading>((*list)[4].kind).level, 7);
  EXPECT_EQ(std::get<block::Steps>((*list)[5].kind).items.at(0).text, "b");
  EXPECT_TRUE(std::get<block::Faq>((*list)[6].kind).items.empty());
  EXPECT_TRUE(read("[]")->empty());
}

TEST(Blocks, refuse_the_whole_list_for_one_bad_block) {
  // Each entry departs from a readable list in one respect. 256 and -1 lie just outside the range
  // 0 to 255, "Paragraph" shows that kinds are case-sensitive, and the doubled members must fail
  // even when both values agree. In the entry with two paragraphs the first is good, yet the
  // second, without text, must sink the list.
  const char* bad[] = {
      R"([{"id":"h","type":"heading","level":256,"text":"x"}])",
      R"([{"id":"h","type":"heading","level":-1,"text":"x"}])",
      R"([{"id":"h","type":"heading","level":2.5,"text":"x"}])",
      R"([{"id":"h","type":"heading","level":"2","text":"x"}])",
      R"([{"id":"h","type":"heading","level":2,"level":3,"text":"x"}])",
      R"([{"id":"i","type":"image","media_id":"not-a-uuid"}])",
      R"([{"id":"p","type":"Paragraph","text":"x"}])",
      R"([{"id":"p","text":"x"}])",
      R"([{"id":"p","type":"paragraph","type":"paragraph","text":"x"}])",
      R"([{"id":"p","id":"q","type":"paragraph","text":"x"}])",
      R"([{"type":"paragraph","text":"x"}])",
      R"([{"id":7,"type":"paragraph","text":"x"}])",
      R"([["id","p"]])",
      R"(["paragraph"])",
      R"([{"id":"c","type":"callout","text":"x"}])",
      R"([{"id":"c","type":"callout","tone":"danger","text":"x"}])",
      R"([{"id":"b","type":"button","label":"x","url":"/","style":"ghost"}])",
      R"([{"id":"s","type":"steps","items":[{"title":"a"}]}])",
      R"([{"id":"s","type":"steps"}])",
      R"([{"id":"p","type":"paragraph","text":"ok"},{"id":"q","type":"paragraph"}])",
      R"({"id":"p","type":"paragraph","text":"x"})",
  };
  // The JSON is streamed so that a failure names the entry that was wrongly accepted.
  for (const char* json : bad) EXPECT_FALSE(read(json)) << json;
  auto unknown = read(R"([{"id":"p","type":"table"}])");
  // Stops the test if the list was read, because error() below may be called only on a failure.
  ASSERT_FALSE(unknown);
  // The message must list the known kinds in this order, so a new block kind changes the text
  // expected here.
  EXPECT_NE(unknown.error().message.find("`paragraph`, `heading`, `image`, `video`, `callout`, `steps`, `faq`, `button`, `divider`"),
            std::string::npos)
      << unknown.error().message;
}

TEST(Blocks, uuids_read_in_their_usual_text_forms) {
  // Hyphenated, bare upper-case digits, in braces, and with the urn prefix: all four must give the
  // same lower-case, hyphenated text.
  for (const char* text : {"8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012", "8F2B6A1C1D2E4F309A4B5C6D7E8F9012",
                           "{8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012}", "urn:uuid:8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012"}) {
    auto uuid = Uuid::parse_any(text);
    ASSERT_TRUE(uuid) << text;
    EXPECT_EQ(uuid->text(), "8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012");
  }
  // In turn: empty, one digit short, an underscore in place of the first hyphen, and a last
  // character that is no hex digit.
  for (const char* text : {"", "8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f901", "8f2b6a1c_1d2e-4f30-9a4b-5c6d7e8f9012",
                           "8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f901g"}) {
    EXPECT_FALSE(Uuid::parse_any(text)) << text;
  }
}
