// The paths of help sections, courses, lessons and lesson progress.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

// The section is an enum value rather than caller text, so there is no slug to check and no error
// case, unlike in the slug paths below.
std::string content_pages_path(content::PageSection section) {
  return "v1/content/pages?section=" + std::string(text_of(section));
}

// The course is checked first, so two bad slugs report "course.not_found". With course "aim-101"
// and lesson "a/b" the slash is refused and "lesson.not_found" comes back as a local 404.
std::expected<std::string, ClientError> lesson_path(std::string_view course, std::string_view lesson) {
  TRY(require_slug(course, "course.not_found"));
  TRY(require_slug(lesson, "lesson.not_found"));
  return "v1/content/courses/" + std::string(course) + "/lessons/" + std::string(lesson);
}

std::expected<std::string, ClientError> content_page_path(content::PageSection section, std::string_view slug) {
  TRY(require_slug(slug, "page.not_found"));
  return "v1/content/pages/" + std::string(text_of(section)) + "/" + std::string(slug);
}

std::expected<std::string, ClientError> course_path(std::string_view slug) {
  TRY(require_slug(slug, "course.not_found"));
  return std::string(kCoursesPath) + "/" + std::string(slug);
}

std::string progress_path(const Uuid& lesson) { return "v1/content/lessons/" + lesson.text() + "/progress"; }

}  // namespace tovrin::contract::client
