// How this program file was packaged. The packaging step writes the form's
// name into a section of the program file; a program built without packaging
// leaves the section empty and has no form.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tovrin::desktop::updates {

enum class PackageForm { AppImage, Deb, Rpm };

// "appimage", "deb" or "rpm".
std::string_view package_form_name(PackageForm form);
std::optional<PackageForm> parse_package_form(std::string_view name);

// The form recorded in the running program file.
std::optional<PackageForm> recorded_package_form();

// Where the packaging step writes the name: this section, NUL-padded.
inline constexpr std::string_view kPackageFormSection = ".tovrin_package_form";
inline constexpr std::size_t kPackageFormBytes = 16;

}  // namespace tovrin::desktop::updates
