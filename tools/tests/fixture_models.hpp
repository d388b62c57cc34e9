// Page models of the template fixtures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/web/html.hpp"

namespace fixture {

// view and c_text own nothing: the characters they point at must outlive the render.
struct Values {
  std::string text;
  std::string_view view;
  const char* c_text;
  int number;
  std::uint64_t count;
  double ratio;
  bool flag;
  tovrin::core::web::Html markup;
};

struct Item {
  std::string name;
  int score;
};

// std::map keeps totals in key order, whatever order they were inserted in.
struct List {
  std::vector<Item> items;
  std::map<std::string, int> totals;
};

struct Page {
  std::string title;
  std::string user;
  int level;
};

}  // namespace fixture
