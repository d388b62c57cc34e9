// The line rules of HTTP/1.1 that the page server applies to request bytes
// as they arrive, before the parser sees them: every line ends in CR LF, no
// header line is folded, and a head has a fixed size limit. A faulty head is
// refused at once instead of waiting for an end that never comes.
#pragma once

#include <cstddef>
#include <string_view>

namespace tovrin::core::bridge {

// A head may take this many bytes, its closing blank line included.
inline constexpr std::size_t kHeadBytes = 64 * 1024;

class HeadScan {
 public:
  enum class Step {
    More,     // no end yet
    Done,     // the head ends after length() bytes
    Bad,      // a bare CR or LF, or a folded line: 400
    TooLong,  // no end within kHeadBytes: 431
  };

  // Looks at the next bytes of the head; bytes after its end are not looked at.
  Step feed(std::string_view bytes);
  std::size_t length() const { return seen_; }

 private:
  std::size_t seen_ = 0;
  bool after_cr_ = false;      // the last byte was a CR
  bool line_start_ = false;    // the last bytes ended a line (not at the very start)
  bool empty_line_ = true;     // nothing yet on the current line
};

// True when bytes hold a line end other than CR LF: a LF without the CR
// before it, or a CR followed by anything but LF. For the lines of a chunked
// body, which the parser waits on instead of refusing.
bool has_bare_line_end(std::string_view bytes);

}  // namespace tovrin::core::bridge
