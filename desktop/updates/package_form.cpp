#include "desktop/updates/package_form.hpp"

namespace tovrin::desktop::updates {
namespace {

// Volatile: the bytes are written after the link, so no read may be folded
// into the empty value the compiler sees.
[[gnu::section(".tovrin_package_form"), gnu::used]] const volatile char recorded_form[kPackageFormBytes] = {};

}  // namespace

std::string_view package_form_name(PackageForm form) {
  switch (form) {
    case PackageForm::AppImage: return "appimage";
    case PackageForm::Deb: return "deb";
    case PackageForm::Rpm: return "rpm";
  }
  return "";
}

std::optional<PackageForm> parse_package_form(std::string_view name) {
  for (auto form : {PackageForm::AppImage, PackageForm::Deb, PackageForm::Rpm})
    if (name == package_form_name(form)) return form;
  return std::nullopt;
}

std::optional<PackageForm> recorded_package_form() {
  char name[kPackageFormBytes];
  std::size_t size = 0;
  while (size < kPackageFormBytes && recorded_form[size] != '\0') {
    name[size] = recorded_form[size];
    ++size;
  }
  return parse_package_form(std::string_view(name, size));
}

}  // namespace tovrin::desktop::updates
