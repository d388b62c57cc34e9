// Prints the package form recorded in this program file, or "none".
#include <cstdio>
#include <string>

#include "common/program.hpp"
#include "desktop/updates/package_form.hpp"

int main() {
  common::start_program();
  auto form = tovrin::desktop::updates::recorded_package_form();
  std::puts(form ? std::string(tovrin::desktop::updates::package_form_name(*form)).c_str() : "none");
  return 0;
}
