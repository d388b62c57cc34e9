/*
 * Turns template values into page text. Text goes through append_escaped, which copies it with
 * five characters replaced, and numbers go through write_number, whose digits need no escaping;
 * the write_escaped overloads here lead to one or the other. A value that cannot be written calls
 * fail, which records the error in the buffer and lets the template run on, so the outcome is
 * known only once the template has returned.
 */
#include "core/web/html.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tovrin::core::web {

namespace {

// The reference for a byte that must be escaped, or empty.
std::string_view reference_for(char c) {
  switch (c) {
    case '"':
      return "&#34;";
    case '&':
      return "&#38;";
    case '\'':
      return "&#39;";
    case '<':
      return "&#60;";
    case '>':
      return "&#62;";
    default:
      return {};
  }
}

template <class T>
void write_number(HtmlBuffer& out, T value) {
  // A 64-bit integer takes at most 20 characters and the shortest form of a double at most 24, so
  // 32 holds either.
  char digits[32];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  if (ec != std::errc{}) {
    out.fail("a number could not be formatted");
    return;
  }
  // std::to_chars writes no terminating null, so the length has to come from `end`.
  out.append_markup(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

Html Html::escape(std::string_view text) {
  HtmlBuffer out;
  out.append_escaped(text);
  return Html{std::move(out).take()};
}

void HtmlBuffer::reserve(std::size_t bytes) noexcept {
  try {
    text_.reserve(bytes);
  } catch (const std::exception&) {
    // Growing as the page is written works as well, only slower.
  }
}

void HtmlBuffer::append_escaped(std::string_view text) {
  // `run` is the start of the text not yet copied, so a stretch without special characters is
  // appended in one piece. For "a<b" the loop appends "a" and the reference, sets `run` to 2, and
  // the append after the loop adds "b".
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto reference = reference_for(text[i]);
    if (reference.empty()) {
      continue;
    }
    text_.append(text.data() + run, i - run);
    text_.append(reference);
    run = i + 1;
  }
  text_.append(text.data() + run, text.size() - run);
}

void HtmlBuffer::fail(std::string message) {
  if (!failed_) {
    failed_ = true;
    error_.message = std::move(message);
  }
}

void write_escaped(HtmlBuffer& out, std::string_view text) { out.append_escaped(text); }

void write_escaped(HtmlBuffer& out, const std::string& text) { out.append_escaped(text); }

void write_escaped(HtmlBuffer& out, const char* text) {
  if (text == nullptr) {
    out.fail("a null text pointer was written");
    return;
  }
  out.append_escaped(std::string_view(text, std::strlen(text)));
}

void write_escaped(HtmlBuffer& out, char c) { out.append_escaped(std::string_view(&c, 1)); }

void write_escaped(HtmlBuffer& out, long long value) { write_number(out, value); }

void write_escaped(HtmlBuffer& out, unsigned long long value) { write_number(out, value); }

void write_escaped(HtmlBuffer& out, double value) {
  // std::to_chars would write "inf" or "nan" without reporting an error, so this test has to come
  // before write_number.
  if (!std::isfinite(value)) {
    out.fail("a number that is not finite cannot be written");
    return;
  }
  write_number(out, value);
}

}  // namespace tovrin::core::web
