#include "content/records.hpp"

#include "common/rfc3339.hpp"

#include "common/try.hpp"
#include "i18n/strict_json.hpp"

#include <array>
#include <chrono>
#include <limits>

namespace tovrin::content {
namespace {

using i18n::json::Fields;
using i18n::json::Value;

constexpr std::array<std::string_view, 3> kSections{"legal", "guide", "support"};
constexpr std::array<std::string_view, 2> kKinds{"image", "video"};
constexpr std::array<std::string_view, 3> kLevels{"beginner", "intermediate", "advanced"};

template <typename E, std::size_t N>
std::expected<E, Error> enum_member(const Fields& fields, std::string_view name,
                                          const std::array<std::string_view, N>& names) {
  const Value* value = TRY(fields.required(name));
  if (value->kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(*value, "a string"));
  for (std::size_t i = 0; i < N; ++i) {
    if (value->text == names[i]) return static_cast<E>(i);
  }
  return std::unexpected(i18n::json::unknown_variant(value->text, names));
}

std::expected<Uuid, Error> uuid_member(const Fields& fields, std::string_view name) {
  const Value* value = TRY(fields.required(name));
  if (value->kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(*value, "a UUID string"));
  auto uuid = Uuid::parse_any(value->text);
  if (!uuid) return std::unexpected(i18n::json::invalid_value("string \"" + value->text + "\"", "a UUID"));
  return *uuid;
}

std::expected<UtcTime, Error> time_member(const Fields& fields, std::string_view name) {
  const Value* value = TRY(fields.required(name));
  if (value->kind != Value::Kind::String) return std::unexpected(i18n::json::invalid_type(*value, "an RFC 3339 date and time"));
  auto time = common::parse_rfc3339(value->text);
  if (!time)
    return std::unexpected(i18n::json::invalid_value("string \"" + value->text + "\"", "an RFC 3339 date and time"));
  return *time;
}

std::expected<std::vector<Block>, Error> blocks_member(const Fields& fields, std::string_view name) {
  const Value* value = TRY(fields.required(name));
  return read_blocks(*value);
}

std::expected<VideoSource, Error> read_video_source(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct VideoSource", {"quality", "url"}));
  VideoSource source;
  source.quality = TRY(fields.string("quality"));
  source.url = TRY(fields.string("url"));
  return source;
}

std::expected<MediaRef, Error> read_media_ref(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct MediaRef",
                                 {"id", "kind", "width", "height", "alt", "url", "sources", "duration_seconds"}));
  MediaRef media;
  media.id = TRY(uuid_member(fields, "id"));
  media.kind = TRY(enum_member<MediaKind>(fields, "kind", kKinds));
  media.width = TRY(fields.optional_u32("width"));
  media.height = TRY(fields.optional_u32("height"));
  media.alt = TRY(fields.string("alt"));
  media.url = TRY(fields.optional_string("url"));
  media.sources = TRY(fields.list_or_empty<VideoSource>("sources", read_video_source));
  media.duration_seconds = TRY(fields.optional_u32("duration_seconds"));
  return media;
}

std::expected<PageTreeItem, Error> read_tree_item(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct PageTreeItem", {"slug", "title", "summary", "children"}));
  PageTreeItem item;
  item.slug = TRY(fields.string("slug"));
  item.title = TRY(fields.string("title"));
  item.summary = TRY(fields.optional_string("summary"));
  item.children = TRY(fields.list_or_empty<PageTreeItem>("children", read_tree_item));
  return item;
}

std::expected<CourseProgress, Error> read_progress(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct CourseProgress", {"completed", "total", "last_lesson_slug"}));
  CourseProgress progress;
  progress.completed = TRY(fields.u32("completed"));
  progress.total = TRY(fields.u32("total"));
  progress.last_lesson_slug = TRY(fields.optional_string("last_lesson_slug"));
  return progress;
}

std::expected<CourseCard, Error> read_card(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct CourseCard",
                                 {"slug", "title", "subtitle", "level", "cover", "instructor", "lesson_count",
                                  "duration_seconds", "progress"}));
  CourseCard card;
  card.slug = TRY(fields.string("slug"));
  card.title = TRY(fields.string("title"));
  card.subtitle = TRY(fields.optional_string("subtitle"));
  card.level = TRY(enum_member<CourseLevel>(fields, "level", kLevels));
  card.cover = TRY(fields.optional<MediaRef>("cover", read_media_ref));
  card.instructor = TRY(fields.optional_string("instructor"));
  card.lesson_count = TRY(fields.u32("lesson_count"));
  card.duration_seconds = TRY(fields.u32("duration_seconds"));
  card.progress = TRY(read_progress(*TRY(fields.required("progress"))));
  return card;
}

std::expected<LessonSummary, Error> read_lesson_summary(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct LessonSummary", {"id", "slug", "title", "duration_seconds", "completed"}));
  LessonSummary lesson;
  lesson.id = TRY(uuid_member(fields, "id"));
  lesson.slug = TRY(fields.string("slug"));
  lesson.title = TRY(fields.string("title"));
  lesson.duration_seconds = TRY(fields.optional_u32("duration_seconds"));
  lesson.completed = TRY(fields.boolean("completed"));
  return lesson;
}

std::expected<ModuleView, Error> read_module(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct ModuleView", {"title", "lessons"}));
  ModuleView module;
  module.title = TRY(fields.string("title"));
  module.lessons = TRY(fields.list<LessonSummary>("lessons", read_lesson_summary));
  return module;
}

std::expected<LessonLink, Error> read_link(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct LessonLink", {"slug", "title"}));
  LessonLink link;
  link.slug = TRY(fields.string("slug"));
  link.title = TRY(fields.string("title"));
  return link;
}

