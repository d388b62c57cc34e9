// Messages from page scripts to the program's windows: whatever a page
// posts, the shell reads a command or refuses it, and a command it reads
// is one the scripts can write.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/web/page_bridge.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin::core::web::page_bridge;
  auto message = parse_message(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!message) return 0;
  std::string written = R"({"command":")" + std::string(command_name(message->command)) + "\"";
  if (message->command == Command::Emit) written += R"(,"event":")" + std::string(event_name(message->event)) + "\"";
  auto again = parse_message(written + "}");
  if (!again || *again != *message) std::abort();
  return 0;
}
