/*
 * Checks the Fluent parser and bundle together: what a source text renders to, which errors it
 * reports and what survives a syntax error. Cases that should parse mostly go through render,
 * which parses, loads one bundle and formats one message. Tests about syntax errors or entry
 * structure call the parser directly and look at the error lines and remaining entries. Many are
 * tables of cases, with the source printed on failure to tell which row broke.
 */
#include "i18n/fluent.hpp"

#include <gtest/gtest.h>

namespace fluent = tovrin::i18n::fluent;

namespace {

std::string render(std::string_view source, std::string_view id, const fluent::Args* args = nullptr,
                   std::vector<std::string>* errors_out = nullptr, std::string locale = "en") {
  auto parsed = fluent::parse(source);
  EXPECT_TRUE(parsed.errors.empty()) << (parsed.errors.empty() ? "" : fluent::debug(parsed.errors[0]));
  fluent::Bundle bundle(locale);
  bundle.set_use_isolating(false);
  bundle.add_resource_overriding(std::make_shared<const fluent::Resource>(std::move(parsed.resource)));
  const fluent::Entry* entry = bundle.message(id);
  if (entry == nullptr || !entry->value) return "<none>";
  std::vector<std::string> errors;
  std::string text = bundle.format_pattern(*entry->value, args, errors);
  if (errors_out) *errors_out = errors;
  return text;
}

}  // namespace

