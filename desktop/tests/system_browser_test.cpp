// Web addresses reach the desktop's handler of their scheme, or xdg-open
// where the desktop names none (a system with only x-www-browser), and the
// program started gets only descriptors 0, 1 and 2 and no blocked or
// ignored signal of this process. Each case runs in a process of its own,
// as GLib reads the XDG folders once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "desktop/shell/opener.hpp"
#include "desktop/tests/fd_probe.hpp"

namespace tovrin::desktop::shell {
namespace {

namespace fs = std::filesystem;
using fakes::files::read_text;
using fakes::files::write_text;

// XDG folders of its own that name no handler, no session bus, and a PATH
// whose first folder holds the stand-ins.
class SystemBrowser : public DescriptorProbe {
 protected:
  void SetUp() override {
    DescriptorProbe::SetUp();
    for (const char* folder : {"home", "data", "config", "system"}) fs::create_directories(dir / folder);
    ::setenv("HOME", (dir / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    // GLib's own file system, whatever GVfs modules the machine has.
    ::setenv("GIO_USE_VFS", "local", 1);
    ::setenv("PATH", ((dir / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  }
};

TEST_F(SystemBrowser, the_handler_the_desktop_names_gets_the_address) {
  const auto handler = copy_probe(dir / "handler/browser");
  write_text(dir / "data/applications/browser.desktop",
             "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + handler.string() +
                 " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
  write_text(dir / "config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=browser.desktop\n");
  copy_probe(dir / "bin/xdg-open");

  ASSERT_TRUE(open_default("https://example.org/a?b=1").has_value());
  EXPECT_EQ(listing("browser"), "0 1 2");
  EXPECT_EQ(signals("browser"), kNoSignalHeld);
  EXPECT_EQ(read_text(dir / "lists/browser.args"), "https://example.org/a?b=1\n");
  EXPECT_FALSE(fs::exists(dir / "lists/xdg-open"));
}

TEST_F(SystemBrowser, a_web_address_without_a_handler_goes_to_xdg_open) {
  copy_probe(dir / "bin/xdg-open");
  ASSERT_TRUE(open_default("https://example.org/a?b=1").has_value());
  EXPECT_EQ(listing("xdg-open"), "0 1 2");
  EXPECT_EQ(signals("xdg-open"), kNoSignalHeld);
  EXPECT_EQ(read_text(dir / "lists/xdg-open.args"), "https://example.org/a?b=1\n");
}

TEST_F(SystemBrowser, without_a_handler_or_xdg_open_the_error_is_the_desktops) {
  ::setenv("PATH", (dir / "bin").c_str(), 1);
  const auto opened = open_default("https://example.org/");
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), "Operation not supported");
}

TEST_F(SystemBrowser, a_steam_link_without_a_handler_is_not_handed_to_xdg_open) {
  // xdg-open would hand it to the web browser.
  copy_probe(dir / "bin/xdg-open");
  EXPECT_FALSE(open_default("steam://install/730").has_value());
}

}  // namespace
}  // namespace tovrin::desktop::shell
