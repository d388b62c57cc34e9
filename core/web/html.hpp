// What compiled page templates write with: the output buffer, the escaping
// writer and `Html`, the one type of markup that may be written unescaped.
// Generated template code includes this header; page handlers use `render`.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tovrin::core::web {

// Markup that is already safe to write as it stands: the output of a template
// or of a writer that escapes its own text. Never built from page data directly.
class Html {
 public:
  Html() = default;

  // The caller vouches that `markup` holds no unescaped data.
  static Html trusted(std::string markup) { return Html{std::move(markup)}; }
  // Plain text, escaped into markup.
  static Html escape(std::string_view text);

  std::string_view view() const noexcept { return markup_; }
  bool empty() const noexcept { return markup_.empty(); }
  std::string take() && noexcept { return std::move(markup_); }

  friend bool operator==(const Html&, const Html&) = default;

 private:
  explicit Html(std::string markup) : markup_(std::move(markup)) {}
  std::string markup_;
};

// A failed write or a value that could not be formatted; `message` is the
// display text that gets logged.
struct TemplateError {
  std::string message;
};

// The text a template writes into. A failure does not stop the template: the
// first one is kept, and `render` drops the whole output when there is one.
class HtmlBuffer {
 public:
  // Best effort: a failed reservation only means the buffer grows as it goes.
  void reserve(std::size_t bytes) noexcept;

  // Literal template text.
  template <std::size_t N>
  void literal(const char (&text)[N]) {
    text_.append(text, N - 1);
  }
  // Markup known to be safe (an `Html` value).
  void append_markup(std::string_view markup) { text_.append(markup); }
  // Text from data: " & ' < > become numeric character references.
  void append_escaped(std::string_view text);

  void fail(std::string message);
  bool failed() const noexcept { return failed_; }
  const TemplateError& error() const noexcept { return error_; }

  std::string_view view() const noexcept { return text_; }
  std::string take() && noexcept { return std::move(text_); }

 private:
  std::string text_;
  bool failed_ = false;
  TemplateError error_;
};

// A callable part of a layout that a page fills in (a block). It refers to the
// page's code without owning it and lives only during the layout's call.
class Block {
 public:
  Block() = default;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Block>)
  explicit Block(F& fill) noexcept
      : target_(&fill), call_([](void* target, HtmlBuffer& out) { (*static_cast<F*>(target))(out); }) {}

  explicit operator bool() const noexcept { return call_ != nullptr; }
  void operator()(HtmlBuffer& out) const { call_(target_, out); }

 private:
  void* target_ = nullptr;
  void (*call_)(void*, HtmlBuffer&) = nullptr;
};

// Position of a `for` loop's item.
struct Loop {
  std::size_t index;  // from 0
  bool first;
  bool last;
};

// ---- escaped output: {{ value }} -------------------------------------------

void write_escaped(HtmlBuffer& out, std::string_view text);
void write_escaped(HtmlBuffer& out, const std::string& text);
void write_escaped(HtmlBuffer& out, const char* text);
void write_escaped(HtmlBuffer& out, char c);
void write_escaped(HtmlBuffer& out, long long value);
void write_escaped(HtmlBuffer& out, unsigned long long value);
// Shortest form that reads back to the same number; NaN and infinities fail.
void write_escaped(HtmlBuffer& out, double value);

template <class T>
  requires std::is_same_v<T, bool>
void write_escaped(HtmlBuffer& out, T value) {
  out.append_markup(value ? std::string_view("true") : std::string_view("false"));
}

// Every integer type except bool and the character types, without conversions.
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
           !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
           !std::is_same_v<T, char32_t>)
void write_escaped(HtmlBuffer& out, T value) {
  if constexpr (std::is_signed_v<T>) {
    write_escaped(out, static_cast<long long>(value));
  } else {
    write_escaped(out, static_cast<unsigned long long>(value));
  }
}

template <class T>
  requires std::is_same_v<T, float>
void write_escaped(HtmlBuffer& out, T value) {
  write_escaped(out, static_cast<double>(value));
}

void write_escaped(HtmlBuffer& out, const Html& markup) = delete;  // Html is written raw: {{! value }}

// ---- raw output: {{! value }} -----------------------------------------------

inline void write_raw(HtmlBuffer& out, const Html& markup) { out.append_markup(markup.view()); }

template <class T>
void write_raw(HtmlBuffer&, const T&) {
  static_assert(sizeof(T) == 0, "raw output takes only an Html value");
}

// ---- rendering ------------------------------------------------------------------

namespace detail {
// Room for a page a little longer than the last of its kind.
constexpr std::size_t room_after(std::size_t last) noexcept { return last + last / 8 + 256; }
}  // namespace detail

// Runs the compiled template `T` (a generated struct with `size_hint` and
// `render`) into a fresh buffer, sized from the last page the template wrote
// so that the page is written without growing it. A template error, a
// throwing formatter or a failed allocation gives the error, and nothing of
// the partial output.
template <class T, class... Args>
std::expected<std::string, TemplateError> render(Args&&... args) {
  static std::atomic<std::size_t> room{T::size_hint};
  HtmlBuffer out;
  out.reserve(room.load(std::memory_order_relaxed));
  try {
    T::render(out, std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    return std::unexpected(TemplateError{e.what()});
  }
  if (out.failed()) {
    return std::unexpected(out.error());
  }
  room.store(detail::room_after(out.view().size()), std::memory_order_relaxed);
  return std::move(out).take();
}

// The same, as markup to hand to another template.
template <class T, class... Args>
std::expected<Html, TemplateError> render_html(Args&&... args) {
  auto text = render<T>(std::forward<Args>(args)...);
  if (!text) {
    return std::unexpected(std::move(text.error()));
  }
  return Html::trusted(std::move(*text));
}

}  // namespace tovrin::core::web