// The indent shared by the continuation lines is removed and the rest kept: with b indented by two
// and c by four, c keeps two spaces. Blank lines inside a value stay, blanks around it go, a CRLF
// reads as one line break, and the literal 1.50 keeps its final zero.
TEST(Fluent, writes_patterns_as_the_syntax_defines_them) {
  struct Case {
    std::string source;
    std::string expected;
  } cases[] = {
      {"m = Hello", "Hello"},
      {"m =    Hello   ", "Hello"},
      {"m = a\n  b\n    c", "a\nb\n  c"},
      {"m =\n    first\n    second", "first\nsecond"},
      {"m = a\n\n  b", "a\n\nb"},
      {"m = x{\"\\u00A0\"}y", "x\xc2\xa0y"},
      {"m = {\"\\\"q\\\\\"}", "\"q\\"},
      {"m = { 1.50 }", "1.50"},
      {"m = {{\"nested\"}}", "nested"},
      {"-brand = Tovrin\nm = Use { -brand }", "Use Tovrin"},
      {"-brand = { $case ->\n [gen] Tovrina\n *[nom] Tovrin\n}\nm = { -brand(case: \"gen\") }", "Tovrina"},
      {"other = Other\nm = see { other }", "see Other"},
      {"# comment\n## group\n### resource\nm = after comments", "after comments"},
      {"m = a\r\n  b\r\n", "a\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(render(c.source, "m"), c.expected) << c.source;
}

// Zero belongs to "other" in English, so "none" shows that an exact number key matches too. The
// string "zzz" matches no key and falls to the variant marked with a star.
TEST(Fluent, selects_by_value_category_and_default) {
  const char* source =
      "m = { $n ->\n"
      "    [0] none\n"
      "    [one] one { $n }\n"
      "   *[other] many { $n }\n"
      "}\n"
      "s = { $kind ->\n"
      "    [a] letter a\n"
      "   *[b] other\n"
      "}\n";
  struct Case {
    std::string id;
    fluent::Value value;
    std::string expected;
  } cases[] = {
      {"m", fluent::Number{0, 0}, "none"},
      {"m", fluent::Number{1, 0}, "one 1"},
      {"m", fluent::Number{5, 0}, "many 5"},
      {"m", fluent::Number{1, 2}, "many 1.00"},  // visible fraction digits make 1.00 "other" in English
      {"s", std::string("a"), "letter a"},
      {"s", std::string("zzz"), "other"},
  };
  for (const auto& c : cases) {
    fluent::Args args;
    // Each message reads its own variable, so the argument's name follows the message id.
    args.set(c.id == "m" ? "n" : "kind", c.value);
    EXPECT_EQ(render(source, c.id, &args), c.expected);
  }
}

// Formatting goes on past a missing piece and writes its source form in braces, adding an error
// for each.
TEST(Fluent, missing_pieces_render_in_fallback_form_with_errors) {
  std::vector<std::string> errors;
  EXPECT_EQ(render("m = Hi { $name }!", "m", nullptr, &errors), "Hi {$name}!");
  EXPECT_EQ(errors.size(), 1u);
  // Three placeables fail, each with one error: an unknown message, an unknown term, and a
  // function whose argument is not given.
  EXPECT_EQ(render("m = { nope } { -gone } { NUMBER($x) }", "m", nullptr, &errors), "{nope} {-gone} {NUMBER()}");
  EXPECT_EQ(errors.size(), 3u);
  // A missing selector takes the default variant.
  EXPECT_EQ(render("m = { $n ->\n [one] one\n *[other] other\n}", "m", nullptr, &errors), "other");
  // References that loop end instead of recursing.
  EXPECT_EQ(render("a = { b }\nb = { a }\nm = { a }", "m", nullptr, &errors), "{???}");
}

// Both bundles share one parsed resource, so the isolation setting is the only difference between
// the two results.
TEST(Fluent, isolation_marks_only_when_switched_on) {
  auto parsed = fluent::parse("m = Hi { $name }!");
  auto resource = std::make_shared<const fluent::Resource>(std::move(parsed.resource));
  fluent::Args args;
  args.set("name", std::string("Ola"));
  std::vector<std::string> errors;
  // The switch is left untouched here, which also pins down that isolation is on by default.
  fluent::Bundle on("en");
  on.add_resource_overriding(resource);
  EXPECT_EQ(on.format_pattern(*on.message("m")->value, &args, errors), "Hi \u2068Ola\u2069!");
  fluent::Bundle off("en");
  off.set_use_isolating(false);
  off.add_resource_overriding(resource);
  EXPECT_EQ(off.format_pattern(*off.message("m")->value, &args, errors), "Hi Ola!");
}

// An entry may have attributes and no value, and the term "-m" stands beside the message "m" as a
// separate entry, told apart by its kind.
TEST(Fluent, attributes_and_terms_are_entries_of_their_own_kind) {
  auto parsed = fluent::parse("only-attrs =\n    .title = T\nm = v\n    .a = A\n-m = term\n");
  ASSERT_TRUE(parsed.errors.empty());
  ASSERT_EQ(parsed.resource.entries.size(), 3u);
  EXPECT_FALSE(parsed.resource.entries[0].value.has_value());
  EXPECT_EQ(parsed.resource.entries[0].attributes.at(0).id, "title");
  EXPECT_EQ(parsed.resource.entries[1].attributes.at(0).id, "a");
  EXPECT_EQ(parsed.resource.entries[2].kind, fluent::Entry::Kind::Term);
}

// Each source in the table breaks one rule and needs only to report some error; the exact line and
// the recovery are checked on the mixed source at the end.
TEST(Fluent, refuses_bad_syntax_and_recovers_at_the_next_entry) {
  const char* bad[] = {
      "m = { $n ->\n [one] x\n}\n",           // no default variant
      "m = { $n ->\n *[one] x\n *[other] y\n}\n",  // two defaults
      "m = a } b\n",                          // unbalanced brace
      "m = { \"open }\n",                     // unterminated string
      "m =\n",                                // no value, no attributes
      "-t =\n    .a = x\n",                   // term without value
      "m = { -t.attr }\n",                    // term attribute as placeable
      "m = { msg -> \n *[a] x\n}\n",          // message reference as selector
      "m = { lower(1) }\n",                   // function name case
      "#bad comment\n",
      "  m = indented\n",
      "m = { $x\n",
      "m = {}\n",
  };
  for (const char* source : bad) {
    auto parsed = fluent::parse(source);
    EXPECT_FALSE(parsed.errors.empty()) << source;
  }
  auto parsed = fluent::parse("good = yes\nbroken = { \nnext = fine\n");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0].line, 2u);
  ASSERT_EQ(parsed.resource.entries.size(), 2u);
  EXPECT_EQ(parsed.resource.entries[1].id, "next");
}

