// What every program of the project does first, at the top of its main
// (tools.program_start checks that each does): it ignores SIGPIPE, so that
// a write to a pipe or socket whose reader has gone fails with EPIPE, which
// the writer handles (common/line_output.hpp stops with a warning), rather
// than ending the program without a word. A child started with
// common/spawn.hpp gets every signal's default back.
#pragma once

namespace common {

void start_program();

}  // namespace common
