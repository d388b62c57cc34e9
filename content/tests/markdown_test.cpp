/*
 * Pins the Markdown writer and its address check to exact results, with tables of input and
 * expected output. Whole HTML strings are compared, so a change in escaping, in a line break or in
 * the set of enabled extensions shows up as a failure. The address check is also tested on its
 * own, and its refusals appear in the first table as links whose target has become "#".
 */
#include "content/markdown.hpp"

#include <gtest/gtest.h>

using tovrin::content::markdown::safe_url;
using tovrin::content::markdown::to_html;

TEST(Markdown, writes_the_restricted_forms) {
  // Backslashes are escaped once for C++ and once for Markdown: the literal with four of them
  // reaches the writer with two, Markdown reads one, and that one makes the address refused. A
  // refused address keeps the link and its text and loses just the target. Headings of level 1 and
  // level 6 both come out as a bold paragraph, and an image leaves its alternative text.
  struct Case {
    std::string source, html;
  } cases[] = {
      {"", ""},
      {"Hello *you* and **me** ~~old~~ `x<y`", "<p>Hello <em>you</em> and <strong>me</strong> <del>old</del> <code>x&lt;y</code></p>\n"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;\n"},
      {"<!-- note -->", "&lt;!-- note --&gt;\n"},
      {"a <b>bold</b> & more", "<p>a &lt;b&gt;bold&lt;/b&gt; &amp; more</p>\n"},
      {"# Setup", "<p><strong>Setup</strong></p>\n"},
      {"###### Deep *one*", "<p><strong>Deep <em>one</em></strong></p>\n"},
      {"Setext\n======", "<p><strong>Setext</strong></p>\n"},
      {"![a *map* view](https://x.example/m.png)", "<p>a <em>map</em> view</p>\n"},
      {"[go](javascript:alert(1))", "<p><a href=\"#\">go</a></p>\n"},
      {"[go](//evil.example/x)", "<p><a href=\"#\">go</a></p>\n"},
      {"[go](</a b>)", "<p><a href=\"#\">go</a></p>\n"},
      {"[go](/a\\\\b)", "<p><a href=\"#\">go</a></p>\n"},
      {"[guide](/dashboard/guide \"The \\\"guide\\\"\")",
       "<p><a href=\"/dashboard/guide\" title=\"The &quot;guide&quot;\">guide</a></p>\n"},
      {"[x](https://example.com/a?b=1&c=2)", "<p><a href=\"https://example.com/a?b=1&amp;c=2\">x</a></p>\n"},
      {"<mail@example.com>", "<p><a href=\"mailto:mail@example.com\">mail@example.com</a></p>\n"},
      {"line  \nnext\nsoft", "<p>line<br />\nnext\nsoft</p>\n"},
      {"- a\n- b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
      {"3. three\n4. four", "<ol start=\"3\">\n<li>three</li>\n<li>four</li>\n</ol>\n"},
      {"> quoted", "<blockquote>\n<p>quoted</p>\n</blockquote>\n"},
      {"```js extra\nlet a = 1 < 2;\n```", "<pre><code class=\"language-js\">let a = 1 &lt; 2;\n</code></pre>\n"},
      {"---", "<hr />\n"},
      {"| a | b |\n|:-:|--:|\n| 1 | 2 |",
       "<table>\n<thead>\n<tr>\n<th style=\"text-align: center\">a</th>\n<th style=\"text-align: right\">b</th>\n"
       "</tr>\n</thead>\n<tbody>\n<tr>\n<td style=\"text-align: center\">1</td>\n"
       "<td style=\"text-align: right\">2</td>\n</tr>\n</tbody>\n</table>\n"},
      // Extensions that stay off: task lists, footnotes, bare autolinks.
      {"- [ ] task", "<ul>\n<li>[ ] task</li>\n</ul>\n"},
      {"see www.example.com", "<p>see www.example.com</p>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_html(c.source), c.html) << c.source;
}

TEST(Markdown, never_writes_markup_it_did_not_make) {
  std::string html = to_html("# T\n\n<h1>x</h1>\n\n<img src=x onerror=alert(1)>\n\n![i](/p.png)\n");
  // Escaped input has an entity where the angle bracket was, so a raw bracket before one of these
  // names can only come from a tag that was really written.
  for (const char* forbidden : {"<h1", "<h2", "<img", "<script"}) EXPECT_EQ(html.find(forbidden), std::string::npos);
}

TEST(Markdown, safe_url_admits_only_same_site_http_and_mail_targets) {
  // White space around an address is tolerated, no-break and ideographic spaces included, but a
  // tab, line break or space inside one refuses it. The scheme matches in either case, and
  // "mailto:" passes with nothing after it.
  struct Case {
    std::string address;
    bool safe;
  } cases[] = {
      {"HTTPS://Example.com", true},
      {"  https://example.com\t", true},
      {"\u00a0http://example.com\u3000", true},
      {"mailto:", true},
      {"#faq", true},
      {"/dashboard/guide", true},
      {"/", true},
      {"", false},
      {" \t ", false},
      {"//host/path", false},
      {"/\\host", false},
      {"dashboard/guide", false},
      {"example.com", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"data:text/html,x", false},
      {"https://a.example/\tb", false},
      {"https://a.example/\nb", false},
      {"https://a b", false},
      {"https://a\\b", false},
      {"https://a\u0085b", false},
      {std::string("https://a\x01", 10), false},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_url(c.address), c.safe) << c.address;
}