// A line under a value that is no valid attribute is junk on its own; the
// message above it keeps its value and the attributes before that line.
TEST(Fluent, a_broken_attribute_line_leaves_the_message_standing) {
  struct Case {
    std::string source;
    std::size_t error_line;
    std::string error;
    std::vector<std::string> attributes;
  } cases[] = {
      {"key = Value\n    .Continued\nnext = fine\n", 2, "Expected token: \"=\"", {}},
      {"key = Value\n    .a = A\n    .Continued\nnext = fine\n", 3, "Expected token: \"=\"", {"a"}},
      {"key = Value\n    .empty =\nnext = fine\n", 2, "Expected attribute \".empty\" to have a value", {}},
      {"key = Value\n.Continued\nnext = fine\n", 2, "Expected token: \"=\"", {}},
  };
  for (const auto& c : cases) {
    auto parsed = fluent::parse(c.source);
    ASSERT_EQ(parsed.errors.size(), 1u) << c.source;
    EXPECT_EQ(parsed.errors[0].line, c.error_line) << c.source;
    EXPECT_EQ(parsed.errors[0].message, c.error) << c.source;
    // Stops the test on a wrong count, because the entries are indexed below.
    ASSERT_EQ(parsed.resource.entries.size(), 2u) << c.source;
    const auto& key = parsed.resource.entries[0];
    EXPECT_EQ(key.id, "key");
    std::vector<std::string> attributes;
    for (const auto& attribute : key.attributes) attributes.push_back(attribute.id);
    EXPECT_EQ(attributes, c.attributes) << c.source;
    fluent::Bundle bundle("en");
    // The resource is copied, not moved, because key still refers into the parsed one.
    bundle.add_resource_overriding(std::make_shared<const fluent::Resource>(parsed.resource));
    ASSERT_TRUE(key.value.has_value()) << c.source;
    std::vector<std::string> errors;
    EXPECT_EQ(bundle.format_pattern(*key.value, nullptr, errors), "Value") << c.source;
    EXPECT_EQ(parsed.resource.entries[1].id, "next") << c.source;
  }
  // Without a value the entry has nothing to stand on and is junk as a whole.
  auto parsed = fluent::parse("key =\n    .Value\nnext = fine\n");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0].line, 1u);
  ASSERT_EQ(parsed.resource.entries.size(), 1u);
  EXPECT_EQ(parsed.resource.entries[0].id, "next");
}

// Nesting is bounded: a text of thousands of open placeables or calls is a
// syntax error on its line, not a stack overflow, and shallow nesting reads.
TEST(Fluent, deep_nesting_is_a_syntax_error_and_the_next_entry_stands) {
  // Two ways to nest 5000 levels: open placeables, and calls inside calls. The name F is upper
  // case because a lower case function name is already an error, which would end the parse before
  // any depth was reached.
  for (const std::string& deep : {std::string(5000, '{'), [] {
         std::string calls;
         for (int i = 0; i < 5000; ++i) calls += "F(";
         return calls;
       }()}) {
    auto parsed = fluent::parse("m = { " + deep + "\nnext = fine\n");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].line, 1u);
    ASSERT_EQ(parsed.resource.entries.size(), 1u);
    EXPECT_EQ(parsed.resource.entries[0].id, "next");
  }
  // Three levels still read, so the limit does not refuse ordinary nesting.
  EXPECT_EQ(render("m = { { { \"deep\" } } }\n", "m"), "deep");
}
