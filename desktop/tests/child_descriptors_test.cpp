// Every way the program starts a child hands it only its standard three
// descriptors, while this process holds descriptors without close-on-exec,
// as libcurl's wake-up socket pair is held in the running program, and no
// blocked or ignored signal of this process but the SIGPIPE the dedicated
// server asks to ignore.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/spawn.hpp"
#include "cs2-local-server/process.hpp"
#include "cs2-server-link/command.hpp"
#include "desktop/editor.hpp"
#include "desktop/render_helper.hpp"
#include "desktop/tests/fd_probe.hpp"
#include "desktop/updates/system_package.hpp"

namespace tovrin::desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ChildDescriptors : public DescriptorProbe {};

TEST_F(ChildDescriptors, every_way_of_starting_a_child_hands_it_only_0_1_and_2_and_no_signal_held) {
  // What a row leaves running, ended once the child has written its list.
  using Cleanup = std::function<void()>;
  struct Row {
    const char* name;  // the probe's file name, and the case's
    std::function<Cleanup(const fs::path& probe)> start;
    std::string_view signals = kNoSignalHeld;
  };
  const Row rows[] = {
      {"render-helper",
       [](const fs::path& probe) -> Cleanup {
         auto process = ProgramHelper{probe}.start();
         EXPECT_TRUE(process);
         return [process] {
           if (process) process->end();
         };
       }},
      {"qorva-editor",
       [](const fs::path& probe) -> Cleanup {
         // The editor's place beside the program: <folder>/editor/qorva-editor.
         LocalEditor editor(std::nullopt, std::nullopt, probe.parent_path().parent_path());
         EXPECT_TRUE(editor.start().has_value());
         return {};
       }},
      {"package-installer",
       [](const fs::path& probe) -> Cleanup {
         EXPECT_TRUE(updates::run_installer({probe.string(), "install"}).has_value());
         return {};
       }},
      {"server-logged",
       [this](const fs::path& probe) -> Cleanup {
         cs2_server_link::LaunchCmd command;
         command.program = probe;
         command.log = dir / "server.log";
         auto child = cs2_local_server::process::spawn_system(command, {});
         EXPECT_TRUE(child.has_value());
         if (!child) return {};
         return [child = std::shared_ptr(std::move(*child))] { child->kill(); };
       },
       kOnlySigpipeIgnored},
      {"server-piped",
       [](const fs::path& probe) -> Cleanup {
         cs2_server_link::LaunchCmd command;
         command.program = probe;
         auto child = cs2_local_server::process::spawn_system(command, {});
         EXPECT_TRUE(child.has_value());
         if (!child) return {};
         return [child = std::shared_ptr(std::move(*child))] { child->kill(); };
       },
       kOnlySigpipeIgnored},
      {"bottle-wine",
       [](const fs::path& probe) -> Cleanup {
         cs2_server_link::LaunchCmd command;
         command.program = probe;
         command.args = {"--bottle", "Steam", "--start", "steam://connect/127.0.0.1:27015"};
         EXPECT_TRUE(cs2_server_link::command::open(command).has_value());
         return {};
       }},
      {"restarted-launcher",
       [](const fs::path& probe) -> Cleanup {
         // The restart after an update replaces the process itself.
         const pid_t pid = ::fork();
         if (pid == 0) {
           common::replace_process(probe.string(), {});
           ::_exit(127);
         }
         return [pid] { ::waitpid(pid, nullptr, 0); };
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path probe = row.name == std::string_view("qorva-editor") ? copy_probe(dir / "program/editor" / row.name)
                                                                         : copy_probe(dir / "bin" / row.name);
    const Cleanup cleanup = row.start(probe);
    EXPECT_EQ(listing(row.name), "0 1 2");
    EXPECT_EQ(signals(row.name), row.signals);
    if (cleanup) cleanup();
  }
}

}  // namespace
}  // namespace tovrin::desktop
