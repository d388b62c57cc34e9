// The render helper entry of this executable ("--render-helper" as the
// first argument): the renderer's helper process on standard input and
// output; and the launcher's side of it, ProgramHelper.
#pragma once

namespace tovrin::desktop {

// Serves standard input until it ends; never returns.
[[noreturn]] void run_render_helper();

}  // namespace tovrin::desktop

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/ports/ports.hpp"
#include "cs2-render/helper/protocol.hpp"

namespace tovrin::desktop {

// Starts this program again as the render helper ("--render-helper") and
// speaks to it in lines over its pipes. The program path is for tests; empty
// means this program's own file.
class ProgramHelper final : public core::ports::RenderHelper {
 public:
  explicit ProgramHelper(std::filesystem::path program = {}) : program_(std::move(program)) {}
  std::optional<std::uint32_t> render_version() const override { return cs2_render::helper::protocol::kRenderer; }
  // Null when the child or one of its readers could not start.
  std::shared_ptr<core::ports::HelperProcess> start() override;

 private:
  std::filesystem::path program_;
};

namespace render_helper {

inline constexpr std::size_t kOutputCap = 1'048'576;
inline constexpr std::size_t kErrorCap = 4'096;

// One line read by the helper's readers; too_long when it was cut at the cap.
struct Line {
  std::string text;
  bool too_long = false;
};

enum class ReadEnd { Ended, Failed };

// Reads from a descriptor through a buffer of 8 KiB.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // Up to and past the next line feed, at most cap + 1 bytes; with skip, the
  // rest of an over-long line is read and dropped.
  std::variant<Line, ReadEnd> read_line(std::size_t cap, bool skip);

 private:
  // Appends bytes up to and including a line feed, at most limit bytes; the
  // number appended, 0 at the end, -1 on a read error.
  long read_until_line_feed(std::string& out, std::size_t limit);
  int fd_;
  char buffer_[8192];
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace render_helper
}  // namespace tovrin::desktop