// A whole body that must hold one object of the record.
template <typename T>
std::expected<T, Error> read_body(std::string_view body,
                                        std::expected<T, Error> (*read)(const Value&)) {
  Value value = TRY(i18n::json::parse(body));
  return read(value);
}

std::expected<PageTree, Error> page_tree(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct PageTree", {"section", "pages"}));
  PageTree tree;
  tree.section = TRY(enum_member<PageSection>(fields, "section", kSections));
  tree.pages = TRY(fields.list<PageTreeItem>("pages", read_tree_item));
  return tree;
}

std::expected<ContentPage, Error> content_page(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct ContentPage",
                                 {"section", "slug", "title", "summary", "blocks", "media", "locale", "locales",
                                  "version", "published_at"}));
  ContentPage page;
  page.section = TRY(enum_member<PageSection>(fields, "section", kSections));
  page.slug = TRY(fields.string("slug"));
  page.title = TRY(fields.string("title"));
  page.summary = TRY(fields.optional_string("summary"));
  page.blocks = TRY(blocks_member(fields, "blocks"));
  page.media = TRY(fields.list_or_empty<MediaRef>("media", read_media_ref));
  page.locale = TRY(fields.string("locale"));
  page.locales = TRY(fields.strings("locales"));
  page.version = TRY(fields.i32("version"));
  page.published_at = TRY(time_member(fields, "published_at"));
  return page;
}

std::expected<CourseCatalog, Error> course_catalog(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct CourseCatalog", {"continue_learning", "courses"}));
  CourseCatalog catalog;
  catalog.continue_learning = TRY(fields.list<CourseCard>("continue_learning", read_card));
  catalog.courses = TRY(fields.list<CourseCard>("courses", read_card));
  return catalog;
}

std::expected<CourseDetail, Error> course_detail(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct CourseDetail",
                                 {"card", "description", "outcomes", "modules", "media", "locale"}));
  CourseDetail course;
  course.card = TRY(read_card(*TRY(fields.required("card"))));
  course.description = TRY(blocks_member(fields, "description"));
  course.outcomes = TRY(fields.strings("outcomes"));
  course.modules = TRY(fields.list<ModuleView>("modules", read_module));
  course.media = TRY(fields.list_or_empty<MediaRef>("media", read_media_ref));
  course.locale = TRY(fields.string("locale"));
  return course;
}

std::expected<LessonView, Error> lesson_view(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct LessonView",
                                 {"id", "course_slug", "course_title", "slug", "title", "blocks", "video", "media",
                                  "position_seconds", "completed", "prev", "next", "modules", "locale"}));
  LessonView lesson;
  lesson.id = TRY(uuid_member(fields, "id"));
  lesson.course_slug = TRY(fields.string("course_slug"));
  lesson.course_title = TRY(fields.string("course_title"));
  lesson.slug = TRY(fields.string("slug"));
  lesson.title = TRY(fields.string("title"));
  lesson.blocks = TRY(blocks_member(fields, "blocks"));
  lesson.video = TRY(fields.optional<MediaRef>("video", read_media_ref));
  lesson.media = TRY(fields.list_or_empty<MediaRef>("media", read_media_ref));
  lesson.position_seconds = TRY(fields.u32("position_seconds"));
  lesson.completed = TRY(fields.boolean("completed"));
  lesson.prev = TRY(fields.optional<LessonLink>("prev", read_link));
  lesson.next = TRY(fields.optional<LessonLink>("next", read_link));
  lesson.modules = TRY(fields.list<ModuleView>("modules", read_module));
  lesson.locale = TRY(fields.string("locale"));
  return lesson;
}

std::expected<ProgressView, Error> progress_view(const Value& value) {
  auto fields = TRY(Fields::open(value, "struct ProgressView", {"position_seconds", "completed", "course"}));
  ProgressView progress;
  progress.position_seconds = TRY(fields.u32("position_seconds"));
  progress.completed = TRY(fields.boolean("completed"));
  progress.course = TRY(read_progress(*TRY(fields.required("course"))));
  return progress;
}

}  // namespace

std::string_view to_string(PageSection section) { return kSections[static_cast<std::size_t>(section)]; }
std::string_view to_string(MediaKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }
std::string_view to_string(CourseLevel level) { return kLevels[static_cast<std::size_t>(level)]; }

std::string_view message_key(CourseLevel level) {
  static constexpr std::array<std::string_view, 3> kKeys{"academy-level-beginner", "academy-level-intermediate",
                                                          "academy-level-advanced"};
  return kKeys[static_cast<std::size_t>(level)];
}

std::expected<PageTree, Error> read_page_tree(std::string_view body) { return read_body(body, page_tree); }
std::expected<ContentPage, Error> read_content_page(std::string_view body) {
  return read_body(body, content_page);
}
std::expected<CourseCatalog, Error> read_course_catalog(std::string_view body) {
  return read_body(body, course_catalog);
}
std::expected<CourseDetail, Error> read_course_detail(std::string_view body) {
  return read_body(body, course_detail);
}
std::expected<LessonView, Error> read_lesson_view(std::string_view body) { return read_body(body, lesson_view); }
std::expected<ProgressView, Error> read_progress_view(std::string_view body) {
  return read_body(body, progress_view);
}

std::string write_progress_request(const ProgressRequest& request) {
  std::string out = "{\"position_seconds\":";
  out += request.position_seconds ? std::to_string(*request.position_seconds) : "null";
  out += ",\"completed\":";
  out += request.completed ? (*request.completed ? "true" : "false") : "null";
  out += "}";
  return out;
}

}  // namespace tovrin::content
