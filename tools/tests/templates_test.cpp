// Compiled fixture templates, checked byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/web/html.hpp"
#include "templates/branches.hpp"
#include "templates/failing.hpp"
#include "templates/layouts/narrow.hpp"
#include "templates/list.hpp"
#include "templates/pages/home.hpp"
#include "templates/pages/plain.hpp"
#include "templates/values.hpp"
#include "tools/tests/fixture_models.hpp"

namespace {

namespace web = tovrin::core::web;
namespace tpl = fixture::templates;

// Text fields have their quotes, ampersands and angle brackets written as decimal references,
// while UTF-8 letters, emoji and '=' pass unchanged. The trusted markup goes out as it stands, so
// its &amp; is not escaped a second time.
TEST(Templates, escapes_the_five_characters_and_nothing_else) {
  fixture::Values v{
      .text = "\"Tom\" & 'Jerry' <b>",
      .view = "Zażółć ✓ 😀 = ok",
      .c_text = "a>b",
      .number = -42,
      .count = std::numeric_limits<std::uint64_t>::max(),
      .ratio = 0.1,
      .flag = true,
      .markup = web::Html::trusted("<em>&amp;</em>"),
  };
  auto page = web::render<tpl::values>(v);
  ASSERT_TRUE(page.has_value()) << page.error().message;
  EXPECT_EQ(*page,
            "<p title=\"&#34;Tom&#34; &#38; &#39;Jerry&#39; &#60;b&#62;\">"
            "&#34;Tom&#34; &#38; &#39;Jerry&#39; &#60;b&#62;</p>\n"
            "<i>Zażółć ✓ 😀 = ok|a&#62;b|-42|18446744073709551615|0.1|true|&#60;</i>\n"
            "\t<b><em>&amp;</em></b>  ");
}

// Html::escape gives the same references as rendering a text field does, so its result can be
// placed in a page as markup without being escaped again.
TEST(Templates, escaped_html_value_is_the_text_as_markup) {
  EXPECT_EQ(web::Html::escape("<a href=\"x\">&'").view(), "&#60;a href=&#34;x&#34;&#62;&#38;&#39;");
}

// Levels 5 and 6 sit on either side of a boundary, and -3 takes the same branch as 1 but adds the
// text of a nested condition.
TEST(Templates, chooses_one_branch_of_if_elif_else) {
  struct Case {
    int level;
    const char* expected;
  };
  for (const auto& c : {Case{11, "high!"}, Case{6, "middle!"}, Case{5, "five!"}, Case{1, "low!"},
                        Case{-3, "low negative!"}}) {
    auto page = web::render<tpl::branches>(c.level);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(*page, c.expected) << c.level;
  }
}

// The class appears only on index 0 and the comma on all but the last item. The 6 is the sum of
// the scores, 1 + 2 + 3, and the totals follow in key order with their keys escaped.
TEST(Templates, loops_with_index_first_and_last_and_binds_locals) {
  fixture::List list{.items = {{"a<", 1}, {"b", 2}, {"c", 3}}, .totals = {{"x", 1}, {"y&", 2}}};
  auto page = web::render<tpl::list>(list);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(*page,
            "<ul>\n"
            "  <li data-i=\"0\" class=\"first\">a&#60;,</li>\n"
            "  <li data-i=\"1\">b,</li>\n"
            "  <li data-i=\"2\">c</li>\n"
            "</ul>\n"
            "<p>6 x=1 y&#38;=2</p>");

  // With no items the loop's fallback row is written, the sum stays 0 and the empty map adds
  // nothing after it.
  auto empty = web::render<tpl::list>(fixture::List{});
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty,
            "<ul>\n"
            "  <li>none</li>\n"
            "</ul>\n"
            "<p>0</p>");
}

// The page's title and body land inside the outer layout's html, and the user name is escaped both
// in the badge component and in the footer.
TEST(Templates, page_fills_the_blocks_of_a_layout_chain_and_calls_components) {
  auto page = web::render<tpl::pages::home>(fixture::Page{.title = "Hi <you>", .user = "Ann & Bo", .level = 3});
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(*page,
            "<html lang=\"en\">\n"
            "<head><title>Hi &#60;you&#62;! · Home</title></head>\n"
            "<body>\n"
            "<main><div class=\"card\"><span class=\"badge\">Ann &#38; Bo (3)</span></div>\n"
            "</main>\n"
            "<footer>Ann &#38; Bo</footer>\n"
            "</body>\n"
            "</html>");
}

TEST(Templates, unfilled_block_keeps_the_layout_default) {
  auto page = web::render<tpl::pages::plain>();
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(*page,
            "<html lang=\"pl\">\n"
            "<head><title>Untitled</title></head>\n"
            "<body><p>plain</p></body>\n"
            "</html>");
}

TEST(Templates, size_hint_counts_the_literal_text_of_layouts_and_components) {
  // The page's own text plus its layouts' and the component's.
  EXPECT_GT(tpl::pages::home::size_hint, tpl::layouts::narrow::size_hint);
  EXPECT_GE(tpl::pages::home::size_hint, std::string_view("<div class=\"card\"></div>").size());
  // The hint adds up the literals of all branches, though a render picks only one: 27 characters
  // here, against 5 for "five!". The shared "!" counts once.
  EXPECT_EQ(tpl::branches::size_hint, std::string_view("highmiddlefivelow negative!").size());
}

// NaN and infinity have no written form here, so the caller gets an error in place of a page, not
// a page cut off after its opening tag.
TEST(Templates, a_value_that_cannot_be_formatted_fails_the_whole_render) {
  auto ok = web::render<tpl::failing>(2.5);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(*ok, "<p>2.5</p>");
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    auto page = web::render<tpl::failing>(bad);
    ASSERT_FALSE(page.has_value());
    EXPECT_EQ(page.error().message, "a number that is not finite cannot be written");
  }
}

struct Throws {
  static constexpr std::size_t size_hint = 0;
  static void render(web::HtmlBuffer& out) {
    out.literal("partial");
    throw std::length_error("buffer too large");
  }
};

// The exception does not leave web::render: its what() text becomes the error message, and the
// "partial" already written is not returned as a page.
TEST(Templates, a_throwing_write_becomes_a_template_error) {
  auto page = web::render<Throws>();
  ASSERT_FALSE(page.has_value());
  EXPECT_EQ(page.error().message, "buffer too large");
}

}  // namespace
