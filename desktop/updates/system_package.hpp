// An update installed by the system's package installer: the package in a
// private temporary file, handed as an argument (no shell reads it) to
// apt-get through pkexec, which asks for administrative rights.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::desktop::updates {

// The command that installs a Debian package file; pkexec is found on PATH.
std::vector<std::string> deb_install_command(const std::filesystem::path& package);

// Whether pkexec, through which install_deb runs apt-get, is there: on
// Debian 12 it is a package of its own, which the program's package only
// recommends. The error says what is missing.
std::expected<void, std::string> installer_present();

// Writes the package under the system's temporary folder, runs the installer
// on it and removes it again; the installer's failure, with its exit status
// and its last line of output, is the error.
std::expected<void, std::string> install_deb(std::string_view package);

// Runs a command without a shell, standard input empty; its exit status
// other than 0 fails, with the last line it wrote.
std::expected<void, std::string> run_installer(const std::vector<std::string>& command);

}  // namespace tovrin::desktop::updates
