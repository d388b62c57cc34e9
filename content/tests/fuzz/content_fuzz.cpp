// Service answers and editors' Markdown are outside input: no input may crash
// the readers or the writers.
#include "content/markdown.hpp"
#include "content/records.hpp"
#include "content/render.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Answers with fixed values so that both outcomes of a media lookup are reached: an image always
// resolves and a video never does, whatever id a fuzzed block carries.
class NoMedia : public tovrin::content::render::MediaUrls {
 public:
  std::optional<tovrin::content::render::ImageSrc> image(const tovrin::content::Uuid&) const override {
    return tovrin::content::render::ImageSrc{"/media/x", "alt", 1, 2};
  }
  std::optional<tovrin::content::render::VideoSrc> video(const tovrin::content::Uuid&) const override {
    return std::nullopt;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes have no closing zero, so the length must travel with the pointer.
  std::string_view input(reinterpret_cast<const char*>(data), size);
  using namespace tovrin::content;
  // Rendering needs a record that was read; a refused input simply moves on to the next reader.
  if (auto page = read_content_page(input)) (void)render::render(page->blocks, NoMedia{});
  if (auto lesson = read_lesson_view(input)) (void)render::render(lesson->blocks, NoMedia{});
  (void)read_page_tree(input);
  (void)read_course_catalog(input);
  (void)read_course_detail(input);
  (void)markdown::to_html(input);
  (void)markdown::safe_url(input);
  return 0;
}
