#include "desktop/render_helper.hpp"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/json.hpp"
#include "common/utf8.hpp"

namespace tovrin::desktop {
namespace {

void write_line(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

void run_render_helper() {
  write_line(R"j({"hello":{"protocol":1,"renderer":8,"error":"no_device",)j"
             R"j("detail":"NoAdapter(\"this program has no renderer built in\")"}})j");
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto value = common::json::parse(line);
    if (!value) {
      if (!common::is_valid_utf8(line)) break;
      continue;
    }
    if (!value->is_object() || value->find("cancel")) continue;
    const auto* job = value->find("job");
    if (!job || job->kind != common::json::Kind::Number) continue;
    auto number = common::json::unsigned_of(job->text);
    if (!number) continue;
    write_line(R"({"job":)" + std::to_string(*number) + R"(,"failed":"failed","detail":"no graphics device"})");
  }
  std::fflush(stderr);
  ::_exit(0);
}

}  // namespace tovrin::desktop
