// The handler of the program's link schemes: the package's desktop entry
// where the program runs from its package, else an own entry that stops
// counting once its program is gone. Each case runs in a process of its
// own, as GLib reads the XDG folders once.
#include <gtest/gtest.h>

#include <gio/gdesktopappinfo.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "desktop/shell/desktop_entry.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop::shell {
namespace {

namespace fs = std::filesystem;
using fakes::files::read_text;
using fakes::files::write_text;

constexpr const char* kAppId = "net.tovrin.launcher";

// A home and a system of their own: the user's data and configuration
// folders, one system data folder, and the program on PATH.
class Desktop : public ::testing::Test {
 protected:
  fakes::files::TempDir dir;
  fs::path program = dir / "bin/tovrin-launcher";
  fs::path own_entry = dir / "data/applications" / kDesktopFile;

  void SetUp() override {
    for (const auto& [name, folder] : std::map<std::string, std::string>{{"HOME", "home"},
                                                                         {"XDG_DATA_HOME", "data"},
                                                                         {"XDG_CONFIG_HOME", "config"},
                                                                         {"XDG_DATA_DIRS", "system"}}) {
      fs::create_directories(dir / folder);
      ::setenv(name.c_str(), (dir / folder).c_str(), 1);
    }
    ::setenv("PATH", ((dir / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    make_program(program);
  }

  static void make_program(const fs::path& path) {
    write_text(path, "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
  }

  // The [Default Applications] lines of the user's mimeapps.list.
  std::map<std::string, std::string> defaults() {
    std::istringstream lines(read_text(dir / "config/mimeapps.list"));
    std::map<std::string, std::string> out;
    bool in_defaults = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("[")) in_defaults = line == "[Default Applications]";
      const auto equals = line.find('=');
      if (!in_defaults || equals == std::string::npos) continue;
      std::string value = line.substr(equals + 1);
      if (value.ends_with(';')) value.pop_back();
      out[line.substr(0, equals)] = value;
    }
    return out;
  }
};

struct Row {
  const char* name;
  // The package's entry net.tovrin.launcher.desktop in the system folder, if
  // any; @OTHER@ is a program of the same name in another folder.
  std::optional<std::string> package_lines;
  // An own entry that an earlier start wrote, running this program.
  bool earlier_own_entry;
  // The default handler of both schemes afterwards.
  const char* handler;
};

// A case is named after its row.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class DesktopEntry : public Desktop, public ::testing::WithParamInterface<Row> {};

TEST_P(DesktopEntry, the_schemes_go_to_the_package_entry_only_where_it_runs_this_program) {
  const Row& row = GetParam();
  make_program(dir / "other/tovrin-launcher");
  if (row.package_lines) {
    std::string lines = *row.package_lines;
    if (auto at = lines.find("@OTHER@"); at != std::string::npos)
      lines.replace(at, 7, (dir / "other/tovrin-launcher").string());
    write_text(dir / "system/applications/net.tovrin.launcher.desktop",
               "[Desktop Entry]\nType=Application\nName=Velmora\n" + lines + "\n");
  }
  if (row.earlier_own_entry)
    write_text(own_entry, "[Desktop Entry]\nType=Application\nName=Velmora\nExec=" + program.string() +
                              " %u\nNoDisplay=true\nMimeType=x-scheme-handler/tovrin;x-scheme-handler/qorva;\n");

  ASSERT_TRUE(register_schemes(program, kAppId).has_value());

  const auto handlers = defaults();
  for (const char* type : {"x-scheme-handler/tovrin", "x-scheme-handler/qorva"}) {
    ASSERT_TRUE(handlers.contains(type)) << type;
    EXPECT_EQ(handlers.at(type), row.handler) << type;
  }
  if (std::string_view(row.handler) == kDesktopFile) {
    const auto text = read_text(own_entry);
    EXPECT_NE(text.find("\nTryExec=" + program.string() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=" + program.string() + " %u\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=net.tovrin.launcher\n"), std::string::npos) << text;
  } else {
    // Nothing of the program's own is left to outlive the package.
    EXPECT_FALSE(fs::exists(own_entry));
  }
}

const std::string kBoth = "MimeType=x-scheme-handler/tovrin;x-scheme-handler/qorva;";

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntry,
    ::testing::Values(
        Row{"no_package_entry", std::nullopt, false, kDesktopFile},
        Row{"the_package_entry_runs_this_program", "Exec=tovrin-launcher %u\n" + kBoth, true,
            "net.tovrin.launcher.desktop"},
        // A development build started while the package is installed.
        Row{"the_package_entry_runs_another_program", "Exec=@OTHER@ %u\n" + kBoth, false, kDesktopFile},
        Row{"the_package_entry_names_one_scheme", "Exec=tovrin-launcher %u\nMimeType=x-scheme-handler/tovrin;", false,
            kDesktopFile}));

TEST_F(Desktop, the_own_entry_no_longer_counts_once_its_program_is_gone) {
  ASSERT_TRUE(register_schemes(program, kAppId).has_value());
  GDesktopAppInfo* before = g_desktop_app_info_new_from_filename(own_entry.c_str());
  ASSERT_NE(before, nullptr);
  g_object_unref(before);
  fs::remove(program);
  EXPECT_EQ(g_desktop_app_info_new_from_filename(own_entry.c_str()), nullptr);
}

TEST_F(Desktop, a_program_path_with_spaces_quotes_and_a_dollar_reads_back_as_written) {
  const fs::path odd = dir / "bin/a \"b\" $c\\d/tovrin-launcher";
  make_program(odd);
  ASSERT_TRUE(register_schemes(odd, kAppId).has_value());
  // GIO counts the entry only when its TryExec names a program that is there.
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(own_entry.c_str());
  ASSERT_NE(info, nullptr);
  g_object_unref(info);
  GKeyFile* file = g_key_file_new();
  ASSERT_TRUE(g_key_file_load_from_file(file, own_entry.c_str(), G_KEY_FILE_NONE, nullptr));
  gchar* try_exec = g_key_file_get_string(file, "Desktop Entry", "TryExec", nullptr);
  gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
  ASSERT_TRUE(try_exec && exec);
  EXPECT_EQ(std::string(try_exec), odd.string());
  // The Exec line as the desktop splits it into words.
  gchar** words = nullptr;
  ASSERT_TRUE(g_shell_parse_argv(exec, nullptr, &words, nullptr));
  EXPECT_EQ(std::string(words[0]), odd.string());
  EXPECT_EQ(std::string(words[1]), "%u");
  g_strfreev(words);
  g_free(exec);
  g_free(try_exec);
  g_key_file_free(file);
}

}  // namespace
}  // namespace tovrin::desktop::shell
