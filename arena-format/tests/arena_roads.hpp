// Test helpers that run one document text through each reading road and
// each writer of an arena value type.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "arena-format/write/document.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::testing {

// The strict road: the value, or the printed error.
template <class T>
DeResult<T> strict(std::string_view text) {
  auto root = raw::parse(text, true);
  if (!root) return std::unexpected(DeError::custom("parse: " + root.error().message));
  return read<T>(*root);
}

template <class T>
std::string strict_error(std::string_view text) {
  auto value = strict<T>(text);
  return value ? std::string("read") : value.error().display();
}

// The JSON-value road over the JSON library's own parse.
template <class T>
DeResult<T> from_json(std::string_view text) {
  return read_json<T>(Json::parse(text));
}

template <class T>
std::string json_error(std::string_view text) {
  auto value = from_json<T>(text);
  if (value) return "read";
  EXPECT_TRUE(value.error().path.empty()) << "the JSON-value road names no path";
  return value.error().display();
}

// The document text, with the input tree when one is given.
template <class T>
std::string doc_text(const T& value, const raw::Raw* input = nullptr) {
  auto tree = to_doc(value);
  if (!tree) return "error: " + tree.error().message;
  auto text = doc::write(*tree, input);
  return text ? *text : "error: " + text.error().message;
}

template <class T>
Json json_of(const T& value) {
  Json out;
  write_json(value, out);
  return out;
}

// Reads `text` on both roads and checks that every writer gives `compact`
// (the document and JSON writers by reading their output back).
template <class T>
void expect_round_trip(std::string_view text, std::string_view compact) {
  SCOPED_TRACE(std::string(text));
  auto a = strict<T>(text);
  ASSERT_TRUE(a) << a.error().display();
  auto b = from_json<T>(text);
  ASSERT_TRUE(b) << b.error().display();
  EXPECT_TRUE(*a == *b) << "both roads read the same value";
  EXPECT_EQ(to_compact(*a), compact);
  EXPECT_EQ(to_compact(*b), compact);
  const std::string pretty = doc_text(*a);
  auto again = strict<T>(pretty);
  ASSERT_TRUE(again) << pretty;
  EXPECT_EQ(to_compact(*again), compact) << pretty;
  auto from_value = read_json<T>(json_of(*a));
  ASSERT_TRUE(from_value) << from_value.error().display();
  EXPECT_EQ(to_compact(*from_value), compact);
}

// A document text and what a check expects of it.
struct TextCase {
  const char* text;
  const char* expected;
};

template <class T>
void expect_json_errors(std::initializer_list<TextCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(json_error<T>(c.text), c.expected) << c.text;
}

template <class T>
void expect_round_trips(std::initializer_list<TextCase> cases) {
  for (const auto& c : cases) expect_round_trip<T>(c.text, c.expected);
}

}  // namespace arena_format::testing
