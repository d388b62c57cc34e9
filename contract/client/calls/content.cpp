// The paths of help sections and lessons.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

std::string content_pages_path(content::PageSection section) {
  return "v1/content/pages?section=" + std::string(text_of(section));
}

std::expected<std::string, ClientError> lesson_path(std::string_view course, std::string_view lesson) {
  TRY(require_slug(course, "course.not_found"));
  TRY(require_slug(lesson, "lesson.not_found"));
  return "v1/content/courses/" + std::string(course) + "/lessons/" + std::string(lesson);
}

}  // namespace tovrin::contract::client
