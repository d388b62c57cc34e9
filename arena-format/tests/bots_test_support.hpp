// Reading a record from text on both roads and writing it in all three
// forms, for the tests of the bot and motion records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arena-format/write/document.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::record_testing {

template <class T>
DeResult<T> strict(std::string_view text) {
  auto node = raw::parse(text, true);
  if (!node) return std::unexpected(DeError::custom("parse: " + node.error().message));
  return read<T>(*node);
}

template <class T>
DeResult<T> lenient(std::string_view text) {
  return read_json<T>(Json::parse(text));
}

// The failure text of a read that must fail, or a marker when it reads.
template <class T>
std::string strict_error(std::string_view text) {
  auto read = strict<T>(text);
  return read ? std::string("<reads>") : read.error().display();
}

template <class T>
std::string lenient_error(std::string_view text) {
  auto read = lenient<T>(text);
  return read ? std::string("<reads>") : read.error().display();
}

template <class T>
Json as_json(const T& value) {
  Json out;
  write_json(value, out);
  return out;
}

template <class T>
std::string pretty(const T& value) {
  auto node = to_doc(value);
  if (!node) return "<" + node.error().message + ">";
  auto text = doc::write(*node, nullptr);
  return text ? *text : "<" + text.error().message + ">";
}

// Reads `text` on both roads, expects the same record, and checks that the
// compact and JSON-value writers give `compact` (the JSON value compared as
// parsed JSON, so 90 and 90.0 are alike there).
template <class T>
void expect_round_trip(std::string_view text, std::string_view compact) {
  SCOPED_TRACE(std::string(text));
  auto a = strict<T>(text);
  ASSERT_TRUE(a) << a.error().display();
  auto b = lenient<T>(text);
  ASSERT_TRUE(b) << b.error().display();
  EXPECT_TRUE(*a == *b);
  EXPECT_EQ(to_compact(*a), compact);
  EXPECT_EQ(as_json(*a), Json::parse(compact));
  // What the writers give reads back as the same record.
  auto again = strict<T>(to_compact(*a));
  ASSERT_TRUE(again) << again.error().display();
  EXPECT_TRUE(*again == *a);
  auto from_doc = strict<T>(pretty(*a));
  ASSERT_TRUE(from_doc) << from_doc.error().display();
  EXPECT_TRUE(*from_doc == *a);
  auto from_json = read_json<T>(as_json(*a));
  ASSERT_TRUE(from_json) << from_json.error().display();
  EXPECT_TRUE(*from_json == *a);
}

}  // namespace arena_format::record_testing
