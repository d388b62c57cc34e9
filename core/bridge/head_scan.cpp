#include "core/bridge/head_scan.hpp"

#include <algorithm>
#include <cstring>

namespace tovrin::core::bridge {

HeadScan::Step HeadScan::feed(std::string_view bytes) {
  const char* const first = bytes.data();
  const char* p = first;
  // Bytes past the limit are not looked at.
  const char* const end = first + std::min(bytes.size(), kHeadBytes - seen_);
  auto ends = [&](Step step) {
    seen_ += static_cast<std::size_t>(p - first);
    return step;
  };
  while (p < end) {
    const char c = *p++;
    if (after_cr_) {
      if (c != '\n') return ends(Step::Bad);
      after_cr_ = false;
      if (empty_line_) return ends(Step::Done);
      line_start_ = true;
      empty_line_ = true;
    } else if (c == '\r') {
      after_cr_ = true;
    } else if (c == '\n') {
      return ends(Step::Bad);
    } else {
      // White space at the start of a header line folds it onto the last one.
      if (line_start_ && (c == ' ' || c == '\t')) return ends(Step::Bad);
      line_start_ = false;
      empty_line_ = false;
      // The rest of the line up to its CR at once: it may hold no LF.
      const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
      const char* const stop = cr ? static_cast<const char*>(cr) : end;
      if (std::memchr(p, '\n', static_cast<std::size_t>(stop - p))) return ends(Step::Bad);
      p = stop;
    }
  }
  seen_ += static_cast<std::size_t>(p - first);
  return seen_ >= kHeadBytes ? Step::TooLong : Step::More;
}

bool has_bare_line_end(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return true;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n') return true;
  }
  return false;
}

}  // namespace tovrin::core::bridge
