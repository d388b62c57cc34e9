#include "core/bridge/head_scan.hpp"

namespace tovrin::core::bridge {

HeadScan::Step HeadScan::feed(std::string_view bytes) {
  for (const char c : bytes) {
    ++seen_;
    if (after_cr_) {
      if (c != '\n') return Step::Bad;
      after_cr_ = false;
      if (empty_line_) return Step::Done;
      line_start_ = true;
      empty_line_ = true;
    } else if (c == '\r') {
      after_cr_ = true;
    } else if (c == '\n') {
      return Step::Bad;
    } else {
      // White space at the start of a header line folds it onto the last one.
      if (line_start_ && (c == ' ' || c == '\t')) return Step::Bad;
      line_start_ = false;
      empty_line_ = false;
    }
    if (seen_ >= kHeadBytes) return Step::TooLong;
  }
  return Step::More;
}

bool has_bare_line_end(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return true;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n') return true;
  }
  return false;
}

}  // namespace tovrin::core::bridge
