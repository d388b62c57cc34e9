// arena-text: reads an arena document on standard input as an arena record
// and prints, by its first argument, the record's document text
// ("rewrite"), its compact text ("compact"), its canonical text
// ("canonical") or its revision ("revision"). A reader error goes to
// standard error with exit status 1.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "arena-format/arena/arena.hpp"
#include "arena-format/write/document.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/records/record_table.hpp"
#include "arena-format/write/revision.hpp"
#include "common/program.hpp"

namespace {

int fail(const std::string& message) {
  std::cerr << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  using namespace arena_format;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode != "rewrite" && mode != "compact" && mode != "canonical" && mode != "revision") {
    std::cerr << "usage: arena-text rewrite|compact|canonical|revision < document\n";
    return 2;
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  auto root = raw::parse(text, true);
  if (!root) return fail(root.error().message);
  auto arena = arena_format::read<arena::Arena>(*root);
  if (!arena) return fail(arena.error().display());

  std::string out;
  if (mode == "rewrite") {
    auto tree = to_doc(*arena);
    if (!tree) return fail(tree.error().message);
    auto written = doc::write(*tree, &*root);
    if (!written) return fail(written.error().message);
    out = std::move(*written);
  } else if (mode == "compact") {
    out = to_compact(*arena);
  } else {
    auto result = mode == "canonical" ? revision::canonical(*arena) : revision::compute(*arena);
    if (!result) return fail(result.error().message);
    out = std::move(*result);
  }
  std::cout << out << '\n';
  return 0;
}
