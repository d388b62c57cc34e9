// The launcher's lines reach the helper as they were written: whatever the
// bytes, a line reads as a cancel, a job or the reader's message, and a job
// named by an unreadable line gets an answer that is one JSON line.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/json.hpp"
#include "cs2-render/helper/protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace protocol = cs2_render::helper::protocol;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  auto read = protocol::read_input(line);
  if (read) {
    if (const auto* job = std::get_if<protocol::Job>(&*read)) {
      const std::string answer = protocol::line(protocol::Failed{job->job, protocol::Failure::Failed, job->document});
      if (!common::json::parse(answer)) __builtin_trap();
    }
  } else if (auto job = protocol::named_job(line)) {
    const std::string answer = protocol::line(protocol::Failed{*job, protocol::Failure::Failed, "unreadable job: " + read.error()});
    if (!common::json::parse(answer)) __builtin_trap();
  }
  return 0;
}
