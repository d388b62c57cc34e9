#include "desktop/server/spawn.hpp"

#include <pthread.h>

#include <string>
#include <system_error>
#include <thread>

#include "common/log.hpp"

namespace tovrin::desktop::server {

bool spawn(std::string_view name, std::function<void()> body, std::string_view failure) {
  try {
    std::thread thread([name = std::string(name.substr(0, 15)), body = std::move(body)] {
      pthread_setname_np(pthread_self(), name.c_str());
      body();
    });
    thread.detach();
    return true;
  } catch (const std::system_error& error) {
    common::log::error("tovrin_launcher::server", failure, {{"error", error.what()}});
    return false;
  }
}

}  // namespace tovrin::desktop::server
